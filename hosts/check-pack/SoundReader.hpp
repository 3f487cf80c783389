// Decodes a sound as the desktop game does, through SDL_mixer, to tell whether a pack's sound
// plays and how long it lasts.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace hh::checkpack {

enum class SoundFormat { Wav, Mp3 };

struct DecodedSound {
    double seconds = 0.0;
};

/// Opens SDL_mixer on SDL's silent "dummy" audio driver, once per process; false (with the reason
/// in `why`) when it cannot. readSound needs it.
bool openSoundDecoder(std::string* why = nullptr);

/// Decodes `bytes` in full. Nothing, with the reason in `why`, when they are not a `format` file
/// (RIFF WAVE, or MP3 frames with or without an ID3 tag) or SDL_mixer cannot decode them.
std::optional<DecodedSound> readSound(std::span<const std::uint8_t> bytes, SoundFormat format,
                                      std::string* why = nullptr);

}  // namespace hh::checkpack
