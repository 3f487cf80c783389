#include "desktop/WindowHost.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <tuple>
#include <utility>

#include <GLES2/gl2.h>

#include "app/EntryPoints.hpp"
#include "app/Launch.hpp"
#include "content/GameFiles.hpp"
#include "desktop/IconPicture.hpp"
#include "engine/Format.hpp"
#include "engine/PngDecoder.hpp"
#include "engine/SceneManager.hpp"
#include "engine/backends/GlesRenderer.hpp"
#include "engine/backends/SdlAudio.hpp"
#include "engine/backends/SdlCanvas.hpp"
#include "engine/backends/SdlRenderer.hpp"
#include "engine/backends/SqliteStore.hpp"
#include "shell/Settings.hpp"

namespace hh::desktop {

namespace {

constexpr const char* kTitle = "Hidden Home";

SDL_Renderer* makeRenderer(SDL_Window* window) {
    if (SDL_Renderer* r =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)) {
        return r;
    }
    if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC)) {
        return r;
    }
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

bool setInEnvironment(const char* name) {
    const char* value = SDL_getenv(name);
    return value != nullptr && value[0] != '\0';
}

/// True for SDL's video drivers that draw nowhere, unless SDL_VIDEODRIVER asked for that one.
bool windowless(const char* driver) {
    if (driver == nullptr) {
        return true;
    }
    const std::string name = driver;
    if (name != "offscreen" && name != "dummy" && name != "evdev") {
        return false;
    }
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked == nullptr || name != asked;
}

/// A window with an OpenGL ES 2 context current and vsync asked for, or nulls and `why` set.
std::pair<SDL_Window*, SDL_GLContext> openGlesWindow(const DesktopOptions& options, std::string& why) {
    // ES through EGL and libGLESv2, as on the phone, where the display system offers it.
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_Window* window = SDL_CreateWindow(
        kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(options.window.width),
        static_cast<int>(options.window.height), SDL_WINDOW_RESIZABLE | SDL_WINDOW_OPENGL);
    if (window == nullptr) {
        why = SDL_GetError();
        return {nullptr, nullptr};
    }
    SDL_GLContext gl = SDL_GL_CreateContext(window);
    if (gl == nullptr || SDL_GL_MakeCurrent(window, gl) != 0) {
        why = SDL_GetError();
        if (gl != nullptr) {
            SDL_GL_DeleteContext(gl);
        }
        SDL_DestroyWindow(window);
        return {nullptr, nullptr};
    }
    return {window, gl};
}

/// Writes a line a player must see to standard error, after the program's name.
void toStandardError(std::string_view line) {
    std::fprintf(stderr, "hidden-home: %.*s\n", static_cast<int>(line.size()), line.data());
}

/// The first "hidden-home-N.png" in the current folder that does not exist yet.
std::string freeScreenshotName() {
    std::error_code ignored;
    for (int n = 1;; ++n) {
        std::string name = "hidden-home-" + std::to_string(n) + ".png";
        if (!std::filesystem::exists(name, ignored)) {
            return name;
        }
    }
}

}  // namespace

WindowHost::Opened WindowHost::open(const DesktopOptions& options) {
    Opened opened;
    if (SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
        // Only the display systems the environment names: no noisy probing of the others.
        const bool x11 = setInEnvironment("DISPLAY");
        const bool wayland = setInEnvironment("WAYLAND_DISPLAY");
        SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 && wayland ? "x11,wayland" : wayland ? "wayland" : "x11");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        opened.noDisplay = true;
        opened.error = SDL_GetError();
        return opened;
    }
    if (windowless(SDL_GetCurrentVideoDriver())) {
        // SDL fell back to a driver with no screen: the window would be invisible and unplayable.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        opened.noDisplay = true;
        opened.error = "no display";
        return opened;
    }
    Drawing drawing;
    SDL_Window* window = nullptr;
    if (options.renderer == DesktopRenderer::Gles) {
        std::string why;
        std::tie(window, drawing.gl) = openGlesWindow(options, why);
        if (window == nullptr) {
            drawing.note = "renderer: no OpenGL ES 2 context (" + why + "), drawing with SDL's renderer";
        }
    }
    if (window == nullptr) {
        window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  static_cast<int>(options.window.width),
                                  static_cast<int>(options.window.height), SDL_WINDOW_RESIZABLE);
        if (window == nullptr) {
            opened.error = std::string("cannot open the window: ") + SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return opened;
        }
        drawing.sdl = makeRenderer(window);
        if (drawing.sdl == nullptr) {
            opened.error = std::string("cannot draw into the window: ") + SDL_GetError();
            SDL_DestroyWindow(window);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return opened;
        }
    }
    int w = 0;
    int h = 0;
    if (drawing.gl != nullptr) {
        SDL_GL_GetDrawableSize(window, &w, &h);
    } else if (SDL_GetRendererOutputSize(drawing.sdl, &w, &h) == 0 && w > 0 && h > 0) {
        // From now on the game sees this size, whatever the window does: SDL scales the picture.
        SDL_RenderSetLogicalSize(drawing.sdl, w, h);
    }
    if (w < 1 || h < 1) {
        SDL_GetWindowSize(window, &w, &h);
        if (drawing.sdl != nullptr) {
            SDL_RenderSetLogicalSize(drawing.sdl, w, h);
        }
    }
    opened.host = std::unique_ptr<WindowHost>(
        new WindowHost(options, window, std::move(drawing), {static_cast<float>(w), static_cast<float>(h)}));
    return opened;
}

