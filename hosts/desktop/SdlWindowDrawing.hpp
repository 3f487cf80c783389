// The desktop window drawn with SDL's renderer: SDL scales the game's frame and maps the mouse.
#pragma once

#include <SDL.h>

#include "desktop/WindowDrawing.hpp"

namespace hh::desktop {

class SdlWindowDrawing final : public WindowDrawing {
  public:
    /// A window of `size` with SDL's renderer: accelerated with vsync when there is one, else
    /// software (with vsync when it can); no window nor drawing, with what went wrong, when SDL
    /// cannot make them.
    static DrawnWindow open(Size size, const char* title);
    /// Draws with `renderer`, which this object owns and destroys.
    explicit SdlWindowDrawing(SDL_Renderer* renderer);
    ~SdlWindowDrawing() override;

    std::string description() const override;
    Size pixelSize() const override;
    /// An SdlRenderer; the frame size becomes SDL's logical size, by which SDL scales the picture
    /// and maps the mouse.
    std::unique_ptr<Renderer> makeRenderer(Size frame, TextRasterizer& text, Log& log) override;
    void stopVsync() override;
    /// Nothing: the SdlRenderer presents at the end of its frame.
    void present() override {}
    void presentBlack() override;
    /// `mouse` as it is: SDL has mapped it to the logical size already.
    SDL_Point toFrame(SDL_Point mouse) const override { return mouse; }
    /// Nothing: SDL scales into the new size itself.
    void windowResized() override {}

  private:
    SDL_Renderer* renderer_;
};

}  // namespace hh::desktop
