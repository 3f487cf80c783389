/*
 * Draws small frames with the GLES renderer into an offscreen surface and checks both the pixels
 * and the renderer's own counters. Each test passes a drawing function to frame(), which runs it
 * between beginFrame and endFrame and returns the read-back bytes. Textures are built in memory
 * from flat colours, with a fresh id each, because the renderer remembers uploads and failures by
 * picture. Further tests cover a lost context, drops without a current context, the text bitmap
 * cache and agreement with the software canvas. Drawing coordinates run upward from the bottom
 * left, while read-back rows run downward from the top.
 */
#include "engine/backends/GlesRenderer.hpp"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/FolderAssets.hpp"
#include "engine/Log.hpp"
#include "engine/TextRasterizer.hpp"
#include "engine/backends/EglOffscreen.hpp"
#include "engine/backends/SdlCanvas.hpp"

namespace hh {
namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;

// Ids only grow, so two textures made here never share one and an upload of the first is not
// reused for the second.
std::uint64_t nextId = 5000;

struct Rgba {
    std::uint8_t r, g, b, a;
};

Texture flat(int width, int height, Rgba p, const char* name = "flat.png") {
    Texture texture;
    texture.name = name;
    texture.width = width;
    texture.height = height;
    texture.id = nextId++;
    // The cast comes first so that the whole product is computed as std::size_t and not as int.
    texture.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < texture.rgba.size(); i += 4) {
        texture.rgba[i] = p.r;
        texture.rgba[i + 1] = p.g;
        texture.rgba[i + 2] = p.b;
        texture.rgba[i + 3] = p.a;
    }
    return texture;
}

/// Left half `left`, right half `right`; the top row first.
Texture halves(int width, int height, Rgba left, Rgba right, const char* name) {
    Texture texture = flat(width, height, left, name);
    for (int y = 0; y < height; ++y) {
        // An odd width gives the extra column to the right: a width of 7 splits into 3 and 4.
        for (int x = width / 2; x < width; ++x) {
            std::uint8_t* p = texture.rgba.data() + (y * width + x) * 4;
            p[0] = right.r;
            p[1] = right.g;
            p[2] = right.b;
            p[3] = right.a;
        }
    }
    return texture;
}

class GlesRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        // The surface comes before the renderer because creating it also makes its context
        // current, and the renderer's GL calls go to the current context.
        offscreen = EglOffscreen::create(kWidth, kHeight, &error);
        ASSERT_TRUE(offscreen) << error;
        make();
    }
    void TearDown() override {
        // The renderer goes first, while the context that holds its GL objects still exists.
        renderer.reset();
        offscreen.reset();
    }

    void make(GlesRenderer::Options options = {}) {
        // Without this reset the new renderer would be built before the assignment destroyed the
        // old one, and both would exist at once.
        renderer.reset();
        renderer = std::make_unique<GlesRenderer>(text, log, std::move(options));
    }

    template <typename Draw>
    std::vector<std::uint8_t> frame(Draw&& draw) {
        renderer->beginFrame({kWidth, kHeight});
        draw(static_cast<Renderer&>(*renderer));
        renderer->endFrame();
        // A frame's quads are gathered into one vertex upload, so the pixels are complete only
        // after endFrame.
        return offscreen->readRgba();
    }

    /// The pixel at (x, y) from the top left of a read-back frame.
    static Rgba at(const std::vector<std::uint8_t>& rgba, int x, int y) {
        // The caller keeps x and y inside the frame, and the frame must not be empty. Pixel (2,
        // 47) starts at byte (47 * 64 + 2) * 4 = 12040.
        const std::uint8_t* p = rgba.data() + (y * kWidth + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    // Members are destroyed in reverse order, so the log, assets and text rasterizer outlive the
    // renderer that is built on them.
    Log log;
    FolderAssets assets{HH_ASSETS_DIR};
    TextRasterizer text{assets, log};
    std::unique_ptr<EglOffscreen> offscreen;
    std::unique_ptr<GlesRenderer> renderer;
};

// Compares red, green and blue within 2 and leaves alpha out. The do/while (0) makes the three
// checks one statement, and the call to at() ties the macro to this fixture.
#define EXPECT_PIXEL(frame, x, y, R, G, B)                 \
    do {                                                   \
        const Rgba p_ = at(frame, x, y);                   \
        EXPECT_NEAR(p_.r, R, 2) << "at " << x << "," << y; \
        EXPECT_NEAR(p_.g, G, 2) << "at " << x << "," << y; \
        EXPECT_NEAR(p_.b, B, 2) << "at " << x << "," << y; \
    } while (0)

TEST_F(GlesRendererTest, QuadsSharingATextureInARowGoInOneDrawCallAndOneUploadPerFrame) {
    const Texture a = flat(4, 4, {255, 0, 0, 255});
    const Texture b = flat(4, 4, {0, 255, 0, 255});
    frame([&](Renderer& r) {
        r.drawImage(a, {0, 0, 4, 4}, {});
        r.drawImage(a, {8, 0, 4, 4}, {});
        r.drawImage(a, {16, 0, 4, 4}, {});
        r.fillRect({0, 10, 4, 4}, {0, 0, 1, 1});  // fills share the white texture's run
        r.fillRect({8, 10, 4, 4}, {1, 1, 0, 0.5f});
        r.drawImage(b, {0, 20, 4, 4}, {});
        r.drawImage(a, {8, 20, 4, 4}, {});
        r.fillRect({0, 30, 4, 4}, {1, 1, 1, 0});  // invisible: no quad
    });
    // Three of a, two fills, one of b and one more of a make seven quads. The runs are a, white,
    // b, a: the last a cannot join the first run because other quads were drawn in between.
    EXPECT_EQ(renderer->lastFrame().quads, 7);
    EXPECT_EQ(renderer->lastFrame().textureRuns, 4);
    EXPECT_EQ(renderer->lastFrame().drawCalls, 4);
    EXPECT_EQ(renderer->vertexUploads(), 1);
    // Only a and b count here; the white texture behind the fills does not.
    EXPECT_EQ(renderer->textureUploads(), 2);

    // More quads than one draw call takes: split, still one upload.
    frame([&](Renderer& r) {
        for (int i = 0; i < GlesRenderer::kMaxQuadsPerDraw + 5; ++i) {
            r.fillRect({1, 1, 1, 1}, {1, 0, 0, 1});
        }
    });
    EXPECT_EQ(renderer->lastFrame().textureRuns, 1);
    // The first call is full and the second takes the remaining five quads.
    EXPECT_EQ(renderer->lastFrame().drawCalls, 2);
    // This counter runs on across frames, one for each of the two, while lastFrame() describes the
    // latest frame alone.
    EXPECT_EQ(renderer->vertexUploads(), 2);
    EXPECT_EQ(renderer->glErrors(), 0);
}

TEST_F(GlesRendererTest, PicturesLandFlippedUploadedOnceAndDroppedWithTheirPicture) {
    // Plain OpenGL ES 2 samples a texture of such a size as black unless it clamps at the edges
    // and uses no mipmaps, so wrong sampler settings would show up in the pixels.
    const Texture red = flat(3, 5, {255, 0, 0, 255});  // not a power of two
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 3; ++i) {
        rgba = frame([&](Renderer& r) {
            r.drawImage(red, {0, 0, 3, 5}, {});
            r.drawImage(red, {61, 43, 3, 5}, {});
        });
    }
    EXPECT_EQ(renderer->textureUploads(), 1);
    EXPECT_EQ(renderer->liveTextures(), 1u);
    // Drawing row 0 is read-back row 47. The picture is 5 high and covers rows 47 to 43, so row
    // 42, which is kHeight - 6, must stay black.
    EXPECT_PIXEL(rgba, 0, kHeight - 1, 255, 0, 0);  // bottom left in drawing coordinates
    EXPECT_PIXEL(rgba, 2, kHeight - 5, 255, 0, 0);
    EXPECT_PIXEL(rgba, 3, kHeight - 1, 0, 0, 0);
    EXPECT_PIXEL(rgba, 2, kHeight - 6, 0, 0, 0);
    // The second copy ends exactly in the corner: 61 + 3 = 64 and 43 + 5 = 48.
    EXPECT_PIXEL(rgba, 63, 0, 255, 0, 0);  // top right

    // Dropped mid-frame: the frame still draws it, then its texture goes.
    rgba = frame([&](Renderer& r) {
        r.drawImage(red, {0, 0, 3, 5}, {});
        renderer->dropTexture(red.id);
    });
    EXPECT_PIXEL(rgba, 0, kHeight - 1, 255, 0, 0);
    EXPECT_EQ(renderer->liveTextures(), 0u);
    renderer->dropTexture(red.id);  // twice, or never uploaded: nothing
    renderer->dropTexture(424242);
    frame([&](Renderer& r) { r.drawImage(red, {0, 0, 3, 5}, {}); });
    // A dropped picture can be drawn again under the same id, at the price of a second upload.
    EXPECT_EQ(renderer->textureUploads(), 2);
    EXPECT_EQ(renderer->glErrors(), 0);
}

