#include "engine/TextureCache.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/ImageButton.hpp"
#include "engine/Sprite.hpp"
#include "support/EngineHarness.hpp"

namespace hh {
namespace {

class TextureCacheTest : public test::EngineTest {
  protected:
    /// Log lines that name `file`.
    int linesNaming(const std::string& file) const {
        int n = 0;
        for (const std::string& line : engine->log().recent()) {
            n += line.find(file) != std::string::npos;
        }
        return n;
    }
};

TEST_F(TextureCacheTest, EachFileIsDecodedOnceAndSharedByEverySpriteThatShowsIt) {
    auto first = Sprite::create("wide.png");
    auto second = Sprite::create("wide.png");
    auto button = ImageButton::create("wide.png", "square.png", [] {});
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
    ASSERT_NE(pressed, nullptr);
    EXPECT_EQ(pressed, engine->textures().load("square.png"));
    EXPECT_EQ(engine->textures().decodes(), 2);
}

enum class Broken { Missing, NotAPicture, Empty };

class UnreadablePicture : public TextureCacheTest, public ::testing::WithParamInterface<Broken> {};

TEST_P(UnreadablePicture, LogsOnceAndGivesSpritesThatShowNothingAndCannotBeHit) {
    const std::string file = "broken.png";
    if (GetParam() == Broken::NotAPicture) {
        std::ofstream(assets.file(file), std::ios::binary) << "not a picture at all";
    } else if (GetParam() == Broken::Empty) {
        std::ofstream(assets.file(file), std::ios::binary).flush();
    }
    EXPECT_EQ(engine->textures().load(file), nullptr);
    Node root;
    Sprite* a = root.addChild(Sprite::create(file));
    Sprite* b = root.addChild(Sprite::create(file));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    a->setPosition({100, 100});
    a->setScale(3.0f);
    EXPECT_EQ(a->contentSize(), (Size{0, 0}));
    EXPECT_EQ(a->imageName(), "");
    EXPECT_FALSE(a->boundingBox().contains({100, 100}));
    EXPECT_EQ(linesNaming(file), 1);
    EXPECT_EQ(engine->textures().decodes(), 0);
    test::NotingRenderer renderer;
    root.visit(renderer);
    EXPECT_TRUE(renderer.images.empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnreadablePicture,
                         ::testing::Values(Broken::Missing, Broken::NotAPicture, Broken::Empty),
                         [](const auto& test) {
                             switch (test.param) {
                                 case Broken::Missing:
                                     return "Missing";
                                 case Broken::NotAPicture:
                                     return "NotAPicture";
                                 default:
                                     return "Empty";
                             }
                         });

TEST_F(TextureCacheTest, AButtonWithoutAPressedPictureKeepsItsNormalOneWhileHeld) {
    auto button = ImageButton::create("button.png", "no_such_pressed.png", [] {});
    button->setPressed(true);
    EXPECT_EQ(button->imageName(), "button.png");
    EXPECT_EQ(button->contentSize(), (Size{60, 30}));
}

}  // namespace
}  // namespace hh
