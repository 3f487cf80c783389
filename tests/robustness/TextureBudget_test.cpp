// The texture cache's memory over real play: within its budget over the whole game, screens that
// come back decoded again when the budget is small, with the same pixels, and a memory warning that
// leaves only what the running screen shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/SceneManager.hpp"
#include "engine/Sprite.hpp"
#include "play/Player.hpp"
#include "support/TempDir.hpp"

namespace hh {
namespace {

using sim::Simulator;
using test::Player;

std::string readBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// A walk over every kind of screen and back: menu, house, map, level 1, map, house, menu.
const std::vector<std::function<void(Player&)>> kRoundTrip = {
    [](Player& p) { p.goTo("LevelScene1"); }, [](Player& p) { p.goTo("LevelScene2"); },
    [](Player& p) { p.enterLevel(1); },       [](Player& p) { p.goTo("LevelScene2"); },
    [](Player& p) { p.goTo("LevelScene1"); }, [](Player& p) { p.goTo("HelloWorld"); },
};

TEST(TextureBudget, AWholePlayStaysWithinTheDefaultBudget) {
    Simulator sim;
    Player player(sim);
    ASSERT_EQ(test::playThrough(player, 0.2), kLevelCount);
    ASSERT_EQ(player.screenKind(), "LevelScene1");
    const TextureCache& cache = sim.engine().textures();
    EXPECT_EQ(cache.budget(), TextureCache::kDefaultBudget);
    EXPECT_LE(cache.peakBytes(), cache.budget());
    EXPECT_GT(cache.peakBytes(), cache.budget() / 2) << "a play that barely uses the cache shows nothing";
    EXPECT_EQ(sim.dump()["textures"]["bytes"], cache.bytes());
    EXPECT_EQ(sim.dump()["textures"]["count"], cache.count());
}

TEST(TextureBudget, WithinTheBudgetScreensThatComeBackDecodeNothing) {
    Simulator sim;
    Player player(sim);
    for (const auto& step : kRoundTrip) {
        step(player);
    }
    const int decodes = sim.engine().textures().decodes();
    EXPECT_EQ(decodes, sim.engine().textures().count()) << "each file once";
    for (const auto& step : kRoundTrip) {
        step(player);
    }
    EXPECT_EQ(sim.engine().textures().decodes(), decodes);
}

// Two games walked alike, one after the other, the second with room for little more than a screen:
// it lets pictures go and decodes them again as screens come back, and every screen looks the same.
TEST(TextureBudget, WithASmallBudgetScreensComeBackDecodedAgainAndLookTheSame) {
    test::TempDir dir;
    struct Walked {
        int decodes;
        std::size_t peak;
    };
    const auto walk = [&](const std::string& name, std::size_t budget) {
        Simulator sim;
        TextureCache& cache = sim.engine().textures();
        cache.setBudget(budget);
        Player player(sim);
        for (std::size_t i = 0; i < kRoundTrip.size(); ++i) {
            kRoundTrip[i](player);
            EXPECT_TRUE(sim.screenshot(dir.file(name + std::to_string(i) + ".png")));
            EXPECT_LE(cache.bytes(), std::max(cache.budget(), cache.bytesInUse()));
        }
        return Walked{cache.decodes(), cache.peakBytes()};
    };
    const Walked roomy = walk("roomy", TextureCache::kDefaultBudget);
    const Walked tight = walk("tight", std::size_t{4} << 20);
    EXPECT_GT(tight.decodes, roomy.decodes);
    EXPECT_LT(tight.peak, roomy.peak);
    for (std::size_t i = 0; i < kRoundTrip.size(); ++i) {
        const std::string a = readBytes(dir.file("roomy" + std::to_string(i) + ".png"));
        EXPECT_FALSE(a.empty());
        EXPECT_EQ(a, readBytes(dir.file("tight" + std::to_string(i) + ".png"))) << "screen " << i;
    }
}

// The platform's memory warning in a level: the pictures of the screens left go, the level's stay.
TEST(TextureBudget, DropUnusedLeavesOnlyWhatTheRunningScreenShows) {
    test::TempDir dir;
    Simulator sim;
    Player player(sim);
    player.enterLevel(1);
    player.findObject(0);
    TextureCache& cache = sim.engine().textures();
    const int before = cache.count();
    ASSERT_TRUE(sim.screenshot(dir.file("before.png")));

    cache.dropUnused();
    EXPECT_LT(cache.count(), before);
    EXPECT_EQ(sim.dump()["textures"]["count"], cache.count());
    ASSERT_TRUE(sim.screenshot(dir.file("after.png")));
    EXPECT_EQ(readBytes(dir.file("before.png")), readBytes(dir.file("after.png")));
    // Everything the level shows is still held: loading it again decodes nothing.
    const int decodes = cache.decodes();
    sim.engine().scenes().runningScene()->forEachDescendant([&](const Node& node) {
        if (auto* sprite = dynamic_cast<const Sprite*>(&node); sprite && sprite->texture()) {
            EXPECT_EQ(cache.load(sprite->imageName()), sprite->texture()) << sprite->imageName();
        }
    });
    EXPECT_EQ(cache.decodes(), decodes);
    // And nothing else: once the level is gone too, nothing is left.
    sim.engine().scenes().replaceScene(Scene::create());
    sim.frame();
    cache.dropUnused();
    EXPECT_EQ(cache.count(), 0);
    EXPECT_EQ(cache.bytes(), 0u);
}

}  // namespace
}  // namespace hh
