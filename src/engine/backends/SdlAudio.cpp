// The base class decides what reaches the device, so this class only translates hooks into mixer
// calls. SDL_mixer has a single music stream and one set of channels for the whole process, so only
// one SdlAudio may be open at a time; a second open gets the silent service rather than two objects
// fighting over the same stream. Effects are decoded once and kept, as the game plays the same two
// effects over and over.
//
// The music does not go through SDL_mixer's own music player: looping a file there seeks its
// decoder back and starts its rate converter afresh at every turn, which breaks the wave for a few
// samples where the end meets the start (and an MP3 without the tag that names its encoder delay
// and padding comes round with them: some 50 ms of near silence). Instead the whole track is
// decoded once (MP3 by libmpg123 with the delay and padding cut, WAV by SDL) and the mixer's music
// hook plays the samples round and round through one SDL_AudioStream, which converts them to the
// device's rate and keeps its filter state across the loop point: the end runs into the start as
// any two samples do, and every turn is the same to the sample. Pausing takes the hook out and
// leaves the stream where it was. The track stays loaded after a stop so that starting it again is
// cheap.
#include "engine/backends/SdlAudio.hpp"

#include <SDL.h>

#ifdef __linux__
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "engine/backends/Mp3Decoder.hpp"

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

/// A music track decoded in full, and where the mixer's hook is in it.
struct SdlAudio::MusicLoop {
    std::vector<Uint8> bytes;  ///< the track's frames in `format`, `channels`, `rate`
    SDL_AudioFormat format = AUDIO_S16SYS;
    int channels = 1;
    int rate = 0;
    bool loop = true;
    std::size_t next = 0;  ///< the first byte not yet given to the stream
    bool flushed = false;  ///< a track played once has given the stream its last byte
    SDL_AudioStream* stream = nullptr;

    ~MusicLoop() {
        if (stream != nullptr) {
            SDL_FreeAudioStream(stream);
        }
    }

    /// From the beginning again, with nothing of the last turn left in the converter.
    void rewind(bool looping) {
        loop = looping;
        next = 0;
        flushed = false;
        SDL_AudioStreamClear(stream);
    }

    /// The mixer's music hook: fills `out` (silence already) with the next `length` bytes.
    static void SDLCALL mix(void* data, Uint8* out, int length) {
        auto& m = *static_cast<MusicLoop*>(data);
        const std::size_t frameBytes = static_cast<std::size_t>(SDL_AUDIO_BITSIZE(m.format) / 8 * m.channels);
        const std::size_t feedBytes = 4096 * frameBytes;
        while (SDL_AudioStreamAvailable(m.stream) < length && !m.flushed) {
            if (m.next == m.bytes.size()) {
                if (!m.loop) {
                    SDL_AudioStreamFlush(m.stream);
                    m.flushed = true;
                    break;
                }
                m.next = 0;  // round again: the stream joins the end to the start
            }
            const std::size_t count = std::min(feedBytes, m.bytes.size() - m.next);
            if (SDL_AudioStreamPut(m.stream, m.bytes.data() + m.next, static_cast<int>(count)) != 0) {
                return;
            }
            m.next += count;
        }
        SDL_AudioStreamGet(m.stream, out, length);
    }
};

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
    hookMusic(false);
    Mix_HaltChannel(-1);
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

bool SdlAudio::mixerPlayingMusic() const {
    return music_ != nullptr && Mix_GetMusicHookData() == music_.get();
}

bool SdlAudio::mixerPausedMusic() const {
    return musicPaused_ && !mixerPlayingMusic();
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

std::unique_ptr<SdlAudio::MusicLoop> SdlAudio::loadMusic(const std::string& file) {
    std::ifstream in(pathOf(file), std::ios::binary);
    if (!in) {
        SDL_SetError("cannot open the file");
        return nullptr;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto music = std::make_unique<MusicLoop>();
    if (bytes.compare(0, 4, "RIFF") == 0) {
        SDL_AudioSpec wav{};
        Uint8* samples = nullptr;
        Uint32 length = 0;
        SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        if (SDL_LoadWAV_RW(source, 1, &wav, &samples, &length) == nullptr) {
            return nullptr;
        }
        music->bytes.assign(samples, samples + length);
        SDL_FreeWAV(samples);
        music->format = wav.format;
        music->channels = wav.channels;
        music->rate = wav.freq;
    } else {
        std::string error;
        std::optional<DecodedSound> sound = Mp3Decoder::decode(bytes, error);
        if (!sound) {
            SDL_SetError("%s", error.c_str());
            return nullptr;
        }
        const auto* first = reinterpret_cast<const Uint8*>(sound->samples.data());
        music->bytes.assign(first, first + sound->samples.size() * sizeof(std::int16_t));
        music->channels = sound->channels;
        music->rate = sound->rate;
    }
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    music->stream = SDL_NewAudioStream(music->format, static_cast<Uint8>(music->channels), music->rate,
                                       format, static_cast<Uint8>(channels), rate);
    if (music->stream == nullptr || music->bytes.empty()) {
        return nullptr;
    }
    return music;
}

void SdlAudio::hookMusic(bool on) {
    if (on != musicHooked_) {
        // Mix_HookMusic holds the device's lock, so once it returns the hook is not running.
        Mix_HookMusic(on ? &MusicLoop::mix : nullptr, on ? music_.get() : nullptr);
        musicHooked_ = on;
    }
}

void SdlAudio::deviceStartMusic(const std::string& file, bool loop) {
    hookMusic(false);
    musicPaused_ = false;
    if (file != loadedMusic_ || music_ == nullptr) {
        music_.reset();
        loadedMusic_ = file;
        if (missing_.count(file) == 0) {
            music_ = loadMusic(file);
            ++musicLoads_;
        }
        if (music_ == nullptr) {
            reportMissing(file);
            return;
        }
    }
    music_->rewind(loop);  // from the beginning, also when it is already playing
    hookMusic(true);
}

void SdlAudio::deviceStopMusic() {
    hookMusic(false);
    musicPaused_ = false;
}

void SdlAudio::devicePauseMusic() {
    if (musicHooked_) {
        hookMusic(false);
        musicPaused_ = true;
    }
}

void SdlAudio::deviceResumeMusic() {
    if (musicPaused_) {
        musicPaused_ = false;
        hookMusic(true);
    }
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
