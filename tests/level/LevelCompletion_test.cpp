// Completing a level: when the box opens, what it shows, what is saved, its two buttons, level 5's
// open taps and pulsing next button, and every one of the fifteen levels played through.
#include <gtest/gtest.h>

#include <string>

#include "content/LevelDefinition.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneManager.hpp"
#include "shell/ScreenLayout.hpp"
#include "state/Globals.hpp"
#include "support/LevelHarness.hpp"

namespace hh::test {
namespace {

// One simulator frame in seconds. The timing tests wait for a delay less kFrame, check that
// nothing has happened yet, then run a single frame() and check that it has. That pins the delay
// to an exact frame instead of a loose range.
constexpr double kFrame = 1.0 / sim::Simulator::kFramesPerSecond;

/// The completion box's next button in `scene` (the outgoing scene while a fade runs), or nullptr.
const Node* nextButtonIn(const Scene* scene) {
    // The walk has no early exit, so if several nodes match, the last one visited is returned. A
    // null scene skips the walk and gives nullptr.
    const Node* found = nullptr;
    if (scene) {
        scene->forEachDescendant([&](const Node& node) {
            // The cast gives nullptr for nodes of other kinds, so sprites, labels and menus are
            // passed over before imageName() is called.
            auto* button = dynamic_cast<const ImageButton*>(&node);
            if (button && button->imageName() == "Complet_Next.png") {
                found = button;
            }
        });
    }
    return found;
}

// Seeds the balance that the level reads, so it has to run before enter(). ASSERT_TRUE returns
// from this helper only: a failed flush marks the test as failed, but the calling test carries on.
void saveBalance(LevelGame& game, int coins) {
    game.engine().store().setInteger("get_Money", coins);
    ASSERT_TRUE(game.engine().store().flush());
}

// --- when the box opens -------------------------------------------------------------------------------

TEST(Completion, BoxOpensOnePointThreeSecondsAfterTheTenthFindAndNeverAfterNine) {
    LevelGame game;
    game.enter(1);
    for (int i = 0; i < 9; ++i) {
        game.tapObject(i);
    }
    // Ten seconds outlasts any check armed by the first nine finds, so none is left pending. The
    // tenth find below therefore starts a full 1.3 s of its own; the next test covers the case
    // where a check is still waiting.
    game.sim().wait(10);
    EXPECT_FALSE(game.boxOpen()) << "nine objects never complete a level";
    EXPECT_EQ(nodesShowing(game.dump(), "Complet_Box.png").size(), 0u);

    game.tapObject(9);
    game.sim().wait(1.3 - kFrame);
    EXPECT_FALSE(game.boxOpen());
    game.sim().frame();
    EXPECT_TRUE(game.boxOpen());
    EXPECT_EQ(nodesShowing(game.dump(), "Complet_Box.png").size(), 1u);
}

// The ninth find at 0 s arms a check for 1.3 s. The tenth object is found at 1.0 s, so that
// earlier check already sees all ten and the box opens 0.3 s after the last find, not 1.3 s after
// it.
TEST(Completion, CheckArmedByAnEarlierFindOpensTheBoxSooner) {
    LevelGame game;
    game.enter(1);
    for (int i = 0; i < 9; ++i) {
        game.tapObject(i);
    }
    game.sim().wait(1.0);
    game.tapObject(9);  // the ninth find's check is still pending, due in 0.3 s
    game.sim().wait(0.3 - kFrame);
    EXPECT_FALSE(game.boxOpen());
    game.sim().frame();
    EXPECT_TRUE(game.boxOpen());
    // Runs on to 3.3 s, past the 2.3 s at which a check counted from the tenth find would fall
    // due, to show that no second box is stacked on the first.
    game.sim().wait(2);
    EXPECT_EQ(nodesShowing(game.dump(), "Complet_Box.png").size(), 1u) << "the box opens once";
}

// --- what it shows and saves --------------------------------------------------------------------------

TEST(Completion, BoxShowsTheBalanceAndTheLevelIsSaved) {
    // The design is 1024 by 768, so this window doubles both axes. Positions and scales that were
    // left in design units would fail the checks below.
    LevelGame game(Size{2048, 1536});
    saveBalance(game, 100);
    game.enter(1);
    game.findAll();
    game.sim().wait(1.3);
    ASSERT_TRUE(game.boxOpen());

    const auto dump = game.sim().dump();
    // The 100 saved beforehand plus ten finds at 20 each. The globals and the store are checked
    // apart because the game could update one without the other.
    EXPECT_EQ(dump["globals"]["MONEY"], 300);
    EXPECT_EQ(dump["globals"]["LEVEL1"], 1000);
    EXPECT_EQ(dump["globals"]["COMPLTEDLEVEL"], 1);
    EXPECT_EQ(dump["store"]["level1"], 1000);
    EXPECT_EQ(dump["store"]["DefaultLevel"], 1);
    EXPECT_EQ(dump["store"]["get_Money"], 300);
    EXPECT_FALSE(game.level().touchEnabled()) << "level 1 locks its taps under the box";

    // The box's nodes, in order, on top of what was there: x, y in design points.
    struct Want {
        const char* kind;
        // Text for labels, picture name for sprites and buttons, and nullptr for the menu, which
        // has neither to compare.
        const char* imageOrText;
        Vec2 at;
        // True expects a scale of 2.0 in this window. The menu and its buttons are expected at
        // 1.0, although their positions still follow the window.
        bool scaled;
        // Above 0 for labels only; the loop below uses it to choose between comparing text and
        // comparing the image.
        float fontSize;
    };
    // The order is part of the test: entry k is compared with the k-th node from the backdrop
    // onwards, so a change in the order in which the box adds its nodes shows up here.
    const Want box[] = {
        {"Sprite", "Popap_Bg.png", {512, 384}, true, 0},
        {"Sprite", "Complet_Box.png", layout::kCompletionBoxCentre, true, 0},
        {"Label", "300", layout::kCompletionCoinLabelCentre, true, 50},
        {"Label", "00:01", layout::kCompletionTimeLabelCentre, true, 40},  // the clock when the box opened
        {"Menu", nullptr, {0, 0}, false, 0},
        {"ImageButton", "Complet_Next.png", layout::kCompletionNextButtonCentre, false, 0},
        {"ImageButton", "Complet_Reload.png", layout::kCompletionReloadButtonCentre, false, 0},
    };
    const auto& nodes = dump["nodes"];
    // Ends as the index of the last backdrop in the dump, as the loop does not stop at a match. It
    // stays 0 if there is none, which the assertion after the loop catches before any node is
    // compared.
    std::size_t first = 0;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i]["image"] == "Popap_Bg.png") {
            first = i;
        }
    }
    ASSERT_GT(first, 0u);
    for (std::size_t k = 0; k < std::size(box); ++k) {
        const Want& want = box[k];
        const auto& node = nodes[first + k];
        SCOPED_TRACE(want.kind);
        EXPECT_EQ(node["kind"], want.kind);
        if (want.fontSize > 0) {
            EXPECT_EQ(node["text"], want.imageOrText);
            EXPECT_EQ(node["fontSize"], want.fontSize);
            EXPECT_EQ(node["color"], nlohmann::json::array({255, 255, 255}));
        } else if (want.imageOrText) {
            EXPECT_EQ(node["image"], want.imageOrText);
        }
        // The table holds design points while the dump holds window points, so each expected
        // position is converted first.
        const Vec2 at = game.design(want.at.x, want.at.y);
        EXPECT_FLOAT_EQ(node["x"].get<float>(), at.x);
        EXPECT_FLOAT_EQ(node["y"].get<float>(), at.y);
        EXPECT_EQ(node["scaleX"], want.scaled ? 2.0 : 1.0);
        EXPECT_EQ(node["scaleY"], want.scaled ? 2.0 : 1.0);
        EXPECT_EQ(node["z"], 0);
    }
    // Only the star bursts (z 2 to 5) draw above the box.
    for (std::size_t i = first + std::size(box); i < nodes.size(); ++i) {
        EXPECT_EQ(nodes[i]["image"], "starr.plist");
    }
}

