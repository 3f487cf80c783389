// A scripted player for the simulator, shared by the benchmarks and the screens' and robustness
// tests: it taps design points, waits, finds a level's objects, takes hints and walks from screen to
// screen by the buttons each screen shows. Every command it gives can be recorded as a script line,
// so the same play can be replayed by hidden-home-sim.
#pragma once

#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScriptCommand.hpp"
#include "content/HouseItems.hpp"
#include "content/LevelDefinition.hpp"
#include "engine/Format.hpp"
#include "engine/SceneManager.hpp"
#include "level/Level.hpp"
#include "shell/DesignSpace.hpp"
#include "shell/Moves.hpp"
#include "shell/ScreenLayout.hpp"
#include "sim/Simulator.hpp"
#include "state/Globals.hpp"
#include "state/SavedKeys.hpp"

namespace hh::test {

/// Design points of the buttons of every screen, where a player's finger goes (the screens' own
/// layout).
namespace spot {
// main menu
inline constexpr Vec2 kMenuPlay = layout::kMenuPlayButtonCentre;
inline constexpr Vec2 kMenuSound = layout::kMenuSoundButtonCentre;
inline constexpr Vec2 kStartSkip = layout::kStartSkipButtonCentre;
// house screen and level map
inline constexpr Vec2 kHouseBack = layout::kHouseBackButtonCentre;
inline constexpr Vec2 kMapBack = layout::kMapBackButtonCentre;
inline constexpr Vec2 kEarnCoins = layout::kEarnButtonCentre;
inline constexpr Vec2 kEarnSkip = layout::kEarnSkipButtonCentre;
// level
inline constexpr Vec2 kHome = layout::kHomeButtonCentre;
inline constexpr Vec2 kPause = layout::kPauseButtonCentre;
inline constexpr Vec2 kHintMeter = layout::kHintMeterCentre;
inline constexpr Vec2 kBackYes = layout::kBackYesButtonCentre;
inline constexpr Vec2 kBackNo = layout::kBackNoButtonCentre;
inline constexpr Vec2 kPlay = layout::kPlayButtonCentre;
inline constexpr Vec2 kCompletNext = layout::kCompletionNextButtonCentre;
inline constexpr Vec2 kCompletReload = layout::kCompletionReloadButtonCentre;
inline constexpr Vec2 kEndSkip = layout::kFinaleSkipButtonCentre;
}  // namespace spot

/// The level map's button of level `n` (1..15).
inline Vec2 levelButton(int n) {
    return layout::kLevelButtonCentres[static_cast<std::size_t>(n - 1)];
}

using hh::kHouseItems;
/// House item `k` (1..5) from the game's own table: its buy button and its price among the rest.
inline const HouseItem& houseItem(int k) {
    return houseItems()[static_cast<std::size_t>(k - 1)];
}

/// The script line of a tap at design point `at`.
inline std::string tapLine(Vec2 at) {
    return format("tap %g %g", static_cast<double>(at.x), static_cast<double>(at.y));
}

/// The script line of a wait of `seconds`.
inline std::string waitLine(double seconds) {
    return format("wait %g", seconds);
}

/// The main menu's entry animation ends 3 s after the menu is built; a player waits a tenth more
/// before its buttons.
inline constexpr double kMenuEntry = 3.1;

/// Where Player::goTo stops: once the screen reached takes touches (its fade over), or at the step
/// that builds it, so that a test can time what follows from the build.
enum class Arrival { Settled, Built };

/// One way from a screen to another: script lines in design points that a player follows.
struct Route {
    std::string_view from;
    std::string_view to;
    std::vector<std::string> steps;
};

/// Every route between screens, by screen class ("Level" for any level). A level is entered from
/// the map with its own button (see Player::enterLevel), so it has no route here.
inline const std::vector<Route>& routes() {
    static const std::vector<Route> kRoutes{
        // the start popup opens 0.5 s after a tap
        {"HelloWorld",
         "LevelScene1",
         {waitLine(kMenuEntry), tapLine(spot::kMenuPlay), "wait 0.6", tapLine(spot::kStartSkip), "wait 1.1"}},
        {"LevelScene1", "LevelScene2", {tapLine(spot::kEarnCoins), "wait 1.1"}},
        {"LevelScene1", "HelloWorld", {"back"}},
        {"LevelScene2", "LevelScene1", {tapLine(spot::kMapBack), "wait 1.1"}},
        {"LevelScene2", "HelloWorld", {"back"}},
        {"Level", "LevelScene2", {"back"}},
    };
    return kRoutes;
}

/// Plays a running simulator, from the main menu it starts at.
class Player {
  public:
    /// Plays `sim`, which has just started.
    explicit Player(sim::Simulator& sim) : sim_(sim) {}

