// The browser's host: the game on a page's canvas, drawn by the GLES2 renderer on WebGL 1, with the
// pointer as the finger, Escape and the browser's back as the back key, the page's visibility as
// background and foreground, sound through the page's GameAudio and the store in localStorage.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/HostedGame.hpp"
#include "app/PlayRecorder.hpp"
#include "app/ScriptRunner.hpp"
#include "engine/Engine.hpp"

namespace hh {
class GlesRenderer;
}

namespace hh::web {

/// Where the packed files lie in the page's file system.
inline constexpr const char* kAssetsDir = "/assets";
/// The font labels fall back on when the pack has none: the desktop's Liberation Sans, packed too.
inline constexpr const char* kFallbackFont = "/fonts/LiberationSans-Regular.ttf";

class WebHost {
  public:
    /// Starts the game as the phone does, on a canvas of `width` x `height` pixels whose WebGL
    /// context is current: the store from localStorage, the pack from kAssetsDir. The page chooses
    /// the canvas's size (the size the game draws at) and the browser scales it to the screen.
    WebHost(int width, int height);
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    /// Steps the game by `seconds` (clamped to 0..HostedGame::kMaxStep) and draws the frame. False
    /// once the game has ended (the main menu's back key).
    bool frame(double seconds);
    /// Draws the frame again without stepping it.
    void draw();
    /// The pointer, in canvas pixels (origin top left): the game's own view coordinates, as the game
    /// draws at the canvas's size.
    void touch(TouchPhase phase, float x, float y);
    void backKey();
    /// The page was hidden (true) or shown again (false); repeated calls count once.
    void setHidden(bool hidden);
    /// The browser took the WebGL context away (true): frames go on without drawing. It gave it back
    /// (false): every GL object is made again as the phone makes them after a lost surface, and the
    /// game draws on where it was.
    void setContextLost(bool lost);
    /// The canvas now has `width` x `height` pixels: as on the phone when its surface changes, the
    /// screen shown is drawn stretched to the new size and the next one is laid out for it.
    void resize(int width, int height);
    /// Makes every value the game has set durable now (another tab is about to play).
    bool save();

    /// The frame as drawn now: straight RGBA, top row first, the canvas's size, read back from WebGL
    /// after drawing the current state.
    std::vector<std::uint8_t> readFrame(int& width, int& height);
    /// A line of JSON for tests: screen, level, MONEY, the game time stepped so far, whether the
    /// game ended, whether a move fades, the store's values, the size the game draws at and the one the
    /// screen shown was laid out for.
    std::string stateJson() const;
    /// The test hook's scripts, played in fixed frames as the simulator plays them.
    ScriptRunner& script() { return script_; }

    Engine& engine() { return *game_.engine(); }
    bool ended() const { return game_.ended(); }

  private:
    HostedGame game_;  // ends with the WebGL context current
    ScriptRunner script_{game_, [this](double seconds) { frame(seconds); },
                         [this] {
                             setContextLost(true);
                             setContextLost(false);
                         }};
    GlesRenderer* renderer_ = nullptr;  // game_'s
    PlayRecorder recorder_;             // the play, line by line to the page
    Size size_;                         // the canvas's, which the game draws at
    bool contextLost_ = false;
};

}  // namespace hh::web

// The game draws at the canvas's size: when the page gives the canvas a new one, the running screen
// is drawn stretched to it and the next screen is laid out for it, as on the phone. Every input goes
// through the host core, as in the other hosts, so a script that passes in the simulator plays the
// same here; the page's test hook uses exactly these calls.
