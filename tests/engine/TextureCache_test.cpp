/*
 * Checks how the engine's one texture cache loads, shares, counts and lets go of pictures, both
 * directly and through the sprites and buttons that use it. A picture held outside the cache, by a
 * node or by a test's own shared_ptr, stays; one that nobody holds can go when the budget is
 * exceeded or dropUnused is called, and the drop listener then records its id. Inside a Batch,
 * load gives a picture's size at once and its pixels come later, so tests call pixels or
 * finishDecodes before they rely on the outcome of a decode.
 */
#include "engine/TextureCache.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/ImageButton.hpp"
#include "engine/Sprite.hpp"
#include "support/EngineHarness.hpp"

namespace hh {
namespace {

class TextureCacheTest : public test::EngineTest {
  protected:
    TextureCacheTest() {
        engine->textures().setDropListener([this](std::uint64_t id) { dropped.push_back(id); });
    }

    TextureCache& cache() { return engine->textures(); }
    /// The decoded bytes of the test picture `file`.
    static std::size_t bytesOf(const std::string& file) {
        for (const test::TestPicture& p : test::kTestPictures) {
            if (file == p.file) {
                // Four bytes a pixel: wide.png, 100 by 50, comes to 20000.
                return static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 4;
            }
        }
        // A name that is not in the table adds nothing to a sum, so byte totals are meaningful for
        // the harness's own pictures only.
        return 0;
    }

    std::vector<std::uint64_t> dropped;  ///< ids the drop listener heard, in order

