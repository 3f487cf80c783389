#include "engine/TextRasterizer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/FolderAssets.hpp"
#include "engine/Label.hpp"
#include "engine/Log.hpp"
#include "engine/PlatformAssets.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneManager.hpp"
#include "engine/backends/SdlCanvas.hpp"
#include "support/TempDir.hpp"

namespace hh {
namespace {

const char* const kSans = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
const char* const kSansBold = "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf";

std::vector<char> fileBytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// A rasteriser over a temporary asset pack, with the system's fonts unless a test says otherwise.
class TextRasterizerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(kSans)) << "fonts-liberation is not installed";
        std::filesystem::create_directories(packDir.path() / "fonts");
    }

    /// Writes `bytes` to the pack as "fonts/<name>".
    void putFont(const std::string& name, const std::vector<char>& bytes) {
        std::ofstream(packDir.file("fonts/" + name), std::ios::binary).write(bytes.data(), bytes.size());
    }

    TextRasterizer make(std::vector<std::string> systemFonts = {kSans}) {
        return TextRasterizer(pack, log, std::move(systemFonts));
    }

    test::TempDir packDir;
    FolderAssets pack{packDir.path().string()};
    Log log;
};

TEST_F(TextRasterizerTest, ThePacksFontComesBeforeTheSystems) {
    TextRasterizer system = make();
    EXPECT_EQ(system.fontFile("Arial"), kSans);
    // Every other name and file name falls back to the same sans font.
    EXPECT_EQ(system.fontFile("Marker Felt"), kSans);
    EXPECT_EQ(system.fontFile("Other.ttf"), kSans);
    const Size regular = system.measure("00:00 Home", {"Arial", 30.0f, {}});

    putFont("Arial.ttf", fileBytes(kSansBold));
    TextRasterizer packed = make();
    EXPECT_EQ(packed.fontFile("Arial"), "fonts/Arial.ttf");
    EXPECT_EQ(packed.fontFile("arial"), kSans);  // the pack holds "Arial" only
    EXPECT_GT(packed.measure("00:00 Home", {"Arial", 30.0f, {}}).width, regular.width);
    EXPECT_EQ(log.count(), 0u);
}

TEST_F(TextRasterizerTest, LabelSizesStayThoseTheLayoutWasMadeWith) {
    // The level's clock, balance and rewards, and the completion box's figures, in whole pixels.
    struct Case {
        const char* text;
        float size;
        Size expected;
    };
    const Case cases[] = {
        {"00:05", 30, {76, 34}}, {"60", 40, {44, 45}},    {"+20", 30, {52, 34}},
        {"200", 50, {84, 56}},   {"00:06", 40, {99, 45}}, {"0", 40, {22, 45}},
    };
    TextRasterizer text = make();
    for (const Case& c : cases) {
        const Size size = text.measure(c.text, {"Arial", c.size, {}});
        EXPECT_EQ(size.width, c.expected.width) << c.text << " at " << c.size;
        EXPECT_EQ(size.height, c.expected.height) << c.text << " at " << c.size;
    }
}

TEST_F(TextRasterizerTest, KerningPullsPairsTogetherWhereTheFontHasIt) {
    TextRasterizer text = make();
    const TextStyle style{"Arial", 40.0f, {}};
    const float apart = text.measure("A", style).width + text.measure("V", style).width;
    EXPECT_LT(text.measure("AV", style).width, apart);
}

TEST_F(TextRasterizerTest, TheBitmapHasTheMeasuredSize) {
    TextRasterizer text = make();
    for (const char* line : {"00:00", "+20", "Wj", "\xC3\xA9t\xC3\xA9", "a  b", "\xFF broken"}) {
        for (const float size : {8.0f, 13.4f, 30.0f, 50.0f}) {
            const TextStyle style{"Arial", size, {255, 255, 255}};
            const Size measured = text.measure(line, style);
            const TextBitmap bitmap = text.render(line, style);
            EXPECT_EQ(static_cast<float>(bitmap.width), measured.width) << line << " at " << size;
            EXPECT_EQ(static_cast<float>(bitmap.height), measured.height) << line << " at " << size;
            EXPECT_EQ(bitmap.rgba.size(), static_cast<std::size_t>(bitmap.width) * bitmap.height * 4);
        }
    }
}