WindowHost::WindowHost(const DesktopOptions& options, SDL_Window* window, Drawing drawing, Size size)
    : options_(options), window_(window), gl_(drawing.gl), sdl_(drawing.sdl), size_(size) {
    EngineConfig config;
    config.assetsDir = options_.assetsDir;
    config.store = [path = options_.storePath](Log& log) { return SqliteStore::open(path, log); };
    config.audio = [dir = options_.assetsDir](Log& log) { return SdlAudio::open(dir, log); };
    if (options_.log) {
        config.logSink = [](std::string_view line) {
            std::fwrite(line.data(), 1, line.size(), stdout);
            std::fputc('\n', stdout);
        };
    }
    LaunchOptions launch;
    if (options_.adUnit) {
        launch.adUnitId = *options_.adUnit;
    }
    engine_ = &game_.start(std::move(config), launch);
    Log& log = engine_->log();
    // What the player must know reaches the terminal with or without --log, each line once: also
    // what the store and the sound said while the engine was being made.
    log.setWarningSink(toStandardError);
    engine_->platform().openUrl = [&log](const std::string& url) { log.debug("open url: %s", url.c_str()); };

    if (!drawing.note.empty()) {
        log.warn(drawing.note);
    }
    setIcon();
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    double period = 1.0 / 60.0;
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        period = 1.0 / mode.refresh_rate;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string renderer;
    bool vsyncAsked = false;
    if (gl_ != nullptr) {
        const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        renderer = std::string("gles2 (") + (name ? name : "?") + ")";
        vsyncAsked = SDL_GL_SetSwapInterval(1) == 0 && SDL_GL_GetSwapInterval() != 0;
        gles_ = &game_.add(std::make_unique<GlesRenderer>(engine_->text(), log));
        renderer_ = gles_;
        fitViewport();
    } else {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(sdl_, &info);
        renderer = std::string("sdl (") + (info.name ? info.name : "?") + ")";
        vsyncAsked = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        renderer_ = &game_.add(std::make_unique<SdlRenderer>(sdl_, engine_->text()));
    }
    pacer_ = FramePacer(period, vsyncAsked);
    measureSwap();
    const bool vsync = pacer_.swapWaits().value_or(false);
    if (!vsync && vsyncAsked) {
        // A present that waits for some other clock would fight the pacer: it must return at once.
        if (gl_ != nullptr) {
            SDL_GL_SetSwapInterval(0);
        } else {
            SDL_RenderSetVSync(sdl_, 0);
        }
    }
    std::string how = vsync ? "vsync real" : "no vsync: paced by the clock";
    if (!vsync && vsyncAsked) {
        how += format(" (asked for, but an empty frame was presented every %.1f ms)",
                      pacer_.measuredSeconds() * 1000.0);
    }
    log.debug("window: %dx%d on %s, renderer %s, %.0f Hz, %s", static_cast<int>(size_.width),
              static_cast<int>(size_.height), driver ? driver : "?", renderer.c_str(), 1.0 / period,
              how.c_str());
    memory_ = std::make_unique<MemoryUse>(*engine_);
    launchLikeThePhone(size_);
}