TEST(Completion, TimeInTheBoxIsASnapshotWhileTheTimersRunOn) {
    LevelGame game;
    game.enter(1);
    // 82 s here and the 1.3 s before the box opens make 83.3 s, which reads as 01:23.
    game.sim().wait(82);
    game.findAll();
    game.sim().wait(1.3);
    ASSERT_TRUE(game.boxOpen());
    EXPECT_EQ(game.level().completionTimeLabel()->string(), "01:23");
    // Taken as a baseline, so the check below depends only on the two seconds that follow: the
    // hint timer must gain exactly two ticks under the box.
    const int hints = game.level().hintTicks();
    game.sim().wait(2);
    EXPECT_EQ(game.level().clockLabel()->string(), "01:25");
    EXPECT_EQ(game.level().completionTimeLabel()->string(), "01:23");
    EXPECT_EQ(game.level().hintTicks(), hints + 2);
}

// --- the two buttons ----------------------------------------------------------------------------------

TEST(Completion, NextLeavesForTheLevelMapThroughAOneSecondFade) {
    LevelGame game;
    game.enter(1);
    game.findAll();
    game.sim().wait(1.3);
    // Starts the counts afresh, so the sounds and events of the ten finds are not counted with
    // those of the button.
    game.mark();
    game.tapDesign(layout::kCompletionNextButtonCentre);
    // The scene change is logged at the tap itself, before the fade has run. The dump's screen
    // name is checked only once the fade is over.
    EXPECT_EQ(game.eventCount("scene LevelScene2"), 1);
    EXPECT_EQ(game.audioCalls(), 0) << "level 1's next button is silent";
    game.sim().wait(1.0 - kFrame);
    EXPECT_TRUE(game.sim().dump()["fading"]);
    game.sim().frame();
    const auto dump = game.sim().dump();
    EXPECT_FALSE(dump["fading"]);
    EXPECT_EQ(dump["screen"], "LevelScene2");
}

