// The monkey: a long run of random events on every screen (taps anywhere and on buttons, touches in
// pieces, the back key, background and foreground, waits), with the game's invariants checked after
// every event; and a thousand level visits with the engine's lists and the heap watched for growth.
//
// HH_MONKEY_EVENTS (default 100000) and HH_MONKEY_SEED change the run; HH_LEVEL_VISITS (default
// 1000) the visits.

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime (its header does not come with every compiler).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "content/GameFiles.hpp"
#include "engine/MemoryStore.hpp"
#include "engine/SceneManager.hpp"
#include "engine/Sprite.hpp"
#include "play/Player.hpp"

namespace hh {
namespace {

long envNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

/// A store that outlives the games played on it: each launch gets a view of the same values.
class SharedStore final : public KeyValueStore {
  public:
    explicit SharedStore(MemoryStore& store) : KeyValueStore(snapshot(store)), store_(store) {}

  protected:
    bool commit(const Values& staged) override {
        for (const auto& [key, value] : staged) {
            store_.setInteger(key, value);
        }
        return store_.flush();
    }

  private:
    static Values snapshot(const MemoryStore& store) {
        const auto values = store.values();
        return Values(values.begin(), values.end());
    }

    MemoryStore& store_;
};

/// Everything a touch could change, to show that a touch during a fade changes none of it.
struct Observable {
    std::size_t logLines;
    std::size_t audioCalls;
    std::int32_t money;
    std::map<std::string, std::int32_t> store;
    bool paused;
    friend bool operator==(const Observable&, const Observable&) = default;
};

Observable observe(sim::Simulator& sim) {
    return {sim.engine().log().count(), sim.audio().calls().size(), MONEY, sim.engine().store().values(),
            sim.engine().scenes().paused()};
}

/// The game's invariants after an event; the first one broken, or empty.
std::string brokenInvariant(sim::Simulator& sim) {
    SceneManager& scenes = sim.engine().scenes();
    const int expected = sim.ended() ? Scene::alive() : scenes.fading() ? 2 : 1;
    if (Scene::alive() != expected) {
        return std::to_string(Scene::alive()) + " scenes exist, " + (scenes.fading() ? "in" : "outside") +
               " a fade";
    }
    if (!sim.ended() && !scenes.runningScene()) {
        return "no scene runs";
    }
    if (MONEY < 0 || sim.engine().store().getInteger(keys::kMoney) < 0) {
        return "the balance is below 0";
    }
    if (const Level* level = sim.level()) {
        int found = 0;
        for (int i = 0; i < kObjectsPerLevel; ++i) {
            const Sprite* object = level->objectSprite(i);
            const Sprite* thumb = level->thumbnailSprite(i);
            const bool shrunk = object->scaleX() == 0 && object->scaleY() == 0 && thumb->scaleX() == 0 &&
                                thumb->scaleY() == 0;
            if (level->objectState(i) == Level::kFound) {
                ++found;
                if (!shrunk) {
                    return "found object " + std::to_string(i + 1) + " or its thumbnail still shows";
                }
            } else if (level->objectState(i) != Level::kHidden) {
                return "object " + std::to_string(i + 1) + " has state " +
                       std::to_string(level->objectState(i));
            } else if (object->scaleX() == 0 || thumb->scaleX() == 0) {
                return "hidden object " + std::to_string(i + 1) + " or its thumbnail has vanished";
            }
        }
        if (found != level->foundCount()) {
            return "foundCount " + std::to_string(level->foundCount()) + " but " + std::to_string(found) +
                   " objects found";
        }
        // An open pause popup holds the level, whatever came since (a trip to the background): else
        // the completion box opens over it and its play button closes the wrong popup.
        bool pauseShown = false;
        level->forEachDescendant([&](const Node& node) {
            const auto* sprite = dynamic_cast<const Sprite*>(&node);
            pauseShown = pauseShown || (sprite && sprite->imageName() == files::kPauseBox &&
                                        sprite->scaleX() != 0 && sprite->scaleY() != 0);
        });
        if (pauseShown && !scenes.paused()) {
            return "the pause popup is open but the level runs";
        }
    }
    return {};
}

/// A seeded source of monkey events on a simulator.
class Monkey {
  public:
    explicit Monkey(unsigned seed) : random_(seed) {}

