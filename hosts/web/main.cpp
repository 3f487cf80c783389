// The page's game: made at start-up on the canvas "#canvas" at the size the page gave it, stepped once
// per animation frame. The page's script (game-page.js) starts it once the first screen's files are
// in and this tab holds the game, and turns pointer, key, visibility and size events into the calls
// below; the test hook runs the simulator's scripts in fixed 1/60 s frames instead of real time.

#include <emscripten.h>
#include <emscripten/html5.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Format.hpp"
#include "web/Browser.hpp"
#include "web/WebHost.hpp"

using hh::TouchPhase;
using hh::web::WebHost;

namespace {

std::unique_ptr<WebHost> host;
double lastFrame = 0.0;  ///< emscripten_get_now() at the last frame, in ms; 0 before the first

void animationFrame() {
    const double now = emscripten_get_now();
    const double seconds = lastFrame > 0.0 ? (now - lastFrame) / 1000.0 : 0.0;
    lastFrame = now;
    if (!host->frame(seconds)) {
        emscripten_cancel_main_loop();
        hh::web::consoleLine("the game has ended");
        EM_ASM({
            if (Module.onGameEnded)
                Module.onGameEnded();
        });
    }
}

EM_BOOL contextLost(int, const void*, void*) {
    hh::web::consoleLine("the WebGL context was lost: the game draws again when it comes back");
    host->setContextLost(true);
    return EM_TRUE;  // the browser may then give it back
}

EM_BOOL contextRestored(int, const void*, void*) {
    host->setContextLost(false);
    hh::web::consoleLine("the WebGL context is back: every picture is uploaded again");
    return EM_TRUE;
}

}  // namespace

extern "C" {

/// The pointer, in canvas pixels: phase 0 down, 1 move, 2 up, 3 cancelled (it presses nothing).
EMSCRIPTEN_KEEPALIVE void hh_pointer(int phase, float x, float y) {
    static constexpr TouchPhase kPhases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended,
                                             TouchPhase::Cancelled};
    if (host && phase >= 0 && phase < 4) {
        host->touch(kPhases[phase], x, y);
    }
}

EMSCRIPTEN_KEEPALIVE void hh_back() {
    if (host) {
        host->backKey();
    }
}

EMSCRIPTEN_KEEPALIVE void hh_hidden(int hidden) {
    if (host) {
        host->setHidden(hidden != 0);
        lastFrame = 0.0;  // the time away is no game time
    }
}

/// The canvas now has this size (the page sets it): the game draws at it from now on.
EMSCRIPTEN_KEEPALIVE void hh_resize(int width, int height) {
    if (host) {
        host->resize(width, height);
    }
}

/// Another tab plays from now on: every value is saved and no frame runs here any more. 1 when the
/// store took the values.
EMSCRIPTEN_KEEPALIVE int hh_stop() {
    if (!host) {
        return 1;
    }
    emscripten_cancel_main_loop();
    return host->save() ? 1 : 0;
}

/// The test hook: runs a simulator script in fixed 1/60 s frames (the page must have been opened
/// with Module.hhTestMode, so no real-time frame ever ran). Screenshots go to Module.hhScreenshot,
/// dumps to the console. Returns 0, or 2 for a malformed line (its number on the console).
EMSCRIPTEN_KEEPALIVE int hh_test_run(const char* script) {
    if (!host) {
        return 1;
    }
    std::istringstream lines(script);
    const auto dump = [] { hh::web::consoleLine(host->stateJson()); };
    const auto screenshot = [](const std::string& file) {
        int width = 0;
        int height = 0;
        const std::vector<std::uint8_t> rgba = host->readFrame(width, height);
        EM_ASM({ Module.hhScreenshot(UTF8ToString($0), HEAPU8.slice($1, $1 + $2), $3, $4); }, file.c_str(),
               rgba.data(), rgba.size(), width, height);
        return true;
    };
    const hh::ScriptRunner::Result result = host->script().run(lines, {dump, screenshot});
    if (result.status != 0) {
        hh::web::consoleLine(hh::format("script line %d: %s", result.line, result.error.c_str()));
    }
    return result.status;
}

/// The benchmarks' step: one 1/60 s frame, waiting for WebGL to finish drawing it.
EMSCRIPTEN_KEEPALIVE void hh_test_step() {
    if (host) {
        host->frame(1.0 / 60.0);
        glFinish();
    }
}

/// The test hook's view of the game: one line of JSON (screen, level, money, store), to be freed.
EMSCRIPTEN_KEEPALIVE char* hh_test_state() {
    const std::string json = host ? host->stateJson() : "null";
    char* out = static_cast<char*>(std::malloc(json.size() + 1));
    std::copy_n(json.c_str(), json.size() + 1, out);
    return out;
}

}  // extern "C"

int main() {
    int width = 0;
    int height = 0;
    emscripten_get_canvas_element_size("#canvas", &width, &height);
    width = std::max(1, width);
    height = std::max(1, height);

    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 1;
    attributes.alpha = false;
    attributes.depth = false;
    attributes.stencil = false;
    attributes.antialias = false;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context("#canvas", &attributes);
    if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        hh::web::consoleLine("this browser gives no WebGL context: the game cannot be drawn");
        EM_ASM({
            if (Module.onNoWebGL)
                Module.onNoWebGL();
        });
        return 1;
    }
    host = std::make_unique<WebHost>(width, height);
    emscripten_set_webglcontextlost_callback("#canvas", nullptr, EM_TRUE, contextLost);
    emscripten_set_webglcontextrestored_callback("#canvas", nullptr, EM_TRUE, contextRestored);
    hh::web::consoleLine(hh::format("Hidden Home started at %d x %d", width, height));
    if (EM_ASM_INT({ return Module.hhTestMode ? 1 : 0; }) == 0) {
        emscripten_set_main_loop(animationFrame, 0, false);
    }
    return 0;
}
