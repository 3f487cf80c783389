// What the web host asks of the page around it: the page's storage, its sound (the GameAudio script),
// its console, the files it has fetched. Each function is one call into the page's JavaScript.
#pragma once

#include <string>
#include <string_view>

#include "app/ScreenFiles.hpp"

namespace hh::web {

/// The key under which the page's localStorage keeps the store.
inline constexpr const char* kStoreKey = "hidden-home";

/// Reads localStorage[key] into `text` (empty when there is none); false when the storage cannot be
/// used at all (switched off, or a private window that refuses it).
bool storageRead(const char* key, std::string& text);
/// Writes localStorage[key] = text in one call; false when the browser refused it (full, off).
bool storageWrite(const char* key, const std::string& text);

/// Keeps `text` (a store that could not be read) under a key of its own: "hidden-home.bad", else
/// "hidden-home.bad.1", ..., never over one kept before. False when it could not be written.
bool storageKeepAside(const std::string& text);

/// Whether the page holds the files of `screen` (`level` for a level); see ScreenFiles.hpp.
bool screenFilesReady(ScreenId screen, int level);

/// One call of the page's GameAudio ("playEffect", ...), with the sound file and the loop flag.
void audioCall(std::string_view call, const std::string& file, bool loop);

/// Writes one line to the browser's console.
void consoleLine(std::string_view line);

/// Hands one line of the play's recording to the page's PlayRecording (play-recording.js).
void recordingLine(std::string_view line);

}  // namespace hh::web