    /// Gives one random event to `player`'s game and returns what it was.
    std::string act(test::Player& player) {
        sim::Simulator& sim = player.sim();
        const Size window = sim.engine().scenes().windowSize();
        const auto anywhere = [&] {
            return Vec2{uniform(-10.0f, window.width + 10.0f), uniform(-10.0f, window.height + 10.0f)};
        };
        const auto hotSpot = [&] {
            std::vector<Vec2> spots = player.hotSpots();
            if (spots.empty()) {
                return anywhere();
            }
            const Vec2 at = player.window(spots[pick(spots.size())]);
            return Vec2{at.x + uniform(-6.0f, 6.0f), at.y + uniform(-6.0f, 6.0f)};
        };
        int roll = static_cast<int>(pick(100));
        // On the main menu the back key ends the game, and every launch decodes every picture
        // again: there it comes five times less often, which still ends the game some hundred times.
        if (roll >= 67 && roll < 69 && player.screenKind() == "HelloWorld" && pick(5) != 0) {
            roll = 0;
        }
        Vec2 p;
        if (roll < 30) {
            p = hotSpot();
            sim.tap(p.x, p.y);
            return describe("tap", p);
        }
        if (roll < 52) {
            p = anywhere();
            sim.tap(p.x, p.y);
            return describe("tap", p);
        }
        if (roll < 57) {
            p = pick(2) ? hotSpot() : anywhere();
            sim.down(p.x, p.y);
            return describe("down", p);
        }
        if (roll < 62) {
            p = anywhere();
            sim.move(p.x, p.y);
            return describe("move", p);
        }
        if (roll < 67) {
            p = pick(2) ? hotSpot() : anywhere();
            sim.up(p.x, p.y);
            return describe("up", p);
        }
        if (roll < 69) {
            sim.back();
            return "back";
        }
        if (roll < 70) {
            sim.background();
            return "background";
        }
        if (roll < 73) {
            sim.foreground();
            return "foreground";
        }
        // Mostly a few frames; sometimes long enough for fades, popups and the pulse; now and then
        // long enough to fill the hint meter.
        const int kind = static_cast<int>(pick(100));
        const double seconds = kind < 75   ? static_cast<double>(1 + pick(10)) / 60.0
                               : kind < 98 ? uniform(0.2f, 1.5f)
                                           : uniform(26.0f, 30.0f);
        player.wait(seconds);
        return "wait " + std::to_string(seconds);
    }

    /// True for a touch event (the ones a fade must swallow).
    static bool isTouch(const std::string& event) {
        return event.starts_with("tap") || event.starts_with("down") || event.starts_with("move") ||
               event.starts_with("up");
    }

  private:
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }
    float uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(random_); }
    static std::string describe(const char* verb, Vec2 p) {
        return std::string(verb) + " " + std::to_string(p.x) + " " + std::to_string(p.y);
    }

    std::mt19937 random_;
};

sim::SimOptions sharedStore(MemoryStore& store) {
    sim::SimOptions options;
    options.makeStore = [&store](Log&) { return std::make_unique<SharedStore>(store); };
    return options;
}

