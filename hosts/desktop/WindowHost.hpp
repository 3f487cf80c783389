// The desktop host: the game in an SDL window, stepped once per displayed frame, with the mouse as
// one finger and Escape as the back key.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/HostedGame.hpp"
#include "app/PlayRecorder.hpp"
#include "desktop/BoxOverlay.hpp"
#include "desktop/DesktopOptions.hpp"
#include "desktop/FramePacer.hpp"
#include "desktop/FrameStats.hpp"
#include "desktop/MemoryUse.hpp"
#include "desktop/WindowDrawing.hpp"
#include "engine/Engine.hpp"
#include "engine/backends/SqliteStore.hpp"

namespace hh {
class SdlCanvas;
}  // namespace hh

namespace hh::desktop {

class WindowHost {
  public:
    /// What open() made: the host, or why there is none.
    struct Opened {
        std::unique_ptr<WindowHost> host;
        bool noDisplay =
            false;          ///< no display to show a window on (SDL found none, or only windowless drivers)
        std::string error;  ///< what went wrong, when there is no host
    };

    /// Starts SDL's video, opens the window titled "Hidden Home" at options.window and draws into it
    /// with OpenGL ES 2 and vsync (options.renderer gles, when SDL can make an ES 2 context) or with
    /// SDL's renderer (accelerated with vsync when there is one, else software), makes the engine
    /// with the SQLite store, SDL_mixer sound and the text rasteriser, and starts the game as the
    /// phone does with the window's pixel size. Warnings (Log::warn) go to standard error. The store
    /// is opened under `claim`, taken on options.storePath before.
    static Opened open(const DesktopOptions& options, const SqliteStore::Claim& claim);
    ~WindowHost();

    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    /// Runs frames until the scene manager has ended (the main menu's back key, or the window
    /// closed). Writes the frame-time summary when asked for. Returns the exit status, 0.
    int run();

  private:
    WindowHost(const DesktopOptions& options, const SqliteStore::Claim& claim, DrawnWindow drawn, Size size);

    void handle(const SDL_Event& event);
    void handleWindow(const SDL_WindowEvent& event);
    void handleKey(const SDL_KeyboardEvent& event);
    void touch(TouchPhase phase, int x, int y);
    void toBackground();
    void toForeground();
    void drawFrame(Renderer& renderer);
    void screenshot();
    /// Presents a few empty frames and times them, so the pacer knows whether presenting waits.
    void measureSwap();
    /// After each presented frame: paces the loop, gives freed memory back after a screen change,
    /// and reports missing files.
    void afterFrame();
    /// Warns, once, how many of the game's files were missing or broken and which was first; on
    /// exit once more with the total, when more were missing since.
    void reportMissingFiles(bool atExit);
    /// The window's icon, drawn from the pack's art as the installed icons are.
    void setIcon();
    /// Starts the recording --record asks for, before the game launches.
    void startRecording(const std::string& renderer);

    DesktopOptions options_;
    SDL_Window* window_;                      ///< destroyed after drawing_
    std::unique_ptr<WindowDrawing> drawing_;  ///< its context or SDL renderer; goes after game_ ends
    Size size_;                               ///< the window size the game sees: the pixel size at start
    HostedGame game_;                         ///< ends before the window and its context go
    Engine* engine_ = nullptr;                ///< game_'s
    std::unique_ptr<MemoryUse> memory_;       ///< freed memory given back after a change of screen
    Renderer* renderer_ = nullptr;            ///< game_'s, made by drawing_: GlesRenderer or SdlRenderer
    SdlCanvas* canvas_ = nullptr;             ///< game_'s, for screenshots, made on the first one
    PlayRecorder recorder_;                   ///< records nothing without --record
    BoxOverlay overlay_;
    FrameStats stats_;
    bool fingerDown_ = false;
    std::uint64_t lastFrame_ = 0;
    FramePacer pacer_{1.0 / 60.0, true};
    std::size_t reportedMissing_ = 0;  ///< missing files the last warning counted
};

}  // namespace hh::desktop

// The game never learns that the window changed size: it keeps the size it started with (as the
// phone's surface does). With SDL's renderer, SDL scales the picture and maps the mouse back to
// that size through the renderer's logical size; with GLES2, the drawing letterboxes the frame the
// same way and maps the mouse back through it. Every input goes through the scene manager's
// public calls, exactly as the simulator's scripted input does, so a script that passes in the
// simulator plays the same here. Without real vsync (software renderer, virtual displays) a frame
// sleeps out the rest of the display's interval so the loop does not spin a core.