TEST_F(GlesRendererTest, MalformedPictureDrawsNothingAndIsNotRetried) {
    Texture broken = flat(4, 4, {255, 0, 0, 255});
    // A 4 by 4 picture needs 64 bytes, so 10 cannot match its stated size.
    broken.rgba.resize(10);
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 3; ++i) {
        rgba = frame([&](Renderer& r) { r.drawImage(broken, {0, 0, 4, 4}, {}); });
    }
    EXPECT_PIXEL(rgba, 0, kHeight - 1, 0, 0, 0);
    // The failed attempt counts as an upload. The two later frames add none, so the failure is
    // remembered for this picture.
    EXPECT_EQ(renderer->textureUploads(), 1);
    EXPECT_EQ(renderer->lastFrame().quads, 0);
}

TEST_F(GlesRendererTest, PictureOverTheTextureLimitIsDrawnFromAScaledCopyWithOneLogLine) {
    // A limit of 16 forces the 40 wide picture to be scaled down, whatever the driver itself
    // allows.
    make({.maxTextureSize = 16, .fragmentShader = {}});
    const Texture wide = halves(40, 8, {255, 0, 0, 255}, {0, 0, 255, 255}, "wide_hall.png");
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 3; ++i) {
        rgba = frame([&](Renderer& r) { r.drawImage(wide, {0, 0, 40, 8}, {}); });
    }
    // The picture is still drawn 40 wide, red up to column 19 and blue from 20. Columns 2 and 37
    // lie far from the seam, where scaling mixes the colours, and column 40 is the first one
    // outside.
    EXPECT_PIXEL(rgba, 2, kHeight - 1, 255, 0, 0);
    EXPECT_PIXEL(rgba, 37, kHeight - 4, 0, 0, 255);
    EXPECT_PIXEL(rgba, 40, kHeight - 1, 0, 0, 0);
    long said = 0;
    for (const std::string& line : log.recent()) {
        said += line.find("wide_hall.png") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(said, 1);
    EXPECT_TRUE(log.contains("40x8")) << "the line names the picture's size";
    EXPECT_EQ(renderer->glErrors(), 0);
}

TEST_F(GlesRendererTest, ShaderThatDoesNotCompileIsOneLogLineAndNothingDrawn) {
    make({.maxTextureSize = 0, .fragmentShader = "this is not a shader;"});
    const std::size_t before = log.count();
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 3; ++i) {
        rgba = frame([&](Renderer& r) {
            r.fillRect({0, 0, 10, 10}, {1, 0, 0, 1});
            // Each frame brings a picture with a new id, yet only one line is logged in all, so
            // the failure belongs to the renderer and not to a picture.
            r.drawImage(flat(2, 2, {0, 255, 0, 255}), {0, 0, 2, 2}, {});
        });
    }
    EXPECT_EQ(log.count() - before, 1u);
    EXPECT_TRUE(log.contains("shader")) << log.recent().back();
    EXPECT_FALSE(renderer->drawing());
    EXPECT_PIXEL(rgba, 0, kHeight - 1, 0, 0, 0);
    EXPECT_EQ(renderer->glErrors(), 0);
}

