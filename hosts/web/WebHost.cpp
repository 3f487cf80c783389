/*
 * Runs one HostedGame inside a page: the constructor wires storage, sound, log and renderer into
 * it, and the other methods pass on frames, input, size and context changes. Whether the WebGL
 * context is lost decides if a frame is drawn or only stepped. The size kept here changes only
 * together with the game's, and both the frame read back and the JSON state report it.
 */
#include "web/WebHost.hpp"

#include <GLES2/gl2.h>

#include <algorithm>

#include "app/ScreenFiles.hpp"
#include "engine/Format.hpp"
#include "engine/PlatformAudio.hpp"
#include "engine/PlatformStore.hpp"
#include "engine/backends/GlesRenderer.hpp"
#include "web/Browser.hpp"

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
    // For example, a"b becomes "a\"b", with the outer quotes part of the result.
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

// The order matters: start makes the engine that the renderer and the recording's header are built
// from, and the recorder is listening before launch, so calls made during launch reach it too. A
// width or height below 1 is raised to 1.
WebHost::WebHost(int width, int height)
    : size_{static_cast<float>(std::max(1, width)), static_cast<float>(std::max(1, height))} {
    EngineConfig config;
    config.assetsDir = kAssetsDir;
    config.systemFonts = {kFallbackFont};
    config.logSink = [](std::string_view line) { consoleLine(line); };
    config.store = [](Log& log) { return PlatformStore::open(browserStorage(), log); };
    config.audio = [](Log&) { return std::make_unique<PlatformAudio>(audioCall); };
    Engine& engine = game_.start(std::move(config));
    engine.platform().openUrl = [](const std::string& url) { consoleLine("url " + url); };
    // The game owns the renderer; the pointer kept here is only borrowed for drawing.
    renderer_ = &game_.add(std::make_unique<GlesRenderer>(engine.text(), engine.log()));
    // The page fetches the pack in parts, so it is not read whole for a digest: the page's build
    // shipped the digest in the first part (make-pack.js).
    recorder_.start(recordingLine, recordingHeader(engine, size_, "webgl", PackDigest::Shipped));
    game_.setCallListener([this](const HostCall& call) { recorder_.hear(call); });
    game_.launch(size_);
    waitForScreenFiles(screenFilesReady);
}

bool WebHost::frame(double seconds) {
    if (contextLost_) {
        game_.step(seconds);  // nothing can be drawn until the context is back
        return game_.running();
    }
    return game_.frame(seconds, *renderer_);
}

void WebHost::setContextLost(bool lost) {
    // Only a real change passes, so graphics are restored once per loss. The script runner's
    // callback sends true and then false, which restores them without a frame in between.
    if (lost == contextLost_) {
        return;
    }
    contextLost_ = lost;
    if (!lost) {
        game_.restoreGraphics();
    }
}

void WebHost::draw() {
    if (!contextLost_) {
        game_.draw(*renderer_);
    }
}

void WebHost::resize(int width, int height) {
    const Size size{static_cast<float>(width), static_cast<float>(height)};
    // The game is not asked about a size below 1, and size_ stays as it was when the game turns
    // the new one down.
    if (width < 1 || height < 1 || !game_.resize(size)) {
        return;
    }
    size_ = size;
    consoleLine(format("the game draws at %d x %d now", width, height));
}

bool WebHost::save() {
    return game_.engine()->store().flush();
}

void WebHost::touch(TouchPhase phase, float x, float y) {
    game_.touch(phase, {Touch{0, {x, y}}});  // the game ignores a point that is not a number
}

void WebHost::backKey() {
    game_.backKey();
}

void WebHost::setHidden(bool hidden) {
    game_.setBackground(hidden);
}

// Draws first because a browser may discard the WebGL drawing buffer once it has shown it.
std::vector<std::uint8_t> WebHost::readFrame(int& width, int& height) {
    draw();
    width = static_cast<int>(size_.width);
    height = static_cast<int>(size_.height);
    // Four bytes per pixel also keep each row a multiple of four, so GL's default pack alignment
    // adds no padding.
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> rows(stride * static_cast<std::size_t>(height));
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL gives the bottom row first.
    std::vector<std::uint8_t> top(rows.size());
    // With a height of 3, output row 0 comes from GL row 2, row 1 from row 1 and row 2 from row 0.
    for (int row = 0; row < height; ++row) {
        std::copy_n(rows.data() + static_cast<std::size_t>(height - 1 - row) * stride, stride,
                    top.data() + static_cast<std::size_t>(row) * stride);
    }
    return top;
}

std::string WebHost::stateJson() const {
    const GameState state = game_.state();
    std::string store;
    for (const auto& [key, value] : state.store) {
        // The comma goes before each entry but the first, when `store` is still empty: two values
        // give "a":1,"b":2.
        store += (store.empty() ? "" : ",") + jsonString(printable(key)) + ":" + std::to_string(value);
    }
    return "{\"screen\":" + jsonString(state.screen.empty() ? "none" : state.screen) +
           ",\"level\":" + std::to_string(state.level) + ",\"money\":" + std::to_string(state.money) +
           ",\"time\":" + std::to_string(game_.time()) + ",\"ended\":" + (state.ended ? "true" : "false") +
           ",\"fading\":" + (state.fading ? "true" : "false") + ",\"store\":{" + store + "}" +
           format(",\"size\":[%.0f,%.0f],\"laidOut\":[%.0f,%.0f]}", size_.width, size_.height,
                  state.laidOut.width, state.laidOut.height);
}

}  // namespace hh::web