TEST_F(TextRasterizerTest, PixelsAreTheStylesColourWithTheGlyphsCoverageAsStraightAlpha) {
    TextRasterizer text = make();
    const TextBitmap bitmap = text.render("00:00", {"Arial", 30.0f, {255, 200, 0}});
    ASSERT_FALSE(bitmap.empty());
    int clear = 0, solid = 0, edge = 0;
    for (std::size_t i = 0; i < bitmap.rgba.size(); i += 4) {
        // Straight alpha: a half-covered pixel is still the full colour, not a darker one.
        ASSERT_EQ(bitmap.rgba[i], 255);
        ASSERT_EQ(bitmap.rgba[i + 1], 200);
        ASSERT_EQ(bitmap.rgba[i + 2], 0);
        const int alpha = bitmap.rgba[i + 3];
        (alpha == 0 ? clear : alpha == 255 ? solid : edge) += 1;
    }
    EXPECT_GT(clear, solid);  // digits on a transparent line
    EXPECT_GT(solid, 50);
    EXPECT_GT(edge, 50);  // smooth edges
    // The ink sits inside the line: nothing in the first row, a glyph's stem in the middle one.
    const auto alphaAt = [&](int x, int y) { return bitmap.rgba[(y * bitmap.width + x) * 4 + 3]; };
    int topRow = 0, middleRow = 0;
    for (int x = 0; x < bitmap.width; ++x) {
        topRow += alphaAt(x, 0);
        middleRow += alphaAt(x, bitmap.height / 2);
    }
    EXPECT_EQ(topRow, 0);
    EXPECT_GT(middleRow, 0);
}

TEST_F(TextRasterizerTest, EmptyTextIsOneLineHighAndNoBitmap) {
    TextRasterizer text = make();
    const TextStyle style{"Arial", 30.0f, {}};
    EXPECT_EQ(text.measure("", style).width, 0.0f);
    EXPECT_EQ(text.measure("", style).height, text.measure("0", style).height);
    EXPECT_TRUE(text.render("", style).empty());
    EXPECT_EQ(text.renders(), 0);
}

/// A font file that is no use to the rasteriser, under a name that says what is wrong with it.
struct BadFont {
    const char* name;
    std::vector<char> bytes;
};

std::vector<BadFont> badFonts() {
    std::vector<char> sans = fileBytes(kSans);
    std::vector<char> truncated(sans.begin(), sans.begin() + static_cast<std::ptrdiff_t>(sans.size() / 3));
    std::vector<char> farTable = sans;
    farTable[12 + 8] = '\x7F';  // the first table's offset points far past the end
    return {
        {"NotAFont", std::vector<char>{'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'}},
        {"Empty", {}},
        {"Truncated", truncated},
        {"TablePastTheEnd", farTable},
    };
}

TEST_F(TextRasterizerTest, ACorruptFontIsSaidOnceAndTheNextOneIsUsed) {
    for (const BadFont& bad : badFonts()) {
        SCOPED_TRACE(bad.name);
        putFont("Arial.ttf", bad.bytes);
        Log lines;
        TextRasterizer text(pack, lines, {kSans});
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(text.render("00:00", {"Arial", 30.0f, {}}).empty());
        }
        EXPECT_EQ(text.fontFile("Arial"), kSans);
        EXPECT_EQ(lines.count(), 1u);
        EXPECT_TRUE(lines.contains("fonts/Arial.ttf"));
    }
}

TEST_F(TextRasterizerTest, APackWithoutFontsIsQuietWhereverItIsRead) {
    // On the phone the pack is the app package, whose reader says "not in the app package" for a
    // file it lacks, as a folder says "no such file": neither is worth a line.
    PlatformAssets package([](std::string_view, std::string*) { return std::nullopt; });
    TextRasterizer phone(package, log, {kSans});
    EXPECT_EQ(phone.fontFile("Arial"), kSans);
    TextRasterizer desktop = make();
    EXPECT_EQ(desktop.fontFile("Arial"), kSans);
    EXPECT_EQ(log.count(), 0u);
}

