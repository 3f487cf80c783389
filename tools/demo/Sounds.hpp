// The demo pack's sounds: a calm music loop composed here as MIDI, a button click and a soft
// wrong-tap thud, rendered with fluidsynth and a General MIDI sound font, the MP3s encoded by lame.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace hh::tools::demo {

inline constexpr int kSampleRate = 22050;

/// Mono samples, -1 to 1, at kSampleRate.
using Samples = std::vector<double>;

struct SoundTools {
    std::string soundFont;          // a General MIDI .sf2 file
    std::filesystem::path scratch;  // a folder for the MIDI and raw renders
};

/// 64 seconds of music that loops: piano, strings, bass and a flute tune over eight chords played
/// twice, breathing out at the end so that the loop point is quiet. Empty when fluidsynth fails.
Samples musicLoop(const SoundTools& tools);

/// A short wooden click, for every button.
Samples buttonClick(const SoundTools& tools);

/// A low, soft double thud for a tap that found nothing.
Samples wrongTap(const SoundTools& tools);

/// 16-bit mono PCM WAV bytes.
std::string wavBytes(const Samples& samples);

/// Encodes as a mono 32 kbit/s MP3 with lame; false when lame fails.
bool writeMp3(const Samples& samples, const std::filesystem::path& mp3, const std::filesystem::path& scratch);

}  // namespace hh::tools::demo