TEST(Completion, ReloadStartsTheSameLevelAnewAndTheCoinsStayEarned) {
    LevelGame game;
    saveBalance(game, 100);
    game.enter(1);
    // Kept only to compare addresses; it is not dereferenced after the reload.
    const Level* first = &game.level();
    game.findAll();
    game.sim().wait(1.3);
    game.mark();
    game.tapDesign(layout::kCompletionReloadButtonCentre);
    EXPECT_EQ(game.eventCount("scene Level 1"), 1);
    EXPECT_TRUE(game.sim().dump()["fading"]);

    // The new level (it runs while the screen fades in).
    Level& again = game.level();
    EXPECT_NE(&again, first);
    EXPECT_EQ(again.number(), 1);
    EXPECT_EQ(again.foundCount(), 0);
    EXPECT_EQ(again.clockLabel()->string(), "00:00");
    EXPECT_EQ(pictureOf(again.hintMeter()), "Hint-02.png");
    for (int i = 0; i < kObjectsPerLevel; ++i) {
        EXPECT_EQ(again.objectSprite(i)->scaleX(), 1.0f);
    }
    // 100 saved plus 200 earned in the first round: the reload resets the finds, the clock and the
    // hint meter but not the balance.
    EXPECT_EQ(again.coinLabel()->string(), "300");
    game.sim().wait(1.0);
    EXPECT_FALSE(game.sim().dump()["fading"]);
    // The end of the fade must keep the level that has been running since the tap, not build
    // another one.
    EXPECT_EQ(&game.level(), &again);

    // Played again, the completed level pays nothing and is saved with the same values.
    game.findAll();
    // Ten more finds would bring the balance to 500 if they were paid. It stays at 300 because
    // level1 already holds 1000.
    game.sim().wait(1.3);
    const auto dump = game.sim().dump();
    EXPECT_EQ(again.completionCoinLabel()->string(), "300");
    EXPECT_EQ(dump["store"]["get_Money"], 300);
    EXPECT_EQ(dump["store"]["level1"], 1000);
    EXPECT_EQ(dump["store"]["DefaultLevel"], 1);
}

// --- level 5 keeps its taps and pulses its next button ------------------------------------------------

/// "Level4" for level 4.
std::string levelName(const ::testing::TestParamInfo<int>& test) {
    // gtest needs parameter names that are unique within a suite and made of letters, digits and
    // underscores, so the number is joined on without a space.
    return "Level" + std::to_string(test.param);
}

class OpenBox : public ::testing::TestWithParam<int> {};

TEST_P(OpenBox, OnlyLevelFiveTakesTapsUnderTheBox) {
    const int n = GetParam();
    const bool open = !levelDefinition(n).locksTapsOnCompletion;
    // Ties the flag in the level's data to the number 5. Without it, a changed definition would
    // change the expectation along with the game and the test would still pass.
    ASSERT_EQ(open, n == 5);
    LevelGame game;
    game.enter(n);
    game.findAll();
    game.sim().wait(1.3);
    ASSERT_TRUE(game.boxOpen());

    game.mark();
    game.tapDesign(512, 600);  // empty picture: every object is found
    EXPECT_EQ(game.wrongTaps(), open ? 1 : 0);
    game.tapDesign(layout::kHomeButtonCentre);  // home
    // In level 5 the empty spot gives the wrong-tap sound and the home button a click, which makes
    // the two audio calls checked below. In level 4 both taps are dropped, so the completion box
    // is still the last popup.
    EXPECT_EQ(game.clicks(), open ? 1 : 0);
    EXPECT_EQ(pictureOf(game.level().lastPopup().box), open ? "Back_Box.png" : "Complet_Box.png");
    EXPECT_EQ(game.audioCalls(), open ? 2 : 0);
}

