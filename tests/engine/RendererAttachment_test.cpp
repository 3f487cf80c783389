// Renderers on the engine's list: what every attached one hears, what a handle's end does, and how a
// picture's pixels live once between the texture cache and the renderers' own copies.
#include "engine/RendererAttachment.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/Sprite.hpp"
#include "support/EngineHarness.hpp"

namespace hh {
namespace {

/// Keeps its own copy of every picture it draws, as a GPU renderer keeps its upload, and notes what
/// the engine tells it.
class CopyingRenderer final : public Renderer {
  public:
    void beginFrame(Size) override {}
    void drawImage(const Texture& texture, const Rect&, Color4f) override {
        if (copies.contains(texture.id)) {
            return;
        }
        const std::span<const std::uint8_t> pixels = pixelsToUpload(texture);
        copies[texture.id].assign(pixels.begin(), pixels.end());
        if (!pixels.empty()) {
            uploaded(texture);
        }
    }
    void drawText(const std::string&, const TextStyle&, const Rect&, float) override {}
    void fillRect(const Rect&, Color4f) override {}
    void endFrame() override {}
    void reloadTextures() override {
        ++lost;
        copies.clear();
    }
    void dropTexture(std::uint64_t id) override {
        dropped.push_back(id);
        copies.erase(id);
    }

    std::map<std::uint64_t, std::vector<std::uint8_t>> copies;
    std::vector<std::uint64_t> dropped;
    int lost = 0;
};

class RendererAttachmentTest : public test::EngineTest {
  protected:
    TextureCache& cache() { return engine->textures(); }
    /// Decodes `file`, lets every node go of it and drops it: its id, as the renderers hear it.
    std::uint64_t loadAndDrop(const char* file) {
        const std::uint64_t id = cache().load(file)->id;
        cache().dropUnused();
        return id;
    }
    static void draw(Renderer& renderer, const Texture& texture) {
        renderer.drawImage(texture, {0, 0, 1, 1}, {});
    }
};

TEST_F(RendererAttachmentTest, EveryAttachedRendererHearsOfDroppedPicturesAndLostContextsUntilItsHandleGoes) {
    CopyingRenderer window;
    CopyingRenderer canvas;
    RendererAttachment windowLink = engine->attach(window);
    RendererAttachment canvasLink = engine->attach(canvas);
    const std::uint64_t wide = loadAndDrop("wide.png");
    engine->restoreGraphics();
    EXPECT_EQ(window.dropped, std::vector<std::uint64_t>{wide});
    EXPECT_EQ(canvas.dropped, std::vector<std::uint64_t>{wide});
    EXPECT_EQ(window.lost, 1);
    EXPECT_EQ(canvas.lost, 1);

    canvasLink.reset();
    RendererAttachment moved = std::move(windowLink);  // the handle, not the renderer, moves
    EXPECT_FALSE(canvasLink.attached());
    EXPECT_FALSE(windowLink.attached());
    EXPECT_TRUE(moved.attached());
    const std::uint64_t square = loadAndDrop("square.png");
    engine->restoreGraphics();
    EXPECT_EQ(window.dropped, (std::vector<std::uint64_t>{wide, square}));
    EXPECT_EQ(canvas.dropped, std::vector<std::uint64_t>{wide}) << "a detached canvas hears nothing";
    EXPECT_EQ(window.lost, 2);
    EXPECT_EQ(canvas.lost, 1);

    engine.reset();  // the engine goes first: the handle is left with nothing to detach from
    EXPECT_FALSE(moved.attached());
    moved.reset();
}

TEST_F(RendererAttachmentTest, APictureLivesOnceAfterItsUploadAndIsReadAgainWhenARendererNeedsIt) {
    auto sprite = engine->sprite("wide.png");  // shown: the cache keeps it
    const Texture& texture = *sprite->texture();
    const std::vector<std::uint8_t> decoded = texture.rgba;
    ASSERT_EQ(decoded.size(), 100u * 50u * 4u);
    CopyingRenderer gpu;
    const RendererAttachment link = engine->attach(gpu);

    draw(gpu, texture);
    EXPECT_EQ(gpu.copies[texture.id], decoded);
    EXPECT_TRUE(texture.rgba.empty()) << "the upload is the one copy";
    EXPECT_EQ(cache().decodedBytes(), 0u);
    EXPECT_EQ(cache().bytes(), decoded.size()) << "the budget counts the picture as before";
    EXPECT_EQ(cache().count(), 1);

    // A lost context, then a second renderer (a screenshot canvas): each reads the file again.
    engine->restoreGraphics();
    draw(gpu, texture);
    CopyingRenderer canvas;
    const RendererAttachment canvasLink = engine->attach(canvas);
    draw(canvas, texture);
    EXPECT_EQ(gpu.copies[texture.id], decoded);
    EXPECT_EQ(canvas.copies[texture.id], decoded);
    EXPECT_EQ(cache().rereads(), 2);
    EXPECT_EQ(cache().decodes(), 1) << "read again, not a new picture";
    EXPECT_EQ(cache().decodedBytes(), 0u);

    // A renderer the engine does not know cannot read it again.
    CopyingRenderer stranger;
    draw(stranger, texture);
    EXPECT_TRUE(stranger.copies[texture.id].empty());
}

TEST_F(RendererAttachmentTest, APictureWhoseFileNoLongerGivesItIsOneLogLineAndNoPixels) {
    auto sprite = engine->sprite("wide.png");
    const Texture& texture = *sprite->texture();
    CopyingRenderer gpu;
    const RendererAttachment link = engine->attach(gpu);
    draw(gpu, texture);
    ASSERT_TRUE(test::writePicture(assets.file("wide.png"), 10, 10, {1, 2, 3}));  // another size now

    for (int i = 0; i < 2; ++i) {
        engine->restoreGraphics();
        draw(gpu, texture);
        EXPECT_TRUE(gpu.copies[texture.id].empty());
    }
    int lines = 0;
    for (const std::string& line : engine->log().recent()) {
        lines += line.find("wide.png could not be read again") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(sprite->contentSize(), (Size{100, 50})) << "the sprite keeps the picture's size";
}

}  // namespace
}  // namespace hh