WindowHost::~WindowHost() {
    memory_.reset();
    game_.end();  // with the GL context still current: the renderers delete their GL objects
    if (sdl_ != nullptr) {
        SDL_DestroyRenderer(sdl_);
    }
    if (gl_ != nullptr) {
        SDL_GL_DeleteContext(gl_);
    }
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int WindowHost::run() {
    SceneManager& scenes = engine_->scenes();
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    lastFrame_ = SDL_GetPerformanceCounter();
    while (!scenes.ended()) {
        SDL_Event event;
        if (background_ && SDL_WaitEventTimeout(&event, 100) != 0) {
            // In the background nothing moves: wait for the window to come back instead of drawing.
            handle(event);
        }
        while (!scenes.ended() && SDL_PollEvent(&event) != 0) {
            handle(event);
        }
        if (scenes.ended()) {
            break;
        }
        const std::uint64_t now = SDL_GetPerformanceCounter();
        const double real = static_cast<double>(now - lastFrame_) / ticksPerSecond;
        lastFrame_ = now;
        if (options_.stats && !background_) {
            stats_.add(real);
        }
        scenes.tick(std::min(real, kMaxStep));
        drawFrame(*renderer_);
        present();
        afterFrame();
    }
    reportMissingFiles(true);
    if (options_.stats) {
        const std::string line = "frame times: " + stats_.line();
        engine_->log().write(line);
        if (!options_.log) {
            std::printf("%s\n", line.c_str());
        }
    }
    std::fflush(stdout);
    return 0;
}

void WindowHost::measureSwap() {
    // Empty black frames, presented as the game's will be, until the pacer knows.
    for (std::size_t frame = 0; !pacer_.swapWaits() && frame < 4 * FramePacer::kMeasuredFrames; ++frame) {
        if (gl_ != nullptr) {
            int w = 0;
            int h = 0;
            SDL_GL_GetDrawableSize(window_, &w, &h);
            glViewport(0, 0, w, h);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            SDL_GL_SwapWindow(window_);
        } else {
            SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
            SDL_RenderClear(sdl_);
            SDL_RenderPresent(sdl_);
        }
        pacer_.framePresented();
    }
}

void WindowHost::afterFrame() {
    const bool trusted = pacer_.changedMind();
    pacer_.framePresented();
    memory_->afterFrame();
    if (pacer_.changedMind() != trusted) {
        engine_->log().write(
            "window: frames come faster than the display's rate; no vsync after all, paced by the clock");
    }
    reportMissingFiles(false);
}

void WindowHost::reportMissingFiles(bool atExit) {
    // After a frame every file its screen needs has been asked for, so the count is the screen's.
    const Log& log = engine_->log();
    const std::size_t missing = log.missingFiles();
    if (missing == 0 || missing == reportedMissing_ || (reportedMissing_ > 0 && !atExit)) {
        return;  // nothing new, or said once already: the total follows on exit
    }
    const bool total = reportedMissing_ > 0;
    const std::string what =
        format("%zu of the game's pictures and sounds %s missing or broken in %s (the first: %s)", missing,
               missing == 1 ? "is" : "are", options_.assetsDir.c_str(), log.firstMissingFile().c_str());
    engine_->log().warn(format("%s%s; hidden-home-check-pack %s tells what the pack lacks",
                               total ? "in all, " : "", what.c_str(), options_.assetsDir.c_str()));
    reportedMissing_ = missing;
}

void WindowHost::setIcon() {
    // The installed icons' own drawing, from the pack's pictures; without them the window keeps
    // the system's icon (the missing pictures are counted and reported like any other).
    AssetSource& assets = engine_->assets();
    std::optional<DecodedPicture> pictures[2];
    const char* names[2] = {files::kMainBackground, files::kTitle};
    for (int i = 0; i < 2; ++i) {
        if (const auto bytes = assets.read(names[i])) {
            pictures[i] = decodePng(*bytes);
        }
        if (!pictures[i]) {
            return;
        }
    }
    constexpr int kSide = 64;
    DecodedPicture icon = drawIcon(*pictures[0], *pictures[1], kSide);
    if (icon.rgba.empty()) {
        return;
    }
    if (SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.rgba.data(), kSide, kSide, 32,
                                                                  kSide * 4, SDL_PIXELFORMAT_RGBA32)) {
        SDL_SetWindowIcon(window_, surface);  // SDL keeps its own copy
        SDL_FreeSurface(surface);
    }
}

void WindowHost::drawFrame(Renderer& renderer) {
    renderer.beginFrame(size_);
    SceneManager& scenes = engine_->scenes();
    scenes.draw(renderer);
    if (Scene* scene = scenes.runningScene()) {
        overlay_.draw(*scene, renderer, &engine_->text());
    }
    renderer.endFrame();
}

void WindowHost::present() {
    // SDL's renderer presents in endFrame; a GL window is swapped here (and waits for vsync).
    if (gl_ != nullptr) {
        SDL_GL_SwapWindow(window_);
    }
}

