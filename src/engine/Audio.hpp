// Sound: effects played once, and one looping music track with stop, pause and resume.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace hh {

/// The audio service. This base class keeps the rules every backend shares (resume continues paused
/// music and never restarts stopped music) and tells its device only of real changes; with no
/// device it is the silent backend.
class Audio {
  public:
    enum class MusicState { Silent, Playing, Paused };
    using Listener = std::function<void(std::string_view call, std::string_view file)>;

    virtual ~Audio() = default;

    /// Plays the effect `file` once.
    void playEffect(const std::string& file);
    /// Stops every effect that is playing.
    void stopAllEffects();
    /// Resumes effects that were paused (stopped effects stay stopped).
    void resumeAllEffects();

    /// Starts `file` as the music track from its beginning, looping when `loop` is set.
    void playMusic(const std::string& file, bool loop = true);
    /// Stops the music but keeps it loaded; only playMusic starts it again.
    void stopMusic();
    /// Pauses playing music.
    void pauseMusic();
    /// Continues paused music; does nothing to stopped or never-started music.
    void resumeMusic();

    MusicState musicState() const { return state_; }
    /// The music file last started, or empty.
    const std::string& musicFile() const { return musicFile_; }

    /// Every call, as the game made it, also goes to `listener` (the simulator prints them).
    void setListener(Listener listener) { listener_ = std::move(listener); }
    /// Every call that reaches the device (after the rules) also goes to `listener`, in the same
    /// words: what a platform that only plays what it is told hears.
    void setDeviceListener(Listener listener) { deviceListener_ = std::move(listener); }

  protected:
    /// Called for every call, before the rules are applied; the recording backend keeps them.
    virtual void onCall(std::string_view /*call*/, std::string_view /*file*/) {}

    virtual void deviceStartMusic(const std::string& /*file*/, bool /*loop*/) {}
    virtual void deviceStopMusic() {}
    virtual void devicePauseMusic() {}
    virtual void deviceResumeMusic() {}
    virtual void devicePlayEffect(const std::string& /*file*/) {}
    virtual void deviceStopEffects() {}
    virtual void deviceResumeEffects() {}

  private:
    void notify(std::string_view call, std::string_view file = {});
    void reach(std::string_view call, std::string_view file = {});

    MusicState state_ = MusicState::Silent;
    std::string musicFile_;
    Listener listener_;
    Listener deviceListener_;
};

/// The silent backend: the rules without a device.
using SilentAudio = Audio;

}  // namespace hh
