/*
 * Chooses how the window is drawn: GLES2 if the options ask for it, with SDL's renderer as the
 * fallback.
 */
#include "desktop/WindowDrawing.hpp"

#include <utility>

#include "desktop/GlesWindowDrawing.hpp"
#include "desktop/SdlWindowDrawing.hpp"

namespace hh::desktop {

DrawnWindow openDrawnWindow(const DesktopOptions& options, const char* title) {
    std::string note;
    if (options.renderer == DesktopRenderer::Gles) {
        DrawnWindow gles = GlesWindowDrawing::open(options.window, title);
        if (gles.drawing) {
            return gles;
        }
        // The failed try has already destroyed any window it made, so the fallback opens a fresh
        // one.
        note = "renderer: no OpenGL ES 2 context (" + gles.error + "), drawing with SDL's renderer";
    }
    DrawnWindow sdl = SdlWindowDrawing::open(options.window, title);
    // Set whether or not SDL's try succeeded; without a window, error carries the second failure.
    sdl.note = std::move(note);
    return sdl;
}

SDL_Window* openWindow(Size size, const char* title, Uint32 flags) {
    return SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            static_cast<int>(size.width), static_cast<int>(size.height),
                            SDL_WINDOW_RESIZABLE | flags);
}

}  // namespace hh::desktop
