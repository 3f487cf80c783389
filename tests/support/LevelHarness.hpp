// Helpers for the level's tests: a simulated game entered straight into a level through the move
// table, design points, and stand-in screens that record the moves a level asks for. The queries on
// its dump are SimTesting.hpp's.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Layer.hpp"
#include "engine/Scene.hpp"
#include "level/Level.hpp"
#include "shell/DesignSpace.hpp"
#include "shell/Moves.hpp"
#include "sim/Simulator.hpp"
#include "support/SimTesting.hpp"

namespace hh {
/// Test names show a window size as "1024x768".
inline void PrintTo(Size size, std::ostream* os) {
    *os << size.width << "x" << size.height;
}
}  // namespace hh

namespace hh::test {

/// Enters level `n` as the level map does (through the move table, at once) and runs one frame so
/// that the new scene takes over.
inline void enterLevel(sim::Simulator& sim, int n) {
    moveTo(ScreenId::Level, kAtOnce, n);
    sim.frame();
}

/// A screen that stands in for the main menu, the house screen or the level map: it only carries
/// the class name, so a test sees which screen a level asked for whatever those screens do.
class StandInScreen final : public Layer {
  public:
    explicit StandInScreen(const char* name) : name_(name) {}
    const char* className() const override { return name_; }

  private:
    const char* name_;
};

/// Points the moves to the main menu, the house screen and the level map at stand-in screens named
/// "HelloWorld", "LevelScene1" and "LevelScene2".
inline void useStandInScreens() {
    auto standIn = [](const char* name) {
        return [name](int) {
            auto scene = Scene::create();
            scene->addChild(std::make_unique<StandInScreen>(name));
            return scene;
        };
    };
    setSceneFactory(ScreenId::MainMenu, standIn("HelloWorld"));
    setSceneFactory(ScreenId::House, standIn("LevelScene1"));
    setSceneFactory(ScreenId::LevelMap, standIn("LevelScene2"));
}

/// One simulated game for a test: the events it printed, and the level it is in.
class LevelGame {
  public:
    explicit LevelGame(Size window = {1024, 768}) : window_(window), sim_(options(window, events_)) {
        useStandInScreens();
    }

    sim::Simulator& sim() { return sim_; }
    /// The simulator's dump, for the queries of SimTesting.hpp.
    nlohmann::json dump() const { return sim_.dump(); }
    Engine& engine() { return sim_.engine(); }

    /// Forgets what came before (events, audio), then enters level `n`.
    void enter(int n) {
        mark();
        enterLevel(sim_, n);
    }
    /// Forgets the events and audio calls so far: later checks see only what follows.
    void mark() {
        events_.clear();
        audioMark_ = sim_.audio().calls().size();
    }

    /// The running level; fails the test when another screen runs.
    Level& level() {
        Level* level = sim_.level();
        EXPECT_NE(level, nullptr) << "no level is running";
        if (!level) {
            throw std::runtime_error("no level is running");
        }
        return *level;
    }

    /// The drawing point of design point (x, y).
    Vec2 design(float x, float y) const { return design::toWindow(window(), {x, y}); }
    float sx() const { return design::scaleX(window()); }
    float sy() const { return design::scaleY(window()); }
    Size window() const { return window_; }

    /// Taps design point (x, y).
    void tapDesign(float x, float y) {
        const Vec2 p = design(x, y);
        sim_.tap(p.x, p.y);
    }
    /// Taps design point `at`.
    void tapDesign(Vec2 at) { tapDesign(at.x, at.y); }
    /// Taps the design centre of object `i` (0-based) of the running level, from its definition.
    void tapObject(int i) {
        const PlacedPicture& o = level().definition().objects[static_cast<std::size_t>(i)];
        tapDesign(static_cast<float>(o.x), static_cast<float>(o.y));
    }
    /// Taps the ten objects' centres in order.
    void findAll() {
        for (int i = 0; i < kObjectsPerLevel; ++i) {
            tapObject(i);
        }
    }
    /// Moves object `i`'s sprite to design point (x, y), to stage overlaps the art does not have.
    void moveObject(int i, float x, float y) {
        const_cast<Sprite*>(level().objectSprite(i))->setPosition(design(x, y));
    }

    /// Audio calls since the last mark: all of them, or those of `call` with `file`.
    int audioCount(std::string_view call, std::string_view file = {}) const {
        int n = 0;
        const auto& calls = sim_.audio().calls();
        for (std::size_t i = audioMark_; i < calls.size(); ++i) {
            if (calls[i].call == call && (file.empty() || calls[i].file == file)) {
                ++n;
            }
        }
        return n;
    }
    int audioCalls() const { return static_cast<int>(sim_.audio().calls().size() - audioMark_); }
    int clicks() const { return audioCount("playEffect", "sound 53.mp3"); }
    int wrongTaps() const { return audioCount("playEffect", "Wrong_tap.wav"); }

    /// Event lines since the last mark, without their time stamps ("scene Level 1", "log 1").
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const std::string& line : events_) {
            const auto end = line.find("] ");
            out.push_back(end == std::string::npos ? line : line.substr(end + 2));
        }
        return out;
    }
    /// The log lines since the last mark that name a file the asset pack lacks.
    std::vector<std::string> missingFiles() const {
        std::vector<std::string> out;
        for (const std::string& line : events()) {
            if (line.rfind("log ", 0) == 0 && line.find("missing") != std::string::npos) {
                out.push_back(line);
            }
        }
        return out;
    }
    /// How many event lines since the last mark are exactly `text`.
    int eventCount(std::string_view text) const {
        int n = 0;
        for (const std::string& line : events()) {
            n += line == text ? 1 : 0;
        }
        return n;
    }

    /// True once the completion box has been built.
    bool boxOpen() { return level().completionCoinLabel() != nullptr; }

  private:
    static sim::SimOptions options(Size window, std::vector<std::string>& events) {
        sim::SimOptions o;
        o.window = window;
        o.events = [&events](std::string_view line) { events.emplace_back(line); };
        return o;
    }

    Size window_;
    std::vector<std::string> events_;
    sim::Simulator sim_;
    std::size_t audioMark_ = 0;
};

/// The picture a sprite shows, or "" for none.
inline std::string pictureOf(const Sprite* sprite) {
    return sprite ? std::string(sprite->imageName()) : std::string();
}

}  // namespace hh::test

// Why stand-ins: the level only names its moves ("to the level map, fade 1 s"); which screen answers
// them is the move table's business. With stand-ins the level's tests check exactly the move asked
// for and do not depend on the menus, which are built and tested on their own.
