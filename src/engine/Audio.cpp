/*
 * Announces each call to the GameCalls listeners first, then lets the music state decide whether
 * pause, resume or stop goes further. A call that goes on is told to the DeviceCalls listeners and
 * then handed to the device hook. Effects and playMusic have no such check.
 */
#include "engine/Audio.hpp"

namespace hh {

void Audio::tell(Hears hears, std::string_view call, std::string_view file) {
    for (const auto& [heard, listener] : listeners_) {
        if (heard == hears) {
            listener(call, file);
        }
    }
}

void Audio::playEffect(const std::string& file) {
    notify("playEffect", file);
    reach("playEffect", file);
    devicePlayEffect(file);
}

void Audio::stopAllEffects() {
    notify("stopAllEffects");
    reach("stopAllEffects");
    deviceStopEffects();
}

void Audio::resumeAllEffects() {
    notify("resumeAllEffects");
    reach("resumeAllEffects");
    deviceResumeEffects();
}

void Audio::playMusic(const std::string& file, bool loop) {
    notify("playMusic", file);
    musicFile_ = file;
    state_ = MusicState::Playing;
    reach("playMusic", file);
    deviceStartMusic(file, loop);
}

void Audio::stopMusic() {
    notify("stopMusic");
    // Paused music counts too: stopping it makes the state Silent, so a later resumeMusic finds no
    // Paused state and leaves the device alone.
    if (state_ != MusicState::Silent) {
        state_ = MusicState::Silent;
        reach("stopMusic");
        deviceStopMusic();
    }
}

void Audio::pauseMusic() {
    notify("pauseMusic");
    if (state_ == MusicState::Playing) {
        state_ = MusicState::Paused;
        reach("pauseMusic");
        devicePauseMusic();
    }
}

void Audio::resumeMusic() {
    notify("resumeMusic");
    if (state_ == MusicState::Paused) {
        state_ = MusicState::Playing;
        reach("resumeMusic");
        deviceResumeMusic();
    }
}

}  // namespace hh