    /// From now on every command is appended to `lines` as a script line (window points; adjacent
    /// waits merged); nullptr stops recording.
    void record(std::vector<std::string>* lines) {
        script_ = lines;
        pendingFrames_ = 0;
    }
    /// Writes the frames waited since the last command as a wait line (at the end of a recording).
    void flushWaits() {
        if (script_ && pendingFrames_ > 0) {
            script_->push_back(
                format("wait %.6f", static_cast<double>(pendingFrames_) / sim::Simulator::kFramesPerSecond));
        }
        pendingFrames_ = 0;
    }

    sim::Simulator& sim() const { return sim_; }
    /// The running screen's class: "HelloWorld", "LevelScene1", "LevelScene2", "Level", or "none".
    std::string screenKind() const { return sim_.screen() ? sim_.screen()->className() : "none"; }

    // --- commands ----------------------------------------------------------------------------------

    /// Runs one script line whose points are design points, scaled to the window.
    void run(std::string_view line) {
        const ParsedLine parsed = parseScriptLine(line);
        if (!parsed.command) {
            throw std::runtime_error("bad step: " + std::string(line) + " " + parsed.error);
        }
        ScriptCommand c = *parsed.command;
        using Kind = ScriptCommand::Kind;
        if (c.kind == Kind::Wait) {
            wait(c.seconds);
            return;
        }
        if (c.kind == Kind::Tap || c.kind == Kind::Down || c.kind == Kind::Move || c.kind == Kind::Up) {
            const Vec2 p = window({static_cast<float>(c.x), static_cast<float>(c.y)});
            c.x = p.x;
            c.y = p.y;
            const char* verb = c.kind == Kind::Tap    ? "tap"
                               : c.kind == Kind::Down ? "down"
                               : c.kind == Kind::Move ? "move"
                                                      : "up";
            note(format("%s %.3f %.3f", verb, static_cast<double>(p.x), static_cast<double>(p.y)));
        } else {
            note(std::string(line));
        }
        sim_.run(c);
    }
    /// A tap at design point `p`.
    void tap(Vec2 p) { run(format("tap %.3f %.3f", static_cast<double>(p.x), static_cast<double>(p.y))); }
    /// Advances `seconds` of simulated time, in whole frames.
    void wait(double seconds) { frames(std::llround(seconds * sim::Simulator::kFramesPerSecond)); }
    /// Advances `count` frames.
    void frames(long long count) {
        for (long long i = 0; i < count && !sim_.ended(); ++i) {
            sim_.frame();
            ++pendingFrames_;
            if (onFrame_) {
                onFrame_();
            }
        }
    }
    /// Called after every frame the player advances (a benchmark samples the game there).
    void setFrameListener(std::function<void()> listener) { onFrame_ = std::move(listener); }
    void back() { run("back"); }

    // --- a level -----------------------------------------------------------------------------------