TEST_F(GlesRendererTest, APictureDroppedWithNoContextCurrentLosesItsTextureAtTheNextFrame) {
    // A memory warning on a phone's GL thread after the app stopped: no context is current there,
    // where a delete does nothing and the texture would live on unknown to the renderer.
    const Texture red = flat(4, 4, {255, 0, 0, 255});
    const Texture green = flat(4, 4, {0, 255, 0, 255});
    frame([&](Renderer& r) {
        r.drawImage(red, {0, 0, 4, 4}, {});
        r.drawImage(green, {8, 0, 4, 4}, {});
    });
    // The count may include textures the renderer keeps for itself, so the checks below compare
    // against it and not against a fixed number.
    const int live = offscreen->countTextures(4096);

    offscreen->releaseCurrent();
    renderer->dropTexture(red.id);
    renderer->dropTexture(green.id);
    // Counting textures needs a current context, so it is restored before the checks but after
    // both drops.
    ASSERT_TRUE(offscreen->makeCurrent());
    EXPECT_EQ(offscreen->countTextures(4096), live) << "nothing was deleted outside a frame";
    // The renderer has already let go of the pictures and their bytes, and keeps only the two GL
    // names until a frame can delete them.
    EXPECT_EQ(renderer->texturesToDelete(), 2u);
    EXPECT_EQ(renderer->liveTextures(), 0u);
    EXPECT_EQ(renderer->uploadedBytes(), 0u);

    // A frame that draws nothing is enough to carry out the waiting deletes.
    frame([](Renderer&) {});
    EXPECT_EQ(offscreen->countTextures(4096), live - 2);
    EXPECT_EQ(renderer->texturesToDelete(), 0u);
    EXPECT_EQ(renderer->glErrors(), 0);
}

TEST_F(GlesRendererTest, LostContextIsMadeAgainAndTheFrameComesBackTheSame) {
    const Texture a = halves(6, 6, {255, 128, 0, 255}, {0, 64, 255, 128}, "a.png");
    const Texture b = flat(5, 3, {30, 200, 90, 200}, "b.png");
    auto draw = [&](Renderer& r) {
        r.fillRect({0, 0, 64, 48}, {0.2f, 0.3f, 0.4f, 1});
        r.drawImage(a, {3.5f, 4.2f, 20, 12}, {1, 0.8f, 0.6f, 0.9f});
        r.drawImage(b, {30, 10, 5, 3}, {});
        r.fillRect({10, 10, 30, 20}, {1, 0, 0, 0.25f});
    };
    const std::vector<std::uint8_t> before = frame(draw);
    EXPECT_EQ(renderer->textureUploads(), 2);

    renderer->dropTexture(b.id);  // dropped, then the context goes before a frame deletes it
    offscreen->destroyContext();
    ASSERT_TRUE(offscreen->recreateContext());
    // Called once the new context exists. That context may hand out the same texture names again,
    // so deleting by an old name could remove a new texture.
    renderer->reloadTextures();
    EXPECT_EQ(renderer->liveTextures(), 0u);
    EXPECT_EQ(renderer->texturesToDelete(), 0u) << "the old context's names are forgotten, not deleted";
    // Compared byte for byte, without tolerance, because the same renderer draws the same things
    // twice.
    EXPECT_EQ(frame(draw), before);
    // Two uploads before the loss and two after it; b is uploaded again although it was dropped.
    EXPECT_EQ(renderer->textureUploads(), 4);
    EXPECT_EQ(renderer->glErrors(), 0);
    EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
}

TEST_F(GlesRendererTest, LabelBitmapIsMadeOnceWhileItsLookStaysAndDroppedWhenNoLongerDrawn) {
    const TextStyle white{"Arial", 20.0f, {255, 255, 255}};
    const Rect box{4, 4, 40, 24};
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 4; ++i) {
        rgba = frame([&](Renderer& r) { r.drawText("42", white, box, 1.0f); });
    }
    EXPECT_EQ(renderer->textRenders(), 1);
    int lit = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // The text is white, so the red channel alone tells a lit pixel. Counting lit pixels
            // avoids depending on the exact shape of the digits.
            lit += at(rgba, x, y).r > 128 ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 20) << "the digits are drawn";

    TextStyle red = white;
    red.color = {255, 0, 0};
    frame([&](Renderer& r) {
        r.drawText("42", red, box, 1.0f);    // another colour: another bitmap
        r.drawText("43", white, box, 1.0f);  // another text: another bitmap
        r.drawText("", white, box, 1.0f);    // nothing to draw
    });
    // One bitmap from the first loop, then red 42 and white 43; the empty text makes none.
    EXPECT_EQ(renderer->textRenders(), 3);
    // Both ends are included, which gives kTextKeepFrames + 2 frames without any 42, enough for
    // both of its bitmaps to be let go of.
    for (long i = 0; i <= GlesRenderer::kTextKeepFrames + 1; ++i) {
        frame([&](Renderer& r) { r.drawText("43", white, box, 0.5f); });  // the opacity is not the look
    }
    EXPECT_EQ(renderer->textRenders(), 3);
    EXPECT_EQ(renderer->cachedTexts(), 1u);
    EXPECT_EQ(renderer->glErrors(), 0);
}

