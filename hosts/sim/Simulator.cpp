#include "sim/Simulator.hpp"

#include <cmath>
#include <istream>
#include <ostream>

#include <stb/stb_image_write.h>
#include "app/GameState.hpp"
#include "engine/Format.hpp"
#include "engine/SceneManager.hpp"
#include "engine/TextRasterizer.hpp"
#include "engine/backends/EglOffscreen.hpp"
#include "engine/backends/GlesRenderer.hpp"
#include "engine/backends/SdlCanvas.hpp"
#include "engine/backends/SqliteStore.hpp"

namespace hh::sim {

Simulator::Simulator(SimOptions options) : options_(std::move(options)) {
    EngineConfig config;
    config.assetsDir = options_.assetsDir;
    config.textureBudget = options_.textureBudget;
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
    audio_->listen(options_.deviceAudio ? Audio::Hears::DeviceCalls : Audio::Hears::GameCalls, printAudio);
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
    // As the phone starts: the load hook, then the drawing surface.
    game_.launch(options_.window);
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
    game_.draw(*gles_);
    offscreen_->present();
}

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
    ++frames_;
    game_.step(1.0 / kFramesPerSecond);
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
    const GameState state = game_.state(WithNodes::Yes);
    nlohmann::json j;
    j["time"] = time();
    j["screen"] = state.screen.empty() ? nlohmann::json(nullptr) : nlohmann::json(state.screen);
    j["level"] = state.level > 0 ? nlohmann::json(state.level) : nlohmann::json(nullptr);
    j["paused"] = state.paused;
    j["fading"] = state.fading;
    nlohmann::json globals;
    globals["MONEY"] = state.money;
    globals["MUSIC"] = state.music;
    for (std::size_t i = 0; i < state.levels.size(); ++i) {
        globals["LEVEL" + std::to_string(i + 1)] = state.levels[i];
    }
    globals["COMPLTEDLEVEL"] = state.completedLevel;
    j["globals"] = globals;
    nlohmann::json store = nlohmann::json::object();
    for (const auto& [key, value] : state.store) {
        store[printable(key)] = value;  // a key from a file may be any bytes; JSON text is UTF-8
    }
    j["store"] = store;
    nlohmann::json nodes = nlohmann::json::array();
    for (const NodeState& n : state.nodes) {
        nlohmann::json node;
        node["kind"] = n.kind;
        node["image"] = n.image ? nlohmann::json(*n.image) : nlohmann::json(nullptr);
        node["text"] = nullptr;
        node["x"] = n.x;
        node["y"] = n.y;
        node["w"] = n.width;
        node["h"] = n.height;
        node["scaleX"] = n.scaleX;
        node["scaleY"] = n.scaleY;
        node["opacity"] = n.opacity;
        node["z"] = n.z;
        node["visible"] = n.visible;
        if (n.text) {
            node["text"] = n.text->text;
            node["font"] = n.text->font;
            node["fontSize"] = n.text->size;
            node["color"] = {n.text->color.r, n.text->color.g, n.text->color.b};
        }
        nodes.push_back(node);
    }
    j["nodes"] = nodes;
    j["textures"] = {{"count", state.textures.count},
                     {"bytes", state.textures.bytes},
                     {"decodedBytes", state.textures.decodedBytes},
                     {"uploadedBytes", state.textures.uploadedBytes}};
    return j;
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
    game_.draw(canvas_->renderer());
    return canvas_;
}

std::vector<std::uint8_t> Simulator::frameRgba() {
    if (gles_) {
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
        return !rgba.empty() && stbi_write_png(path.c_str(), offscreen_->width(), offscreen_->height(), 4,
                                               rgba.data(), offscreen_->width() * 4) != 0;
    }
    SdlCanvas* canvas = drawSoftware();
    return canvas != nullptr && canvas->savePng(path);
}

void Simulator::run(const ScriptCommand& command) {
    script_.run(command);
}

int Simulator::runScript(std::istream& script, std::ostream& out, std::ostream& err) {
    auto announceEnd = [&] {
        if (ended() && !endAnnounced_) {
            endAnnounced_ = true;
            event("end");
        }
    };
    announceEnd();
    const ScriptRunner::Result result =
        script_.run(script, {.dump = [&] { out << dump().dump() << "\n"; },
                             .screenshot = [&](const std::string& file) { return screenshot(file); }});
    if (result.status != 0) {
        err << "line " << result.line << ": " << result.error << "\n";
        return result.status;
    }
    announceEnd();
    return 0;
}

}  // namespace hh::sim
