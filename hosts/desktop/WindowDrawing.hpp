// What shows the game's frames in the desktop window: an OpenGL ES 2 context or SDL's renderer.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "desktop/DesktopOptions.hpp"
#include "engine/Geometry.hpp"

namespace hh {
class Log;
class Renderer;
class TextRasterizer;
}  // namespace hh

namespace hh::desktop {

/// One window's drawing: it owns its context or SDL renderer and deletes it when destroyed. The
/// window is not its own: the host destroys the window after the drawing.
class WindowDrawing {
  public:
    /// `vsyncAsked`: whether presenting was asked to wait for the display's vertical blank.
    explicit WindowDrawing(bool vsyncAsked) : vsyncAsked_(vsyncAsked) {}
    virtual ~WindowDrawing() = default;
    WindowDrawing(const WindowDrawing&) = delete;
    WindowDrawing& operator=(const WindowDrawing&) = delete;

    /// What draws, for the window's start-up line: "gles2 (GL's renderer)" or "sdl (SDL's renderer)".
    virtual std::string description() const = 0;
    /// The size of the window's drawing in pixels now; a width or height under 1 when SDL cannot say.
    virtual Size pixelSize() const = 0;
    /// Makes the renderer of the game's frames, which are `frame` in size from now on whatever the
    /// window's size does: the window shows them scaled into it, letterboxed. The caller owns the
    /// renderer and destroys it before this drawing (with the context still current); until then
    /// the drawing may use it, as the GLES2 one does on a resize.
    virtual std::unique_ptr<Renderer> makeRenderer(Size frame, TextRasterizer& text, Log& log) = 0;
    /// True when presenting was asked, at start, to wait for the display's vertical blank.
    bool vsyncAsked() const { return vsyncAsked_; }
    /// Presenting returns at once from now on.
    virtual void stopVsync() = 0;
    /// Shows the frame the renderer has just drawn.
    virtual void present() = 0;
    /// Shows an all-black frame, drawn without the renderer.
    virtual void presentBlack() = 0;
    /// The point of the game's frame (in whole points, y down) that a mouse point in the window shows.
    virtual SDL_Point toFrame(SDL_Point mouse) const = 0;
    /// Fits the frame into the window after the window's size changed.
    virtual void windowResized() = 0;

  private:
    bool vsyncAsked_;
};

/// A window and what draws into it, or why there are none.
struct DrawnWindow {
    SDL_Window* window = nullptr;            ///< the caller's to destroy, after the drawing
    std::unique_ptr<WindowDrawing> drawing;  ///< null, as the window is, when none could be made
    std::string note;                        ///< why GLES2 was asked for and not given, or empty
    std::string error;                       ///< what went wrong, when there is no window
};

/// Opens the window titled `title` at options.window, drawn with OpenGL ES 2 when options.renderer
/// asks for it and SDL can make an ES 2 context, else with SDL's renderer.
DrawnWindow openDrawnWindow(const DesktopOptions& options, const char* title);

/// A resizable window of `size` in the middle of the screen, with SDL's window `flags` besides;
/// null when SDL cannot make one.
SDL_Window* openWindow(Size size, const char* title, Uint32 flags);

}  // namespace hh::desktop

// Why an interface: the window host does the same with either drawing (the pacer's measured
// frames, the vsync decision, the mouse, a resize); only how a frame reaches the window differs.
// Who owns what: the host owns the window and the drawing; the host's HostedGame owns the renderer
// the drawing made. The host ends the game first, then destroys the drawing, then the window.
