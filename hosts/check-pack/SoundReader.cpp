#include "check-pack/SoundReader.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <climits>

namespace hh::checkpack {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;

bool startsWith(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view text) {
    if (bytes.size() < at + text.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (bytes[at + i] != static_cast<std::uint8_t>(text[i])) {
            return false;
        }
    }
    return true;
}

bool looksLike(std::span<const std::uint8_t> bytes, SoundFormat format) {
    if (format == SoundFormat::Wav) {
        return startsWith(bytes, 0, "RIFF") && startsWith(bytes, 8, "WAVE");
    }
    // An ID3 tag, or the eleven sync bits of an MPEG audio frame.
    return startsWith(bytes, 0, "ID3") ||
           (bytes.size() >= 2 && bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0);
}

}  // namespace

bool openSoundDecoder(std::string* why) {
    static bool open = false;
    static std::string failure;
    if (!open && failure.empty()) {
        // Nothing is heard: the mixer decodes into memory on the silent driver.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            failure = SDL_GetError();
        } else {
            Mix_Init(MIX_INIT_MP3);
            if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kChannels, 1024) != 0) {
                failure = Mix_GetError();
            } else {
                open = true;
            }
        }
    }
    if (!open && why) {
        *why = failure;
    }
    return open;
}

std::optional<DecodedSound> readSound(std::span<const std::uint8_t> bytes, SoundFormat format,
                                      std::string* why) {
    const auto fail = [why](std::string reason) -> std::optional<DecodedSound> {
        if (why) {
            *why = std::move(reason);
        }
        return std::nullopt;
    };
    if (!looksLike(bytes, format)) {
        return fail(format == SoundFormat::Wav ? "not a WAV file" : "not an MP3 file");
    }
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return fail("file too large");
    }
    std::string reason;
    if (!openSoundDecoder(&reason)) {
        return fail("no sound decoder: " + reason);
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
    if (!chunk) {
        return fail(Mix_GetError());
    }
    int frequency = 0, channels = 0;
    Uint16 sampleFormat = 0;
    Mix_QuerySpec(&frequency, &sampleFormat, &channels);
    const double bytesPerSecond =
        static_cast<double>(frequency) * channels * (SDL_AUDIO_BITSIZE(sampleFormat) / 8);
    DecodedSound sound;
    sound.seconds = bytesPerSecond > 0 ? chunk->alen / bytesPerSecond : 0.0;
    Mix_FreeChunk(chunk);
    if (sound.seconds <= 0.0) {
        return fail("no sound in it");
    }
    return sound;
}

}  // namespace hh::checkpack
