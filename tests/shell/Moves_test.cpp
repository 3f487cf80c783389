// Every move between screens and the back key on every screen, walked through the simulator, and
// the ways out of the finale after the last level.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/SceneManager.hpp"
#include "play/Player.hpp"
#include "shell/ScreenLayout.hpp"
#include "state/Globals.hpp"
#include "support/SimTesting.hpp"
#include "support/TempDir.hpp"

namespace hh {
namespace {

using sim::Simulator;
using test::nodesShowing;
using Step = std::function<void(Simulator&)>;

/// A simulator that keeps the "scene ..." events it announces.
struct Recorded {
    // Filled by the simulator's callback, so it is declared before the simulator and outlives it.
    std::vector<std::string> scenes;
    std::unique_ptr<Simulator> sim;

    // The callback is set before the simulator is built, because the first scene is announced
    // during construction. It holds this object's address, so a Recorded must stay where it was
    // created.
    Recorded() {
        sim::SimOptions options;
        options.events = [this](std::string_view line) {
            if (const auto at = line.find("] scene "); at != std::string_view::npos) {
                // Skips the eight characters of the marker, so a line ending in "] scene Level 3"
                // is kept as "Level 3".
                scenes.emplace_back(line.substr(at + 8));
            }
        };
        sim = std::make_unique<Simulator>(options);
    }
};

/// From launch, walked to the screen class `kind`.
Step to(std::string_view kind) {
    // The step keeps a view, not a copy, so the name must outlive it. The callers pass string
    // literals, which do.
    return [kind](Simulator& sim) { test::Player(sim).goTo(kind); };
}

// Opens the popup over the main menu. No screen changes here; the half second lets the popup
// finish opening before the next tap.
void toStartPopup(Simulator& sim) {
    test::Player(sim).awaitMenu();
    sim.tap(layout::kMenuPlayButtonCentre.x, layout::kMenuPlayButtonCentre.y);
    sim.wait(0.5);
}

// Returns a step that plays the given level to its end and stops with the completion box open,
// before any of its buttons is tapped.
Step toCompletionBox(int level) {
    return [level](Simulator& sim) {
        test::Player player(sim);
        player.enterLevel(level);
        player.findAll(0);
        player.awaitCompletion();
        // A failed assertion returns from this lambda alone, so the test that called the step
        // carries on and reports its own failures as well.
        ASSERT_EQ(nodesShowing(sim.dump(), "Complet_Box.png").size(), 1u);
    };
}

// On level 15 the next button opens the finale over the completion box instead of leading to the
// map. The box is there right after the tap, so no wait is needed.
void toFinale(Simulator& sim) {
    toCompletionBox(15)(sim);
    sim.tap(layout::kCompletionNextButtonCentre.x, layout::kCompletionNextButtonCentre.y);
    ASSERT_EQ(nodesShowing(sim.dump(), "End_Box.png").size(), 1u);
}

// The coordinates are captured by value because the step runs long after this function has
// returned.
Step tapAt(float x, float y) {
    return [x, y](Simulator& sim) { sim.tap(x, y); };
}

Step tapAt(Vec2 at) {
    return tapAt(at.x, at.y);
}

// The menu is announced while the simulator is being built. Time is still zero, so no frame has
// run and there was no earlier screen to fade from.
TEST(Moves, TheFirstSceneIsTheMainMenuWithoutAFade) {
    Recorded r;
    EXPECT_EQ(r.scenes, std::vector<std::string>{"HelloWorld"});
    EXPECT_FALSE(r.sim->engine().scenes().fading());
    EXPECT_EQ(r.sim->time(), 0.0);
}

// One row of the move table. The name becomes part of the test's name, so it must be unique and
// made of letters and digits.
struct MoveCase {
    std::string name;
    Step reach;  ///< from launch to the screen the move starts from
    // The single action that starts the move. It must not wait, since the test looks at the fade
    // immediately afterwards.
    Step trigger;
    // The name under which the new screen is announced, such as "Level 3", not necessarily a class
    // name.
    std::string to;
    // Length of the fade in seconds. The test checks it to the frame.
    float fade;

