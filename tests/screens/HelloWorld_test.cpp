// The main menu: entry animation, the sound switch, the start popup and the back key.
#include <gtest/gtest.h>

#include <string>

#include "engine/SceneManager.hpp"
#include "play/Player.hpp"
#include "screens/HelloWorld.hpp"
#include "state/Globals.hpp"
#include "support/SimTesting.hpp"

namespace hh {
namespace {

using sim::Simulator;
using test::nodeShowing;
using test::nodesShowing;

// The tap points are the centres where the buttons come to rest, so a tap here hits a button only
// once it has landed.
constexpr float kPlayX = layout::kMenuPlayButtonCentre.x, kPlayY = layout::kMenuPlayButtonCentre.y;
constexpr float kSoundX = layout::kMenuSoundButtonCentre.x, kSoundY = layout::kMenuSoundButtonCentre.y;
constexpr const char* kClick = "sound 53.mp3";
constexpr const char* kMusic = "sound 50.mp3";

// The count runs over the simulator's whole life, so tests that tap more than once compare it with
// an earlier reading or expect the running total.
int clicks(const Simulator& sim) {
    return sim.audio().count("playEffect", kClick);
}

TEST(HelloWorld, TitleAndButtonsSlideInAndLandOnTheirMarks) {
    Simulator sim;
    ASSERT_EQ(test::screenOf(sim), "HelloWorld");
    struct Mark {
        const char* image;
        float startY, endX, endY;
    };
    // Each node moves only in y and by 1000 units: the title from 1436 down to 436, the play
    // button from -835 up to 165, the sound button from -270 up to 730. One x therefore serves
    // both checks.
    const Mark marks[] = {
        {"Of-the.png", 1436, 259, 436},
        {"Main_Play.png", -835, 256, 165},
        {"Main_Music_On.png", -270, 776, 730},
    };
    // This dump is taken before a single frame has run, so the nodes are still at their start
    // positions.
    const auto before = sim.dump();
    for (const Mark& m : marks) {
        const auto node = nodeShowing(before, m.image);
        EXPECT_FLOAT_EQ(node["x"].get<float>(), m.endX) << m.image;
        EXPECT_FLOAT_EQ(node["y"].get<float>(), m.startY) << m.image;
    }
    // The sound button is the last to arrive: it starts at 1.5 s and moves for 1.5 s, so 3.0 s is
    // just enough for all three.
    sim.wait(3.0);
    const auto after = sim.dump();
    for (const Mark& m : marks) {
        const auto node = nodeShowing(after, m.image);
        EXPECT_FLOAT_EQ(node["x"].get<float>(), m.endX) << m.image;
        EXPECT_FLOAT_EQ(node["y"].get<float>(), m.endY) << m.image;
    }
    EXPECT_FALSE(sim.engine().log().contains("missing"));
}

TEST(HelloWorld, ATapWhereThePlayButtonWillLandDoesNothingBeforeItMoves) {
    Simulator sim;
    // The play button starts moving at 1.0 s, so at 0.9 s it is still at y -835, away from the
    // tap. The 2.0 s afterwards outlast the popup's half-second delay, so a late reaction would be
    // seen.
    sim.wait(0.9);
    sim.tap(kPlayX, kPlayY);
    sim.wait(2.0);
    EXPECT_EQ(clicks(sim), 0);
    EXPECT_TRUE(nodesShowing(sim.dump(), "Start_Box.png").empty());
}

TEST(HelloWorld, SoundButtonClicksWhenTurningOffAndIsSilentWhenTurningOn) {
    Simulator sim;
    test::Player(sim).awaitMenu();
    const auto& audio = sim.audio();

    sim.tap(kSoundX, kSoundY);
    EXPECT_EQ(clicks(sim), 1) << "the tap clicks before the switch flips";
    // The waits of 0.28 s and 0.02 s close in on the 0.3 s delay from both sides: a switch that
    // flips early fails the first checks, one that flips late fails the next.
    sim.wait(0.28);
    EXPECT_EQ(MUSIC, 1) << "the switch flips 0.3 s after the tap";
    EXPECT_EQ(audio.count("stopMusic"), 0);
    sim.wait(0.02);
    EXPECT_EQ(MUSIC, 0);
    EXPECT_EQ(audio.count("stopAllEffects"), 1);
    EXPECT_EQ(audio.count("stopMusic"), 1);
    nodeShowing(sim.dump(), "Main_Music_Off.png");

    sim.wait(0.5);
    // The menu already played its music at launch, so the check needs this earlier count and looks
    // for exactly one more.
    const int musicBefore = audio.count("playMusic", kMusic);
    sim.tap(kSoundX, kSoundY);
    EXPECT_EQ(clicks(sim), 1) << "with the sound off the tap is silent";
    sim.wait(0.3);
    EXPECT_EQ(MUSIC, 1);
    EXPECT_EQ(audio.count("resumeAllEffects"), 2);
    EXPECT_EQ(audio.count("playMusic", kMusic), musicBefore + 1);
    nodeShowing(sim.dump(), "Main_Music_On.png");
}

TEST(HelloWorld, TwoSoundTapsWithinTheDelayFlipTheSwitchOnce) {
    Simulator sim;
    test::Player(sim).awaitMenu();
    sim.tap(kSoundX, kSoundY);
    // The second tap falls inside the 0.3 s delay, while the switch is still on, which is why it
    // clicks too. Two flips would bring MUSIC back to 1, so the 0 and the single stopMusic show
    // that only one took place.
    sim.wait(0.1);
    sim.tap(kSoundX, kSoundY);
    sim.wait(1.0);
    EXPECT_EQ(MUSIC, 0);
    EXPECT_EQ(clicks(sim), 2);
    EXPECT_EQ(sim.audio().count("stopMusic"), 1);
}

TEST(HelloWorld, ReturningToTheMenuFollowsTheSwitch) {
    // With the sound on the music is played again.
    {
        Simulator sim;
        EXPECT_EQ(sim.audio().count("playMusic", kMusic), 1);
        test::Player(sim).goTo("LevelScene1");
        sim.back();
        ASSERT_EQ(test::screenOf(sim), "HelloWorld");
        EXPECT_EQ(sim.audio().count("playMusic", kMusic), 2);
    }
    // With the sound off the menu shows it off, stops everything and its taps are silent.
    {
        Simulator sim;
        test::Player player(sim);
        player.awaitMenu();
        sim.tap(kSoundX, kSoundY);
        // Half a second outlasts the 0.3 s delay, so the sound is off before the menu is left.
        sim.wait(0.5);
        player.goTo("LevelScene1");
        const auto& audio = sim.audio();
        // Taken after arriving at the house, so the one further stop can come only from going back
        // to the menu.
        const int stops = audio.count("stopMusic");
        sim.back();
        ASSERT_EQ(test::screenOf(sim), "HelloWorld");
        nodeShowing(sim.dump(), "Main_Music_Off.png");
        EXPECT_EQ(audio.count("stopMusic"), stops + 1);
        EXPECT_EQ(audio.count("playMusic", kMusic), 1);
        // The tap below must land on the button: a tap that hits nothing would be silent as well
        // and prove nothing.
        player.awaitMenu();
        const int clicksBefore = clicks(sim);
        sim.tap(kPlayX, kPlayY);
        EXPECT_EQ(clicks(sim), clicksBefore);
        // The tap's position is the last entry and the switch's value the one before it, which
        // shows that the silent tap did reach the button.
        EXPECT_EQ(sim.engine().log().recent().back(), "x==>256.000000,y==>165.000000");
        EXPECT_EQ(*(sim.engine().log().recent().end() - 2), "0") << "the click still logs the switch";
    }
}

TEST(HelloWorld, TwoPlayTapsWithinHalfASecondOpenOnePopup) {
    Simulator sim;
    test::Player(sim).awaitMenu();
    sim.tap(kPlayX, kPlayY);
    sim.wait(0.2);
    sim.tap(kPlayX, kPlayY);
    EXPECT_EQ(clicks(sim), 2) << "both taps click";
    sim.wait(0.29);  // 29 frames after the first tap
    EXPECT_TRUE(nodesShowing(sim.dump(), "Start_Box.png").empty());
    sim.frame();  // 0.5 s after the first tap, not the second
    EXPECT_EQ(nodesShowing(sim.dump(), "Start_Box.png").size(), 1u);
    // If the second tap had its own delay, its popup would open 0.7 s after the first tap. This
    // wait goes past that.
    sim.wait(1.0);
    EXPECT_EQ(nodesShowing(sim.dump(), "Start_Box.png").size(), 1u);
    EXPECT_EQ(nodesShowing(sim.dump(), "Popap_Bg.png").size(), 1u);
}

TEST(HelloWorld, StartPopupTakesOnlyItsButtonAndLeadsToTheHouseThroughAFade) {
    Simulator sim;
    test::Player(sim).awaitMenu();
    sim.tap(kPlayX, kPlayY);
    sim.wait(0.5);
    ASSERT_EQ(nodesShowing(sim.dump(), "Start_Skip.png").size(), 1u);

    const int clicksBefore = clicks(sim);
    // Both points are menu buttons beneath the popup. The second of waiting outlasts the 0.3 s
    // switch delay and the 0.5 s popup delay, so a tap that slipped through would show its effect.
    sim.tap(kPlayX, kPlayY);
    sim.tap(kSoundX, kSoundY);
    sim.wait(1.0);
    EXPECT_EQ(clicks(sim), clicksBefore);
    EXPECT_EQ(MUSIC, 1);
    EXPECT_EQ(nodesShowing(sim.dump(), "Start_Box.png").size(), 1u);

    sim.tap(layout::kStartSkipButtonCentre.x, layout::kStartSkipButtonCentre.y);
    // The house already counts as the current screen while the fade runs, so only fading() tells
    // when it ends: still on after 59 frames, off at the 60th.
    EXPECT_TRUE(sim.engine().scenes().fading());
    EXPECT_EQ(test::screenOf(sim), "LevelScene1");
    sim.wait(59.0 / 60.0);
    EXPECT_TRUE(sim.engine().scenes().fading());
    sim.frame();
    EXPECT_FALSE(sim.engine().scenes().fading());
    EXPECT_EQ(test::screenOf(sim), "LevelScene1");
}

TEST(HelloWorld, BackKeyEndsTheApplicationInEveryState) {
    struct Case {
        const char* state;
        double wait;
        bool openPopup;
    };
    // At 0.5 s the buttons have not begun to move, at 3.0 s everything has landed, and the last
    // case adds an open popup. A new simulator for each case is needed because the back key ends
    // the application.
    for (const Case& c : {Case{"entering", 0.5, false}, Case{"idle", 3.0, false}, Case{"popup", 3.0, true}}) {
        SCOPED_TRACE(c.state);
        Simulator sim;
        sim.wait(c.wait);
        if (c.openPopup) {
            sim.tap(kPlayX, kPlayY);
            sim.wait(0.5);
            ASSERT_EQ(nodesShowing(sim.dump(), "Start_Box.png").size(), 1u);
        }
        EXPECT_FALSE(sim.ended());
        sim.back();
        EXPECT_TRUE(sim.ended());
    }
}

}  // namespace
}  // namespace hh