TEST_P(OpenBox, OnlyLevelFivesNextButtonClicksAndPulses) {
    const int n = GetParam();
    const bool pulses = levelDefinition(n).pulsesNextButton;
    ASSERT_EQ(pulses, n == 5);
    LevelGame game;
    game.enter(n);
    game.findAll();
    game.sim().wait(1.3);
    game.mark();
    game.tapDesign(layout::kCompletionNextButtonCentre);
    EXPECT_EQ(game.clicks(), pulses ? 1 : 0);
    EXPECT_EQ(game.eventCount("log 1"), pulses ? 1 : 0);
    EXPECT_EQ(game.eventCount("scene LevelScene2"), 1);

    // The pulse plays on the old level while the screen fades.
    const Node* next = nextButtonIn(game.engine().scenes().outgoingScene());
    ASSERT_NE(next, nullptr);
    EXPECT_FLOAT_EQ(next->scaleX(), 1.0f);
    // The pulse goes from 1.0 to 1.2 in the first 0.2 s and back to 1.0 in the next 0.2 s. In
    // level 4 the scale has to stay at 1.0 at all three moments.
    game.sim().wait(0.2);
    EXPECT_FLOAT_EQ(next->scaleX(), pulses ? 1.2f : 1.0f);
    EXPECT_FLOAT_EQ(next->scaleY(), pulses ? 1.2f : 1.0f);
    game.sim().wait(0.2);
    EXPECT_FLOAT_EQ(next->scaleX(), 1.0f);
    EXPECT_FLOAT_EQ(next->scaleY(), 1.0f);
    ASSERT_TRUE(game.sim().dump()["fading"]);
    // 0.2 + 0.2 + 0.6 s completes the one-second fade. The button belongs to the outgoing scene,
    // so it is not read after this wait.
    game.sim().wait(0.6);
    EXPECT_EQ(game.sim().dump()["screen"], "LevelScene2");
}

// Level 4 stands for the levels with both flags off, level 5 is the one with both on.
INSTANTIATE_TEST_SUITE_P(Levels, OpenBox, ::testing::Values(4, 5), levelName);

TEST(Completion, LeavingLevelFiveWhilePausedDoesNotFreezeTheNextScreen) {
    // Level 5's box keeps the pause button live, and the box's buttons stay live under the pause
    // popup: leaving from there must not start the next screen under a held scene manager.
    for (const float buttonX :
         {layout::kCompletionNextButtonCentre.x, layout::kCompletionReloadButtonCentre.x}) {
        LevelGame game;
        game.enter(5);
        game.findAll();
        game.sim().wait(1.3);
        game.tapDesign(layout::kPauseButtonCentre);
        // Without a pause actually in force, the check after the button tap would pass without
        // proving anything.
        ASSERT_TRUE(game.engine().scenes().paused());
        game.tapDesign(buttonX, 217);
        EXPECT_FALSE(game.engine().scenes().paused());
        // Only a running scene manager can finish the fade in this second; a pause carried over
        // from level 5 would leave it fading.
        game.sim().wait(1.0);
        const auto dump = game.sim().dump();
        EXPECT_FALSE(dump["fading"]) << "button at x " << buttonX;
        // The x tells the two buttons apart: next lies to the right of 500 and leads to the map,
        // reload lies to the left and leads to a level again.
        EXPECT_EQ(dump["screen"], buttonX > 500 ? "LevelScene2" : "Level");
    }
}

// --- the finale after the last level ------------------------------------------------------------------

TEST(Completion, LastLevelsNextButtonOpensTheFinaleWhichLeadsToTheHouse) {
    LevelGame game;
    game.enter(15);
    game.findAll();
    game.sim().wait(1.3);
    game.mark();
    game.tapDesign(layout::kCompletionNextButtonCentre);
    // Next opens another popup inside the same level here, so the popup fields now point at the
    // finale and no fade starts. The scene changes only with the skip button.
    EXPECT_EQ(pictureOf(game.level().lastPopup().box), "End_Box.png");
    EXPECT_FALSE(game.sim().dump()["fading"]);
    EXPECT_EQ(game.audioCalls(), 0);
    EXPECT_EQ(game.missingFiles(), std::vector<std::string>{});
    game.tapDesign(layout::kFinaleSkipButtonCentre);
    EXPECT_EQ(game.eventCount("scene LevelScene1"), 1);
    game.sim().wait(1.0);
    EXPECT_EQ(game.sim().dump()["screen"], "LevelScene1");
}

