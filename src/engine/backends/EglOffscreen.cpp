/*
 * Keeps an OpenGL ES 2 context and a pbuffer to draw into, with no window involved. create()
 * checks the size, takes the process-wide surfaceless display, picks a config and has Egl make the
 * surface and context; a failed step gives back nullptr and a reason. The display is shared by the
 * frames, while each frame owns its own context and surface, which dropContext() frees. Reading
 * back, resizing and recreating work on that pair, and the GL queries answer for the context
 * current on the calling thread.
 */
#include "engine/backends/EglOffscreen.hpp"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstring>
#include <mutex>
#include <string>

namespace hh {

// Owns the context and the surface but only borrows the display, so destruction leaves the display
// initialised. `display` and `config` must be set before makeContext() runs.
struct EglOffscreen::Egl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLConfig config = nullptr;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;

    ~Egl() { dropContext(); }

    void dropContext() {
        if (display == EGL_NO_DISPLAY) {
            return;
        }
        // Unbinding comes first: EGL puts off destroying a context or surface that is still
        // current. It also leaves the calling thread with no context, even if another frame's was
        // current, so that frame needs makeCurrent() before more GL calls.
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (context != EGL_NO_CONTEXT) {
            eglDestroyContext(display, context);
            context = EGL_NO_CONTEXT;
        }
        if (surface != EGL_NO_SURFACE) {
            eglDestroySurface(display, surface);
            surface = EGL_NO_SURFACE;
        }
    }

    // Overwrites `surface` and `context` without freeing them, so dropContext() has to run first
    // if they are in use. On failure both are back at their "none" values.
    bool makeContext(int width, int height, std::string& error) {
        const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
        surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
        if (surface == EGL_NO_SURFACE) {
            error = "EGL cannot make a " + std::to_string(width) + "x" + std::to_string(height) + " pbuffer";
            return false;
        }
        const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
        // The third argument is the share context: with none given, textures and programs from an
        // earlier context are not visible in this one.
        context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
        if (context == EGL_NO_CONTEXT) {
            error = "EGL cannot make an OpenGL ES 2 context";
            dropContext();
            return false;
        }
        if (eglMakeCurrent(display, surface, surface, context) != EGL_TRUE) {
            error = "EGL cannot make the OpenGL ES 2 context current";
            dropContext();
            return false;
        }
        return true;
    }
};

namespace {

// Matches whole words in the space-separated list. Searching for "EGL_A" in "EGL_A_B EGL_A"
// rejects the first hit, which is followed by '_', and accepts the second, which ends the string.
bool hasExtension(const char* list, const char* name) {
    if (list == nullptr) {
        return false;
    }
    const std::size_t length = std::strlen(name);
    for (const char* at = std::strstr(list, name); at != nullptr; at = std::strstr(at + 1, name)) {
        const bool startsWord = at == list || at[-1] == ' ';
        const bool endsWord = at[length] == ' ' || at[length] == '\0';
        if (startsWord && endsWord) {
            return true;
        }
    }
    return false;
}

// The surfaceless display, opened once for the process and never terminated: terminating it would
// take every other offscreen frame's context along, and unload the driver under their feet.
EGLDisplay surfacelessDisplay(std::string& error) {
    // The statics hold the outcome of the first call, good or bad. A failure is not retried: later
    // calls return the same message. The mutex keeps two threads from both opening the display.
    static std::mutex mutex;
    static EGLDisplay display = EGL_NO_DISPLAY;
    static std::string failure;
    static bool tried = false;
    const std::lock_guard lock(mutex);
    if (!tried) {
        tried = true;
        // With EGL_NO_DISPLAY this asks for the client extensions, known before any display
        // exists. It gives null where EGL has no such query, which hasExtension() takes as "not
        // there".
        const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        // The extension is checked as well as the pointer, because eglGetProcAddress may return a
        // non-null address for a function that is not supported.
        if (!hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
            failure = "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)";
        } else if (getPlatformDisplay == nullptr) {
            failure = "EGL has no eglGetPlatformDisplayEXT";
        } else {
            EGLDisplay opened =
                getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            if (opened == EGL_NO_DISPLAY || eglInitialize(opened, nullptr, nullptr) != EGL_TRUE) {
                failure = "EGL cannot open the surfaceless display";
            } else {
                display = opened;
            }
        }
    }
    error = failure;
    return display;
}

}  // namespace

