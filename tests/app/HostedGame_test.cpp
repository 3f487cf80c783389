// A host's game: a fresh start leaves nothing of the last game in the process, and the end takes
// the drawings before the engine, newest first, forgetting rather than deleting when the context
// is gone. Every step, input and trip to the background passes through it once, in order, for
// every host alike.
#include "app/HostedGame.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/SceneManager.hpp"
#include "shell/Moves.hpp"
#include "shell/Settings.hpp"
#include "state/Globals.hpp"
#include "support/EngineHarness.hpp"

namespace hh {
namespace {

/// A renderer that notes when it forgets its uploads and when it goes.
class NotedRenderer final : public Renderer {
  public:
    // The list is held by reference and must outlive the renderer, whose destructor still writes
    // to it.
    NotedRenderer(std::string name, std::vector<std::string>& calls)
        : name_(std::move(name)), calls_(calls) {}
    ~NotedRenderer() override { calls_.push_back(name_ + " destroyed"); }
    void beginFrame(Size) override {}
    void drawImage(const Texture&, const Rect&, Color4f) override {}
    void drawText(const std::string&, const TextStyle&, const Rect&, float) override {}
    void fillRect(const Rect&, Color4f) override {}
    void endFrame() override {}
    // Leaves an entry of its own, so a test can tell forgetting the uploads from being destroyed,
    // and see which came first.
    void reloadTextures() override { calls_.push_back(name_ + " forgets"); }

  private:
    std::string name_;
    std::vector<std::string>& calls_;
};

/// Something that holds a renderer, as a screenshot canvas does.
struct Holder {
    // The renderer is a member, so it goes when its holder goes, and its "canvas destroyed" entry
    // marks that moment.
    explicit Holder(std::vector<std::string>& calls) : renderer("canvas", calls) {}
    NotedRenderer renderer;
};

EngineConfig emptyConfig() {
    EngineConfig config;
    config.assetsDir = "/nonexistent";
    return config;
}

// Every value is first set to something other than its launch value, so the checks after start()
// can pass only if start() itself put it back.
TEST(HostedGame, AFreshStartLeavesNothingOfTheLastGameInTheProcess) {
    MONEY = 500;
    MUSIC = 0;
    LEVEL7 = kDone;
    COMPLTEDLEVEL = 2;
    // A working factory: without the reset, buildScene() below would return a scene instead of
    // nullptr.
    setSceneFactory(ScreenId::House, [](int) { return Scene::create(); });
    setAdUnitId("left-over");

    HostedGame game;
    game.start(emptyConfig());
    EXPECT_EQ(MONEY, 0);
    EXPECT_EQ(MUSIC, 1);
    EXPECT_EQ(LEVEL7, 0);
    EXPECT_EQ(COMPLTEDLEVEL, 0);
    EXPECT_EQ(buildScene(ScreenId::House), nullptr);
    EXPECT_EQ(adUnitId(), kDefaultAdUnitId);
    game.end();

    // The same object starts a second time after end(). The identifier given in the options must
    // win over the default that the first start left in place.
    game.start(emptyConfig(), {.adUnitId = "unit-two"});
    EXPECT_EQ(adUnitId(), "unit-two");
    EXPECT_EQ(&Engine::current(), game.engine());
}

// One way of ending a game: the state of the graphics context, and the exact entries expected, in
// order.
struct EndCase {
    GraphicsContext context;
    std::vector<std::string> calls;
};

class HostedGameEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(HostedGameEnd, TakesTheDrawingsNewestFirstThenTheEngine) {
    // Declared before the game, so it is destroyed after it and can still take entries from the
    // game's destructor.
    std::vector<std::string> calls;
    HostedGame game;
    Engine& engine = game.start(emptyConfig());
    engine.scenes().setWindowSize({1024, 768});
    // The screen writes to the same list, which puts its end in order with the renderers'. It
    // belongs to the running scene, so its entry stands for the engine's turn.
    test::TestScreen screen = test::makeScreen("screen", &calls);
    engine.scenes().runWithScene(std::move(screen.scene));
    game.add(std::make_unique<NotedRenderer>("window", calls));
    auto canvas = std::make_unique<Holder>(calls);
    // Taken before the holder is moved. Moving the unique_ptr leaves the holder at the same
    // address, so the reference still names the live renderer inside it.
    Renderer& drawn = canvas->renderer;
    game.add(std::move(canvas), drawn);

    game.end(GetParam().context);
    EXPECT_EQ(calls, GetParam().calls);
    EXPECT_EQ(game.engine(), nullptr);
    // A second end must add no entry, even though it asks for the default context rather than the
    // tested one.
    game.end();  // nothing more
    EXPECT_EQ(calls.size(), GetParam().calls.size());
}

// The canvas was added last, so it goes first. With the context gone, each renderer forgets its
// uploads just before its own destruction, rather than all of them forgetting first.
INSTANTIATE_TEST_SUITE_P(Contexts, HostedGameEnd,
                         ::testing::Values(EndCase{GraphicsContext::Current,
                                                   {"canvas destroyed", "window destroyed",
                                                    "screen destroyed"}},
                                           EndCase{GraphicsContext::Gone,
                                                   {"canvas forgets", "canvas destroyed", "window forgets",
                                                    "window destroyed", "screen destroyed"}}),
                         [](const auto& test) {
                             return test.param.context == GraphicsContext::Current ? "ContextCurrent"
                                                                                   : "ContextGone";
                         });

/// An application that notes its trips to the background and back.
class NotedApp final : public Application {
  public:
    explicit NotedApp(std::vector<std::string>& calls) : calls_(calls) {}
    bool launchFinished() override { return true; }
    void enteredBackground() override { calls_.push_back("app background"); }
    void enteringForeground() override { calls_.push_back("app foreground"); }