// --- all fifteen levels -------------------------------------------------------------------------------

class EveryLevel : public ::testing::TestWithParam<int> {};

TEST_P(EveryLevel, PlaysThroughAndSavesItsOwnKeys) {
    const int n = GetParam();
    const std::string N = std::to_string(n);
    LevelGame game;
    // 7 is a marker that neither level 1 nor level 2 would save, so it shows whether completing
    // level n left the stored value alone.
    game.engine().store().setInteger("DefaultLevel", 7);
    ASSERT_TRUE(game.engine().store().flush());
    game.enter(n);
    Level& level = game.level();
    ASSERT_EQ(level.number(), n);
    EXPECT_EQ(nodesShowing(game.dump(), "Level-" + N + "_Bg.png").size(), 1u);

    for (int i = 0; i < kObjectsPerLevel; ++i) {
        const PlacedPicture& object = level.definition().objects[static_cast<std::size_t>(i)];
        const Vec2 centre = game.design(static_cast<float>(object.x), static_cast<float>(object.y));
        SCOPED_TRACE("object " + std::to_string(i + 1));
        // Every object can be reached: its centre is clear of the strip and of the three buttons.
        EXPECT_GT(object.y, layout::kThumbnailStripTop);
        for (const char* button : {"Home_Butten.png", "Pause_Butten.png"}) {
            // at(0) throws if the button is not on screen, so a missing button fails the test
            // instead of being passed over.
            const auto node = nodesShowing(game.dump(), button).at(0);
            // Node positions are centres and already in window points, like the object's converted
            // centre, so the two can be compared directly.
            const Rect box = Rect::centredAt({node["x"].get<float>(), node["y"].get<float>()},
                                             {node["w"].get<float>(), node["h"].get<float>()});
            EXPECT_FALSE(box.contains(centre)) << button;
        }
        EXPECT_FALSE(level.hintMeter()->boundingBox().contains(centre)) << "hint meter";

        game.tapObject(i);
        EXPECT_EQ(level.objectState(i), Level::kFound);
        EXPECT_EQ(level.foundCount(), i + 1);
    }
    game.sim().wait(1.3);
    ASSERT_TRUE(game.boxOpen());
    // No balance was saved for this game, so ten finds at 20 each give exactly 200.
    EXPECT_EQ(level.completionCoinLabel()->string(), "200");

    const auto dump = game.sim().dump();
    EXPECT_EQ(dump["globals"]["MONEY"], 200);
    // Goes through all the levels, not just n, to catch a level that saves under another level's
    // key.
    for (int other = 1; other <= kLevelCount; ++other) {
        const std::string key = "level" + std::to_string(other);
        EXPECT_EQ(dump["globals"]["LEVEL" + std::to_string(other)], other == n ? 1000 : 0);
        // value() gives 0 for a key that is absent, so a level that was never saved counts the
        // same as one saved as 0.
        EXPECT_EQ(dump["store"].value(key, 0), other == n ? 1000 : 0) << key;
    }
    // Completing level 1 or 2 stores its own number; from level 3 on the marker 7 survives and
    // COMPLTEDLEVEL stays 0.
    const int defaultLevel = n == 1 ? 1 : n == 2 ? 2 : 7;
    EXPECT_EQ(dump["store"]["DefaultLevel"], defaultLevel);
    EXPECT_EQ(dump["globals"]["COMPLTEDLEVEL"], n <= 2 ? n : 0);

    EXPECT_EQ(game.missingFiles(), std::vector<std::string>{});

    // Next: the level map for levels 1 to 14, the finale after the last one.
    game.mark();
    game.tapDesign(layout::kCompletionNextButtonCentre);
    if (n == 15) {
        EXPECT_EQ(pictureOf(level.lastPopup().box), "End_Box.png");
        for (const std::string& line : game.events()) {
            // rfind with position 0 can match only at the start of the line, so this says that no
            // event line begins with "scene ".
            EXPECT_NE(line.rfind("scene ", 0), 0u) << "the last level left at once: " << line;
        }
    } else {
        EXPECT_EQ(game.eventCount("scene LevelScene2"), 1);
        EXPECT_TRUE(game.sim().dump()["fading"]);
    }
    EXPECT_EQ(game.clicks(), n == 5 ? 1 : 0);
}

// Range leaves out its end value, so the + 1 is needed to include the last level.
INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, ::testing::Range(1, kLevelCount + 1), levelName);

}  // namespace
}  // namespace hh::test
