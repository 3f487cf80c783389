/*
 * Draws small known pictures, rectangles and text on a 64 x 48 canvas, then checks the pixels read
 * back and the renderer's own counters. Drawing coordinates start at the bottom left and canvas
 * rows at the top, so a drawing row y is read at canvas row 47 - y. The fixture builds a new
 * canvas for each of its tests, and frame() brackets every draw with beginFrame and endFrame;
 * pixels are read after that. The cache tests rely on a picture being known by its id, which is
 * why the texture helpers hand out a new id per picture.
 */
#include "engine/backends/SdlRenderer.hpp"

#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/FolderAssets.hpp"
#include "engine/Log.hpp"
#include "engine/TextRasterizer.hpp"
#include "engine/backends/SdlCanvas.hpp"
#include "support/TempDir.hpp"

namespace hh {

// Shows failing pixels as numbers.
void PrintTo(const SdlCanvas::Pixel& p, std::ostream* out);
// GoogleTest finds this overload through the namespace of Pixel, so it has to stay in hh, outside
// the unnamed namespace. The casts to int keep byte-sized channels from being streamed as
// characters.
void PrintTo(const SdlCanvas::Pixel& p, std::ostream* out) {
    *out << "(" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ", " << int(p.a) << ")";
}

namespace {

using Pixel = SdlCanvas::Pixel;

constexpr Pixel kBlack{0, 0, 0, 255};
constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kGreen{0, 255, 0, 255};

// Shared by all tests in the program and never reset, so two pictures get the same id only when
// one is copied from the other.
std::uint64_t nextId = 1000;

/// A picture whose rows are `top` except the last, which is `bottom`.
Texture twoTone(int width, int height, Pixel top, Pixel bottom) {
    // Rows are stored top row first, four bytes per pixel in the order r, g, b, a. With a height
    // of 1 the single row is the last one and takes the bottom colour.
    Texture texture;
    texture.name = "two_tone.png";
    texture.width = width;
    texture.height = height;
    texture.id = nextId++;
    for (int y = 0; y < height; ++y) {
        const Pixel p = y == height - 1 ? bottom : top;
        for (int x = 0; x < width; ++x) {
            texture.rgba.insert(texture.rgba.end(), {p.r, p.g, p.b, p.a});
        }
    }
    return texture;
}

Texture flat(int width, int height, Pixel p) {
    return twoTone(width, height, p, p);
}

// Compares channel by channel with a slack of 2, because blending may round either way: half of
// 255 is 127.5, so 127 and 128 both pass against an expected 128. Being a plain function, it lets
// EXPECT_PRED2 print both pixels on failure.
bool near(Pixel a, Pixel b) {
    constexpr int tolerance = 2;
    auto close = [&](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

class SdlRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        canvas = SdlCanvas::create(64, 48, rasterizer);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use canvas
        // without checking it.
        ASSERT_TRUE(canvas);
    }

    /// Runs one frame of `draw` on the 64 x 48 canvas.
    template <typename Draw>
    void frame(Draw&& draw) {
        // The frame size equals the canvas size, so one drawing unit is one pixel and the expected
        // positions need no scaling.
        canvas->renderer().beginFrame({64, 48});
        draw(canvas->renderer());
        canvas->renderer().endFrame();
    }

    /// Pixels of the canvas that are not black.
    int litPixels() {
        int lit = 0;
        for (int y = 0; y < canvas->height(); ++y) {
            for (int x = 0; x < canvas->width(); ++x) {
                lit += canvas->pixel(x, y) != kBlack ? 1 : 0;
            }
        }
        return lit;
    }

    // Members are built in this order and destroyed in reverse: the pack needs the folder's path,
    // the rasterizer needs the pack and the log, and the canvas, created from the rasterizer in
    // SetUp, goes first.
    test::TempDir packDir;  // an asset pack without fonts: text comes from the system's
    FolderAssets pack{packDir.path().string()};
    Log log;
    TextRasterizer rasterizer{pack, log};
    std::unique_ptr<SdlCanvas> canvas;
};

TEST_F(SdlRendererTest, DrawingCoordinatesAreFlippedToTheCanvas) {
    // Bottom row red, the rows above green: drawn at the bottom left, red must end up on the canvas's
    // last row and green just above it; drawn at the top right, it fills the first rows.
    const Texture texture = twoTone(4, 2, kGreen, kRed);
    frame([&](Renderer& r) {
        r.drawImage(texture, {0, 0, 4, 2}, {});
        r.drawImage(texture, {60, 46, 4, 2}, {});
    });
    // Drawing rows 0 and 1 are canvas rows 47 and 46. The second picture starts at drawing row 46
    // and so covers canvas rows 1 and 0, columns 60 to 63.
    EXPECT_EQ(canvas->pixel(0, 47), kRed);
    EXPECT_EQ(canvas->pixel(3, 47), kRed);
    EXPECT_EQ(canvas->pixel(0, 46), kGreen);
    EXPECT_EQ(canvas->pixel(4, 47), kBlack);
    EXPECT_EQ(canvas->pixel(0, 45), kBlack);
    EXPECT_EQ(canvas->pixel(63, 0), kGreen);
    EXPECT_EQ(canvas->pixel(63, 1), kRed);
    EXPECT_EQ(canvas->pixel(63, 2), kBlack);
    // Two pictures of 4 x 2 pixels light 16, so nothing was drawn twice or spilled over.
    EXPECT_EQ(litPixels(), 16);
}

TEST_F(SdlRendererTest, ImagesAreStretchedOverFractionalBoxes) {
    frame([&](Renderer& r) { r.drawImage(flat(2, 2, kRed), {10.0f, 8.0f, 20.0f, 10.0f}, {}); });
    // The box spans x 10 to 30 and y 8 to 18, which is columns 10 to 29 and canvas rows 30 to 39.
    // These two pixels are opposite corners, the third lies just past the right edge, and 20 x 10
    // gives the 200 lit pixels.
    EXPECT_EQ(canvas->pixel(10, 47 - 8), kRed);
    EXPECT_EQ(canvas->pixel(29, 48 - 18), kRed);
    EXPECT_EQ(canvas->pixel(30, 47 - 8), kBlack);
    EXPECT_EQ(litPixels(), 200);
}

// One row of the tint table. The name also becomes the end of the test's name, so it must be
// unique and made of letters, digits or underscores.
struct TintCase {
    const char* name;
    Rect dest;
    Color4f tint;
    Pixel expected;  ///< at the canvas's bottom-left pixel