std::unique_ptr<EglOffscreen> EglOffscreen::create(int width, int height, std::string* error) {
    std::string why;
    auto fail = [&](std::string message) -> std::unique_ptr<EglOffscreen> {
        if (error != nullptr) {
            *error = std::move(message);
        }
        return nullptr;
    };
    if (width <= 0 || height <= 0) {
        return fail("the frame size must be positive");
    }
    auto egl = std::make_unique<Egl>();
    egl->display = surfacelessDisplay(why);
    if (egl->display == EGL_NO_DISPLAY) {
        return fail(why);
    }
    // The bound API is per-thread state and decides which kind of context eglCreateContext makes,
    // so it is set before makeContext().
    if (eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE) {
        return fail("EGL has no OpenGL ES");
    }
    // Name and value pairs closed by EGL_NONE. The colour sizes are minimums, not exact matches.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_NONE};
    EGLint count = 0;
    // eglChooseConfig also succeeds when nothing matches, so the count has to be checked too.
    if (eglChooseConfig(egl->display, configAttributes, &egl->config, 1, &count) != EGL_TRUE || count < 1) {
        return fail("EGL has no RGBA8 pbuffer config for OpenGL ES 2 (GLES2)");
    }
    if (!egl->makeContext(width, height, why)) {
        return fail(why);
    }
    return std::unique_ptr<EglOffscreen>(new EglOffscreen(std::move(egl), width, height));
}

EglOffscreen::EglOffscreen(std::unique_ptr<Egl> egl, int width, int height)
    : egl_(std::move(egl)), width_(width), height_(height) {}

// Defaulted here, where Egl is a complete type, as the unique_ptr needs for deleting it.
EglOffscreen::~EglOffscreen() = default;

bool EglOffscreen::makeCurrent() {
    return hasContext() &&
           eglMakeCurrent(egl_->display, egl_->surface, egl_->surface, egl_->context) == EGL_TRUE;
}

bool EglOffscreen::hasContext() const {
    return egl_->context != EGL_NO_CONTEXT;
}

std::vector<std::uint8_t> EglOffscreen::readRgba() {
    if (!makeCurrent()) {
        return {};
    }
    glFinish();
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(height_));
    // An RGBA row is a multiple of 4 bytes, so this alignment adds no padding and rows lie exactly
    // `rowBytes` apart, whatever alignment was set before.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    // GL returns the bottom row first. With a height of 3, output rows 0, 1 and 2 come from read
    // rows 2, 1 and 0.
    for (int y = 0; y < height_; ++y) {
        std::memcpy(topDown.data() + static_cast<std::size_t>(y) * rowBytes,
                    bottomUp.data() + static_cast<std::size_t>(height_ - 1 - y) * rowBytes, rowBytes);
    }
    return topDown;
}

void EglOffscreen::destroyContext() {
    egl_->dropContext();
}

bool EglOffscreen::recreateContext(std::string* error) {
    // The old pair goes first, since makeContext() would overwrite its handles. If making the new
    // one fails, hasContext() is false but the size is kept, so a later call can try again.
    egl_->dropContext();
    std::string why;
    if (!egl_->makeContext(width_, height_, why)) {
        if (error != nullptr) {
            *error = why;
        }
        return false;
    }
    return true;
}

void EglOffscreen::releaseCurrent() {
    eglMakeCurrent(egl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

bool EglOffscreen::resize(int width, int height, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error != nullptr) {
            *error = why;
        }
        return false;
    };
    if (width <= 0 || height <= 0 || !hasContext()) {
        return fail("no context, or a size that is not positive");
    }
    const EGLint attributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    // The new surface is made and bound before the old one is touched, so on either failure below
    // the old surface and size still stand.
    const EGLSurface surface = eglCreatePbufferSurface(egl_->display, egl_->config, attributes);
    if (surface == EGL_NO_SURFACE) {
        return fail("EGL cannot make a " + std::to_string(width) + "x" + std::to_string(height) + " pbuffer");
    }
    if (eglMakeCurrent(egl_->display, surface, surface, egl_->context) != EGL_TRUE) {
        eglDestroySurface(egl_->display, surface);
        return fail("EGL cannot make the resized pbuffer current");
    }
    eglDestroySurface(egl_->display, egl_->surface);
    egl_->surface = surface;
    width_ = width;
    height_ = height;
    return true;
}

int EglOffscreen::countTextures(unsigned highest) const {
    int count = 0;
    // glIsTexture is true only for a name that has been bound at least once, so names merely
    // generated are not counted. The context must be current.
    for (GLuint name = 1; name <= highest; ++name) {
        count += glIsTexture(name) == GL_TRUE ? 1 : 0;
    }
    return count;
}

std::string EglOffscreen::rendererName() const {
    // Tells only that a context exists. After releaseCurrent() it still does, yet glGetString
    // needs it current.
    if (!hasContext()) {
        return {};
    }
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name != nullptr ? name : "";
}

}  // namespace hh