void WindowHost::fitViewport() {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    if (w < 1 || h < 1) {
        return;
    }
    // The game's whole frame as large as it fits, centred, black bars on the other sides.
    const float scale = std::min(static_cast<float>(w) / size_.width, static_cast<float>(h) / size_.height);
    viewport_.w = std::max(1, static_cast<int>(size_.width * scale));
    viewport_.h = std::max(1, static_cast<int>(size_.height * scale));
    viewport_.x = (w - viewport_.w) / 2;
    viewport_.y = (h - viewport_.h) / 2;
    gles_->setViewport(viewport_.x, h - viewport_.y - viewport_.h, viewport_.w, viewport_.h);
}

void WindowHost::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            // Closing the window ends the game as the main menu's back key does.
            engine_->scenes().end();
            break;
        case SDL_WINDOWEVENT:
            handleWindow(event.window);
            break;
        case SDL_KEYDOWN:
            handleKey(event.key);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && !fingerDown_) {
                fingerDown_ = true;
                touch(TouchPhase::Began, event.button.x, event.button.y);
            }
            break;
        case SDL_MOUSEMOTION:
            if (fingerDown_) {
                touch(TouchPhase::Moved, event.motion.x, event.motion.y);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && fingerDown_) {
                fingerDown_ = false;
                touch(TouchPhase::Ended, event.button.x, event.button.y);
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // The graphics context was made anew, as when the phone's surface is created again.
            rendererInitialised(static_cast<int>(size_.width), static_cast<int>(size_.height));
            break;
        default:
            break;
    }
}

void WindowHost::handleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            toBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            toForeground();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            engine_->scenes().end();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (gles_ != nullptr) {
                fitViewport();
            }
            break;
        default:
            break;
    }
}

void WindowHost::handleKey(const SDL_KeyboardEvent& event) {
    if (event.repeat != 0) {
        return;
    }
    switch (event.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            engine_->scenes().backKey();
            break;
        case SDLK_F1:
            overlay_.toggle();
            break;
        case SDLK_F12:
            screenshot();
            break;
        default:
            break;
    }
}

void WindowHost::touch(TouchPhase phase, int x, int y) {
    if (gl_ != nullptr && viewport_.w > 0 && viewport_.h > 0) {
        // Window points to the game's view points, through the letterboxed frame, in whole points
        // as SDL's renderer maps them for its logical size.
        int windowW = 0;
        int windowH = 0;
        int drawableW = 0;
        int drawableH = 0;
        SDL_GetWindowSize(window_, &windowW, &windowH);
        SDL_GL_GetDrawableSize(window_, &drawableW, &drawableH);
        const float px = windowW > 0 ? static_cast<float>(x) * drawableW / windowW : x;
        const float py = windowH > 0 ? static_cast<float>(y) * drawableH / windowH : y;
        x = static_cast<int>((px - viewport_.x) * size_.width / viewport_.w);
        y = static_cast<int>((py - viewport_.y) * size_.height / viewport_.h);
    }
    // With SDL's renderer, SDL has already mapped the mouse to the logical size.
    engine_->scenes().touches(phase, {Touch{0, {static_cast<float>(x), static_cast<float>(y)}}});
}

void WindowHost::toBackground() {
    if (background_) {
        return;
    }
    background_ = true;
    engine_->log().write("window: to the background");
    if (Application* app = engine_->application()) {
        app->enteredBackground();
    }
}

void WindowHost::toForeground() {
    if (!background_) {
        return;
    }
    background_ = false;
    engine_->log().write("window: back to the foreground");
    if (Application* app = engine_->application()) {
        app->enteringForeground();
    }
    // The time away is not game time, nor a slow frame.
    lastFrame_ = SDL_GetPerformanceCounter();
    pacer_.restart();
}

void WindowHost::screenshot() {
    Log& log = engine_->log();
    if (!canvas_) {
        std::unique_ptr<SdlCanvas> made =
            SdlCanvas::create(static_cast<int>(size_.width), static_cast<int>(size_.height), engine_->text());
        if (made) {
            Renderer& drawn = made->renderer();
            canvas_ = &game_.add(std::move(made), drawn);  // it hears of dropped pictures too
        }
    }
    const std::string name = freeScreenshotName();
    if (!canvas_) {
        log.debug("screenshot: cannot make a frame to draw %s into", name.c_str());
        return;
    }
    drawFrame(canvas_->renderer());
    if (canvas_->savePng(name)) {
        log.debug("screenshot: %s", name.c_str());
    } else {
        log.debug("screenshot: cannot write %s", name.c_str());
    }
}

}  // namespace hh::desktop