    /// The running level; throws when another screen runs.
    Level& level() const {
        if (Level* l = sim_.level()) {
            return *l;
        }
        throw std::runtime_error("not in a level but in " + screenKind());
    }
    /// The design point of object `i` (0..9) of the running level: the centre of its picture.
    Vec2 objectSpot(int i) const {
        const PlacedPicture& o = level().definition().objects[static_cast<std::size_t>(i)];
        return {static_cast<float>(o.x), static_cast<float>(o.y)};
    }
    /// Taps object `i`; throws when that does not find it.
    void findObject(int i) {
        tap(objectSpot(i));
        if (level().objectState(i) != Level::kFound) {
            throw std::runtime_error(
                format("a tap on object %d of level %d did not find it", i + 1, level().number()));
        }
    }
    /// Waits until the hint meter is full.
    void waitForFullMeter() {
        for (int i = 0; i < 40 * sim::Simulator::kFramesPerSecond && level().hintTicks() <= 27; ++i) {
            frames(1);
        }
    }
    /// Waits for the full hint meter and taps it.
    void takeHint() {
        waitForFullMeter();
        tap(spot::kHintMeter);
    }
    /// Finds the ten objects in order, `pause` seconds apart; with `hints`, takes a hint before each.
    void findAll(double pause, bool hints = false) {
        for (int i = 0; i < kObjectsPerLevel; ++i) {
            if (hints) {
                takeHint();
            }
            findObject(i);
            if (i + 1 < kObjectsPerLevel) {
                wait(pause);
            }
        }
    }
    /// Whether the running level shows its completion box.
    bool completed() const { return level().completionCoinLabel() != nullptr; }
    /// Waits until the completion box opens; throws when it does not within two seconds.
    void awaitCompletion() {
        for (int i = 0; i < 2 * sim::Simulator::kFramesPerSecond && !completed(); ++i) {
            frames(1);
        }
        if (!completed()) {
            throw std::runtime_error(format("level %d shows no completion box", level().number()));
        }
    }

    // --- between screens -----------------------------------------------------------------------------

    /// On a main menu just built (at launch, or by a back key): waits out its entry animation.
    void awaitMenu() { wait(kMenuEntry); }

    /// Follows the routes to the screen class `kind`; throws when a step lands elsewhere.
    void goTo(std::string_view kind, Arrival arrival = Arrival::Settled) {
        settle();
        for (const Route* route : path(screenKind(), kind)) {
            for (std::string_view step : route->steps) {
                run(step);
                if (arrival == Arrival::Built && screenKind() == kind) {
                    return;
                }
            }
            if (screenKind() != route->to || sim_.engine().scenes().fading()) {
                throw std::runtime_error("the way from " + std::string(route->from) + " to " +
                                         std::string(route->to) + " ends in " + screenKind());
            }
        }
    }

    /// Starts a fresh visit of level `n` (a level just built counts as one), through the level
    /// map's button; throws when another screen comes.
    void enterLevel(int n) {
        settle();
        if (Level* l = sim_.level(); l && l->number() == n && l->foundCount() == 0 && !completed()) {
            return;
        }
        goTo("LevelScene2");
        tap(levelButton(n));
        wait(1.1);
        if (!sim_.level() || sim_.level()->number() != n) {
            throw std::runtime_error(format("level %d was asked for; the screen is ", n) + screenKind());
        }
    }

    /// Leaves a completed level by the completion box's next button; after the last level through
    /// the finale's button, which ends on the level map or the house screen.
    void leaveCompletedLevel() {
        const bool last = level().definition().nextTarget == NextTarget::ChapterEnd;
        tap(spot::kCompletNext);
        if (last) {
            tap(spot::kEndSkip);
        }
        wait(1.1);
        const char* expected = last ? "LevelScene1" : "LevelScene2";
        if (screenKind() != expected) {
            throw std::runtime_error("the completed level led to " + screenKind() + ", not " + expected);
        }
    }

