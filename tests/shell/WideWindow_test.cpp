// A 16:9 window: sprites stretch with (sx, sy), a pulsed button ends at the uniform scale
// (sx + sy) / 2, popup buttons and bought house pictures keep the size of their pictures.
#include <gtest/gtest.h>

#include "content/HouseItems.hpp"
#include "engine/SceneManager.hpp"
#include "play/Player.hpp"
#include "screens/HelloWorld.hpp"
#include "screens/LevelScene1.hpp"
#include "screens/LevelScene2.hpp"
#include "support/SimTesting.hpp"

namespace hh {
namespace {

using sim::Simulator;
using test::nodeShowing;

constexpr Size kWide{1920, 1080};
// 1.875 across and 1.40625 down. They differ, so a mix-up of the two axes or a wrongly uniform
// scale is noticed.
constexpr float kSx = 1920.0f / 1024.0f;
constexpr float kSy = 1080.0f / 768.0f;
// Here 1.640625, distinct from both axis scales.
constexpr float kMean = (kSx + kSy) / 2.0f;

// A missing node is reported and ends this helper, but the calling test goes on.
void expectScale(const Node* node, float x, float y) {
    ASSERT_NE(node, nullptr);
    EXPECT_FLOAT_EQ(node->scaleX(), x);
    EXPECT_FLOAT_EQ(node->scaleY(), y);
}

/// A popup button keeps its picture's size, centred on its design point.
void expectOwnSizeAt(const nlohmann::json& node, float w, float h, float x, float y) {
    // Width and height are compared unscaled, while the position is scaled per axis: the design
    // point (493, 168) becomes (924.375, 236.25).
    EXPECT_FLOAT_EQ(node["w"].get<float>(), w);
    EXPECT_FLOAT_EQ(node["h"].get<float>(), h);
    EXPECT_FLOAT_EQ(node["x"].get<float>(), x * kSx);
    EXPECT_FLOAT_EQ(node["y"].get<float>(), y * kSy);
}

TEST(WideWindow, MainMenu) {
    Simulator sim(test::seededStore({}, nullptr, kWide));
    test::Player player(sim);
    player.awaitMenu();
    auto* menu = dynamic_cast<HelloWorld*>(sim.screen());
    ASSERT_NE(menu, nullptr);
    expectScale(menu->title(), kSx, kSy);
    expectScale(menu->playButton(), kSx, kSy);
    // The sound button has the uniform scale before any tap, while the play button gets it from
    // its pulse further down.
    expectScale(menu->soundButton(), kMean, kMean);

    player.tap(layout::kMenuPlayButtonCentre);
    sim.wait(0.5);
    expectScale(menu->playButton(), kMean, kMean);
    expectScale(menu->startPopup().backdrop, kSx, kSy);
    expectScale(menu->startPopup().box, kSx, kSy);
    expectOwnSizeAt(nodeShowing(sim.dump(), "Start_Skip.png"), 150, 70, 493, 168);
}

TEST(WideWindow, HouseScreen) {
    // Enough to buy item 1, but what remains does not cover item 3, which the coins popup below
    // depends on.
    Simulator sim(test::seededStore({{"get_Money", 650}}, nullptr, kWide));
    test::Player player(sim);
    player.goTo("LevelScene1");
    auto* house = dynamic_cast<LevelScene1*>(sim.screen());
    ASSERT_NE(house, nullptr);
    expectScale(house->background(), kSx, kSy);
    expectScale(house->buyButton(1), kSx, kSy);

    // The item list counts from zero while the screen's buttons and pictures count from one, so
    // index 0 is item 1.
    player.tap(houseItems()[0].buyButtonAt);  // buy item 1
    sim.wait(0.4);
    expectScale(house->housePicture(1), 1, 1);
    expectScale(house->buyButton(1), kMean, kMean);
    // Item 2 was not tapped, so its caption keeps the stretched scale.
    expectScale(house->caption(2), kSx, kSy);

    player.tap(houseItems()[2].buyButtonAt);  // item 3 with no coins left: the coins popup
    expectOwnSizeAt(nodeShowing(sim.dump(), "Earn_Skip.png"), 150, 70, 499, 214);
    expectScale(house->coinsPopup().box, kSx, kSy);
}

TEST(WideWindow, LevelMapButtonEndsItsPulseDuringTheFade) {
    Simulator sim(test::seededStore({}, nullptr, kWide));
    test::Player player(sim);
    player.goTo("LevelScene2");
    auto* map = dynamic_cast<LevelScene2*>(sim.screen());
    ASSERT_NE(map, nullptr);
    expectScale(map->levelButton(7), kSx, kSy);
    expectScale(map->threads()[0], kSx, kSy);
    // Fetched before the tap, since the level replaces the map as the current screen. The pointer
    // is good for as long as the map lives.
    const Sprite* button = map->levelButton(7);
    player.tap(layout::kLevelButtonCentres[6]);  // level 7
    sim.wait(0.4);
    // Has to stop the test on failure: the button belongs to the outgoing map and may be read only
    // while the fade keeps that map alive.
    ASSERT_TRUE(sim.engine().scenes().fading()) << "the map lives on while it fades out";
    expectScale(button, kMean, kMean);
}

}  // namespace
}  // namespace hh
