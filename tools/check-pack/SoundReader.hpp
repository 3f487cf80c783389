// Decodes a pack's sound in full, through FFmpeg's WAV and MP3 readers, to tell whether it plays and
// how long it lasts.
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

// Why FFmpeg and not the desktop's SDL_mixer: the reader is fuzzed, and SDL's WAV loader failed that,
// allocating whatever size a WAV header claims (gigabytes from a 45-byte file) before reading;
// libsndfile, tried next, hung for good on a 143-byte WAV. FFmpeg's readers are fuzzed without end
// by their makers, and it is told which of its two readers to use, so it opens nothing but bytes.
