// A script played on a hosted game: touches in drawing points reach the game in view points,
// waits run whole frames with the rest carried over, and a script stops at its first bad line, at
// a screenshot that could not be written, or when the game ends.
#include "app/ScriptRunner.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/SceneManager.hpp"
#include "support/EngineHarness.hpp"

namespace hh {
namespace {

class ScriptRunnerTest : public ::testing::Test {
  protected:
    ScriptRunnerTest() {
        EngineConfig config;
        config.assetsDir = "/nonexistent";
        Engine& engine = game.start(std::move(config));
        engine.scenes().setWindowSize({1024, 768});
        test::TestScreen screen = test::makeScreen("screen", &calls);
        layer = screen.layer;
        engine.scenes().runWithScene(std::move(screen.scene));
        engine.scenes().tick(0.0);
    }

    /// Runs `text`, noting each output command in `calls`.
    ScriptRunner::Result play(const std::string& text) {
        std::istringstream script(text);
        return runner.run(script, {.dump = [this] { calls.push_back("dump"); },
                                   .screenshot =
                                       [this](const std::string& file) {
                                           calls.push_back("screenshot " + file);
                                           return file != "unwritable.png";
                                       }});
    }

    /// What the screen and the output noted; before the game, so the screen can note its end.
    std::vector<std::string> calls;
    HostedGame game;
    int frames = 0;
    int endAfter = -1;  ///< ends the game after this many frames; -1 never
    ScriptRunner runner{game, [this](double seconds) {
                            game.step(seconds);
                            if (++frames == endAfter) {
                                game.engine()->scenes().end();
                            }
                        }};
    test::RecordingLayer* layer = nullptr;
};

TEST_F(ScriptRunnerTest, TouchesAreDrawingPointsAndShortWaitsAddUpToTheirSum) {
    std::string script = "tap 100 700\n# a comment\n\ndown 30 40\nmove 31 41\nup 32 42\n";
    for (int i = 0; i < 100; ++i) {
        script += "wait 0.01\n";
    }
    const ScriptRunner::Result result = play(script + "dump\nscreenshot a.png\n");
    EXPECT_EQ(result.status, 0) << result.error;
    EXPECT_EQ(frames, 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"screen began", "screen ended", "screen began", "screen moved",
                                               "screen ended", "dump", "screenshot a.png"}));
    ASSERT_EQ(layer->lastTouches.size(), 1u);
    EXPECT_EQ(layer->lastTouches[0].location.x, 32.0f);
    EXPECT_EQ(layer->lastTouches[0].location.y, 768.0f - 42.0f) << "view points: origin top left";
}

TEST_F(ScriptRunnerTest, StopsAtTheFirstFaultWithItsLine) {
    struct FaultCase {
        const char* script;
        int status;
        int line;
        std::vector<std::string> calls;
    };
    const FaultCase cases[] = {
        {"dump\n\ntap 1\ndump\n", 2, 3, {"dump"}},
        {"dump\nscreenshot unwritable.png\ndump\n", 1, 2, {"dump", "screenshot unwritable.png"}},
    };
    for (const FaultCase& c : cases) {
        calls.clear();
        const ScriptRunner::Result result = play(c.script);
        EXPECT_EQ(result.status, c.status) << c.script;
        EXPECT_EQ(result.line, c.line) << c.script;
        EXPECT_FALSE(result.error.empty()) << c.script;
        EXPECT_EQ(calls, c.calls) << c.script;
    }
}

TEST_F(ScriptRunnerTest, TheGameEndingEndsTheScript) {
    endAfter = 30;
    const ScriptRunner::Result result = play("wait 1\ndump\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(frames, 30) << "no frame after the end";
    EXPECT_TRUE(calls.empty()) << "no line after the end";
}

}  // namespace
}  // namespace hh
