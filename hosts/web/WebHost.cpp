#include "web/WebHost.hpp"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

#include "app/EntryPoints.hpp"
#include "app/Launch.hpp"
#include "engine/Format.hpp"
#include "engine/PlatformAudio.hpp"
#include "engine/PlatformStore.hpp"
#include "engine/SceneManager.hpp"
#include "engine/backends/GlesRenderer.hpp"
#include "level/Level.hpp"
#include "state/Globals.hpp"
#include "web/Browser.hpp"
#include "web/ScreenFiles.hpp"

namespace hh::web {

namespace {

PlatformStore::Storage browserStorage() {
    return {[](std::string& text) { return storageRead(kStoreKey, text); },
            [](const std::string& text) { return storageWrite(kStoreKey, text); },
            [](const std::string& text) { return storageKeepAside(text); }};
}

/// `text` as a JSON string; control characters and bytes that are not UTF-8 must be made printable
/// first (see printable()).
std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

}  // namespace

WebHost::WebHost(int width, int height)
    : size_{static_cast<float>(std::max(1, width)), static_cast<float>(std::max(1, height))} {
    EngineConfig config;
    config.assetsDir = kAssetsDir;
    config.systemFonts = {kFallbackFont};
    config.logSink = [](std::string_view line) { consoleLine(line); };
    config.store = [](Log& log) { return PlatformStore::open(browserStorage(), log); };
    config.audio = [](Log&) { return std::make_unique<PlatformAudio>(audioCall); };
    engine_ = &game_.start(std::move(config));
    engine_->platform().openUrl = [](const std::string& url) { consoleLine("url " + url); };
    renderer_ = &game_.add(std::make_unique<GlesRenderer>(engine_->text(), engine_->log()));
    // The page fetches the pack in parts, so it is not read whole for a digest.
    recorder_.start(recordingLine, recordingHeader(*engine_, size_, "webgl", PackDigest::Skip));
    launchLikeThePhone(size_);
    waitForScreenFiles(screenFilesReady);
}

bool WebHost::ended() const {
    return engine_->scenes().ended();
}

bool WebHost::frame(double seconds) {
    if (ended()) {
        return false;
    }
    const double step = seconds > 0.0 ? std::min(seconds, kMaxStep) : 0.0;
    time_ += step;
    recorder_.frame(step);
    engine_->scenes().tick(step);
    draw();
    return !ended();
}

void WebHost::setContextLost(bool lost) {
    if (lost == contextLost_) {
        return;
    }
    contextLost_ = lost;
    if (!lost) {
        recorder_.contextLost();
        rendererInitialised(static_cast<int>(size_.width), static_cast<int>(size_.height));
    }
}

void WebHost::draw() {
    if (contextLost_) {
        return;
    }
    renderer_->beginFrame(size_);
    engine_->scenes().draw(*renderer_);
    renderer_->endFrame();
}

void WebHost::resize(int width, int height) {
    const Size size{static_cast<float>(width), static_cast<float>(height)};
    if (width < 1 || height < 1 || size == size_) {
        return;
    }
    size_ = size;
    engine_->scenes().setWindowSize(size_);
    consoleLine(format("the game draws at %d x %d now", width, height));
}

bool WebHost::save() {
    return engine_->store().flush();
}

void WebHost::touch(TouchPhase phase, float x, float y) {
    if (std::isfinite(x) && std::isfinite(y)) {
        touchView(phase, x, y);
    }
}

void WebHost::touchView(TouchPhase phase, float x, float y) {
    if (!ended()) {
        const Touch touch{0, {x, y}};
        recorder_.touch(phase, touch);
        engine_->scenes().touches(phase, {touch});
    }
}

void WebHost::backKey() {
    if (!ended()) {
        recorder_.back();
        engine_->scenes().backKey();
    }
}

void WebHost::setHidden(bool hidden) {
    if (hidden == hidden_ || ended()) {
        return;
    }
    hidden_ = hidden;
    if (hidden) {
        recorder_.background();
    } else {
        recorder_.foreground();
    }
    if (Application* app = engine_->application()) {
        if (hidden) {
            app->enteredBackground();
        } else {
            app->enteringForeground();
        }
    }
}

std::vector<std::uint8_t> WebHost::readFrame(int& width, int& height) {
    draw();
    width = static_cast<int>(size_.width);
    height = static_cast<int>(size_.height);
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> rows(stride * static_cast<std::size_t>(height));
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL gives the bottom row first.
    std::vector<std::uint8_t> top(rows.size());
    for (int row = 0; row < height; ++row) {
        std::copy_n(rows.data() + static_cast<std::size_t>(height - 1 - row) * stride, stride,
                    top.data() + static_cast<std::size_t>(row) * stride);
    }
    return top;
}

std::string WebHost::stateJson() const {
    std::string screen = "none";
    int level = 0;
    Size laid;
    if (const Scene* scene = engine_->scenes().runningScene()) {
        laid = scene->layoutSize();
        if (const Layer* layer = scene->layer()) {
            screen = layer->className();
            if (const auto* running = dynamic_cast<const Level*>(layer)) {
                level = running->number();
            }
        }
    }
    std::string store;
    for (const auto& [key, value] : engine_->store().values()) {
        store += (store.empty() ? "" : ",") + jsonString(printable(key)) + ":" + std::to_string(value);
    }
    return "{\"screen\":" + jsonString(screen) + ",\"level\":" + std::to_string(level) +
           ",\"money\":" + std::to_string(MONEY) + ",\"time\":" + std::to_string(time_) +
           ",\"ended\":" + (ended() ? "true" : "false") +
           ",\"fading\":" + (engine_->scenes().fading() ? "true" : "false") + ",\"store\":{" + store + "}" +
           format(",\"size\":[%.0f,%.0f],\"laidOut\":[%.0f,%.0f]}", size_.width, size_.height, laid.width,
                  laid.height);
}

}  // namespace hh::web