    /// Log lines that name `file`.
    int linesNaming(const std::string& file) const {
        int n = 0;
        for (const std::string& line : engine->log().recent()) {
            // A line counts once however often it names the file.
            n += line.find(file) != std::string::npos;
        }
        return n;
    }
};

TEST_F(TextureCacheTest, EachFileIsDecodedOnceAndSharedByEverySpriteThatShowsIt) {
    auto first = engine->sprite("wide.png");
    auto second = engine->sprite("wide.png");
    auto button = engine->button("wide.png", "square.png", [] {});
    // Four uses of a picture but two different files, hence two decodes.
    EXPECT_EQ(engine->textures().decodes(), 2);
    EXPECT_EQ(first->texture(), second->texture());
    EXPECT_EQ(first->texture(), button->texture());
    EXPECT_EQ(first->texture()->name, "wide.png");
    EXPECT_EQ(first->imageName(), "wide.png");
    // A picture's pixel size is the sprite's size.
    EXPECT_EQ(first->contentSize(), (Size{100, 50}));
    EXPECT_EQ(first->texture()->rgba.size(), 100u * 50u * 4u);
    // The pressed picture was decoded with the button; loading it again decodes nothing.
    const auto pressed = engine->textures().load("square.png");
    // Checked first, because two failed loads would also compare equal below.
    ASSERT_NE(pressed, nullptr);
    EXPECT_EQ(pressed, engine->textures().load("square.png"));
    EXPECT_EQ(engine->textures().decodes(), 2);
}

enum class Broken { Missing, NotAPicture, Empty };

// Runs the same body for each kind of unreadable file, since the outcome must not depend on why
// the file fails.
class UnreadablePicture : public TextureCacheTest, public ::testing::WithParamInterface<Broken> {};

TEST_P(UnreadablePicture, LogsOnceAndGivesSpritesThatShowNothingAndCannotBeHit) {
    const std::string file = "broken.png";
    // Missing has no branch: the file is simply never written.
    if (GetParam() == Broken::NotAPicture) {
        std::ofstream(assets.file(file), std::ios::binary) << "not a picture at all";
    } else if (GetParam() == Broken::Empty) {
        // Opening the stream creates the file; nothing is written, so it is 0 bytes long.
        std::ofstream(assets.file(file), std::ios::binary).flush();
    }
    EXPECT_EQ(engine->textures().load(file), nullptr);
    Node root;
    Sprite* a = root.addChild(engine->sprite(file));
    Sprite* b = root.addChild(engine->sprite(file));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    a->setPosition({100, 100});
    a->setScale(3.0f);
    EXPECT_EQ(a->contentSize(), (Size{0, 0}));
    EXPECT_EQ(a->imageName(), "");
    // The point is the sprite's own position, and a size of 0 scaled by 3 is still 0, so even
    // there it cannot be hit.
    EXPECT_FALSE(a->boundingBox().contains({100, 100}));
    // The file was asked for three times, once directly and once for each sprite, yet it is logged
    // once.
    EXPECT_EQ(linesNaming(file), 1);
    EXPECT_EQ(engine->log().missingFiles(), 1u);  // counted once for the host's one warning
    EXPECT_EQ(engine->log().firstMissingFile(), file);
    EXPECT_EQ(engine->textures().decodes(), 0);
    test::NotingRenderer renderer;
    root.visit(renderer);
    EXPECT_TRUE(renderer.images.empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnreadablePicture,
                         ::testing::Values(Broken::Missing, Broken::NotAPicture, Broken::Empty),
                         [](const auto& test) {
                             // The default branch stands for Empty, so each path returns a name.
                             switch (test.param) {
                                 case Broken::Missing:
                                     return "Missing";
                                 case Broken::NotAPicture:
                                     return "NotAPicture";
                                 default:
                                     return "Empty";
                             }
                         });

TEST_F(TextureCacheTest, UnusedPicturesStayWithinTheBudgetAndTheLeastRecentlyUsedGoesFirst) {
    auto shown = engine->sprite("wide.png");
    // Ids are kept rather than the textures themselves: a held pointer would count as use and stop
    // the cache from letting the picture go.
    const std::uint64_t squareId = cache().load("square.png")->id;
    const std::uint64_t buttonId = cache().load("button.png")->id;
    // Room for one of the two unused pictures beside the larger one still to come.
    cache().setBudget(bytesOf("wide.png") + bytesOf("square.png") + bytesOf("button_down.png"));
    EXPECT_EQ(cache().count(), 3);
    EXPECT_EQ(cache().bytes(), bytesOf("wide.png") + bytesOf("square.png") + bytesOf("button.png"));
    EXPECT_TRUE(dropped.empty());

    cache().load("square.png");  // used again: the button is now the least recently used
    // A fourth picture would exceed the budget by exactly the size of button.png, so dropping that
    // one is enough.
    cache().load("button_down.png");
    EXPECT_EQ(dropped, std::vector<std::uint64_t>{buttonId});
    EXPECT_EQ(cache().count(), 3);
    // The total may equal the budget; only going above it forces a picture out.
    EXPECT_EQ(cache().bytes(), cache().budget());
    // The peak shows that room is made before the new picture is counted, not afterwards.
    EXPECT_LE(cache().peakBytes(), cache().budget());
    EXPECT_EQ(cache().load("square.png")->id, squareId);

    // The shown picture is never let go of, even when it is the oldest and the budget is gone.
    cache().setBudget(0);
    EXPECT_EQ(cache().count(), 1);
    EXPECT_EQ(cache().load("wide.png"), shown->texture());
    // button.png from before, and now square.png and button_down.png.
    EXPECT_EQ(dropped.size(), 3u);
    const int decodes = cache().decodes();
    // Even with a budget of 0 a load has to return a usable picture, and one that is decoded again
    // gets a new id.
    EXPECT_NE(cache().load("button.png")->id, buttonId) << "a picture let go of is decoded again";
    EXPECT_EQ(cache().decodes(), decodes + 1);
}

TEST_F(TextureCacheTest, DropUnusedKeepsOnlyWhatNodesShowAndStillRemembersMissingFiles) {
    auto root = std::make_unique<Node>();
    root->addChild(engine->sprite("wide.png"));
    root->addChild(engine->button("button.png", "button_down.png", [] {}));
    cache().load("square.png");
    EXPECT_EQ(cache().load("missing.png"), nullptr);
    // The sprite's picture, the button's two and square.png; the missing file takes no place in
    // the count.
    ASSERT_EQ(cache().count(), 4);

    cache().dropUnused();
    // The button holds its pressed picture although it is not pressed, so only square.png goes.
    EXPECT_EQ(cache().count(), 3);
    EXPECT_EQ(cache().bytes(), bytesOf("wide.png") + bytesOf("button.png") + bytesOf("button_down.png"));
    EXPECT_EQ(cache().bytesInUse(), cache().bytes());
    EXPECT_EQ(dropped.size(), 1u);
    EXPECT_EQ(cache().load("missing.png"), nullptr);
    // Dropping pictures does not forget a failed load, so asking again adds no second line.
    EXPECT_EQ(linesNaming("missing.png"), 1);

    root.reset();
    cache().dropUnused();
    EXPECT_EQ(cache().count(), 0);
    EXPECT_EQ(cache().bytes(), 0u);
    // square.png from the first drop and the three pictures the nodes had held until the root was
    // destroyed.
    EXPECT_EQ(dropped.size(), 4u);
}

TEST_F(TextureCacheTest, AButtonWithoutAPressedPictureKeepsItsNormalOneWhileHeld) {
    auto button = engine->button("button.png", "no_such_pressed.png", [] {});
    button->setPressed(true);
    // The failed load of the pressed picture must not leave the button blank or without a size
    // while it is held down.
    EXPECT_EQ(button->imageName(), "button.png");
    EXPECT_EQ(button->contentSize(), (Size{60, 30}));
}

TEST_F(TextureCacheTest, InsideABatchPicturesComeWithTheirSizeAtOnceAndTheirPixelsWhenFirstAskedFor) {
    {  // a PNG whose header reads but whose pixels do not: half of a good file
        std::ifstream in(assets.file("wide.png"), std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        bytes.resize(bytes.size() / 2);
        // The temporary stream is destroyed at the end of this statement, which closes the file
        // before the cache reads it.
        std::ofstream(assets.file("half.png"), std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // Declared outside the batch so that wide and half stay in use through the dropUnused and the
    // budget of 0 further down.
    std::shared_ptr<const Texture> wide, half, missing;
    {
        const TextureCache::Batch batch(cache());
        wide = cache().load("wide.png");
        half = cache().load("half.png");
        missing = cache().load("none.png");
        ASSERT_TRUE(wide && half);
        EXPECT_EQ(missing, nullptr) << "a missing file is known at once";
        EXPECT_EQ(wide->width, 100);
        EXPECT_EQ(wide->height, 50);
        EXPECT_TRUE(wide->rgba.empty()) << "decoding on a worker";
    }
    // half.png counts with the full size its header gives, the same as wide.png: 2 * 20000 bytes.
    EXPECT_EQ(cache().decodedBytes(), 2 * bytesOf("wide.png")) << "pixels on their way count as decoded";
    // Asking for pixels has to wait for a decode still under way, so no finishDecodes is needed
    // here.
    EXPECT_EQ(cache().pixels(*wide).size(), bytesOf("wide.png"));
    EXPECT_TRUE(cache().pixels(*half).empty());
    EXPECT_EQ(linesNaming("half.png"), 1);
    EXPECT_EQ(linesNaming("none.png"), 1);
    // Once its decode has failed, half.png no longer counts towards the decoded bytes.
    EXPECT_EQ(cache().decodedBytes(), bytesOf("wide.png"));
    // The decode of half.png is counted too, although it gave no pixels.
    EXPECT_EQ(cache().decodes(), 2);

    // A memory warning while a picture no node shows is decoding lets go of it at once; its pixels
    // are thrown away when they come. A picture still decoding is not one a node shows.
    {
        const TextureCache::Batch batch(cache());
        cache().load("square.png");
        // This goes by picture size, so half.png still adds its 20000 bytes here without having
        // any pixels, while square.png, which nobody holds, adds nothing.
        EXPECT_EQ(cache().bytesInUse(), 2 * bytesOf("wide.png"));
        cache().dropUnused();
        EXPECT_EQ(cache().count(), 2) << "wide.png and half.png, shown";
    }
    // Waits for the decode of square.png, so that the next check would notice if its late pixels
    // were added after all.
    cache().finishDecodes();
    EXPECT_EQ(cache().decodedBytes(), bytesOf("wide.png"));

    // Over the budget inside a batch: the cache waits for the decodes, and counts each picture once.
    cache().setBudget(0);
    {
        const TextureCache::Batch batch(cache());
        // Both textures are held in locals, so they stay in use and the budget of 0 cannot push
        // them out before the count.
        const auto button = cache().load("button.png");
        const auto pressed = cache().load("button_down.png");
        EXPECT_EQ(cache().decodedBytes(),
                  bytesOf("wide.png") + bytesOf("button.png") + bytesOf("button_down.png"));
    }
}

TEST_F(TextureCacheTest, InsideABatchMissingAndBrokenPicturesAreCountedForThePlayersWarning) {
    std::ofstream(assets.file("broken.png")) << "not a picture";
    {
        const TextureCache::Batch batch(cache());
        EXPECT_EQ(cache().load("no-such-picture.png"), nullptr);
        // Unlike half.png there is no readable header here, so the load fails at once even inside
        // a batch.
        EXPECT_EQ(cache().load("broken.png"), nullptr);
    }
    cache().finishDecodes();
    // One for the missing file and one for the broken one.
    EXPECT_EQ(engine->log().missingFiles(), 2u);
}

}  // namespace
}  // namespace hh
