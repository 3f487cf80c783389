/*
 * Logs the game's audio calls through a listener and counts matches in that log.
 */
#include "engine/RecordingAudio.hpp"

namespace hh {

RecordingAudio::RecordingAudio() {
    listen(Hears::GameCalls, [this](std::string_view call, std::string_view file) {
        // Both views are copied into strings, since a view does not own its text.
        calls_.push_back({std::string(call), std::string(file)});
    });
}

int RecordingAudio::count(std::string_view call, std::string_view file) const {
    int n = 0;
    for (const AudioCall& c : calls_) {
        if (c.call == call && (file.empty() || c.file == file)) {
            ++n;
        }
    }
    return n;
}

}  // namespace hh
