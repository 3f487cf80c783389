/*
 * Makes an RGBA surface in memory, a software renderer that draws into it and an SdlRenderer on
 * top, then reads the surface's bytes back as single pixels, a packed array or a PNG. If a step in
 * create() fails, it releases what it has made and returns null.
 */
#include "engine/backends/SdlCanvas.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>

namespace hh {

std::unique_ptr<SdlCanvas> SdlCanvas::create(int width, int height, TextRasterizer& text) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    // RGBA32 means the bytes lie in memory as R, G, B, A on any byte order, so pixel() and
    // savePng() use them unconverted.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        return nullptr;
    }
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    if (sdl == nullptr) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlCanvas>(new SdlCanvas(surface, sdl, text));
}

SdlCanvas::SdlCanvas(SDL_Surface* surface, SDL_Renderer* sdl, TextRasterizer& text)
    : surface_(surface),
      sdl_(sdl),
      renderer_(std::make_unique<SdlRenderer>(sdl, text)),
      width_(surface->w),
      height_(surface->h) {}

SdlCanvas::~SdlCanvas() {
    // Its destructor destroys textures that belong to sdl_; left to member destruction, it would
    // run after sdl_ is gone.
    renderer_.reset();
    SDL_DestroyRenderer(sdl_);
    SDL_FreeSurface(surface_);
}

SdlCanvas::Pixel SdlCanvas::pixel(int x, int y) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return {};
    }
    SDL_RenderFlush(sdl_);
    const auto* row =
        static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
    const std::uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

std::vector<std::uint8_t> SdlCanvas::rgba() {
    SDL_RenderFlush(sdl_);
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> out(rowBytes * static_cast<std::size_t>(height_));
    for (int y = 0; y < height_; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) +
                          static_cast<std::ptrdiff_t>(y) * surface_->pitch;
        // Copied row by row because pitch may exceed the row's own bytes, while the output has no
        // padding: at width 3, row 2 starts at byte 24.
        std::copy(row, row + rowBytes, out.begin() + static_cast<std::ptrdiff_t>(y * rowBytes));
    }
    return out;
}

bool SdlCanvas::savePng(const std::string& path) {
    SDL_RenderFlush(sdl_);
    return stbi_write_png(path.c_str(), width_, height_, 4, surface_->pixels, surface_->pitch) != 0;
}

}  // namespace hh
