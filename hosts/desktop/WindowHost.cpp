#include "desktop/WindowHost.hpp"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "app/PackFiles.hpp"
#include "desktop/IconPicture.hpp"
#include "engine/Format.hpp"
#include "engine/PngDecoder.hpp"
#include "engine/SceneManager.hpp"
#include "engine/backends/SdlAudio.hpp"
#include "engine/backends/SdlCanvas.hpp"
#include "engine/backends/SqliteStore.hpp"
#include "sim/StateDump.hpp"

namespace hh::desktop {

namespace {

constexpr const char* kTitle = "Hidden Home";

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

WindowHost::Opened WindowHost::open(const DesktopOptions& options, const SqliteStore::Claim& claim) {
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
    DrawnWindow drawn = openDrawnWindow(options, kTitle);
    if (!drawn.drawing) {
        opened.error = drawn.error;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return opened;
    }
    // The game's size from now on, whatever the window does: the drawing's pixels at start.
    Size size = drawn.drawing->pixelSize();
    if (size.width < 1 || size.height < 1) {
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(drawn.window, &w, &h);
        size = {static_cast<float>(w), static_cast<float>(h)};
    }
    opened.host = std::unique_ptr<WindowHost>(new WindowHost(options, claim, std::move(drawn), size));
    return opened;
}

WindowHost::WindowHost(const DesktopOptions& options, const SqliteStore::Claim& claim, DrawnWindow drawn,
                       Size size)
    : options_(options), window_(drawn.window), drawing_(std::move(drawn.drawing)), size_(size) {
    EngineConfig config;
    config.assetsDir = options_.assetsDir;
    config.textureBudget = MemoryUse::kTextureBudget;
    config.store = [path = options_.storePath, claim](Log& log) {
        return SqliteStore::open(path, log, claim);
    };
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

    if (!drawn.note.empty()) {
        log.warn(drawn.note);
    }
    setIcon();
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    double period = 1.0 / 60.0;
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        period = 1.0 / mode.refresh_rate;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string renderer = drawing_->description();
    const bool vsyncAsked = drawing_->vsyncAsked();
    renderer_ = &game_.add(drawing_->makeRenderer(size_, engine_->text(), log));
    pacer_ = FramePacer(period, vsyncAsked);
    measureSwap();
    const bool vsync = pacer_.swapWaits().value_or(false);
    if (!vsync && vsyncAsked) {
        // A present that waits for some other clock would fight the pacer: it must return at once.
        drawing_->stopVsync();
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
    startRecording(renderer.substr(0, renderer.find(' ')));
    game_.launch(size_);
}

WindowHost::~WindowHost() {
    memory_.reset();
    game_.end();       // with the GL context still current: the renderers delete their GL objects
    drawing_.reset();  // the GL context or SDL's renderer, once nothing draws with it
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int WindowHost::run() {
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    lastFrame_ = SDL_GetPerformanceCounter();
    while (!game_.ended()) {
        SDL_Event event;
        if (game_.inBackground() && SDL_WaitEventTimeout(&event, 100) != 0) {
            // In the background nothing moves: wait for the window to come back instead of drawing.
            handle(event);
        }
        while (!game_.ended() && SDL_PollEvent(&event) != 0) {
            handle(event);
        }
        if (game_.ended()) {
            break;
        }
        const std::uint64_t now = SDL_GetPerformanceCounter();
        const double real = static_cast<double>(now - lastFrame_) / ticksPerSecond;
        lastFrame_ = now;
        if (options_.stats && !game_.inBackground()) {
            stats_.add(real);
        }
        game_.step(real);
        drawFrame(*renderer_);
        drawing_->present();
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
    if (options_.dumpOnExit) {
        std::printf("%s\n", sim::stateDump(game_.state(WithNodes::Yes), game_.time()).dump().c_str());
    }
    std::fflush(stdout);
    return 0;
}

void WindowHost::startRecording(const std::string& renderer) {
    if (options_.recordPath.empty()) {
        return;
    }
    std::string why;
    std::shared_ptr<RecordingFile> file =
        RecordingFile::create(options_.recordPath, RecordingFile::kNoLimit, &why);
    if (!file) {
        engine_->log().warn(format("cannot write the recording %s (%s): the game is not recorded",
                                   options_.recordPath.c_str(), why.c_str()));
        return;
    }
    recorder_.start(RecordingFile::sink(std::move(file)), recordingHeader(*engine_, size_, renderer));
    game_.setCallListener([this](const HostCall& call) { recorder_.hear(call); });
    toStandardError("recording this play to " + options_.recordPath);
}

void WindowHost::measureSwap() {
    // Empty black frames, presented as the game's will be, until the pacer knows.
    for (std::size_t frame = 0; !pacer_.swapWaits() && frame < 4 * FramePacer::kMeasuredFrames; ++frame) {
        drawing_->presentBlack();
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
    const IconPictures drawnFrom = iconPictures();
    const char* names[2] = {drawnFrom.background, drawnFrom.title};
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
    game_.draw(renderer, [this](Renderer& drawn) {
        if (Scene* scene = engine_->scenes().runningScene()) {
            overlay_.draw(*scene, drawn, &engine_->text());
        }
    });
}

void WindowHost::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            // Closing the window ends the game as the main menu's back key does.
            game_.close();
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
            game_.restoreGraphics();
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
            game_.close();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            drawing_->windowResized();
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
            game_.backKey();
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
    const SDL_Point point = drawing_->toFrame({x, y});
    game_.touch(phase, {Touch{0, {static_cast<float>(point.x), static_cast<float>(point.y)}}});
}

void WindowHost::toBackground() {
    if (game_.inBackground()) {
        return;
    }
    engine_->log().write("window: to the background");
    game_.setBackground(true);
}

void WindowHost::toForeground() {
    if (!game_.inBackground()) {
        return;
    }
    engine_->log().write("window: back to the foreground");
    game_.setBackground(false);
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
