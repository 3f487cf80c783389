// Actions to the frame: one started by a timed call is in its start state at its start time and
// lands exactly its duration later; one started by a tap runs from the tap.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/SceneManager.hpp"
#include "engine/Sprite.hpp"
#include "play/Player.hpp"
#include "sim/Simulator.hpp"

namespace hh {
namespace {

using sim::Simulator;

constexpr double kFrame = 1.0 / 60.0;

/// The one sprite of the running scene that shows `image`.
const Sprite* spriteShowing(Simulator& sim, const std::string& image) {
    const Sprite* found = nullptr;
    sim.engine().scenes().runningScene()->forEachDescendant([&](const Node& node) {
        if (auto* sprite = dynamic_cast<const Sprite*>(&node); sprite && sprite->imageName() == image) {
            found = sprite;
        }
    });
    EXPECT_NE(found, nullptr) << image;
    return found;
}

/// What an animated node shows: the watched value and whether an action still runs on it.
struct Seen {
    float value;
    bool running;
};

/// One animation started by a timed call: the screen is built at the end of `build`, the
/// animation starts `start` seconds later and lasts `duration`, taking `watch` from `from` to `to`.
struct TimedAnimation {
    const char* name;
    std::function<void(Simulator&)> build;
    const char* image;
    std::function<float(const Node&)> watch;
    double start, duration;
    float from, to;
};

void PrintTo(const TimedAnimation& a, std::ostream* out) {
    *out << a.name;
}

const auto kY = [](const Node& node) { return node.worldPosition().y; };
const auto kShown = [](const Node& node) { return node.visible() ? 1.0f : 0.0f; };
const auto kMainMenu = [](Simulator&) {};  // built at launch
const auto kHouse = [](Simulator& sim) { test::Player(sim).goTo("LevelScene1", test::Arrival::Built); };

const TimedAnimation kAnimations[] = {
    {"Title", kMainMenu, "Of-the.png", kY, 0.5, 1.5, 1436, 436},
    {"PlayButton", kMainMenu, "Main_Play.png", kY, 1.0, 1.5, -835, 165},
    {"SoundButton", kMainMenu, "Main_Music_On.png", kY, 1.5, 1.5, -270, 730},
    {"EarnCoinsBlink", kHouse, "Level_Earn_Money.png", kShown, 1.0, 2.0, 1, 1},
};

class TimedStart : public ::testing::TestWithParam<TimedAnimation> {};

TEST_P(TimedStart, StartsInItsStartStateAndLandsExactlyItsDurationLater) {
    const TimedAnimation& a = GetParam();
    Simulator sim;  // 1024 x 768: design points are window pixels
    a.build(sim);
    const double built = sim.time();
    const Sprite* node = spriteShowing(sim, a.image);
    ASSERT_NE(node, nullptr);
    ActionManager& actions = sim.engine().actions();
    const auto seen = [&] { return Seen{a.watch(*node), actions.countFor(node) > 0}; };

    sim.wait(a.start);
    ASSERT_NEAR(sim.time() - built, a.start, 1e-9);
    EXPECT_EQ(seen().value, a.from) << "at its start time";
    EXPECT_TRUE(seen().running) << "started by then";
    sim.frame();
    EXPECT_NE(seen().value, a.from) << "one frame after its start";

    sim.wait(a.duration - 2 * kFrame);
    EXPECT_TRUE(seen().running || seen().value != a.to) << "one frame before its end: " << seen().value;
    sim.frame();
    ASSERT_NEAR(sim.time() - built, a.start + a.duration, 1e-9);
    EXPECT_EQ(seen().value, a.to) << "at its end";
    EXPECT_FALSE(seen().running);
}

INSTANTIATE_TEST_SUITE_P(EntryAnimations, TimedStart, ::testing::ValuesIn(kAnimations),
                         [](const auto& test) { return std::string(test.param.name); });

// A tap's pulse runs from the tap itself: its peak is 0.2 s later, its end 0.4 s later.
TEST(TapStart, APulsePeaksAtTheTapPlusOneFifthAndEndsAtTheTapPlusTwoFifths) {
    Simulator sim;
    test::Player player(sim);
    player.awaitMenu();
    const Sprite* play = spriteShowing(sim, "Main_Play.png");
    ASSERT_NE(play, nullptr);
    player.tap(layout::kMenuPlayButtonCentre);
    sim.wait(0.2 - kFrame);
    EXPECT_LT(play->scaleX(), 1.2f);
    sim.frame();
    EXPECT_FLOAT_EQ(play->scaleX(), 1.2f);
    sim.wait(0.2 - kFrame);
    EXPECT_GT(play->scaleX(), 1.0f);
    EXPECT_EQ(sim.engine().actions().countFor(play), 1u);
    sim.frame();
    EXPECT_EQ(play->scaleX(), 1.0f);
    EXPECT_EQ(sim.engine().actions().countFor(play), 0u);
}

}  // namespace
}  // namespace hh
