// Decodes a pack's sound in full, through libsndfile (WAV, and MP3 through mpg123), to tell whether it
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

/// Decodes `bytes` in full. Nothing, with the reason in `why`, when they are not a `format` file
/// (RIFF WAVE, or MP3 frames with or without an ID3 tag) or do not decode to at least one frame.
std::optional<DecodedSound> readSound(std::span<const std::uint8_t> bytes, SoundFormat format,
                                      std::string* why = nullptr);

}  // namespace hh::checkpack

// Why libsndfile and not the desktop's SDL_mixer: the reader is fuzzed, and SDL's WAV loader failed
// that, allocating whatever size a WAV header claims (gigabytes from a 45-byte file) before reading.
// libsndfile reads the file piece by piece; it decodes what SDL_mixer and the phone play.