    /// On the house screen: taps the buy buttons of items 1 to 5 in order. Throws when an item that
    /// the balance pays for is not bought. Returns how many items were bought by these taps.
    int buyAll() {
        int bought = 0;
        for (int k = 1; k <= kHouseItems; ++k) {
            const HouseItem& item = houseItem(k);
            const bool owned = savedInteger(keys::itemKey(k)) == kDone;
            const bool affordable = MONEY >= item.price;
            tap(item.buyButtonAt);
            wait(0.5);
            if (!owned && affordable) {
                if (savedInteger(keys::itemKey(k)) != kDone) {
                    throw std::runtime_error(format("item %d was not bought with %d coins", k, MONEY));
                }
                ++bought;
            }
        }
        return bought;
    }

    /// The buttons and objects of the running screen, in design points: where a finger lands most.
    std::vector<Vec2> hotSpots() const {
        using namespace spot;
        const std::string kind = screenKind();
        std::vector<Vec2> spots;
        if (kind == "HelloWorld") {
            spots = {kMenuPlay, kMenuSound, kStartSkip};
        } else if (kind == "LevelScene1") {
            spots = {kHouseBack, kEarnCoins, kEarnSkip};
            for (const HouseItem& item : houseItems()) {
                spots.push_back(item.buyButtonAt);
            }
        } else if (kind == "LevelScene2") {
            spots = {kMapBack};
            for (int n = 1; n <= kLevelCount; ++n) {
                spots.push_back(levelButton(n));
            }
        } else if (kind == "Level") {
            spots = {kHome, kPause,       kHintMeter,     kBackYes, kBackNo,
                     kPlay, kCompletNext, kCompletReload, kEndSkip};
            for (int i = 0; i < kObjectsPerLevel; ++i) {
                spots.push_back(objectSpot(i));
            }
        }
        return spots;
    }

    /// Design point to window point.
    Vec2 window(Vec2 at) const { return design::toWindow(sim_.engine().scenes().windowSize(), at); }

  private:
    /// Waits for a fade to end: no touch reaches a screen before.
    void settle() {
        for (int i = 0; i < 3 * sim::Simulator::kFramesPerSecond && sim_.engine().scenes().fading(); ++i) {
            frames(1);
        }
    }

    void note(std::string line) {
        if (script_) {
            flushWaits();
            script_->push_back(std::move(line));
        }
    }

    /// The shortest chain of routes from `from` to `to` (empty when already there); throws when none.
    static std::vector<const Route*> path(std::string_view from, std::string_view to) {
        std::map<std::string_view, const Route*> via;  // screen -> the route that reached it first
        std::deque<std::string_view> open{from};
        via[from] = nullptr;
        while (!open.empty() && !via.contains(to)) {
            const std::string_view at = open.front();
            open.pop_front();
            for (const Route& r : routes()) {
                if (r.from == at && !via.contains(r.to)) {
                    via[r.to] = &r;
                    open.push_back(r.to);
                }
            }
        }
        if (!via.contains(to)) {
            throw std::runtime_error("no way from " + std::string(from) + " to " + std::string(to));
        }
        std::vector<const Route*> chain;
        for (std::string_view at = to; via[at]; at = via[at]->from) {
            chain.insert(chain.begin(), via[at]);
        }
        return chain;
    }

    sim::Simulator& sim_;
    std::vector<std::string>* script_ = nullptr;
    long long pendingFrames_ = 0;
    std::function<void()> onFrame_;
};

/// Plays the game from its start: every level, each object found `pause` seconds after the last,
/// then the five house items. Returns how many levels were completed.
inline int playThrough(Player& player, double pause) {
    int levels = 0;
    for (int n = 1; n <= kLevelCount; ++n) {
        player.enterLevel(n);
        player.findAll(pause);
        player.awaitCompletion();
        player.leaveCompletedLevel();
        ++levels;
    }
    player.buyAll();  // the last level's finale leads to the house
    return levels;
}

}  // namespace hh::test

// Why the player is shaped as it is: the screens are data here (design points and routes, taken
// from the game's layout), not calls into the screen classes, so the same play drives every host
// the way a finger would, and a recorded play is a plain script. Each step checks where it landed,
// so a button that moved fails loudly instead of letting a play wander.
