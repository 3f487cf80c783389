// The platform audio backend: the phone's sound. The rules of Audio (resume never restarts stopped
// music) run here on the native side; what reaches the device goes to a callback the host sets,
// which hands it to the platform to play.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Audio.hpp"

namespace hh {

class PlatformAudio final : public Audio {
  public:
    /// One call for the platform to carry out: `call` is the Audio method's name ("playEffect",
    /// "stopAllEffects", "resumeAllEffects", "playMusic", "stopMusic", "pauseMusic", "resumeMusic"),
    /// `file` the sound file for playEffect and playMusic (else empty), `loop` whether playMusic loops.
    using Device = std::function<void(std::string_view call, const std::string& file, bool loop)>;

    /// Without a device (an empty callback), nothing plays: the silent backend.
    explicit PlatformAudio(Device device) : device_(std::move(device)) {}

  protected:
    void deviceStartMusic(const std::string& file, bool loop) override { send("playMusic", file, loop); }
    void deviceStopMusic() override { send("stopMusic"); }
    void devicePauseMusic() override { send("pauseMusic"); }
    void deviceResumeMusic() override { send("resumeMusic"); }
    void devicePlayEffect(const std::string& file) override { send("playEffect", file); }
    void deviceStopEffects() override { send("stopAllEffects"); }
    void deviceResumeEffects() override { send("resumeAllEffects"); }

  private:
    void send(std::string_view call, const std::string& file = {}, bool loop = false);

    Device device_;
};

}  // namespace hh

// Why a callback and not JNI calls here: the engine knows nothing of Java. The phone host's JNI
// layer turns each call into the matching static method of the app's GameAudio class; tests hand
// in a lambda that notes the calls.