    friend void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }
};

// Lists the moves with their own buttons by hand and adds the level buttons of the map in a loop.
// Leaving a level through the back popup takes half a second; the other rows take a full one.
std::vector<MoveCase> moveCases() {
    std::vector<MoveCase> cases{
        {"MainMenuStartPopupToHouse", toStartPopup, tapAt(layout::kStartSkipButtonCentre), "LevelScene1",
         1.0f},
        {"HouseBackToMainMenu", to("LevelScene1"), tapAt(layout::kHouseBackButtonCentre), "HelloWorld", 1.0f},
        {"HouseEarnCoinsToMap", to("LevelScene1"), tapAt(layout::kEarnButtonCentre), "LevelScene2", 1.0f},
        {"MapBackToHouse", to("LevelScene2"), tapAt(layout::kMapBackButtonCentre), "LevelScene1", 1.0f},
        {"LevelBackPopupYesToMainMenu",
         [](Simulator& sim) {
             test::Player(sim).enterLevel(1);
             // the home button opens the back popup
             sim.tap(layout::kHomeButtonCentre.x, layout::kHomeButtonCentre.y);
         },
         tapAt(layout::kBackYesButtonCentre), "HelloWorld", 0.5f},
        {"Level1NextToMap", toCompletionBox(1), tapAt(layout::kCompletionNextButtonCentre), "LevelScene2",
         1.0f},
        {"Level5NextToMap", toCompletionBox(5), tapAt(layout::kCompletionNextButtonCentre), "LevelScene2",
         1.0f},
        {"Level14NextToMap", toCompletionBox(14), tapAt(layout::kCompletionNextButtonCentre), "LevelScene2",
         1.0f},
        {"Level1ReplayToLevel1", toCompletionBox(1), tapAt(layout::kCompletionReloadButtonCentre), "Level 1",
         1.0f},
        {"Level15EndSkipToHouse", toFinale, tapAt(layout::kFinaleSkipButtonCentre), "LevelScene1", 1.0f},
        {"Level15ReplayUnderTheFinaleToLevel15", toFinale, tapAt(layout::kCompletionReloadButtonCentre),
         "Level 15", 1.0f},
    };
    // The number is captured by value, since the steps run after the loop has ended. For 3 the row
    // is MapButton3ToLevel3 and expects "Level 3".
    for (int n = 1; n <= kLevelCount; ++n) {
        cases.push_back({"MapButton" + std::to_string(n) + "ToLevel" + std::to_string(n), to("LevelScene2"),
                         [n](Simulator& sim) { test::Player(sim).tap(test::levelButton(n)); },
                         "Level " + std::to_string(n), 1.0f});
    }
    return cases;
}

class MoveTable : public ::testing::TestWithParam<MoveCase> {};

// Walks to the starting screen, fires the trigger, and checks both sides of the change: the new
// screen is current at once, while the old one is still held as the outgoing scene until the fade
// ends.
TEST_P(MoveTable, BuildsItsScreenAnewThroughItsFade) {
    const MoveCase& c = GetParam();
    Recorded r;
    Simulator& sim = *r.sim;
    c.reach(sim);
    // A fade left over from the walk would make the later check for a running fade pass for the
    // wrong reason.
    ASSERT_FALSE(sim.engine().scenes().fading());
    const std::string from = test::screenOf(sim);
    // The walk announces screens of its own, so the new one is counted from here.
    const std::size_t before = r.scenes.size();

    c.trigger(sim);
    ASSERT_EQ(r.scenes.size(), before + 1) << "exactly one new screen";
    EXPECT_EQ(r.scenes.back(), c.to);
    EXPECT_TRUE(sim.engine().scenes().fading());
    EXPECT_EQ(test::screenOf(sim), c.to) << "the incoming screen runs during the fade";
    // Must stop on null, because the next line follows the pointer.
    ASSERT_NE(sim.engine().scenes().outgoingScene(), nullptr);
    EXPECT_EQ(sim::screenName(sim.engine().scenes().outgoingScene()->layer()), from);
    // Stops one frame short of the end: a 1.0 s fade has run for 59/60 s and must still be going,
    // and the single frame after it must finish it. A fade that is too short fails the first
    // check, one that is too long the second.
    sim.wait(c.fade - 1.0 / 60);
    EXPECT_TRUE(sim.engine().scenes().fading()) << "the fade lasts " << c.fade << " s";
    sim.frame();
    EXPECT_FALSE(sim.engine().scenes().fading());
    EXPECT_EQ(test::screenOf(sim), c.to);
    // The end of the fade must not build the screen a second time.
    EXPECT_EQ(r.scenes.size(), before + 1);
}

INSTANTIATE_TEST_SUITE_P(Game, MoveTable, ::testing::ValuesIn(moveCases()),
                         [](const auto& row) { return row.param.name; });

// One row of the back key table: how to reach a situation, and where the back key leads from it.
struct BackCase {
    std::string name;
    Step reach;
    std::string to;  ///< the screen the back key leads to, or "end"

