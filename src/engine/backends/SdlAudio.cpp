#include "engine/backends/SdlAudio.hpp"

#include <SDL.h>

#ifdef __linux__
#include <dlfcn.h>
#endif

#include <filesystem>

namespace hh {

namespace {

bool deviceOpen = false;  // one SdlAudio at a time: the mixer's music and channels are process-wide

#ifdef __linux__
/// libasound's error handler type (snd_lib_error_handler_t).
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);

void dropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}
#endif

/// SDL's ALSA backend asks libasound for a device, and libasound writes each step that fails
/// ("ALSA lib ... cannot find card '0'") straight to the terminal. With no sound card that is a
/// screenful before the game's own line; SDL_GetError and Mix_GetError still say why the device is
/// missing, and that is what the log shows. The library is looked up at run time, so a machine or
/// an SDL without ALSA is no different.
void quietSoundLibrary() {
#ifdef __linux__
    static const bool done = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_LAZY);  // kept open: it holds our handler
        if (alsa == nullptr) {
            return true;
        }
        using SetHandler = int (*)(AlsaErrorHandler);
        if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
            set(dropAlsaMessage);
        }
        return true;
    }();
    (void)done;
#endif
}

}  // namespace

std::unique_ptr<Audio> SdlAudio::open(const std::string& assetsDir, Log& log) {
    if (deviceOpen) {
        log.debug("audio: the sound device is already in use; this audio service runs silent");
        return std::make_unique<Audio>();
    }
    quietSoundLibrary();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.warning("audio: no sound device (%s); the game runs silent", SDL_GetError());
        return std::make_unique<Audio>();
    }
    const int wanted = MIX_INIT_MP3;
    if ((Mix_Init(wanted) & wanted) != wanted) {
        log.warning("audio: MP3 decoding is not available (%s); MP3 sounds stay silent", Mix_GetError());
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log.warning("audio: no sound device (%s); the game runs silent", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<Audio>();
    }
    Mix_AllocateChannels(16);
    return std::unique_ptr<Audio>(new SdlAudio(assetsDir, log));
}

SdlAudio::SdlAudio(std::string assetsDir, Log& log) : assetsDir_(std::move(assetsDir)), log_(log) {
    deviceOpen = true;
}

SdlAudio::~SdlAudio() {
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    if (music_ != nullptr) {
        Mix_FreeMusic(music_);
    }
    for (auto& [file, chunk] : chunks_) {
        if (chunk != nullptr) {
            Mix_FreeChunk(chunk);
        }
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen = false;
}

bool SdlAudio::mixerPlayingMusic() {
    return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

bool SdlAudio::mixerPausedMusic() {
    return Mix_PlayingMusic() != 0 && Mix_PausedMusic() != 0;
}

std::string SdlAudio::pathOf(const std::string& file) const {
    return assetsDir_.empty() ? file : (std::filesystem::path(assetsDir_) / file).string();
}

void SdlAudio::reportMissing(const std::string& file) {
    if (missing_.insert(file).second) {
        log_.debug("audio: cannot load sound \"%s\" (%s)", file.c_str(), Mix_GetError());
        log_.missingFile(file);
    }
}

void SdlAudio::deviceStartMusic(const std::string& file, bool loop) {
    if (file != loadedMusic_ || music_ == nullptr) {
        Mix_HaltMusic();
        if (music_ != nullptr) {
            Mix_FreeMusic(music_);
            music_ = nullptr;
        }
        loadedMusic_ = file;
        if (missing_.count(file) == 0) {
            music_ = Mix_LoadMUS(pathOf(file).c_str());
            ++musicLoads_;
        }
        if (music_ == nullptr) {
            reportMissing(file);
            return;
        }
    }
    Mix_PlayMusic(music_, loop ? -1 : 1);  // restarts from the beginning when it is already playing
}

void SdlAudio::deviceStopMusic() {
    Mix_HaltMusic();
}

void SdlAudio::devicePauseMusic() {
    Mix_PauseMusic();
}

void SdlAudio::deviceResumeMusic() {
    Mix_ResumeMusic();
}

void SdlAudio::devicePlayEffect(const std::string& file) {
    auto found = chunks_.find(file);
    if (found == chunks_.end()) {
        Mix_Chunk* chunk = Mix_LoadWAV(pathOf(file).c_str());
        ++effectLoads_;
        if (chunk == nullptr) {
            reportMissing(file);
        }
        found = chunks_.emplace(file, chunk).first;
    }
    if (found->second != nullptr) {
        Mix_PlayChannel(-1, found->second, 0);
    }
}

void SdlAudio::deviceStopEffects() {
    Mix_HaltChannel(-1);
}

void SdlAudio::deviceResumeEffects() {
    Mix_Resume(-1);
}

}  // namespace hh
