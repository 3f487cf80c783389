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
#include "engine/Engine.hpp"
#include "engine/Touch.hpp"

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

    /// The longest step of game time one frame may take: after a stall the game slows down rather
    /// than jumping ahead.
    static constexpr double kMaxStep = 0.1;

    /// Steps the game by `seconds` (clamped to 0..kMaxStep) and draws the frame. False once the
    /// game has ended (the main menu's back key).
    bool frame(double seconds);
    /// Draws the frame again without stepping it.
    void draw();
    /// The pointer, in canvas pixels (origin top left).
    void touch(TouchPhase phase, float x, float y);
    /// A touch in the game's own view coordinates, as the simulator's scripts give them.
    void touchView(TouchPhase phase, float x, float y);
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

    Engine& engine() { return *engine_; }
    bool ended() const;

  private:
    HostedGame game_;                   // ends with the WebGL context current
    Engine* engine_ = nullptr;          // game_'s
    GlesRenderer* renderer_ = nullptr;  // game_'s
    PlayRecorder recorder_;             // the play, line by line to the page
    Size size_;                         // the canvas's, which the game draws at
    bool hidden_ = false;
    bool contextLost_ = false;
    double time_ = 0.0;  ///< game seconds stepped since launch
};

}  // namespace hh::web

// The game never learns that the page changed size: as on the desktop, it keeps the size it started
// with and the frame is letterboxed into the canvas, touches mapped back through it. Every input goes
// through the scene manager's public calls, as in the other hosts, so a script that passes in the
// simulator plays the same here; the page's test hook uses exactly these calls.