  private:
    std::vector<std::string>& calls_;
};

/// A started game with a screen and a noted application; `calls` gets what the application and
/// the game's call listener hear.
struct NotedGame {
    // The listener is set last, so it hears nothing of the set-up above. It captures this, so a
    // NotedGame must stay where it was built: a copy or a move would leave the listener writing to
    // the old object.
    NotedGame() {
        Engine& engine = game.start(emptyConfig());
        engine.scenes().setWindowSize({1024, 768});
        engine.scenes().runWithScene(test::makeScreen().scene);
        engine.run(std::make_unique<NotedApp>(calls));
        game.setCallListener([this](const HostCall& call) {
            // Indexed by the numeric value of the call's kind, so the names must keep the order of
            // that enum.
            static constexpr const char* kNames[] = {"launch", "restore",    "resize",     "step", "touch",
                                                     "back",   "background", "foreground", "close"};
            calls.push_back(kNames[static_cast<int>(call.kind)]);
        });
    }
    // Must stay above the game: members are destroyed in reverse order, so the list outlives the
    // application and the listener that write to it.
    std::vector<std::string> calls;
    HostedGame game;
};

TEST(HostedGame, StepsAreClampedToATenthOfASecondAndWhatIsNoTimeIsNone) {
    struct StepCase {
        double asked;
        double taken;
    };
    // Times within the limit come back unchanged, which is why the loop can compare exactly.
    // Negative times and NaN count as 0, while infinity is cut to the limit like any long step.
    // NaN needs a row of its own because comparisons with it are false, so a plain minimum and
    // maximum may let it through.
    const StepCase cases[] = {{1.0 / 60.0, 1.0 / 60.0},
                              {0.1, 0.1},
                              {2.5, HostedGame::kMaxStep},
                              {0.0, 0.0},
                              {-0.5, 0.0},
                              {std::numeric_limits<double>::quiet_NaN(), 0.0},
                              {std::numeric_limits<double>::infinity(), HostedGame::kMaxStep}};
    NotedGame noted;
    double total = 0.0;
    for (const StepCase& c : cases) {
        EXPECT_EQ(noted.game.step(c.asked), c.taken) << c.asked;
        // Sums the time taken, not the time asked: with a limit of 0.1 the seven rows add up to
        // 1/60 + 0.3, about 0.317 s.
        total += c.taken;
    }
    EXPECT_DOUBLE_EQ(noted.game.time(), total);

    // Ending the scenes ends the game: a step of ordinary length then takes 0, and the clock
    // stands still.
    noted.game.engine()->scenes().end();
    EXPECT_EQ(noted.game.step(0.05), 0.0) << "an ended game takes no more steps";
    EXPECT_DOUBLE_EQ(noted.game.time(), total);
}

TEST(HostedGame, EveryCallIsHeardOnceInOrderAndNothingAfterTheEnd) {
    NotedGame noted;
    HostedGame& game = noted.game;
    EXPECT_TRUE(game.touch(TouchPhase::Began, {Touch{0, {10, 10}}}));
    // Refused for its NaN coordinate, so it leaves no entry: the expected list holds one "touch",
    // from the call before.
    EXPECT_FALSE(game.touch(TouchPhase::Ended, {Touch{0, {std::nanf(""), 10}}})) << "not a number";
    game.step(0.02);
    EXPECT_TRUE(game.setBackground(true));
    EXPECT_FALSE(game.setBackground(true)) << "the latch counts a repeated call once";
    // Goes past the latch, so both the listener and the application hear a second "background".
    // One setBackground(false) still brings the game back.
    game.passBackground(true);  // the simulator's scripts pass each call as written
    EXPECT_TRUE(game.setBackground(false));
    game.backKey();
    // For each trip the listener hears the call before the application does.
    EXPECT_EQ(noted.calls,
              (std::vector<std::string>{"touch", "step", "background", "app background", "background",
                                        "app background", "foreground", "app foreground", "back"}));

    noted.calls.clear();
    game.close();
    EXPECT_TRUE(game.ended());
    EXPECT_EQ(noted.calls, (std::vector<std::string>{"close"}));
    noted.calls.clear();
    EXPECT_FALSE(game.touch(TouchPhase::Began, {Touch{0, {10, 10}}}));
    game.backKey();
    // The latch was left at foreground, so this is a change and returns true, though neither the
    // listener nor the application hears of it.
    EXPECT_TRUE(game.setBackground(true)) << "the latch still follows the platform";
    EXPECT_TRUE(noted.calls.empty()) << ::testing::PrintToString(noted.calls);
}

TEST(HostedGame, AFrameIsDrawnUntilTheNextStepInputOrRestore) {
    NotedGame noted;
    HostedGame& game = noted.game;
    test::NotingRenderer renderer;
    EXPECT_FALSE(game.drawn());
    EXPECT_TRUE(game.frame(0.02, renderer));
    EXPECT_TRUE(game.drawn());
    game.touch(TouchPhase::Began, {Touch{0, {10, 10}}});
    EXPECT_FALSE(game.drawn());
    // Draws again, so that the next check tests restoreGraphics() rather than the touch before it.
    // The draw before step() serves the same purpose.
    game.draw(renderer);
    game.restoreGraphics();
    EXPECT_FALSE(game.drawn());
    game.draw(renderer);
    game.step(0.01);
    EXPECT_FALSE(game.drawn());

    game.engine()->scenes().end();
    EXPECT_FALSE(game.frame(0.02, renderer)) << "an ended game";
}

}  // namespace
}  // namespace hh
