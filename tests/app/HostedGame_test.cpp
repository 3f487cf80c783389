// A host's game: a fresh start leaves nothing of the last game in the process, and the end takes
// the drawings before the engine, newest first, forgetting rather than deleting when the context
// is gone.
#include "app/HostedGame.hpp"

#include <gtest/gtest.h>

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
    // Keeps a reference to the caller's list, so the list must outlive the renderer, whose
    // destructor still writes to it.
    NotedRenderer(std::string name, std::vector<std::string>& calls)
        : name_(std::move(name)), calls_(calls) {}
    ~NotedRenderer() override { calls_.push_back(name_ + " destroyed"); }
    void beginFrame(Size) override {}
    void drawImage(const Texture&, const Rect&, Color4f) override {}
    void drawText(const std::string&, const TextStyle&, const Rect&, float) override {}
    void fillRect(const Rect&, Color4f) override {}
    void endFrame() override {}
    // Only noted, because the order of forgetting and destroying is what the test compares.
    void reloadTextures() override { calls_.push_back(name_ + " forgets"); }

  private:
    std::string name_;
    std::vector<std::string>& calls_;
};

/// Something that holds a renderer, as a screenshot canvas does.
struct Holder {
    // The renderer is a member here, so the game has to own the holder and be told separately
    // which renderer inside it to notify.
    explicit Holder(std::vector<std::string>& calls) : renderer("canvas", calls) {}
    NotedRenderer renderer;
};

EngineConfig emptyConfig() {
    EngineConfig config;
    config.assetsDir = "/nonexistent";
    return config;
}

TEST(HostedGame, AFreshStartLeavesNothingOfTheLastGameInTheProcess) {
    // Each value set here differs from its launch value, so a reset that skipped one would fail
    // its check below.
    MONEY = 500;
    MUSIC = 0;
    LEVEL7 = kDone;
    COMPLTEDLEVEL = 2;
    setSceneFactory(ScreenId::House, [](int) { return Scene::create(); });
    setAdUnitId("left-over");

    HostedGame game;
    game.start(emptyConfig());
    EXPECT_EQ(MONEY, 0);
    EXPECT_EQ(MUSIC, 1);
    EXPECT_EQ(LEVEL7, 0);
    EXPECT_EQ(COMPLTEDLEVEL, 0);
    // The factory set above returned a scene, so nullptr shows that the move table was emptied.
    EXPECT_EQ(buildScene(ScreenId::House), nullptr);
    EXPECT_EQ(adUnitId(), kDefaultAdUnitId);
    game.end();

    // The same HostedGame starts a second time after its end, now with an identifier that must
    // replace the default.
    game.start(emptyConfig(), {.adUnitId = "unit-two"});
    EXPECT_EQ(adUnitId(), "unit-two");
    EXPECT_EQ(&Engine::current(), game.engine());
}

struct EndCase {
    GraphicsContext context;
    std::vector<std::string> calls;
};

class HostedGameEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(HostedGameEnd, TakesTheDrawingsNewestFirstThenTheEngine) {
    // Declared before the game and so destroyed after it, which keeps the list there for anything
    // noted while the game goes.
    std::vector<std::string> calls;
    HostedGame game;
    Engine& engine = game.start(emptyConfig());
    engine.scenes().setWindowSize({1024, 768});
    // The screen writes to the same list as the renderers, so its entry shows when the scene went
    // relative to them.
    test::TestScreen screen = test::makeScreen("screen", &calls);
    engine.scenes().runWithScene(std::move(screen.scene));
    game.add(std::make_unique<NotedRenderer>("window", calls));
    auto canvas = std::make_unique<Holder>(calls);
    // Taken before the move. Moving the unique_ptr leaves the Holder at its address, so this
    // reference stays valid while canvas itself becomes null.
    Renderer& drawn = canvas->renderer;
    game.add(std::move(canvas), drawn);

    game.end(GetParam().context);
    EXPECT_EQ(calls, GetParam().calls);
    EXPECT_EQ(game.engine(), nullptr);
    game.end();  // nothing more
    // Comparing sizes is enough, since the list only grows and its contents were checked above.
    EXPECT_EQ(calls.size(), GetParam().calls.size());
}

// In both cases the canvas, added last, goes before the window, and the screen goes after both.
// With the context gone, each renderer is told to forget just before its own destruction, which
// makes five entries instead of three.
INSTANTIATE_TEST_SUITE_P(Contexts, HostedGameEnd,
                         ::testing::Values(EndCase{GraphicsContext::Current,
                                                   {"canvas destroyed", "window destroyed",
                                                    "screen destroyed"}},
                                           EndCase{GraphicsContext::Gone,
                                                   {"canvas forgets", "canvas destroyed", "window forgets",
                                                    "window destroyed", "screen destroyed"}}),
                         [](const auto& test) {
                             // GoogleTest makes this part of the test's name, so it must be unique
                             // and free of spaces.
                             return test.param.context == GraphicsContext::Current ? "ContextCurrent"
                                                                                   : "ContextGone";
                         });

}  // namespace
}  // namespace hh
