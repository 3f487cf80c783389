// An off-screen frame: the simulator's screenshots and the renderer's tests draw into it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/TextRasterizer.hpp"
#include "engine/backends/SdlRenderer.hpp"

namespace hh {

class SdlCanvas {
  public:
    /// One pixel as it is stored: 8 bits per channel.
    struct Pixel {
        std::uint8_t r = 0;
        std::uint8_t g = 0;
        std::uint8_t b = 0;
        std::uint8_t a = 0;

        friend constexpr bool operator==(Pixel, Pixel) = default;
    };

    /// A `width` x `height` RGBA frame drawn by SDL's software renderer, with label bitmaps from
    /// `text` (the engine's, which must outlive the canvas). Needs no display. Empty when the sizes are not
    /// positive or SDL cannot make the surface or renderer.
    static std::unique_ptr<SdlCanvas> create(int width, int height, TextRasterizer& text);
    ~SdlCanvas();

    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    /// The renderer that draws into this frame.
    Renderer& renderer() { return *renderer_; }
    /// The same renderer with its SDL counters.
    SdlRenderer& sdlRenderer() { return *renderer_; }

    /// The frame's width in pixels.
    int width() const { return width_; }
    /// The frame's height in pixels.
    int height() const { return height_; }

    /// The pixel at (x, y) counted from the top left, as a picture file stores it; all zero outside.
    Pixel pixel(int x, int y);

    /// The whole frame: straight RGBA, top row first.
    std::vector<std::uint8_t> rgba();

    /// Writes the frame to `path` as a PNG; false when it cannot be written.
    [[nodiscard]] bool savePng(const std::string& path);

  private:
    SdlCanvas(SDL_Surface* surface, SDL_Renderer* sdl, TextRasterizer& text);

    SDL_Surface* surface_;
    SDL_Renderer* sdl_;
    std::unique_ptr<SdlRenderer> renderer_;
    int width_;
    int height_;
};

}  // namespace hh

// The canvas owns both the surface and the software renderer so that their order of destruction is
// fixed: the SDL textures go first, then the renderer, then the pixels. Reading a pixel flushes the
// renderer's queued drawing first, so tests see exactly what was drawn.
