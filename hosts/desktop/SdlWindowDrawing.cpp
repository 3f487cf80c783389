/*
 * Draws through an SDL_Renderer, which it owns from construction to destruction. open tries
 * renderers from best to plainest and wraps the first that SDL makes. After that makeRenderer sets
 * the logical size, and SDL does the scaling and mouse mapping, so no viewport is kept here.
 */
#include "desktop/SdlWindowDrawing.hpp"

#include "engine/backends/SdlRenderer.hpp"

namespace hh::desktop {

namespace {

// Null only when the last and least demanding try fails too, so SDL's error then describes that
// one.
SDL_Renderer* makeSdlRenderer(SDL_Window* window) {
    if (SDL_Renderer* r =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)) {
        return r;
    }
    if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC)) {
        return r;
    }
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

SDL_RendererInfo infoOf(SDL_Renderer* renderer) {
    // Zeroed first, so if SDL cannot fill it the flags read as no vsync and the name as null.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    return info;
}

}  // namespace

DrawnWindow SdlWindowDrawing::open(Size size, const char* title) {
    DrawnWindow opened;
    SDL_Window* window = openWindow(size, title, 0);
    if (window == nullptr) {
        opened.error = std::string("cannot open the window: ") + SDL_GetError();
        return opened;
    }
    SDL_Renderer* renderer = makeSdlRenderer(window);
    if (renderer == nullptr) {
        // Read before the window is destroyed, as that could change SDL's message.
        opened.error = std::string("cannot draw into the window: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        return opened;
    }
    opened.window = window;
    opened.drawing = std::make_unique<SdlWindowDrawing>(renderer);
    return opened;
}

// Asks the renderer what it got, since the last fallback is made without requesting vsync.
SdlWindowDrawing::SdlWindowDrawing(SDL_Renderer* renderer)
    : WindowDrawing((infoOf(renderer).flags & SDL_RENDERER_PRESENTVSYNC) != 0), renderer_(renderer) {}

SdlWindowDrawing::~SdlWindowDrawing() {
    SDL_DestroyRenderer(renderer_);
}

std::string SdlWindowDrawing::description() const {
    const SDL_RendererInfo info = infoOf(renderer_);
    return std::string("sdl (") + (info.name ? info.name : "?") + ")";
}

Size SdlWindowDrawing::pixelSize() const {
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) {
        // A zero size tells the host to use the window's size instead.
        return {};
    }
    return {static_cast<float>(w), static_cast<float>(h)};
}

std::unique_ptr<Renderer> SdlWindowDrawing::makeRenderer(Size frame, TextRasterizer& text, Log&) {
    // From now on the game sees this size, whatever the window does: SDL scales the picture.
    SDL_RenderSetLogicalSize(renderer_, static_cast<int>(frame.width), static_cast<int>(frame.height));
    return std::make_unique<SdlRenderer>(renderer_, text);
}

void SdlWindowDrawing::stopVsync() {
    SDL_RenderSetVSync(renderer_, 0);
}

void SdlWindowDrawing::presentBlack() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
}

}  // namespace hh::desktop
