// The desktop window drawn with OpenGL ES 2, as on the phone: the game's frame letterboxed in it.
#pragma once

#include <SDL.h>

#include "desktop/WindowDrawing.hpp"
#include "engine/backends/GlesRenderer.hpp"

namespace hh::desktop {

class GlesWindowDrawing final : public WindowDrawing {
  public:
    /// A window of `size` with an ES 2 context current and vsync asked for; no window nor drawing,
    /// with SDL's error, when SDL cannot make them.
    static DrawnWindow open(Size size, const char* title);
    /// Draws into `window` (the caller's; it must outlive this object) with `context`, which this
    /// object owns and deletes. The context must be current. Asks for vsync.
    GlesWindowDrawing(SDL_Window* window, SDL_GLContext context);
    ~GlesWindowDrawing() override;

    std::string description() const override;
    Size pixelSize() const override;
    /// A GlesRenderer, its viewport the letterboxed frame.
    std::unique_ptr<Renderer> makeRenderer(Size frame, TextRasterizer& text, Log& log) override;
    void stopVsync() override;
    void present() override;
    void presentBlack() override;
    SDL_Point toFrame(SDL_Point mouse) const override;
    void windowResized() override;

  private:
    /// The frame's place in the window's drawable, letterboxed as SDL's logical size is.
    void fitViewport();

    SDL_Window* window_;
    SDL_GLContext context_;
    Size frame_;  ///< the game's frame size, once a renderer is made
    /// What makeRenderer made, owned by its caller (the host's game): windowResized sets its viewport,
    /// so it is called only while the renderer lives.
    GlesRenderer* renderer_ = nullptr;
    GlesRenderer::Letterbox viewport_;  ///< where the game's frame lies in the window's pixels, y down
};

}  // namespace hh::desktop
