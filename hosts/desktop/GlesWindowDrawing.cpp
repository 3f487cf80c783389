/*
 * Sets up an OpenGL ES 2 context on an SDL window and fits the game's frame into that window. The
 * static open makes the window and context current, then hands both to the constructor, which asks
 * for vsync. makeRenderer keeps a plain pointer to the renderer it gives away, and fitViewport
 * uses it to recompute the letterbox whenever the window's size changes. toFrame reads that same
 * letterbox to turn mouse points into game points, so drawing and input agree.
 */
#include "desktop/GlesWindowDrawing.hpp"

#include <algorithm>

#include <GLES2/gl2.h>

#include "engine/backends/GlesRenderer.hpp"

namespace hh::desktop {

DrawnWindow GlesWindowDrawing::open(Size size, const char* title) {
    // ES through EGL and libGLESv2, as on the phone, where the display system offers it.
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    DrawnWindow opened;
    SDL_Window* window = openWindow(size, title, SDL_WINDOW_OPENGL);
    if (window == nullptr) {
        opened.error = SDL_GetError();
        return opened;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr || SDL_GL_MakeCurrent(window, context) != 0) {
        // The error text is copied before the clean-up calls, which could replace it; the context
        // is deleted before its window.
        opened.error = SDL_GetError();
        if (context != nullptr) {
            SDL_GL_DeleteContext(context);
        }
        SDL_DestroyWindow(window);
        return opened;
    }
    opened.window = window;
    opened.drawing = std::make_unique<GlesWindowDrawing>(window, context);
    return opened;
}

// The swap interval belongs to the current context, so the context must be current before this
// runs. Vsync counts as asked only if SDL accepts the interval and then reports a nonzero one.
GlesWindowDrawing::GlesWindowDrawing(SDL_Window* window, SDL_GLContext context)
    : WindowDrawing(SDL_GL_SetSwapInterval(1) == 0 && SDL_GL_GetSwapInterval() != 0),
      window_(window),
      context_(context) {}

GlesWindowDrawing::~GlesWindowDrawing() {
    SDL_GL_DeleteContext(context_);
}

std::string GlesWindowDrawing::description() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string("gles2 (") + (name ? name : "?") + ")";
}

Size GlesWindowDrawing::pixelSize() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

std::unique_ptr<Renderer> GlesWindowDrawing::makeRenderer(Size frame, TextRasterizer& text, Log& log) {
    auto renderer = std::make_unique<GlesRenderer>(text, log);
    renderer_ = renderer.get();
    frame_ = frame;
    // Comes after renderer_ and frame_ are set: with a null renderer it would return without
    // placing the frame.
    fitViewport();
    return renderer;
}

void GlesWindowDrawing::stopVsync() {
    SDL_GL_SetSwapInterval(0);
}

void GlesWindowDrawing::present() {
    SDL_GL_SwapWindow(window_);  // waits for vsync, when it was asked and is real
}

void GlesWindowDrawing::presentBlack() {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    glViewport(0, 0, w, h);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window_);
}

SDL_Point GlesWindowDrawing::toFrame(SDL_Point mouse) const {
    if (viewport_.width < 1 || viewport_.height < 1) {
        return mouse;
    }
    // Window points to the game's view points, through the letterboxed frame, in whole points as
    // SDL's renderer maps them for its logical size.
    int windowW = 0;
    int windowH = 0;
    int drawableW = 0;
    int drawableH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    SDL_GL_GetDrawableSize(window_, &drawableW, &drawableH);
    // Mouse events come in window units, the letterbox in drawable pixels. With a window 1024 wide
    // and a drawable 2048 wide, x = 100 becomes 200 before the letterbox is undone.
    const float px = windowW > 0 ? static_cast<float>(mouse.x) * drawableW / windowW : mouse.x;
    const float py = windowH > 0 ? static_cast<float>(mouse.y) * drawableH / windowH : mouse.y;
    const Vec2 point = viewport_.toFrame({px, py}, frame_);
    return {static_cast<int>(point.x), static_cast<int>(point.y)};
}

void GlesWindowDrawing::windowResized() {
    fitViewport();
}

void GlesWindowDrawing::fitViewport() {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // With no drawable area or no renderer yet, the previous viewport stays as it was.
    if (w < 1 || h < 1 || renderer_ == nullptr) {
        return;
    }
    viewport_ = renderer_->letterbox(frame_, w, h);
}

}  // namespace hh::desktop