TEST_F(TextRasterizerTest, WithoutAnyFontLabelsAreEstimatedAndDrawNothing) {
    putFont("Arial.ttf", {});  // and the only font in the pack is unusable
    TextRasterizer text = make({packDir.file("no-such-font.ttf")});
    const TextStyle style{"Arial", 20.0f, {255, 255, 255}};
    const Size size = text.measure("0:\xC3\xA9", style);  // three characters, four bytes
    EXPECT_FLOAT_EQ(size.width, 0.55f * 20 * 3);
    EXPECT_FLOAT_EQ(size.height, 1.15f * 20);
    EXPECT_TRUE(text.render("00:00", style).empty());
    EXPECT_TRUE(text.fontFile("Arial").empty());
    EXPECT_EQ(log.count(), 2u);  // the unusable file, then that there is none
    EXPECT_TRUE(log.contains("no usable font for \"Arial\""));
}

/// A label in a running engine, drawn frame after frame into an off-screen canvas.
class LabelBitmapTest : public ::testing::Test {
  protected:
    void SetUp() override {
        config.assetsDir = packDir.path().string();
        config.logSink = [this](std::string_view line) { lines.emplace_back(line); };
    }

    void start() {
        engine = std::make_unique<Engine>(config);
        canvas = SdlCanvas::create(200, 100, engine->text());
        ASSERT_TRUE(canvas);
        auto scene = Scene::create();
        label = scene->addChild(
            std::make_unique<Label>("00:00", TextStyle{"Arial", 30.0f, {255, 255, 255}}, engine->text()));
        label->setPosition({100, 50});
        engine->scenes().runWithScene(std::move(scene));
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine->scenes().tick(1.0 / 60.0);
            canvas->renderer().beginFrame({200, 100});
            engine->scenes().draw(canvas->renderer());
            canvas->renderer().endFrame();
        }
    }

    int litPixels() {
        int lit = 0;
        for (int y = 0; y < canvas->height(); ++y) {
            for (int x = 0; x < canvas->width(); ++x) {
                lit += canvas->pixel(x, y) != SdlCanvas::Pixel{0, 0, 0, 255} ? 1 : 0;
            }
        }
        return lit;
    }

    test::TempDir packDir;
    EngineConfig config;
    std::vector<std::string> lines;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<SdlCanvas> canvas;
    Label* label = nullptr;
};

TEST_F(LabelBitmapTest, ABitmapIsMadeAgainOnlyWhenTextFontSizeOrColourChange) {
    start();
    TextRasterizer& text = engine->text();
    frames(10);
    EXPECT_EQ(text.renders(), 1);
    EXPECT_GT(litPixels(), 100);

    label->setString("00:00");  // the same text
    label->setOpacity(128);     // opacity is applied as it is drawn
    label->setScale(1.5f);
    frames(10);
    EXPECT_EQ(text.renders(), 1);

    label->setFontSize(30.2f);  // set in the same whole pixels
    frames(3);
    EXPECT_EQ(text.renders(), 1);

    label->setString("00:01");
    frames(3);
    EXPECT_EQ(text.renders(), 2);
    label->setColor({255, 255, 0});
    frames(3);
    EXPECT_EQ(text.renders(), 3);
    label->setFontSize(40.0f);
    frames(3);
    EXPECT_EQ(text.renders(), 4);
    EXPECT_TRUE(lines.empty());
}

TEST_F(LabelBitmapTest, WithoutAFontTheGameGoesOnWithOneLogLine) {
    config.systemFonts = {};  // and the pack has no fonts
    start();
    frames(30);
    label->setString("00:01");
    frames(30);
    EXPECT_FLOAT_EQ(label->contentSize().width, 0.55f * 30 * 5);
    EXPECT_EQ(litPixels(), 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no usable font"), std::string::npos) << lines[0];
}

TEST_F(LabelBitmapTest, ACorruptFontInThePackGivesOneLogLineAndTheSystemsFontDraws) {
    std::filesystem::create_directories(packDir.path() / "fonts");
    std::ofstream(packDir.file("fonts/Arial.ttf")) << "definitely not a font";
    start();
    frames(30);
    EXPECT_GT(litPixels(), 100);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("fonts/Arial.ttf"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace hh