    friend void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }
};

class BackKeyTable : public ::testing::TestWithParam<BackCase> {};

// Unlike the moves made with buttons, the back key changes the screen without a fade, so the new
// screen is checked with no wait in between.
TEST_P(BackKeyTable, LeavesAtOnce) {
    const BackCase& c = GetParam();
    Recorded r;
    Simulator& sim = *r.sim;
    c.reach(sim);
    const std::size_t before = r.scenes.size();
    sim.back();
    // Leaving the main menu ends the game and announces no screen, so the checks for a new screen
    // below do not apply.
    if (c.to == "end") {
        EXPECT_TRUE(sim.ended());
        EXPECT_EQ(r.scenes.size(), before);
        return;
    }
    EXPECT_FALSE(sim.ended());
    ASSERT_EQ(r.scenes.size(), before + 1);
    EXPECT_EQ(r.scenes.back(), c.to);
    EXPECT_FALSE(sim.engine().scenes().fading());
    EXPECT_EQ(test::screenOf(sim), c.to);
    // The screen reached runs: its time goes on and it takes taps.
    sim.wait(0.1);
    // Matters most for the row that leaves a paused level: the pause must not carry over to the
    // map.
    EXPECT_FALSE(sim.engine().scenes().paused());
}

// A popup, a box or a pause on top does not change where the key leads. The main menu ends the
// game with or without its start popup, the house leads to the main menu with or without the coins
// popup, and the level rows lead to the map.
INSTANTIATE_TEST_SUITE_P(
    Game, BackKeyTable,
    ::testing::Values(BackCase{"MainMenu", [](Simulator& sim) { test::Player(sim).awaitMenu(); }, "end"},
                      BackCase{"MainMenuStartPopup", toStartPopup, "end"},
                      BackCase{"House", to("LevelScene1"), "HelloWorld"},
                      BackCase{"HouseCoinsPopup",
                               [](Simulator& sim) {
                                   test::Player(sim).goTo("LevelScene1");
                                   sim.tap(397, 349);  // buy item 3 with no coins
                                   // Without this check a popup that failed to open would turn the
                                   // row into a repeat of the plain house row.
                                   ASSERT_EQ(nodesShowing(sim.dump(), "Earn_Box.png").size(), 1u);
                               },
                               "HelloWorld"},
                      BackCase{"Map", to("LevelScene2"), "HelloWorld"},
                      BackCase{"Level", [](Simulator& sim) { test::Player(sim).enterLevel(1); },
                               "LevelScene2"},
                      BackCase{"LevelBackPopup",
                               [](Simulator& sim) {
                                   test::Player(sim).enterLevel(1);
                                   sim.tap(layout::kHomeButtonCentre.x, layout::kHomeButtonCentre.y);
                               },
                               "LevelScene2"},
                      BackCase{"LevelPaused",
                               [](Simulator& sim) {
                                   test::Player(sim).enterLevel(1);
                                   sim.tap(layout::kPauseButtonCentre.x, layout::kPauseButtonCentre.y);
                                   // Proves that the level really is paused before the key is
                                   // pressed.
                                   ASSERT_TRUE(sim.engine().scenes().paused());
                               },
                               "LevelScene2"},
                      BackCase{"LevelCompletionBox", toCompletionBox(2), "LevelScene2"},
                      BackCase{"Level15Finale", toFinale, "LevelScene2"}),
    [](const auto& row) { return row.param.name; });

// --- the finale after level 15 ---------------------------------------------------------------------

