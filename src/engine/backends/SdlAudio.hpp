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

    /// True while the mixer plays this service's music (its music hook is in place).
    bool mixerPlayingMusic() const;
    /// True while the music is paused: loaded, out of the mixer, to go on where it stopped.
    bool mixerPausedMusic() const;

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

    struct MusicLoop;
    std::unique_ptr<MusicLoop> loadMusic(const std::string& file);
    void hookMusic(bool on);

    std::string assetsDir_;
    Log& log_;
    std::unique_ptr<MusicLoop> music_;
    bool musicHooked_ = false;
    bool musicPaused_ = false;
    std::string loadedMusic_;                   ///< the file `music_` was loaded from
    std::map<std::string, Mix_Chunk*> chunks_;  ///< effect file -> samples (null: cannot be loaded)
    std::set<std::string> missing_;             ///< files already reported as missing
    int musicLoads_ = 0;
    int effectLoads_ = 0;
};

}  // namespace hh
