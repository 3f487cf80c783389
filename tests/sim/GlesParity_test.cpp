// The GLES2 renderer against the software canvas on the game's own screens: the README's walk and a
// level with finds, a hint's glow, star bursts and the completion box, at three window sizes. Both
// draw the very same state: the simulator draws its frames with GLES2, and at each checkpoint the
// same scene is drawn once more on a software canvas. Only the frames compared are drawn with GLES2.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/SceneManager.hpp"
#include "engine/backends/GlesRenderer.hpp"
#include "engine/backends/SdlCanvas.hpp"
#include "play/Player.hpp"
#include "support/SimTesting.hpp"

namespace hh {
namespace {

using sim::Simulator;

/// The software canvas's picture of the simulator's scene as it is now.
std::vector<std::uint8_t> softwareFrame(Simulator& sim) {
    const Size size = sim.engine().scenes().windowSize();
    auto canvas =
        SdlCanvas::create(static_cast<int>(size.width), static_cast<int>(size.height), sim.engine().text());
    if (!canvas) {
        return {};
    }
    // Attached, as every renderer that draws the game is: the GLES2 upload let go of the decoded
    // pixels, and the canvas reads them again through the cache.
    const RendererAttachment link = sim.engine().attach(canvas->renderer());
    canvas->renderer().beginFrame(size);
    sim.engine().scenes().draw(canvas->renderer());
    canvas->renderer().endFrame();
    return canvas->rgba();
}

/// Pixels where some channel differs by more than 16 of 255.
long farOffPixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    long off = 0;
    for (std::size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            worst = std::max(worst, std::abs(int{a[i + c]} - int{b[i + c]}));
        }
        off += worst > 16 ? 1 : 0;
    }
    return off;
}

class GlesParity : public ::testing::TestWithParam<Size> {
  protected:
    void SetUp() override { start(true); }

    /// A fresh game, drawing with GLES2 only the frames read, or every frame as a device does.
    void start(bool onlyFramesRead) {
        player_.reset();
        sim_.reset();
        sim::SimOptions options = test::seededStore({}, nullptr, GetParam());
        options.renderer = sim::SimRenderer::Gles;
        options.glesOnlyFramesRead = onlyFramesRead;
        sim_ = std::make_unique<Simulator>(options);
        ASSERT_EQ(sim_->rendererFailure(), "");
        player_ = std::make_unique<test::Player>(*sim_);
    }

    /// The frame the simulator drew with GLES2 against the software canvas's.
    void expectSameAsSoftware(const std::string& what) {
        const std::vector<std::uint8_t> gles = sim_->frameRgba();
        const std::vector<std::uint8_t> software = softwareFrame(*sim_);
        ASSERT_EQ(gles.size(), software.size()) << what;
        const long pixels = static_cast<long>(gles.size() / 4);
        const long off = farOffPixels(gles, software);
        EXPECT_LE(off, pixels / 200) << what << ": " << off << " of " << pixels
                                     << " pixels differ by more than 16";
        EXPECT_EQ(sim_->glesRenderer()->glErrors(), 0) << what;
        ++checked_;
    }

    std::unique_ptr<Simulator> sim_;
    std::unique_ptr<test::Player> player_;
    int checked_ = 0;
};

TEST_P(GlesParity, ReadmeScreensLookTheSame) {
    // The README's walk in design points; each of its screenshots is a checkpoint.
    std::ifstream script(HH_SOURCE_DIR "/examples/readme-screenshots.sim");
    ASSERT_TRUE(script);
    std::string line;
    while (std::getline(script, line) && !sim_->ended()) {
        const ParsedLine parsed = parseScriptLine(line);
        ASSERT_TRUE(parsed.error.empty()) << line;
        if (!parsed.command) {
            continue;
        }
        if (parsed.command->kind == ScriptCommand::Kind::Screenshot) {
            expectSameAsSoftware(parsed.command->file);
        } else {
            player_->run(line);
        }
    }
    EXPECT_GE(checked_, 10);
}

TEST_P(GlesParity, LevelWithFindsHintAndCompletionLooksTheSame) {
    test::Player& play = *player_;
    play.enterLevel(1);
    play.wait(1.0);
    play.findObject(0);
    play.findObject(1);
    play.wait(0.2);
    expectSameAsSoftware("finds with star bursts");
    play.takeHint();
    play.wait(0.4);
    expectSameAsSoftware("the hint's glow");
    for (int i = 2; i < kObjectsPerLevel; ++i) {
        play.findObject(i);
    }
    play.awaitCompletion();
    play.wait(0.6);
    expectSameAsSoftware("the completion box");
}

TEST_P(GlesParity, LostContextMidLevelComesBackPixelForPixel) {
    start(false);  // the context is lost with every frame's uploads in it
    test::Player& play = *player_;
    play.enterLevel(1);
    play.wait(1.0);
    play.findObject(0);
    play.wait(0.3);
    GlesRenderer& gles = *sim_->glesRenderer();
    const std::vector<std::uint8_t> before = sim_->frameRgba();
    const long uploads = gles.textureUploads();
    const long pictures = gles.lastFrame().pictures;
    ASSERT_GT(pictures, 5);

    ASSERT_TRUE(sim_->loseGraphicsContext());
    const std::vector<std::uint8_t> after = sim_->frameRgba();
    EXPECT_TRUE(after == before) << farOffPixels(before, after) << " pixels differ by more than 16";
    EXPECT_EQ(gles.textureUploads() - uploads, pictures) << "every picture of the frame once more";
    EXPECT_EQ(gles.liveTextures(), static_cast<std::size_t>(pictures));
    EXPECT_EQ(gles.glErrors(), 0);
    play.wait(0.5);  // and it goes on drawing
    EXPECT_EQ(gles.glErrors(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, GlesParity,
                         ::testing::Values(Size{1024, 768}, Size{1280, 720}, Size{2048, 1536}),
                         [](const ::testing::TestParamInfo<Size>& size) {
                             return std::to_string(static_cast<int>(size.param.width)) + "x" +
                                    std::to_string(static_cast<int>(size.param.height));
                         });

}  // namespace
}  // namespace hh
