#include "desktop/WindowHost.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/backends/SdlAudio.hpp"
#include "engine/backends/SdlCanvas.hpp"
#include "engine/backends/SdlRenderer.hpp"
#include "engine/backends/SqliteStore.hpp"
#include "engine/backends/TtfFonts.hpp"
#include "shell/EntryPoints.hpp"
#include "shell/Launch.hpp"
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
    SDL_Window* window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          static_cast<int>(options.window.width),
                                          static_cast<int>(options.window.height), SDL_WINDOW_RESIZABLE);
    if (window == nullptr) {
        opened.error = std::string("cannot open the window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return opened;
    }
    SDL_Renderer* renderer = makeRenderer(window);
    if (renderer == nullptr) {
        opened.error = std::string("cannot draw into the window: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return opened;
    }
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w < 1 || h < 1) {
        SDL_GetWindowSize(window, &w, &h);
    }
    // From now on the game sees this size, whatever the window does: SDL scales the picture.
    SDL_RenderSetLogicalSize(renderer, w, h);
    opened.host = std::unique_ptr<WindowHost>(
        new WindowHost(options, window, renderer, {static_cast<float>(w), static_cast<float>(h)}));
    return opened;
}

WindowHost::WindowHost(const DesktopOptions& options, SDL_Window* window, SDL_Renderer* renderer, Size size)
    : options_(options), window_(window), sdl_(renderer), size_(size) {
    EngineConfig config;
    config.assetsDir = options_.assetsDir;
    config.store = [path = options_.storePath](Log& log) { return SqliteStore::open(path, log); };
    config.audio = [dir = options_.assetsDir](Log& log) { return SdlAudio::open(dir, log); };
    config.text = [this](Log& log) {
        auto fonts = std::make_unique<TtfFonts>(log);
        fonts_ = fonts.get();
        return fonts;
    };
    if (options_.log) {
        config.logSink = [](std::string_view line) {
            std::fwrite(line.data(), 1, line.size(), stdout);
            std::fputc('\n', stdout);
        };
    }
    engine_ = freshEngine(std::move(config));
    Log& log = engine_->log();
    engine_->platform().openUrl = [&log](const std::string& url) { log.debug("open url: %s", url.c_str()); };

    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl_, &info);
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        frameSeconds_ = 1.0 / mode.refresh_rate;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    log.debug("window: %dx%d on %s, renderer %s%s, %.0f Hz", static_cast<int>(size_.width),
              static_cast<int>(size_.height), driver ? driver : "?", info.name ? info.name : "?",
              (info.flags & SDL_RENDERER_PRESENTVSYNC) ? " with vsync" : "", 1.0 / frameSeconds_);

    renderer_ = std::make_unique<SdlRenderer>(sdl_, *fonts_);
    engine_->setRenderer(renderer_.get());
    if (options_.adUnit) {
        setAdUnitId(*options_.adUnit);
    }
    launchLikeThePhone(size_);
}

WindowHost::~WindowHost() {
    // Everything that holds SDL textures or fonts goes before the renderer and the engine's fonts.
    canvas_.reset();
    if (engine_) {
        engine_->setRenderer(nullptr);
    }
    renderer_.reset();
    SDL_DestroyRenderer(sdl_);
    engine_.reset();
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
        waitForNextFrame(now);
    }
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

void WindowHost::waitForNextFrame(std::uint64_t frameStart) {
    // With vsync the present above already waited; this only catches a loop that would spin.
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / ticksPerSecond;
    const double left = frameSeconds_ - spent - 0.002;
    if (left > 0.0) {
        SDL_Delay(static_cast<Uint32>(left * 1000.0));
    }
}

void WindowHost::drawFrame(Renderer& renderer) {
    renderer.beginFrame(size_);
    SceneManager& scenes = engine_->scenes();
    scenes.draw(renderer);
    if (Scene* scene = scenes.runningScene()) {
        overlay_.draw(*scene, renderer, fonts_);
    }
    renderer.endFrame();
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
    // SDL has already mapped the mouse to the logical size: these are the game's view coordinates.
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
}

void WindowHost::screenshot() {
    Log& log = engine_->log();
    if (!canvas_) {
        canvas_ = SdlCanvas::create(static_cast<int>(size_.width), static_cast<int>(size_.height), *fonts_);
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
