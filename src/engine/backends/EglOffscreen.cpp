/*
 * Opens an OpenGL ES 2 context that draws into a pbuffer and needs no window. Creation takes a
 * share in one process-wide display, chooses a config, then makes a surface and a context current;
 * a failure at any step hands back what was already taken. The display is counted under a mutex,
 * while contexts and surfaces belong to one frame each. Dropping a context keeps the frame's share
 * of the display, so a new context can be made on the same config later. GL calls act on whatever
 * context the calling thread has current, so a frame must be current there before it is finished,
 * read or inspected.
 */
#include "engine/backends/EglOffscreen.hpp"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace hh {

namespace {

// Looks for `name` as a whole word in a space-separated list. A bare strstr would also accept a
// prefix: searching for "EGL_A" in "EGL_AB EGL_A" first hits "EGL_AB", where the next character is
// 'B', so the search moves on one character and finds the real entry.
bool hasExtension(const char* list, const char* name) {
    if (list == nullptr) {
        return false;
    }
    const std::size_t length = std::strlen(name);
    for (const char* at = std::strstr(list, name); at != nullptr; at = std::strstr(at + 1, name)) {
        // The test against `list` comes first, so at[-1] is never read before the start of the
        // string.
        const bool startsWord = at == list || at[-1] == ' ';
        const bool endsWord = at[length] == ' ' || at[length] == '\0';
        if (startsWord && endsWord) {
            return true;
        }
    }
    return false;
}

// Mesa unloads its GL driver when the last display is terminated, but the driver keeps a few bytes
// for the life of the process that only its own globals point to: unloaded, they would be leaks at
// exit that no name tells from ours. So the driver loaded with the first display stays loaded; its
// threads and every object of the display still end with the display.
void keepDriverLoaded() {
    static std::once_flag once;
    std::call_once(once, [] {
        std::vector<std::string> drivers;
        // The walk only copies names; dlopen is called once it has finished. Returning 0 from the
        // callback lets the walk go on to the next loaded object.
        dl_iterate_phdr(
            [](dl_phdr_info* info, std::size_t, void* found) {
                const std::string_view name = info->dlpi_name != nullptr ? info->dlpi_name : "";
                if (name.ends_with("_dri.so")) {
                    static_cast<std::vector<std::string>*>(found)->emplace_back(name);
                }
                return 0;
            },
            &drivers);
        for (const std::string& driver : drivers) {
            // RTLD_NOLOAD loads nothing new and only finds a library already in memory;
            // RTLD_NODELETE then marks it to stay there, whatever is closed later.
            dlopen(driver.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
        }
    });
}

// The surfaceless display, shared by every offscreen frame of the process: initialised when the
// first is made and terminated when the last goes, so the driver's drawing threads end with it and
// none is left running when the process exits.
class SurfacelessDisplay {
  public:
    /// The display, initialised, with one more user; EGL_NO_DISPLAY (and `error` saying why) when
    /// it cannot be opened.
    static EGLDisplay acquire(std::string& error) {
        const std::lock_guard lock(mutex());
        State& s = state();
        // A failed open leaves the count at 0, so the next caller tries again from the start.
        if (s.users == 0 && !open(s, error)) {
            return EGL_NO_DISPLAY;
        }
        ++s.users;
        return s.display;
    }

    /// One user fewer; the last terminates the display and lets go of this thread's EGL state.
    static void release() {
        const std::lock_guard lock(mutex());
        State& s = state();
        // The zero test keeps an unmatched release from taking the count below 0. With two users,
        // the first release stops here at 1 and the second goes on to terminate.
        if (s.users == 0 || --s.users > 0) {
            return;
        }
        eglTerminate(s.display);
        eglReleaseThread();
        s.display = EGL_NO_DISPLAY;
    }

  private:
    struct State {
        EGLDisplay display = EGL_NO_DISPLAY;
        int users = 0;
    };
    static std::mutex& mutex() {
        static std::mutex m;
        return m;
    }
    static State& state() {
        static State s;
        return s;
    }

    // Called with the mutex held and no users. `s` is written only after every step has worked, so
    // a failure leaves it as it was.
    static bool open(State& s, std::string& error) {
        const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        // The extension is checked as well as the pointer, because eglGetProcAddress may return a
        // non-null address for a function the implementation does not support.
        if (!hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
            error = "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)";
            return false;
        }
        if (getPlatformDisplay == nullptr) {
            error = "EGL has no eglGetPlatformDisplayEXT";
            return false;
        }
        EGLDisplay opened = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (opened == EGL_NO_DISPLAY || eglInitialize(opened, nullptr, nullptr) != EGL_TRUE) {
            error = "EGL cannot open the surfaceless display";
            return false;
        }
        // This has to follow eglInitialize, since only libraries loaded by then can be found and
        // pinned.
        keepDriverLoaded();
        s.display = opened;
        return true;
    }
};

}  // namespace

// Owns one frame's EGL handles. A `display` other than EGL_NO_DISPLAY stands for one counted user,
// which the destructor gives back after the context and surface are gone.
struct EglOffscreen::Egl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLConfig config = nullptr;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;

