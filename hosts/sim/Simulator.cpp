#include "sim/Simulator.hpp"

#include <cmath>
#include <istream>
#include <ostream>

#include <stb/stb_image_write.h>
#include "app/EntryPoints.hpp"
#include "app/Launch.hpp"
#include "app/ReplayReader.hpp"
#include "engine/Format.hpp"
#include "engine/SceneManager.hpp"
#include "engine/TextRasterizer.hpp"
#include "engine/backends/EglOffscreen.hpp"
#include "engine/backends/GlesRenderer.hpp"
#include "engine/backends/SdlCanvas.hpp"
#include "engine/backends/SqliteStore.hpp"
#include "level/Level.hpp"
#include "sim/StateDump.hpp"

namespace hh::sim {

std::string screenName(const Layer* screen) {
    if (!screen) {
        return "none";
    }
    if (auto* level = dynamic_cast<const Level*>(screen)) {
        return "Level " + std::to_string(level->number());
    }
    return screen->className();
}

Simulator::Simulator(SimOptions options) : options_(std::move(options)) {
    EngineConfig config;
    config.assetsDir = options_.assetsDir;
    config.logSink = [this](std::string_view line) { event("log " + std::string(line)); };
    if (options_.makeStore) {
        config.store = options_.makeStore;
    } else if (!options_.storePath.empty()) {
        SqliteStore::Claim claim = SqliteStore::Claim::take(options_.storePath);
        if (claim.inUse()) {
            storeInUse_ = claim.inUseLine();  // the store is left alone: the game runs on none
        } else {
            config.store = [path = options_.storePath, claim](Log& log) {
                return SqliteStore::open(path, log, claim);
            };
        }
    }
    config.audio = [this](Log&) {
        auto audio = std::make_unique<RecordingAudio>();
        audio_ = audio.get();
        return audio;
    };
    engine_ = &game_.start(std::move(config));

    auto printAudio = [this](std::string_view call, std::string_view file) {
        event(file.empty() ? "audio " + std::string(call)
                           : "audio " + std::string(call) + " " + std::string(file));
    };
    if (options_.deviceAudio) {
        audio_->setDeviceListener(printAudio);
    } else {
        audio_->setListener(printAudio);
    }
    engine_->platform().openUrl = [this](const std::string& url) {
        urls_.push_back(url);
        event("url " + url);
    };
    engine_->scenes().setSceneListener(
        [this](const Scene& scene) { event("scene " + screenName(scene.layer())); });

    if (!storeInUse_.empty()) {
        return;  // another game plays on the store: this one is not started
    }
    if (options_.renderer == SimRenderer::Gles) {
        startGles();
        if (!rendererFailure_.empty()) {
            return;  // nothing can be drawn: the game is not started
        }
    }
    if (options_.record) {
        recorder_.start(options_.record,
                        recordingHeader(*engine_, options_.window,
                                        options_.renderer == SimRenderer::Gles ? "gles2" : "software"));
    }
    // As the phone starts: the load hook, then the drawing surface.
    launchLikeThePhone(options_.window);
}

Simulator::~Simulator() {
    if (offscreen_) {
        offscreen_->makeCurrent();  // another simulator's context may be current
    }
    game_.end();
}

void Simulator::startGles() {
    const int width = static_cast<int>(options_.window.width);
    const int height = static_cast<int>(options_.window.height);
    offscreen_ = EglOffscreen::create(width, height, &rendererFailure_);
    if (!offscreen_) {
        return;
    }
    gles_ = &game_.add(std::make_unique<GlesRenderer>(engine_->text(), engine_->log()));
}

void Simulator::drawGles() {
    if (!gles_ || !offscreen_->makeCurrent()) {
        return;
    }
    const Size size = engine_->scenes().windowSize();
    gles_->beginFrame(size);
    engine_->scenes().draw(*gles_);
    gles_->endFrame();
    frameDrawn_ = true;
}

bool Simulator::loseGraphicsContext() {
    if (!gles_) {
        return false;
    }
    offscreen_->destroyContext();
    if (!offscreen_->recreateContext()) {
        return false;
    }
    frameDrawn_ = false;
    // As the phone does when its surface is made again: the renderer is initialised once more.
    const Size size = engine_->scenes().windowSize();
    rendererInitialised(static_cast<int>(size.width), static_cast<int>(size.height));
    return true;
}

void Simulator::event(const std::string& text) const {
    if (options_.events) {
        options_.events(format("[%.3f] ", time()) + text);
    }
}

bool Simulator::ended() const {
    return engine_->scenes().ended();
}

Layer* Simulator::screen() const {
    Scene* scene = engine_->scenes().runningScene();
    return scene ? scene->layer() : nullptr;
}

Level* Simulator::level() const {
    return dynamic_cast<Level*>(screen());
}

void Simulator::touch(TouchPhase phase, double x, double y, int finger) {
    frameDrawn_ = false;
    SceneManager& scenes = engine_->scenes();
    // Script points are drawing points; the scene manager takes view points, as a device sends them.
    // The difference is taken in double, where it is exact, so a recorded point comes back as the
    // float the host had.
    const double viewY = static_cast<double>(scenes.windowSize().height) - y;
    const Touch touch{finger, {static_cast<float>(x), static_cast<float>(viewY)}};
    recorder_.touch(phase, touch);
    scenes.touches(phase, {touch});
}

void Simulator::tap(float x, float y) {
    down(x, y);
    up(x, y);
}
void Simulator::down(float x, float y) {
    touch(TouchPhase::Began, x, y);
}
void Simulator::move(float x, float y) {
    touch(TouchPhase::Moved, x, y);
}
void Simulator::up(float x, float y) {
    touch(TouchPhase::Ended, x, y);
}
void Simulator::cancel(float x, float y) {
    touch(TouchPhase::Cancelled, x, y);
}

void Simulator::frame() {
    frame(PlayClock::kFixedStep);
}

void Simulator::frame(double seconds) {
    ++frames_;
    clock_.step(seconds);
    recorder_.frame(seconds);
    engine_->scenes().tick(seconds);
    drawGles();
    if (options_.afterFrame) {
        options_.afterFrame();
    }
}

void Simulator::wait(double seconds) {
    const long long count = framesFor(seconds, owedFrames_);
    for (long long i = 0; i < count && !ended(); ++i) {
        frame();
    }
}

void Simulator::back() {
    frameDrawn_ = false;
    recorder_.back();
    engine_->scenes().backKey();
}

void Simulator::background() {
    frameDrawn_ = false;
    recorder_.background();
    if (Application* app = engine_->application()) {
        app->enteredBackground();
    }
}

void Simulator::foreground() {
    frameDrawn_ = false;
    recorder_.foreground();
    if (Application* app = engine_->application()) {
        app->enteringForeground();
    }
}

void Simulator::surface(Size size) {
    frameDrawn_ = false;
    recorder_.surface(size);
    engine_->scenes().setWindowSize(size);
}

void Simulator::memoryWarning() {
    recorder_.memoryWarning();
    engine_->textures().dropUnused();
}

void Simulator::contextLost() {
    recorder_.contextLost();
    if (gles_) {
        loseGraphicsContext();
        return;
    }
    const Size size = engine_->scenes().windowSize();
    rendererInitialised(static_cast<int>(size.width), static_cast<int>(size.height));
}

nlohmann::json Simulator::dump() const {
    return stateDump(*engine_, time());
}

SdlCanvas* Simulator::drawSoftware() {
    const Size size = engine_->scenes().windowSize();
    if (!canvas_) {
        std::unique_ptr<SdlCanvas> canvas =
            SdlCanvas::create(static_cast<int>(size.width), static_cast<int>(size.height), engine_->text());
        if (!canvas) {
            return nullptr;
        }
        Renderer& drawn = canvas->renderer();
        canvas_ = &game_.add(std::move(canvas), drawn);  // pictures the cache lets go of leave it too
    }
    Renderer& renderer = canvas_->renderer();
    renderer.beginFrame(size);
    engine_->scenes().draw(renderer);
    renderer.endFrame();
    return canvas_;
}

std::vector<std::uint8_t> Simulator::frameRgba() {
    if (gles_) {
        if (!frameDrawn_) {
            drawGles();
        }
        return offscreen_->readRgba();
    }
    SdlCanvas* canvas = drawSoftware();
    return canvas != nullptr ? canvas->rgba() : std::vector<std::uint8_t>{};
}

bool Simulator::screenshot(const std::string& path) {
    if (gles_) {
        const std::vector<std::uint8_t> rgba = frameRgba();
        return !rgba.empty() && stbi_write_png(path.c_str(), offscreen_->width(), offscreen_->height(), 4,
                                               rgba.data(), offscreen_->width() * 4) != 0;
    }
    SdlCanvas* canvas = drawSoftware();
    return canvas != nullptr && canvas->savePng(path);
}

void Simulator::run(const ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    switch (c.kind) {
        case Kind::Tap:
            touch(TouchPhase::Began, c.x, c.y, c.finger);
            touch(TouchPhase::Ended, c.x, c.y, c.finger);
            break;
        case Kind::Down:
            touch(TouchPhase::Began, c.x, c.y, c.finger);
            break;
        case Kind::Move:
            touch(TouchPhase::Moved, c.x, c.y, c.finger);
            break;
        case Kind::Up:
            touch(TouchPhase::Ended, c.x, c.y, c.finger);
            break;
        case Kind::Cancel:
            touch(TouchPhase::Cancelled, c.x, c.y, c.finger);
            break;
        case Kind::Wait:
            wait(c.seconds);
            break;
        case Kind::Frame:
            frame(c.seconds);
            break;
        case Kind::Surface:
            surface({static_cast<float>(c.x), static_cast<float>(c.y)});
            break;
        case Kind::ContextLost:
            contextLost();
            break;
        case Kind::MemoryWarning:
            memoryWarning();
            break;
        case Kind::Back:
            back();
            break;
        case Kind::Background:
            background();
            break;
        case Kind::Foreground:
            foreground();
            break;
        case Kind::Dump:
        case Kind::Screenshot:
            break;  // they write output: runScript handles them
    }
}

bool Simulator::announceEnd() {
    if (ended() && !endAnnounced_) {
        endAnnounced_ = true;
        event("end");
    }
    return ended();
}

int Simulator::runLine(const std::string& line, int number, bool fromRecording, std::ostream& out,
                       std::ostream& err) {
    const ParsedLine parsed = parseScriptLine(line);
    if (!parsed.error.empty()) {
        err << "line " << number << ": " << printable(parsed.error) << "\n";
        return 2;
    }
    if (!parsed.command) {
        return 0;
    }
    const ScriptCommand& c = *parsed.command;
    if (c.kind == ScriptCommand::Kind::Dump) {
        out << dump().dump() << "\n";
    } else if (c.kind == ScriptCommand::Kind::Screenshot) {
        if (fromRecording) {
            err << "line " << number
                << ": a recording names no file to write (screenshot): --screenshot FILE takes one\n";
            return 2;
        }
        if (!screenshot(c.file)) {
            err << "line " << number << ": could not write the screenshot " << c.file << "\n";
            return 1;
        }
    } else {
        run(c);
    }
    return 0;
}

int Simulator::runScript(std::istream& script, std::ostream& out, std::ostream& err) {
    std::string line;
    int number = 0;
    while (!announceEnd() && std::getline(script, line)) {
        if (const int status = runLine(line, ++number, false, out, err)) {
            return status;
        }
    }
    announceEnd();
    return 0;
}

int Simulator::runReplay(ReplayReader& reader, long long untilFrame, std::ostream& out, std::ostream& err) {
    std::string line;
    while (!announceEnd() && (untilFrame < 0 || frames_ < untilFrame) && reader.next(line)) {
        if (const int status = runLine(line, reader.lineNumber(), true, out, err)) {
            return status;
        }
    }
    if (!reader.error().empty()) {
        err << "line " << reader.lineNumber() << ": " << reader.error() << "\n";
        return 2;
    }
    announceEnd();
    return 0;
}

}  // namespace hh::sim