TEST(Monkey, RandomEventsOnEveryScreenKeepTheGameWhole) {
    const long events = envNumber("HH_MONKEY_EVENTS", 100000);
    const auto seed = static_cast<unsigned>(envNumber("HH_MONKEY_SEED", 4242));
    MemoryStore store;
    auto sim = std::make_unique<sim::Simulator>(sharedStore(store));
    auto player = std::make_unique<test::Player>(*sim);
    Monkey monkey(seed);
    std::map<std::string, long> visits;
    std::deque<std::string> trail;  // the last events, to replay a failure
    long launches = 1, touchesInFades = 0;
    std::set<int> bought;  // house items

    for (long e = 0; e < events; ++e) {
        if (sim->ended()) {  // the back key on the main menu ends the game: start it again
            player.reset();
            sim.reset();
            sim = std::make_unique<sim::Simulator>(sharedStore(store));
            player = std::make_unique<test::Player>(*sim);
            ++launches;
            trail.push_back("(launch)");
        }
        const bool fading = sim->engine().scenes().fading();
        const std::optional<Observable> before = fading ? std::optional(observe(*sim)) : std::nullopt;
        const std::string event = monkey.act(*player);
        trail.push_back(event);
        if (trail.size() > 40) {
            trail.pop_front();
        }
        const auto where = [&] {
            std::ostringstream text;
            text << "event " << e << " (seed " << seed << "), the last ones:";
            for (const std::string& t : trail) {
                text << "\n  " << t;
            }
            return text.str();
        };
        if (fading && Monkey::isTouch(event)) {
            ++touchesInFades;
            ASSERT_TRUE(observe(*sim) == *before) << "a touch during a fade reached a screen; " << where();
        }
        const std::string broken = brokenInvariant(*sim);
        ASSERT_TRUE(broken.empty()) << broken << "; " << where();
        for (int k = 1; k <= test::kHouseItems; ++k) {
            const std::int32_t value = store.getInteger(keys::itemKey(k));
            ASSERT_FALSE(bought.contains(k) && value != kDone)
                << "item " << k << " was unbought; " << where();
            if (value == kDone) {
                bought.insert(k);
            }
        }
        ++visits[sim::screenName(sim->screen())];
    }

    std::set<std::string> expected{"HelloWorld", "LevelScene1", "LevelScene2"};
    for (int n = 1; n <= kLevelCount; ++n) {
        expected.insert("Level " + std::to_string(n));
    }
    std::ostringstream seen;
    for (const auto& [screen, count] : visits) {
        seen << " " << screen << ":" << count;
    }
    for (const std::string& screen : expected) {
        EXPECT_TRUE(visits.contains(screen)) << screen << " never ran;" << seen.str();
    }
    EXPECT_GT(touchesInFades, 0) << "no touch was tried during a fade";
    RecordProperty("launches", static_cast<int>(launches));
    std::cout << "monkey: " << events << " events, " << launches << " launches, " << touchesInFades
              << " touches during fades, " << bought.size() << " house items bought, "
              << store.getInteger(keys::kMoney) << " coins;" << seen.str() << "\n";
}

/// Bytes the program holds on the heap now.
std::size_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

std::size_t nodeCount(sim::Simulator& sim) {
    std::size_t count = 0;
    if (Scene* scene = sim.engine().scenes().runningScene()) {
        scene->forEachDescendant([&](const Node&) { ++count; });
    }
    return count;
}

/// The engine's lists, at one moment of a visit.
struct Footprint {
    int scenes;
    std::size_t scheduled;
    std::size_t actions;
    std::size_t nodes;
    friend bool operator==(const Footprint&, const Footprint&) = default;
};

Footprint footprint(sim::Simulator& sim) {
    return {Scene::alive(), sim.engine().scheduler().size(), sim.engine().actions().size(), nodeCount(sim)};
}

std::ostream& operator<<(std::ostream& out, const Footprint& f) {
    return out << f.scenes << " scenes, " << f.scheduled << " timed calls, " << f.actions << " actions, "
               << f.nodes << " nodes";
}