    friend void PrintTo(const TintCase& c, std::ostream* out) { *out << c.name; }
};

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class SdlRendererTintTest : public SdlRendererTest, public ::testing::WithParamInterface<TintCase> {};

TEST_P(SdlRendererTintTest, TintAndBoxDecideWhatLands) {
    const TintCase& c = GetParam();
    frame([&](Renderer& r) { r.drawImage(flat(8, 8, {255, 255, 255, 255}), c.dest, c.tint); });
    // The picture is white, so the result is the tint times 255, mixed with black by its alpha: a
    // green of 0.5 gives 127.5, and so does every colour channel at half opacity. The canvas
    // itself stays opaque.
    EXPECT_PRED2(near, canvas->pixel(0, 47), c.expected);
    // One black corner pixel would not show that a degenerate box drew nothing, since it could
    // have landed elsewhere, so the whole canvas is counted.
    if (c.expected == kBlack) {
        EXPECT_EQ(litPixels(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SdlRendererTintTest,
    ::testing::Values(TintCase{"Plain", {0, 0, 8, 8}, {1, 1, 1, 1}, {255, 255, 255, 255}},
                      TintCase{"ColourMultiplies", {0, 0, 8, 8}, {1, 0.5f, 0, 1}, {255, 128, 0, 255}},
                      TintCase{"HalfOpacityBlends", {0, 0, 8, 8}, {1, 1, 1, 0.5f}, {128, 128, 128, 255}},
                      TintCase{"ZeroOpacity", {0, 0, 8, 8}, {1, 1, 1, 0}, kBlack},
                      TintCase{"ZeroWidth", {0, 0, 0, 8}, {1, 1, 1, 1}, kBlack},
                      TintCase{"NegativeHeight", {0, 8, 8, -8}, {1, 1, 1, 1}, kBlack}),
    [](const ::testing::TestParamInfo<TintCase>& tc) { return std::string(tc.param.name); });

TEST_F(SdlRendererTest, PictureIsUploadedOncePerDecodeUntilTheContextIsLost) {
    auto& sdl = canvas->sdlRenderer();
    const Texture red = flat(4, 4, kRed);
    for (int i = 0; i < 5; ++i) {
        frame([&](Renderer& r) {
            r.drawImage(red, {0, 0, 4, 4}, {});
            r.drawImage(red, {10, 0, 4, 4}, {});
        });
    }
    // Ten draws over five frames share one upload, because they all carry the same id.
    EXPECT_EQ(sdl.textureUploads(), 1);

    // Another decode of the same file is another picture.
    Texture again = red;
    // The copy still has red's id; without a new one the renderer would take it for the picture it
    // already holds.
    again.id = nextId++;
    again.rgba = flat(4, 4, kGreen).rgba;
    frame([&](Renderer& r) { r.drawImage(again, {0, 0, 4, 4}, {}); });
    EXPECT_EQ(sdl.textureUploads(), 2);
    EXPECT_EQ(canvas->pixel(0, 47), kGreen);

    // The upload count is a running total that this call does not reset: red has to be uploaded
    // again and moves it from 2 to 3.
    sdl.reloadTextures();
    frame([&](Renderer& r) { r.drawImage(red, {0, 0, 4, 4}, {}); });
    EXPECT_EQ(sdl.textureUploads(), 3);
    EXPECT_EQ(canvas->pixel(0, 47), kRed);
}

TEST_F(SdlRendererTest, ADroppedPictureLeavesTheRendererAndOnlyThatOne) {
    auto& sdl = canvas->sdlRenderer();
    const Texture red = flat(4, 4, kRed), green = flat(4, 4, kGreen);
    frame([&](Renderer& r) {
        r.drawImage(red, {0, 0, 4, 4}, {});
        r.drawImage(green, {10, 0, 4, 4}, {});
    });
    ASSERT_EQ(sdl.uploadedImages(), 2u);
    sdl.dropTexture(red.id);
    sdl.dropTexture(nextId + 100);  // never uploaded: nothing happens
    EXPECT_EQ(sdl.uploadedImages(), 1u);
    frame([&](Renderer& r) { r.drawImage(green, {10, 0, 4, 4}, {}); });
    // Still the two uploads of the first frame: green was drawn again from the texture that
    // dropping red left in place.
    EXPECT_EQ(sdl.textureUploads(), 2);
}

TEST_F(SdlRendererTest, MalformedPictureDrawsNothingAndIsNotRetried) {
    Texture broken = flat(4, 4, kRed);
    // A 4 x 4 picture needs 64 bytes, so 10 are too few for its stated size.
    broken.rgba.resize(10);
    for (int i = 0; i < 3; ++i) {
        frame([&](Renderer& r) { r.drawImage(broken, {0, 0, 4, 4}, {}); });
    }
    EXPECT_EQ(litPixels(), 0);
    // The failed attempt counts as one upload and is remembered, so the two later frames do not
    // try again.
    EXPECT_EQ(canvas->sdlRenderer().textureUploads(), 1);
}

TEST_F(SdlRendererTest, FillRectBlendsOverWhatIsBelow) {
    frame([&](Renderer& r) {
        r.fillRect({0, 0, 10, 10}, {1, 0, 0, 1});
        r.fillRect({5, 0, 10, 10}, {0, 0, 1, 0.5f});
        r.fillRect({40, 0, 5, 5}, {1, 1, 1, 0});
    });
    EXPECT_EQ(canvas->pixel(0, 47), kRed);
    // Column 7 lies in both rectangles: half blue over red leaves 127.5 of each. Column 12 lies in
    // the blue one alone and gets half blue over black.
    EXPECT_PRED2(near, canvas->pixel(7, 47), (Pixel{127, 0, 128, 255}));
    EXPECT_PRED2(near, canvas->pixel(12, 47), (Pixel{0, 0, 128, 255}));
    // The rectangles are 10 high and fill rows 38 to 47, so row 37 is the first one above them.
    EXPECT_EQ(canvas->pixel(0, 37), kBlack);
    EXPECT_EQ(canvas->pixel(40, 47), kBlack);
}

TEST_F(SdlRendererTest, FrameStartsBlack) {
    frame([&](Renderer& r) { r.fillRect({0, 0, 64, 48}, {1, 1, 1, 1}); });
    frame([](Renderer&) {});
    EXPECT_EQ(litPixels(), 0);
}

TEST_F(SdlRendererTest, ClockTextMeasuresLikeArialAndDraws) {
    const TextStyle style{"Arial", 30.0f, {255, 255, 255}};
    EXPECT_FALSE(rasterizer.fontFile("Arial").empty()) << "Liberation Sans is not installed";
    const Size size = rasterizer.measure("00:00", style);
    // Arial's digits are 0.556 em wide and its colon 0.278 em: about 75 px at 30 px, one line tall.
    EXPECT_GT(size.width, 65.0f);
    EXPECT_LT(size.width, 85.0f);
    EXPECT_GE(size.height, 30.0f);
    EXPECT_LT(size.height, 40.0f);
    const Size doubled = rasterizer.measure("00:00", {"Arial", 60.0f, {}});
    EXPECT_NEAR(doubled.width, 2 * size.width, 3.0f);

    // Drawn over its box on the left half of the canvas: lit pixels there, none outside.
    frame([&](Renderer& r) { r.drawText("00:00", style, {0, 0, 32, 24}, 1.0f); });
    int lit = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            // The box covers drawing rows 0 to 23, which are canvas rows 24 to 47.
            const bool inside = x < 32 && y >= 24;
            const bool isLit = canvas->pixel(x, y) != kBlack;
            if (!inside) {
                EXPECT_FALSE(isLit) << x << ", " << y;
            }
            lit += isLit ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 40);

    frame([&](Renderer& r) { r.drawText("00:00", style, {0, 0, 32, 24}, 0.0f); });
    EXPECT_EQ(litPixels(), 0);
}

TEST_F(SdlRendererTest, TextIsRenderedOncePerLookAndOldTextIsDropped) {
    auto& sdl = canvas->sdlRenderer();
    const TextStyle white{"Arial", 30.0f, {255, 255, 255}};
    for (int i = 0; i < 20; ++i) {
        frame([&](Renderer& r) { r.drawText("00:00", white, {0, 0, 40, 20}, 1.0f); });
    }
    EXPECT_EQ(sdl.textRenders(), 1);

    // A new colour, size or font is a new picture; drawing at another box or opacity is not.
    frame([&](Renderer& r) {
        r.drawText("00:00", white, {10, 10, 20, 10}, 0.5f);
        r.drawText("00:00", {"Arial", 30.0f, {255, 255, 0}}, {0, 0, 40, 20}, 1.0f);
        r.drawText("00:00", {"Arial", 40.0f, {255, 255, 255}}, {0, 0, 40, 20}, 1.0f);
    });
    // The first draw reuses the picture from the loop above, and the yellow and the 40 px text add
    // one each: 1 + 2 = 3.
    EXPECT_EQ(sdl.textRenders(), 3);

    // A clock ticking through a minute keeps only the last few pictures.
    for (int second = 0; second < 60; ++second) {
        const std::string text = "00:" + std::string(second < 10 ? "0" : "") + std::to_string(second);
        frame([&](Renderer& r) { r.drawText(text, white, {0, 0, 40, 20}, 1.0f); });
    }
    // Every frame of the loop brings one new text, so the number kept follows the number of frames
    // an unused text survives, plus the one just drawn.
    EXPECT_LE(sdl.cachedTexts(), static_cast<std::size_t>(SdlRenderer::kTextKeepFrames + 1));
    EXPECT_EQ(sdl.textRenders(), 3 + 59);  // "00:00" in white was still kept
}

TEST_F(SdlRendererTest, SavedPngReadsBackWithTheFrame) {
    test::TempDir dir;
    frame([&](Renderer& r) { r.drawImage(flat(2, 2, kRed), {0, 0, 2, 2}, {}); });
    const std::string path = dir.file("frame.png");
    ASSERT_TRUE(canvas->savePng(path));

    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 48);
    // The file's first row is the top of the canvas, so the bottom-left pixel comes after 47 full
    // rows of 64 pixels with 4 bytes each.
    const stbi_uc* bottomLeft = pixels + (47 * 64) * 4;
    EXPECT_EQ((Pixel{bottomLeft[0], bottomLeft[1], bottomLeft[2], bottomLeft[3]}), kRed);
    EXPECT_EQ((Pixel{pixels[0], pixels[1], pixels[2], pixels[3]}), kBlack);
    stbi_image_free(pixels);

    EXPECT_FALSE(canvas->savePng(dir.file("no/such/folder/frame.png")));
}

TEST(SdlCanvasTest, RefusesSizesThatAreNotPositive) {
    FolderAssets pack{"no-such-folder"};
    Log log;
    TextRasterizer text(pack, log);
    EXPECT_FALSE(SdlCanvas::create(0, 48, text));
    EXPECT_FALSE(SdlCanvas::create(64, -1, text));
    auto canvas = SdlCanvas::create(1, 1, text);
    ASSERT_TRUE(canvas);
    // Reading outside the canvas gives a default pixel: with a 1 x 1 canvas, x = 1 and y = -1 are
    // both just past the edge.
    EXPECT_EQ(canvas->pixel(1, 0), Pixel{});
    EXPECT_EQ(canvas->pixel(0, -1), Pixel{});
}

}  // namespace
}  // namespace hh
