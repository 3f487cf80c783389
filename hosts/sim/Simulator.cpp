/*
 * Hosts one game without a window. Touches, waits and script lines go through the script runner,
 * keys and background changes go straight to the hosted game, and the runner is handed
 * frame(double) as its way to advance time. Scene changes, audio calls, URLs and log lines come
 * out through event(), stamped with game time. Pictures are made from the EGL surface or from a
 * software canvas created on demand. The constructor can stop before the launch with a reason in
 * storeInUse_ or rendererFailure_, so both must be checked before the game is driven.
 */
#include "sim/Simulator.hpp"

#include <cmath>
#include <istream>
#include <ostream>

#include <stb/stb_image_write.h>
#include "app/GameState.hpp"
#include "app/ReplayReader.hpp"
#include "engine/Format.hpp"
#include "engine/SceneManager.hpp"
#include "engine/TextRasterizer.hpp"
#include "engine/backends/EglOffscreen.hpp"
#include "engine/backends/GlesRenderer.hpp"
#include "engine/backends/SdlCanvas.hpp"
#include "engine/backends/SqliteStore.hpp"
#include "sim/StateDump.hpp"

namespace hh::sim {

// The order counts: the config is complete before game_.start takes it, the listeners need the
// engine that start returns, and the launch comes last so that listeners and recorder are in place
// for whatever it causes.
Simulator::Simulator(SimOptions options) : options_(std::move(options)) {
    EngineConfig config;
    config.assetsDir = options_.assetsDir;
    config.textureBudget = options_.textureBudget;
    config.logSink = [this](std::string_view line) { event("log " + std::string(line)); };
    if (options_.makeStore) {
        config.store = options_.makeStore;
    } else if (!options_.storePath.empty()) {
        // The claim is taken before the engine starts, so a busy store is known early. The maker
        // captures its own copy and passes it to open, which then works under the same claim.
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
        // The engine owns the audio object and this pointer only borrows it. It is used right
        // after start returns, so the maker must have run by then.
        audio_ = audio.get();
        return audio;
    };
    engine_ = &game_.start(std::move(config));

    auto printAudio = [this](std::string_view call, std::string_view file) {
        event(file.empty() ? "audio " + std::string(call)
                           : "audio " + std::string(call) + " " + std::string(file));
    };
    audio_->listen(options_.deviceAudio ? Audio::Hears::DeviceCalls : Audio::Hears::GameCalls, printAudio);
    engine_->platform().openUrl = [this](const std::string& url) {
        urls_.push_back(url);
        event("url " + url);
    };
    engine_->scenes().setSceneListener(
        [this](const Scene& scene) { event("scene " + screenName(scene.layer())); });

    // The engine and audio pointers are already set here, so the accessors still work; renderer,
    // recording and launch are skipped.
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
        // The header is built before the launch, and the listener is attached only after the
        // recorder has started, so no call can reach the sink ahead of the header.
        recorder_.start(options_.record,
                        recordingHeader(*engine_, options_.window,
                                        options_.renderer == SimRenderer::Gles ? "gles2" : "software"));
        game_.setCallListener([this](const HostCall& call) { recorder_.hear(call); });
    }
    // As the phone starts: the load hook, then the drawing surface.
    game_.launch(options_.window);
}

Simulator::~Simulator() {
    if (offscreen_) {
        offscreen_->makeCurrent();  // another simulator's context may be current
    }
    // The game ends here rather than in its own destructor because urls_ and recorder_ are
    // declared after game_ and so are destroyed before it, while the callbacks still refer to
    // them.
    game_.end();
}

// Sets offscreen_ and gles_ together or leaves gles_ null, so elsewhere a non-null gles_ is enough
// to use offscreen_. On failure the reason lands in rendererFailure_, which the constructor tests.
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
    game_.draw(*gles_);
    offscreen_->present();
}

// False covers both having no GLES2 renderer and failing to get a new context. The script runner's
// hook tells them apart by gles_ and calls restoreGraphics itself only in the first case.
bool Simulator::loseGraphicsContext() {
    if (!gles_) {
        return false;
    }
    offscreen_->destroyContext();
    if (!offscreen_->recreateContext()) {
        return false;
    }
    game_.restoreGraphics();
    return true;
}

void Simulator::event(const std::string& text) const {
    if (options_.events) {
        // Only the time goes through the format string. The text is appended afterwards, so a
        // percent sign in a URL or log line stays as it is. At 1.5 s the prefix is "[1.500] ".
        options_.events(format("[%.3f] ", time()) + text);
    }
}

Layer* Simulator::screen() const {
    Scene* scene = engine_->scenes().runningScene();
    return scene ? scene->layer() : nullptr;
}

Level* Simulator::level() const {
    return runningLevel(*engine_);
}

