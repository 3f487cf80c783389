// Shared steps for the screen tests: a simulator on a seeded store, the walk from the main menu to
// each screen, and queries on the dump.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/MemoryStore.hpp"
#include "engine/SceneManager.hpp"
#include "level/Level.hpp"
#include "screens/LevelScene2.hpp"
#include "shell/DesignSpace.hpp"
#include "shell/ScreenLayout.hpp"
#include "sim/Simulator.hpp"

namespace hh::test {

using Values = std::map<std::string, std::int32_t>;

/// Options for a simulator whose store is a MemoryStore already holding `values` on "disk".
/// `keep` receives the store (owned by the engine) so a test can make its commits fail.
inline sim::SimOptions seededStore(Values values, MemoryStore** keep = nullptr, Size window = {1024, 768}) {
    sim::SimOptions options;
    options.window = window;
    options.makeStore = [values = std::move(values), keep](Log& log) {
        auto store = std::make_unique<MemoryStore>(&log);
        for (const auto& [key, value] : values) {
            store->setInteger(key, value);
        }
        EXPECT_TRUE(store->flush());
        if (keep) {
            *keep = store.get();
        }
        return store;
    };
    return options;
}

/// Every node of the dump that shows `image`.
inline std::vector<nlohmann::json> nodesShowing(const nlohmann::json& dump, std::string_view image) {
    std::vector<nlohmann::json> found;
    for (const auto& node : dump["nodes"]) {
        if (node["image"].is_string() && node["image"].get<std::string>() == image) {
            found.push_back(node);
        }
    }
    return found;
}

/// The one node of the dump that shows `image` (a null json, and a failure, when it is not one).
inline nlohmann::json nodeShowing(const nlohmann::json& dump, std::string_view image) {
    const auto found = nodesShowing(dump, image);
    EXPECT_EQ(found.size(), 1u) << image;
    return found.empty() ? nlohmann::json() : found.front();
}

inline std::string screenOf(const sim::Simulator& sim) {
    return sim::screenName(sim.screen());
}

/// A tap at design point (x, y) of the 1024 x 768 design space, on any window size.
inline void tapDesign(sim::Simulator& sim, Vec2 at) {
    const Vec2 p = design::toWindow(sim.engine().scenes().windowSize(), at);
    sim.tap(p.x, p.y);
}
inline void tapDesign(sim::Simulator& sim, float x, float y) {
    tapDesign(sim, {x, y});
}

// The walk through the game, each step from where the previous one ends, every fade waited out.

/// From launch: the entry animation has ended (3.0 s after the menu was built).
inline void enterMainMenu(sim::Simulator& sim) {
    sim.wait(3.0);
}
/// From the idle main menu: the play button, the start popup, its button, the fade.
inline void mainMenuToHouse(sim::Simulator& sim) {
    tapDesign(sim, layout::kMenuPlayButtonCentre);
    sim.wait(0.5);
    tapDesign(sim, layout::kStartSkipButtonCentre);
    sim.wait(1.0);
}
/// From the house screen: the earn-coins button, the fade.
inline void houseToMap(sim::Simulator& sim) {
    tapDesign(sim, layout::kEarnButtonCentre);
    sim.wait(1.0);
}
/// On the level map: a tap on level button `number`.
inline void tapLevelButton(sim::Simulator& sim, int number) {
    auto* map = dynamic_cast<LevelScene2*>(sim.screen());
    ASSERT_NE(map, nullptr);
    const Vec2 at = map->levelButton(number)->worldPosition();
    sim.tap(at.x, at.y);
}
/// From the level map: level button `number`, the fade.
inline void mapToLevel(sim::Simulator& sim, int number) {
    tapLevelButton(sim, number);
    sim.wait(1.0);
}

/// From launch to the house screen.
inline void launchToHouse(sim::Simulator& sim) {
    enterMainMenu(sim);
    mainMenuToHouse(sim);
    ASSERT_EQ(screenOf(sim), "LevelScene1");
}
/// From launch to the level map.
inline void launchToMap(sim::Simulator& sim) {
    launchToHouse(sim);
    houseToMap(sim);
    ASSERT_EQ(screenOf(sim), "LevelScene2");
}
/// From launch to level `number`.
inline void launchToLevel(sim::Simulator& sim, int number) {
    launchToMap(sim);
    mapToLevel(sim, number);
    ASSERT_EQ(screenOf(sim), "Level " + std::to_string(number));
}

/// In a level: taps every hidden object at its centre, lowest number first, then waits for the
/// completion box.
inline void findEveryObject(sim::Simulator& sim) {
    Level* level = sim.level();
    ASSERT_NE(level, nullptr);
    for (int i = 0; i < kObjectsPerLevel; ++i) {
        const Vec2 at = level->objectSprite(i)->worldPosition();
        sim.tap(at.x, at.y);
        ASSERT_EQ(level->objectState(i), Level::kFound) << "object " << i + 1;
    }
    sim.wait(1.4);
}

}  // namespace hh::test

// Why the walk goes through taps: the tests then reach each screen the way a player does, through
// the move table and the fades, rather than building screens behind the game's back.
