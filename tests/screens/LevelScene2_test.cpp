// The level map: button pictures from the level globals, the build order, and taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/SceneManager.hpp"
#include "play/Player.hpp"
#include "screens/LevelScene2.hpp"
#include "shell/ScreenLayout.hpp"
#include "state/Globals.hpp"
#include "support/SimTesting.hpp"

namespace hh {
namespace {

using sim::Simulator;
using test::nodeShowing;
using test::nodesShowing;

// One row of the picture table: a level, the state saved for it, and the file name its map button
// must then show.
struct PictureCase {
    int level;
    std::int32_t state;
    const char* picture;

    // GoogleTest finds this by argument-dependent lookup, so a failing row is reported as readable
    // text instead of raw bytes.
    friend void PrintTo(const PictureCase& c, std::ostream* os) {
        *os << "level " << c.level << " at " << c.state << ": " << c.picture;
    }
};

class MapPictureTest : public ::testing::TestWithParam<PictureCase> {};

// Checks the choice of picture twice: once along the whole path from the store through the global
// to the button on the map, and once by calling the static function directly with the same level
// and state.
TEST_P(MapPictureTest, ExactlyOneThousandSelectsTheCompletedPicture) {
    const PictureCase c = GetParam();
    // The saved state becomes the level's global at launch; the map shows the global.
    Simulator sim(test::seededStore({{"level" + std::to_string(c.level), c.state}}));
    test::Player(sim).goTo("LevelScene2");
    // Stops here if the launch did not load the state, so that a loading failure is not mistaken
    // for a wrong choice of picture.
    ASSERT_EQ(levelGlobal(c.level), c.state);
    auto* map = dynamic_cast<LevelScene2*>(sim.screen());
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->levelButton(c.level)->imageName(), c.picture);
    EXPECT_EQ(LevelScene2::buttonPicture(c.level, c.state), c.picture);
}

// 999 and 1000 sit on both sides of the boundary, and -1000 shows that the sign counts. Levels 1
// and 9 also pin the file names: the completed picture pads the number to two digits (right-09),
// the plain one does not (Level-1).
INSTANTIATE_TEST_SUITE_P(
    States, MapPictureTest,
    ::testing::Values(PictureCase{1, 1000, "L-2_Level-right-01.png"}, PictureCase{1, 999, "L-2_Level-1.png"},
                      PictureCase{1, 1, "L-2_Level-1.png"}, PictureCase{9, 1000, "L-2_Level-right-09.png"},
                      PictureCase{10, 0, "L-2_Level-10.png"}, PictureCase{15, 1000, "L-2_Level-right-15.png"},
                      PictureCase{15, -1000, "L-2_Level-15.png"}),
    [](const auto& test) {
        // A test name may not contain a minus sign, so level 15 at -1000 becomes
        // Level15AtMinus1000.
        const std::int32_t state = test.param.state;
        return "Level" + std::to_string(test.param.level) + "At" + (state < 0 ? "Minus" : "") +
               std::to_string(state < 0 ? -state : state);
    });

TEST(LevelMap, DrawsThreadsAndButtonsRowByRowWithTheEffectOnTop) {
    Simulator sim;
    test::Player(sim).goTo("LevelScene2");
    std::vector<std::string> images;
    const auto dump = sim.dump();
    for (const auto& node : dump["nodes"]) {
        // Nodes without a picture have no string here, and converting them would throw.
        if (node["image"].is_string()) {
            images.push_back(node["image"].get<std::string>());
        }
    }
    std::vector<std::string> expected{"Level-2Bg.png", "Level_Back.png"};
    auto add = [&](const char* picture, int count) { expected.insert(expected.end(), count, picture); };
    auto addButtons = [&](int from, int to) {
        for (int n = from; n <= to; ++n) {
            expected.push_back("L-2_Level-" + std::to_string(n) + ".png");
        }
    };
    // The order matters: five threads and buttons 1 to 5 make the first row, then two sets of
    // threads come before buttons 6 to 15.
    add("Thread-2.png", 5);
    addButtons(1, 5);
    add("Thread-1.png", 5);
    add("Thread-2.png", 5);
    addButtons(6, 15);
    expected.push_back("hgfh.plist");
    EXPECT_EQ(images, expected);
    EXPECT_FALSE(sim.engine().log().contains("missing"));
}

TEST(LevelMap, ACompletedLevelShowsItsCompletedPictureWhenTheMapIsEnteredNext) {
    Simulator sim;
    test::Player player(sim);
    player.enterLevel(1);
    player.findAll(0);
    player.awaitCompletion();
    sim.tap(layout::kCompletionNextButtonCentre.x, layout::kCompletionNextButtonCentre.y);
    sim.wait(1.0);
    ASSERT_EQ(test::screenOf(sim), "LevelScene2");
    nodeShowing(sim.dump(), "L-2_Level-right-01.png");
    // The plain picture must be gone, not merely covered by the completed one.
    EXPECT_TRUE(nodesShowing(sim.dump(), "L-2_Level-1.png").empty());
}

TEST(LevelMap, ADoubleTapOnALevelButtonOpensTheLevelOnce) {
    // Declared before the simulator so that it is destroyed after it; the event callback writes to
    // it by reference.
    std::vector<std::string> scenes;
    sim::SimOptions options;
    options.events = [&](std::string_view line) {
        if (line.find("] scene ") != std::string_view::npos) {
            scenes.emplace_back(line.substr(line.find("scene ")));
        }
    };
    Simulator sim(options);
    test::Player(sim).goTo("LevelScene2");
    // Taken before the first tap, because the map stops being the current screen as soon as the
    // fade to the level starts.
    const Vec2 at = dynamic_cast<LevelScene2*>(sim.screen())->levelButton(3)->worldPosition();
    const int clicksBefore = sim.audio().count("playEffect");
    sim.tap(at.x, at.y);
    // Well inside the one-second fade, so the second tap arrives while the screens are still
    // changing.
    sim.wait(0.1);
    sim.tap(at.x, at.y);
    sim.wait(1.0);
    EXPECT_EQ(test::screenOf(sim), "Level 3");
    EXPECT_EQ(std::count(scenes.begin(), scenes.end(), "scene Level 3"), 1);
    EXPECT_EQ(sim.audio().count("playEffect"), clicksBefore + 1) << "the second tap fell inside the fade";
}

TEST(LevelMap, ATapBesideTheButtonsDoesNothing) {
    Simulator sim;
    test::Player(sim).goTo("LevelScene2");
    // The walk to the map has already written lines, so the check counts from here.
    const std::size_t linesBefore = sim.engine().log().count();
    sim.tap(1010, 20);
    sim.wait(0.5);
    EXPECT_EQ(test::screenOf(sim), "LevelScene2");
    EXPECT_FALSE(sim.engine().scenes().fading());
    EXPECT_EQ(sim.engine().log().count(), linesBefore + 1) << "only the touch's own line";
}

}  // namespace
}  // namespace hh