    ~Egl() {
        dropContext();
        if (display != EGL_NO_DISPLAY) {
            SurfacelessDisplay::release();
        }
    }

    void dropContext() {
        if (display == EGL_NO_DISPLAY) {
            return;
        }
        // EGL puts off destroying a context or surface while it is current, so it is unbound
        // first. Resetting each handle below makes a second call harmless.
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

    // Expects no live context or surface, as it overwrites both handles. After a failure neither
    // is left behind.
    bool makeContext(int width, int height, std::string& error) {
        const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
        surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
        if (surface == EGL_NO_SURFACE) {
            error = "EGL cannot make a " + std::to_string(width) + "x" + std::to_string(height) + " pbuffer";
            return false;
        }
        const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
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
    // From here each early return destroys `egl`, which undoes whatever has been acquired so far.
    auto egl = std::make_unique<Egl>();
    egl->display = SurfacelessDisplay::acquire(why);
    if (egl->display == EGL_NO_DISPLAY) {
        return fail(why);
    }
    // eglCreateContext makes a context for the API bound on the calling thread, so this comes
    // before makeContext.
    if (eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE) {
        return fail("EGL has no OpenGL ES");
    }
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
    // eglChooseConfig succeeds even when nothing matches, so the count is tested too.
    if (eglChooseConfig(egl->display, configAttributes, &egl->config, 1, &count) != EGL_TRUE || count < 1) {
        return fail("EGL has no RGBA8 pbuffer config for OpenGL ES 2 (GLES2)");
    }
    if (!egl->makeContext(width, height, why)) {
        return fail(why);
    }
    // The constructor is private, out of reach of std::make_unique.
    return std::unique_ptr<EglOffscreen>(new EglOffscreen(std::move(egl), width, height));
}

EglOffscreen::EglOffscreen(std::unique_ptr<Egl> egl, int width, int height)
    : egl_(std::move(egl)), width_(width), height_(height) {}

// Defaulted here, where Egl is a complete type, as its unique_ptr needs in order to delete it.
EglOffscreen::~EglOffscreen() = default;

bool EglOffscreen::makeCurrent() {
    return hasContext() &&
           eglMakeCurrent(egl_->display, egl_->surface, egl_->surface, egl_->context) == EGL_TRUE;
}

bool EglOffscreen::hasContext() const {
    return egl_->context != EGL_NO_CONTEXT;
}

// glFinish works on the thread's current context; unlike readRgba(), this does not make the
// frame's own context current first.
void EglOffscreen::present() {
    if (hasContext()) {
        glFinish();
    }
}

std::vector<std::uint8_t> EglOffscreen::readRgba() {
    if (!makeCurrent()) {
        return {};
    }
    glFinish();
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(height_));
    // Rows of 4-byte pixels are always a multiple of 4 bytes, so this alignment adds no padding: a
    // width of 5 gives 20 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    // GL returns the bottom row first, so rows are copied in reverse: with a height of 3, output
    // row 0 comes from row 2.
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

// The handles are untouched, so hasContext() stays true.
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
    // The old pbuffer is destroyed only once the new one is current, so either failure leaves the
    // frame with its former surface and size.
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
    // Starts at 1 because name 0 is never a texture object. A name that was generated but never
    // bound is not counted either.
    for (GLuint name = 1; name <= highest; ++name) {
        count += glIsTexture(name) == GL_TRUE ? 1 : 0;
    }
    return count;
}

std::string EglOffscreen::rendererName() const {
    if (!hasContext()) {
        return {};
    }
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString can return null, for instance with no context current, and a std::string must
    // not be built from that.
    return name != nullptr ? name : "";
}

}  // namespace hh
