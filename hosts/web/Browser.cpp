/*
 * Carries text, numbers and flags between the game and the page's JavaScript. The EM_JS bodies run
 * as JavaScript and receive strings as addresses of NUL-terminated UTF-8 in the module's heap; the
 * functions in hh::web wrap them in C++ types. Setting a store aside goes through the same read
 * and write as the store itself.
 */
#include "web/Browser.hpp"

#include <emscripten.h>

#include <cstdlib>

// clang-format off
// The page's store (game-page.js) keeps one tab from writing over what another wrote; without the
// page, localStorage as it is.
EM_JS(char*, hh_storage_read, (const char* key, int* usable), {
    let text = null;
    try {
        const name = UTF8ToString(key);
        text = Module.hhStore ? Module.hhStore.read(name) : window.localStorage.getItem(name);
        // HEAP32 is indexed in 32-bit units, so the byte address is divided by four: address 4096
        // is index 1024.
        HEAP32[usable >> 2] = 1;
    } catch (e) {
        HEAP32[usable >> 2] = 0;
        return 0;
    }
    if (text === null) {
        return 0;
    }
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

EM_JS(int, hh_storage_write, (const char* key, const char* text), {
    const name = UTF8ToString(key);
    const value = UTF8ToString(text);
    if (Module.hhStore) {
        return Module.hhStore.write(name, value) ? 1 : 0;
    }
    try {
        window.localStorage.setItem(name, value);
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, hh_recording_line, (const char* line), {
    if (window.PlayRecording) {
        window.PlayRecording.add(UTF8ToString(line));
    }
});

EM_JS(int, hh_screen_files_ready, (int screen, int level), {
    return !Module.hhScreenFilesReady || Module.hhScreenFilesReady(screen, level) ? 1 : 0;
});

EM_JS(void, hh_audio_call, (const char* call, const char* file, int loop), {
    const audio = window.GameAudio;
    const name = UTF8ToString(call);
    if (audio && typeof audio[name] === "function") {
        audio[name](UTF8ToString(file), loop !== 0);
    }
});

EM_JS(void, hh_console_line, (const char* line), {
    console.log(UTF8ToString(line));
});
// clang-format on

namespace hh::web {

// A null result means either no such key or a storage that threw. Both leave `text` empty, so only
// the return value tells them apart.
bool storageRead(const char* key, std::string& text) {
    int usable = 0;
    char* got = hh_storage_read(key, &usable);
    text = got != nullptr ? got : "";
    // The JavaScript side allocated the copy with _malloc and this side owns it; free ignores
    // null.
    std::free(got);
    return usable != 0;
}

bool storageWrite(const char* key, const std::string& text) {
    return hh_storage_write(key, text.c_str()) != 0;
}

bool storageKeepAside(const std::string& text) {
    for (int n = 0; n < 100; ++n) {
        const std::string key = std::string(kStoreKey) + ".bad" + (n == 0 ? "" : "." + std::to_string(n));
        std::string kept;
        // A failed read also leaves `kept` empty, so it must end the search here or the slot would
        // pass for a free one.
        if (!storageRead(key.c_str(), kept)) {
            return false;
        }
        if (kept.empty()) {
            return storageWrite(key.c_str(), text);
        }
    }
    return false;  // a hundred kept already: this one stays where it is, and the store in memory
}

bool screenFilesReady(ScreenId screen, int level) {
    return hh_screen_files_ready(static_cast<int>(screen), level) != 0;
}

void audioCall(std::string_view call, const std::string& file, bool loop) {
    // A string_view need not end in NUL; the temporary string adds it and lives until the call
    // returns.
    hh_audio_call(std::string(call).c_str(), file.c_str(), loop ? 1 : 0);
}

void consoleLine(std::string_view line) {
    hh_console_line(std::string(line).c_str());
}

void recordingLine(std::string_view line) {
    hh_recording_line(std::string(line).c_str());
}

}  // namespace hh::web
