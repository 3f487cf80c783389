// Sound through SDL_mixer: the desktop's audio backend.
#pragma once

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/Audio.hpp"
#include "engine/Log.hpp"

namespace hh {

class SdlAudio final : public Audio {
  public:
    /// Opens the sound device and the mixer (WAV and MP3) and returns the audio service playing files
    /// from `assetsDir`. With no sound device, or while another SdlAudio is open, it writes one line
    /// to `log` and returns the silent Audio instead. `log` must outlive the returned object.
    static std::unique_ptr<Audio> open(const std::string& assetsDir, Log& log);
    ~SdlAudio() override;

    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    /// True while the mixer plays music that is not paused.
    static bool mixerPlayingMusic();
    /// True while the mixer holds paused music.
    static bool mixerPausedMusic();

    /// Music files loaded since opening (a file is loaded again only when another one came between).
    int musicLoads() const { return musicLoads_; }
    /// Effect files loaded since opening (each at most once).
    int effectLoads() const { return effectLoads_; }

  protected:
    void deviceStartMusic(const std::string& file, bool loop) override;
    void deviceStopMusic() override;
    void devicePauseMusic() override;
    void deviceResumeMusic() override;
    void devicePlayEffect(const std::string& file) override;
    void deviceStopEffects() override;
    void deviceResumeEffects() override;

  private:
    SdlAudio(std::string assetsDir, Log& log);

    std::string pathOf(const std::string& file) const;
    void reportMissing(const std::string& file);

    std::string assetsDir_;
    Log& log_;
    Mix_Music* music_ = nullptr;
    std::string loadedMusic_;                   ///< the file `music_` was loaded from
    std::map<std::string, Mix_Chunk*> chunks_;  ///< effect file -> samples (null: cannot be loaded)
    std::set<std::string> missing_;             ///< files already reported as missing
    int musicLoads_ = 0;
    int effectLoads_ = 0;
};

}  // namespace hh

// The base class decides what reaches the device, so this class only translates hooks into mixer
// calls. SDL_mixer has a single music stream and one set of channels for the whole process, so only
// one SdlAudio may be open at a time; a second open gets the silent service rather than two objects
// fighting over the same stream. Music stays loaded after a stop so that starting it again is cheap,
// and effects are decoded once and kept, as the game plays the same two effects over and over.
