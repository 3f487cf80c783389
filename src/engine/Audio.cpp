#include "engine/Audio.hpp"

namespace hh {

void Audio::notify(std::string_view call, std::string_view file) {
    if (listener_) {
        listener_(call, file);
    }
    onCall(call, file);
}

void Audio::playEffect(const std::string& file) {
    notify("playEffect", file);
    devicePlayEffect(file);
}

void Audio::stopAllEffects() {
    notify("stopAllEffects");
    deviceStopEffects();
}

void Audio::resumeAllEffects() {
    notify("resumeAllEffects");
    deviceResumeEffects();
}

void Audio::playMusic(const std::string& file, bool loop) {
    notify("playMusic", file);
    // Playing always starts the track again from its beginning, even the one already playing.
    musicFile_ = file;
    state_ = MusicState::Playing;
    deviceStartMusic(file, loop);
}

void Audio::stopMusic() {
    notify("stopMusic");
    if (state_ == MusicState::Silent) {
        return;
    }
    state_ = MusicState::Silent;
    deviceStopMusic();
}

void Audio::pauseMusic() {
    notify("pauseMusic");
    if (state_ != MusicState::Playing) {
        return;
    }
    state_ = MusicState::Paused;
    devicePauseMusic();
}

void Audio::resumeMusic() {
    notify("resumeMusic");
    if (state_ != MusicState::Paused) {
        return;
    }
    state_ = MusicState::Playing;
    deviceResumeMusic();
}

}  // namespace hh
