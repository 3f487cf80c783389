// Sound: effects played once, and one looping music track with stop, pause and resume.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

    /// Which calls a listener hears.
    enum class Hears {
        GameCalls,    ///< every call as the game made it, before the rules (the simulator prints them)
        DeviceCalls,  ///< the calls that reach the device: what a platform told only that hears
    };
    /// From now on `listener` hears the calls `hears` names, in the words of the call and its file,
    /// after every listener added before it.
    void listen(Hears hears, Listener listener) { listeners_.push_back({hears, std::move(listener)}); }

  protected:
    virtual void deviceStartMusic(const std::string& /*file*/, bool /*loop*/) {}
    virtual void deviceStopMusic() {}
    virtual void devicePauseMusic() {}
    virtual void deviceResumeMusic() {}
    virtual void devicePlayEffect(const std::string& /*file*/) {}
    virtual void deviceStopEffects() {}
    virtual void deviceResumeEffects() {}

  private:
    void tell(Hears hears, std::string_view call, std::string_view file);
    void notify(std::string_view call, std::string_view file = {}) { tell(Hears::GameCalls, call, file); }
    void reach(std::string_view call, std::string_view file = {}) { tell(Hears::DeviceCalls, call, file); }

    MusicState state_ = MusicState::Silent;
    std::string musicFile_;
    std::vector<std::pair<Hears, Listener>> listeners_;
};

}  // namespace hh
