// The level's popups and the back key: the pause popup holds the level, the back popup does not;
// closing shrinks the popup's nodes; the back key leaves for the level map from every state.
#include <gtest/gtest.h>

#include <string>

#include "content/GameFiles.hpp"
#include "engine/SceneManager.hpp"
#include "shell/ScreenLayout.hpp"
#include "support/LevelHarness.hpp"

namespace hh::test {
namespace {

// One popup kind as data: how to open it, how to close it and what to expect meanwhile. The Popups
// tests run the same steps for both kinds and branch only on holdsTime.
struct PopupCase {
    const char* name;
    Vec2 opener;      ///< design point of the button that opens it
    Vec2 closer;      ///< design point of the button that closes it
    const char* box;  ///< its box picture
    // True if the scene manager is paused while the popup is open, so the clock, the hint timer
    // and a pending completion check all stand still.
    bool holdsTime;
};

const PopupCase kPause{"Pause", layout::kPauseButtonCentre, layout::kPlayButtonCentre, "Pause_Box.png", true};
// Closed with its no button, because yes leaves the level; that way out has its own test below.
const PopupCase kBack{"Back", layout::kHomeButtonCentre, layout::kBackNoButtonCentre, "Back_Box.png", false};

// gtest finds this through the namespace of PopupCase and uses it to print the parameter by name;
// without it the struct would be printed as raw bytes.
void PrintTo(const PopupCase& c, std::ostream* os) {
    *os << c.name;
}

class Popups : public ::testing::TestWithParam<PopupCase> {};

TEST_P(Popups, ThirtySecondsUnderThePopup) {
    const PopupCase& c = GetParam();
    LevelGame game;
    game.enter(1);
    // A head start of five seconds lets a held clock (still 5) be told from one that was reset
    // (0).
    game.sim().wait(5);
    game.tapDesign(c.opener.x, c.opener.y);
    EXPECT_EQ(pictureOf(game.level().lastPopup().box), c.box);
    EXPECT_FALSE(game.level().touchEnabled());
    game.sim().wait(30);
    // Held, the clock stays at the 5 s it had; running, it reaches 5 + 30 = 35.
    const int expected = c.holdsTime ? 5 : 35;
    EXPECT_EQ(game.level().elapsedSeconds(), expected);
    EXPECT_EQ(game.level().hintTicks(), expected);

    game.mark();
    game.tapDesign(c.closer.x, c.closer.y);
    EXPECT_EQ(game.audioCalls(), 0) << "closing is silent";
    EXPECT_FALSE(game.engine().scenes().paused());
    EXPECT_TRUE(game.level().touchEnabled());
    // Closing scales the nodes to zero but leaves them in the scene, so the popup's pointers can
    // still be read afterwards.
    const Popup popup = game.level().lastPopup();
    EXPECT_EQ(popup.backdrop->scaleX(), 0.0f);
    EXPECT_EQ(popup.box->scaleY(), 0.0f);
    EXPECT_EQ(popup.menu->scaleX(), 0.0f);
    // One second more proves that time really runs again after closing: 5 becomes 6 under the
    // pause case, 35 becomes 36 under the back case.
    game.sim().wait(1);
    EXPECT_EQ(game.level().elapsedSeconds(), expected + 1);
    EXPECT_EQ(game.level().clockLabel()->string(), c.holdsTime ? "00:06" : "00:36");
}

TEST_P(Popups, TapsThroughTheOpenPopupFindNothing) {
    const PopupCase& c = GetParam();
    LevelGame game;
    game.enter(1);
    game.tapDesign(c.opener.x, c.opener.y);
    game.mark();
    for (int i = 0; i < kObjectsPerLevel; ++i) {
        game.tapObject(i);
    }
    game.tapDesign(layout::kHintMeterCentre);  // the hint meter too
    EXPECT_EQ(game.level().foundCount(), 0);
    // Not even the wrong-tap sound plays: under a popup, taps on the picture are dropped before
    // they are judged.
    EXPECT_EQ(game.audioCalls(), 0);
}

TEST_P(Popups, FiveOpeningsLeaveFiveSetsOfShrunkenNodesAndPlayGoesOn) {
    const PopupCase& c = GetParam();
    LevelGame game;
    game.enter(1);
    // Each opening adds new nodes and each closing only shrinks them, so five rounds leave five
    // backdrops, five boxes and five menus behind.
    for (int k = 0; k < 5; ++k) {
        game.tapDesign(c.opener.x, c.opener.y);
        game.tapDesign(c.closer.x, c.closer.y);
    }
    int menus = 0;
    const auto dump = game.sim().dump();
    for (const auto& node : dump["nodes"]) {
        // Menus carry no picture, so they are counted by kind rather than with nodesShowing().
        if (node["kind"] == "Menu") {
            EXPECT_EQ(node["scaleX"], 0.0);
            ++menus;
        }
    }
    EXPECT_EQ(menus, 5);
    for (const char* picture : {"Popap_Bg.png", c.box}) {
        const auto nodes = nodesShowing(game.dump(), picture);
        EXPECT_EQ(nodes.size(), 5u) << picture;
        for (const auto& node : nodes) {
            EXPECT_EQ(node["scaleX"], 0.0) << picture;
            EXPECT_EQ(node["w"], 0.0) << picture;
        }
    }
    EXPECT_EQ(game.missingFiles(), std::vector<std::string>{});
    // The leftover nodes must not swallow taps, and the closed popups must have left the level's
    // taps unlocked.
    game.tapObject(0);
    EXPECT_EQ(game.level().foundCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Popups, ::testing::Values(kPause, kBack),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(BackPopup, YesLeavesForTheMainMenuThroughAHalfSecondFade) {
    LevelGame game;
    game.enter(1);
    game.tapDesign(layout::kHomeButtonCentre);
    game.mark();
    game.tapDesign(layout::kBackYesButtonCentre);
    EXPECT_EQ(game.eventCount("scene HelloWorld"), 1);
    EXPECT_EQ(game.audioCalls(), 0);
    // This fade lasts half a second, against one second for the completion box's next button. Its
    // last frame is run on its own to pin the moment it ends.
    game.sim().wait(0.5 - 1.0 / 60);
    EXPECT_TRUE(game.sim().dump()["fading"]);
    game.sim().frame();
    EXPECT_FALSE(game.sim().dump()["fading"]);
    EXPECT_EQ(game.sim().dump()["screen"], "HelloWorld");
}

TEST(BackPopup, PendingCompletionGoesOnUnderItAndTheBoxOpensAbove) {
    LevelGame game;
    game.enter(1);
    game.findAll();
    // The taps are locked only when the completion box opens, so the home button still answers
    // after the tenth find.
    game.tapDesign(layout::kHomeButtonCentre);  // within 1.3 s of the tenth find
    // The back popup does not hold time, so the completion check falls due as usual and its box
    // takes over the popup fields.
    game.sim().wait(1.3);
    ASSERT_TRUE(game.boxOpen());
    // A copy, so the pointers to the completion box's nodes stay at hand whatever the level's
    // popup fields come to hold.
    const Popup box = game.level().lastPopup();
    ASSERT_EQ(pictureOf(box.box), "Complet_Box.png");

    // "Back_No.png" now closes what the popup fields point at: the completion box.
    game.tapDesign(layout::kBackNoButtonCentre);
    EXPECT_EQ(box.backdrop->scaleX(), 0.0f);
    EXPECT_EQ(box.box->scaleX(), 0.0f);
    EXPECT_EQ(box.menu->scaleX(), 0.0f);
    EXPECT_TRUE(game.level().touchEnabled());
    const auto backBox = nodesShowing(game.dump(), "Back_Box.png");
    ASSERT_EQ(backBox.size(), 1u);
    // The back popup stays at full size, because the fields no longer point at it and its no
    // button closed the other box.
    EXPECT_EQ(backBox[0]["scaleX"], 1.0);

    game.mark();
    game.tapDesign(layout::kBackYesButtonCentre);
    EXPECT_EQ(game.eventCount("scene HelloWorld"), 1) << "yes still leads to the main menu";
}

TEST(PausePopup, HoldsAPendingCompletionUntilPlay) {
    LevelGame game;
    game.enter(1);
    game.findAll();
    game.tapDesign(layout::kPauseButtonCentre);
    // Far longer than the 1.3 s the check needs; it does not run because the scene manager is
    // held.
    game.sim().wait(5);
    EXPECT_FALSE(game.boxOpen());
    game.tapDesign(layout::kPlayButtonCentre);
    // The pause came right after the tenth find with no time in between, so the whole 1.3 s is
    // still to run.
    game.sim().wait(1.3);
    EXPECT_TRUE(game.boxOpen());
}

// A trip to the background and back gives the level the time it had: the pause popup's level stays
// paused until "Play.png", the back popup's runs on. The music pauses and resumes either way.
TEST_P(Popups, BackgroundAndForegroundKeepTheLevelAsThePopupHadIt) {
    const PopupCase& c = GetParam();
    LevelGame game;
    game.enter(1);
    game.tapDesign(c.opener.x, c.opener.y);
    game.sim().wait(3);
    game.mark();
    game.sim().background();
    game.sim().foreground();
    EXPECT_EQ(game.audioCount("pauseMusic"), 1);
    EXPECT_EQ(game.audioCount("resumeMusic"), 1);
    // Coming to the foreground must not lift a pause that the popup set, nor add one for the back
    // popup.
    EXPECT_EQ(game.engine().scenes().paused(), c.holdsTime);
    game.sim().wait(2);
    // Under the back popup 3 s before the trip and 2 s after it add up to 5. Under the pause popup
    // the level was held from the start, so it stays at 0.
    EXPECT_EQ(game.level().elapsedSeconds(), c.holdsTime ? 0 : 5);
    EXPECT_EQ(game.level().lastPopup().box->scaleX(), 1.0f) << "the popup is still shown";

    game.tapDesign(c.closer.x, c.closer.y);
    EXPECT_FALSE(game.engine().scenes().paused());
    EXPECT_EQ(game.level().lastPopup().box->scaleX(), 0.0f);
    EXPECT_TRUE(game.level().touchEnabled());
    game.sim().wait(1);
    EXPECT_EQ(game.level().elapsedSeconds(), c.holdsTime ? 1 : 6);
}

// All ten found, then paused before the completion check ran, then away and back: the completion
// box must not open over the pause popup (its play button would close the box instead, and the
// pause popup could never be closed). It opens after "Play.png".
TEST(PausePopup, CompletionWaitsForPlayAfterATripToTheBackground) {
    LevelGame game;
    game.enter(1);
    game.findAll();
    game.tapDesign(layout::kPauseButtonCentre);
    game.sim().background();
    game.sim().foreground();
    game.sim().wait(5);
    EXPECT_FALSE(game.boxOpen());
    // Copied before the completion box replaces the popup fields, so the pause popup's own nodes
    // can be checked after it is closed.
    const Popup pause = game.level().lastPopup();
    EXPECT_EQ(pictureOf(pause.box), "Pause_Box.png");

    game.tapDesign(layout::kPlayButtonCentre);
    EXPECT_EQ(pause.box->scaleX(), 0.0f);
    game.sim().wait(1.3);
    EXPECT_TRUE(game.boxOpen());
    EXPECT_EQ(pictureOf(game.level().lastPopup().box), files::kCompletionBox);
    EXPECT_EQ(game.level().lastPopup().box->scaleX(), 1.0f);
}

// --- the back key ---------------------------------------------------------------------------------------

enum class State { Playing, BackPopup, Paused, Completed };

std::string stateName(const ::testing::TestParamInfo<State>& info) {
    // Indexed by the enum's value, so the names must stay in the order of State: Paused has the
    // value 2 and takes the third name.
    static const char* const kNames[] = {"Playing", "BackPopup", "Paused", "Completed"};
    return kNames[static_cast<int>(info.param)];
}

class BackKey : public ::testing::TestWithParam<State> {};

TEST_P(BackKey, LeavesForTheLevelMapAtOnceAndTimeRunsThere) {
    LevelGame game;
    game.enter(1);
    switch (GetParam()) {
        case State::Playing:
            break;
        case State::BackPopup:
            game.tapDesign(layout::kHomeButtonCentre);
            break;
        case State::Paused:
            game.tapDesign(layout::kPauseButtonCentre);
            // Makes sure the back key really starts from a held scene manager, as the last check
            // of this test is about that state.
            ASSERT_TRUE(game.engine().scenes().paused());
            break;
        case State::Completed:
            game.findAll();
            game.sim().wait(1.3);
            ASSERT_TRUE(game.boxOpen());
            break;
    }
    game.mark();
    game.sim().back();
    EXPECT_EQ(game.eventCount("scene LevelScene2"), 1);
    const auto dump = game.sim().dump();
    EXPECT_EQ(dump["screen"], "LevelScene2");
    // No time is simulated after the key: unlike the popups' buttons, it changes the scene at once
    // and without a fade.
    EXPECT_FALSE(dump["fading"]);
    EXPECT_FALSE(dump["paused"]) << "the next screen must not start frozen";
}

INSTANTIATE_TEST_SUITE_P(States, BackKey,
                         ::testing::Values(State::Playing, State::BackPopup, State::Paused, State::Completed),
                         stateName);

}  // namespace
}  // namespace hh::test