TEST(Finale, OpensOverTheCompletionBoxSilentlyAndChangesNothingSaved) {
    Simulator sim;
    toCompletionBox(15)(sim);
    // A copy taken after the completion box has opened, so what the completion itself saved is
    // part of the baseline and only the tap on next is measured.
    const auto store = sim.engine().store().values();
    const std::int32_t money = MONEY;
    const std::size_t audioCalls = sim.audio().calls().size();
    sim.tap(layout::kCompletionNextButtonCentre.x, layout::kCompletionNextButtonCentre.y);
    const auto dump = sim.dump();
    // The finale is a popup within the level, not a screen of its own, so the level stays current.
    EXPECT_EQ(test::screenOf(sim), "Level 15");
    EXPECT_EQ(nodesShowing(dump, "End_Box.png").size(), 1u);
    EXPECT_EQ(nodesShowing(dump, "End_Skip.png").size(), 1u);
    EXPECT_EQ(nodesShowing(dump, "Complet_Box.png").size(), 1u) << "the completion box stays beneath";
    EXPECT_EQ(sim.audio().calls().size(), audioCalls);
    EXPECT_EQ(sim.engine().store().values(), store);
    EXPECT_EQ(MONEY, money);
    // The level was saved as done by the time its completion box opened, before the next button
    // was tapped.
    EXPECT_EQ(store.at("level15"), kDone);
}

// Takes the balance while the finale is open and compares it again in the house, so a second
// reward on the way out would show up.
TEST(Finale, EndSkipLeadsToTheHouseWithTheBalanceOfTheCompletion) {
    Simulator sim;
    toFinale(sim);
    const auto store = sim.engine().store().values();
    const std::int32_t money = MONEY;
    sim.tap(layout::kFinaleSkipButtonCentre.x, layout::kFinaleSkipButtonCentre.y);
    sim.wait(1.0);
    ASSERT_EQ(test::screenOf(sim), "LevelScene1");
    EXPECT_EQ(sim.engine().store().values(), store);
    EXPECT_EQ(MONEY, money);
    // Pins the amount itself; comparing before with after would also pass if no reward had been
    // paid.
    EXPECT_EQ(money, 200);
    bool labelShowsBalance = false;
    const auto dump = sim.dump();
    for (const auto& node : dump["nodes"]) {
        // The kind is tested first, so the text is read from labels alone. One matching label is
        // enough to keep the flag true.
        labelShowsBalance |= node["kind"] == "Label" && node["text"] == std::to_string(money);
    }
    EXPECT_TRUE(labelShowsBalance);
}

// The finale does not block the buttons below it. The completion box's next button still answers
// and adds another finale box, hence two, without leaving the level.
TEST(Finale, TheCompletionBoxNextButtonBeneathOpensASecondFinale) {
    Simulator sim;
    toFinale(sim);
    sim.tap(layout::kCompletionNextButtonCentre.x, layout::kCompletionNextButtonCentre.y);
    EXPECT_EQ(nodesShowing(sim.dump(), "End_Box.png").size(), 2u);
    EXPECT_EQ(test::screenOf(sim), "Level 15");
}

// --- the example tour --------------------------------------------------------------------------------

TEST(Tour, TheExampleScriptWalksTheGameAndBuysItemThree) {
    // Declared before the simulator so that the folder is removed after the simulator, whose store
    // lies in it, has gone.
    test::TempDir dir;
    sim::SimOptions options;
    options.storePath = dir.file("tour.db");
    Simulator sim(options);
    std::ifstream script(std::string(HH_SOURCE_DIR) + "/examples/tour.sim");
    ASSERT_TRUE(script.good());
    std::ostringstream out, err;
    // Zero means that the whole script ran; otherwise the script's error text explains the
    // failure.
    ASSERT_EQ(sim.runScript(script, out, err), 0) << err.str();
    EXPECT_EQ(test::screenOf(sim), "LevelScene1");
    // Compares the entire store, so an unexpected extra key fails just as a missing one does.
    EXPECT_EQ(sim.engine().store().values(), (std::map<std::string, std::int32_t>{{"DefaultLevel", 2},
                                                                                  {"get_Money", 100},
                                                                                  {"item3", kDone},
                                                                                  {"level1", kDone},
                                                                                  {"level2", kDone},
                                                                                  {"level3", kDone}}));
}

}  // namespace
}  // namespace hh