TEST_F(GlesRendererTest, GlErrorAfterAFrameIsOneLogLineNotOnePerFrame) {
    const std::size_t before = log.count();
    for (int i = 0; i < 3; ++i) {
        frame([&](Renderer& r) {
            r.fillRect({0, 0, 4, 4}, {1, 0, 0, 1});
            // GL keeps the error flag until glGetError reads it, so the renderer finds this fault
            // when it checks after the frame.
            glBindTexture(GL_TEXTURE_2D + 1, 0);  // a fault elsewhere: an invalid enum
        });
    }
    // Each frame's error is counted, but the same error is logged only the first time.
    EXPECT_EQ(renderer->glErrors(), 3);
    EXPECT_EQ(log.count() - before, 1u);
    EXPECT_TRUE(log.contains("GL_INVALID_ENUM")) << log.recent().back();
    const std::vector<std::uint8_t> rgba = frame([&](Renderer& r) {
        r.fillRect({0, 0, 4, 4}, {0, 1, 0, 1});
    });
    EXPECT_PIXEL(rgba, 0, kHeight - 1, 0, 255, 0);  // and it goes on drawing
}

// The same drawing on the software canvas and here: tint, opacity, blending, whole-pixel boxes and
// stretching give the same pixels, within rounding (stretching: within the filters' difference).
TEST_F(GlesRendererTest, DrawsWhatTheSoftwareCanvasDraws) {
    auto canvas = SdlCanvas::create(kWidth, kHeight, text);
    ASSERT_TRUE(canvas);
    const Texture soft = halves(8, 8, {255, 255, 255, 255}, {200, 40, 90, 100}, "soft.png");
    const Texture gradient = [] {
        Texture t = flat(4, 4, {0, 0, 0, 255}, "gradient.png");
        for (int i = 0; i < 16; ++i) {
            // Over the 16 pixels red climbs from 0 to 15 * 17 = 255 while alpha falls from 255 to
            // 255 - 120 = 135, so colour and blending both vary.
            t.rgba[i * 4] = static_cast<std::uint8_t>(i * 17);
            t.rgba[i * 4 + 3] = static_cast<std::uint8_t>(255 - i * 8);
        }
        return t;
    }();
    auto draw = [&](Renderer& r) {
        r.fillRect({0, 0, 64, 48}, {0.1f, 0.5f, 0.9f, 1});
        r.fillRect({2.7f, 3.3f, 20.9f, 10.5f}, {1, 0.2f, 0, 0.6f});
        r.drawImage(soft, {5, 20, 8, 8}, {1, 1, 1, 1});
        r.drawImage(soft, {15, 20, 8, 8}, {0.5f, 1, 0.25f, 0.7f});
        r.drawImage(soft, {25.6f, 20.4f, 8, 8}, {1, 1, 1, 0.3f});
        r.drawImage(gradient, {40, 4, 4, 4}, {1, 1, 1, 1});
        r.drawImage(gradient, {40, 20, 16, 16}, {1, 1, 1, 1});
    };
    const std::vector<std::uint8_t> gles = frame(draw);
    canvas->renderer().beginFrame({kWidth, kHeight});
    draw(canvas->renderer());
    canvas->renderer().endFrame();

    int farOff = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const SdlCanvas::Pixel s = canvas->pixel(x, y);
            const Rgba g = at(gles, x, y);
            // The largest difference of the three colour channels decides; alpha is not compared.
            const int worst = std::max({std::abs(s.r - g.r), std::abs(s.g - g.g), std::abs(s.b - g.b)});
            // The gradient stretched to 16 by 16 covers drawing rows 20 to 35. Flipped, these are
            // read-back rows 48 - 36 = 12 up to, but not including, 48 - 20 = 28.
            const bool stretched = x >= 40 && x < 56 && y >= kHeight - 36 && y < kHeight - 20;
            EXPECT_LE(worst, stretched ? 40 : 2) << "at " << x << "," << y;
            farOff += worst > 16 ? 1 : 0;
        }
    }
    // Elsewhere the limit is 2, so in a passing run only the stretched area can add to this count:
    // at most 16 of its 256 pixels.
    EXPECT_LE(farOff, 16) << "pixels off by more than 16";
}

}  // namespace
}  // namespace hh