/// One visit of the kind `kind`: the ways a player goes through a level and leaves it.
void playVisit(test::Player& player, int kind) {
    using namespace test::spot;
    switch (kind) {
        case 0:  // all found, then the same level again by the completion box's reload button
            player.findAll(0.05);
            player.awaitCompletion();
            player.tap(kCompletReload);
            player.wait(1.1);
            break;
        case 1:  // a few finds, the back popup opened and closed, the back key
            player.findObject(0);
            player.findObject(1);
            player.tap(kHome);
            player.wait(0.3);
            player.tap(kBackNo);
            player.findObject(2);
            player.wait(0.6);
            player.back();
            break;
        case 2:  // paused and resumed, then home and yes: to the main menu
            player.tap(kPause);
            player.wait(0.3);
            player.tap(kPlay);
            player.findObject(0);
            player.tap(kHome);
            player.tap(kBackYes);
            player.wait(0.6);
            break;
        default:  // all found, then away through the completion box's next button
            player.findAll(0.02);
            player.awaitCompletion();
            player.tap(kCompletNext);
            player.wait(1.1);
            break;
    }
}

TEST(Monkey, ThousandLevelVisitsLeaveNothingBehind) {
    const long visits = envNumber("HH_LEVEL_VISITS", 1000);
    sim::Simulator sim;
    // Room for every picture of the pack, so that one decoded twice still shows a cache that forgets
    // (the budget's own rules are tested on their own).
    sim.engine().textures().setBudget(std::size_t{256} << 20);
    test::Player player(sim);
    auto& audio = dynamic_cast<RecordingAudio&>(sim.engine().audio());
    std::map<int, Footprint> atEntry;  // by level: the engine's lists right after it is entered
    Footprint most{1, 0, 0, 0};        // the largest lists at the end of a visit
    int decodes = 0;
    std::size_t heapAfterWarmUp = 0;
    const long warmUp = 4 * kLevelCount;  // every level with every kind of visit

    for (long v = 0; v < visits && !::testing::Test::HasFailure(); ++v) {
        const int n = static_cast<int>(v % kLevelCount) + 1;
        SCOPED_TRACE("visit " + std::to_string(v) + ", level " + std::to_string(n));
        player.enterLevel(n);
        const Footprint entry = footprint(sim);
        ASSERT_EQ(entry.scenes, 1);
        if (v < kLevelCount) {
            atEntry[n] = entry;
        } else {
            ASSERT_EQ(entry, atEntry[n]) << "a level entered again differs from its first visit";
        }
        if (v % 100 == 0) {
            player.takeHint();  // the meter full once in a while: a hint sparkle too
        }
        playVisit(player, static_cast<int>((v / kLevelCount) % 4));
        audio.clear();  // the recording of the calls, not the game's memory
        const Footprint end = footprint(sim);
        if (v < warmUp) {
            most = {std::max(most.scenes, end.scenes), std::max(most.scheduled, end.scheduled),
                    std::max(most.actions, end.actions), std::max(most.nodes, end.nodes)};
            decodes = sim.engine().textures().decodes();
            // Pictures still on a decoding worker come into the heap later: wait for them.
            sim.engine().textures().finishDecodes();
            heapAfterWarmUp = heapInUse();
        } else {
            EXPECT_LE(end.scenes, most.scenes);
            EXPECT_LE(end.scheduled, most.scheduled);
            EXPECT_LE(end.actions, most.actions);
            EXPECT_LE(end.nodes, most.nodes);
            ASSERT_EQ(sim.engine().textures().decodes(), decodes) << "a picture was decoded twice";
        }
    }
    if (visits > warmUp) {
        // The log keeps its last lines and the simulator its open-URL calls: a little slack.
        sim.engine().textures().finishDecodes();
        const std::size_t heap = heapInUse();
        EXPECT_LT(heap, heapAfterWarmUp + 1024 * 1024)
            << "the heap grew from " << heapAfterWarmUp << " to " << heap << " bytes";
        std::cout << "visits: heap " << heapAfterWarmUp << " -> " << heap << " bytes; at most " << most
                  << "; " << decodes << " pictures decoded\n";
    }
}

}  // namespace
}  // namespace hh