// No frame runs between the two touches, so both fall at the same game time.
void Simulator::tap(float x, float y) {
    down(x, y);
    up(x, y);
}
void Simulator::down(float x, float y) {
    script_.touch(TouchPhase::Began, x, y);
}
void Simulator::move(float x, float y) {
    script_.touch(TouchPhase::Moved, x, y);
}
void Simulator::up(float x, float y) {
    script_.touch(TouchPhase::Ended, x, y);
}

void Simulator::frame() {
    frame(PlayClock::kFixedStep);
}

void Simulator::frame(double seconds) {
    // Each call counts as one frame whatever its length; runReplay measures its limit with this
    // count.
    ++frames_;
    game_.step(seconds, kLongestFrame);
    if (!options_.glesOnlyFramesRead) {
        drawGles();
    }
    if (options_.afterFrame) {
        options_.afterFrame();
    }
}

void Simulator::wait(double seconds) {
    script_.wait(seconds);
}

void Simulator::back() {
    game_.backKey();
}

void Simulator::background() {
    game_.passBackground(true);
}

void Simulator::foreground() {
    game_.passBackground(false);
}

nlohmann::json Simulator::dump() const {
    return stateDump(game_.state(WithNodes::Yes), time());
}

SdlCanvas* Simulator::drawSoftware() {
    const Size size = engine_->scenes().windowSize();
    if (!canvas_) {
        std::unique_ptr<SdlCanvas> canvas =
            SdlCanvas::create(static_cast<int>(size.width), static_cast<int>(size.height), engine_->text());
        if (!canvas) {
            return nullptr;
        }
        // Taken before the move: the order in which function arguments are evaluated is not fixed,
        // so calling canvas->renderer() beside std::move(canvas) could use an emptied pointer.
        Renderer& drawn = canvas->renderer();
        canvas_ = &game_.add(std::move(canvas), drawn);  // pictures the cache lets go of leave it too
    }
    game_.draw(canvas_->renderer());
    return canvas_;
}

std::vector<std::uint8_t> Simulator::frameRgba() {
    if (gles_) {
        // Under glesOnlyFramesRead, frame() draws nothing, so the picture is made here when the
        // game reports it as not drawn.
        if (!game_.drawn()) {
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
        // The last argument is the row length in bytes: 1024 pixels of 4 bytes make 4096.
        return !rgba.empty() && stbi_write_png(path.c_str(), offscreen_->width(), offscreen_->height(), 4,
                                               rgba.data(), offscreen_->width() * 4) != 0;
    }
    SdlCanvas* canvas = drawSoftware();
    return canvas != nullptr && canvas->savePng(path);
}

void Simulator::run(const ScriptCommand& command) {
    script_.run(command);
}

// Both run methods call this before and after their work, so a game that has already ended is
// still reported; the flag keeps it to one line.
void Simulator::announceEnd() {
    if (ended() && !endAnnounced_) {
        endAnnounced_ = true;
        event("end");
    }
}

int Simulator::runScript(std::istream& script, std::ostream& out, std::ostream& err) {
    announceEnd();
    const ScriptRunner::Result result =
        script_.run(script, {.dump = [&] { out << dump().dump() << "\n"; },
                             .screenshot = [&](const std::string& file) { return screenshot(file); }});
    if (result.status != 0) {
        err << "line " << result.line << ": " << printable(result.error) << "\n";
        return result.status;
    }
    announceEnd();
    return 0;
}

int Simulator::runReplay(ReplayReader& reader, long long untilFrame, std::ostream& out, std::ostream& err) {
    std::string line;
    announceEnd();
    // The reader comes last in the condition, so no line is consumed once the game has ended or
    // the limit is reached. A limit of 0 stops before the first line, and -1 sets none.
    while (!ended() && (untilFrame < 0 || frames_ < untilFrame) && reader.next(line)) {
        const ParsedLine parsed = parseScriptLine(line);
        if (!parsed.error.empty()) {
            err << "line " << reader.lineNumber() << ": " << printable(parsed.error) << "\n";
            return 2;
        }
        if (!parsed.command) {
            continue;
        }
        const ScriptCommand& c = *parsed.command;
        if (c.kind == ScriptCommand::Kind::Screenshot) {
            err << "line " << reader.lineNumber()
                << ": a recording names no file to write (screenshot): --screenshot FILE takes one\n";
            return 2;
        }
        if (c.kind == ScriptCommand::Kind::Dump) {
            out << dump().dump() << "\n";
        } else {
            script_.run(c);
        }
    }
    // next() returns false both at the end and on a bad line; only error() tells which.
    if (!reader.error().empty()) {
        err << "line " << reader.lineNumber() << ": " << reader.error() << "\n";
        return 2;
    }
    announceEnd();
    return 0;
}

}  // namespace hh::sim
