// The demo pack's sounds: a calm music loop composed here as MIDI, a button click and a soft
// wrong-tap thud, rendered with fluidsynth and a General MIDI sound font, the MP3s encoded by lame.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "../SoundFiles.hpp"

namespace hh::tools::demo {

/// Mono samples, -1 to 1, at kSampleRate (wavBytes and writeMp3 of SoundFiles.hpp write them).
using Samples = std::vector<double>;

struct SoundTools {
    std::string soundFont;          // a General MIDI .sf2 file
    std::filesystem::path scratch;  // a folder for the MIDI and raw renders
};

/// 64 seconds of music that loops without a seam: piano, strings, bass and a flute tune over eight
/// chords played twice, the last bar leading into the first, and what still rings after the end
/// (the reverb, the last notes' release) laid over the start, as it sounds when the loop comes
/// round. Exactly 16 bars long, so writeLoopMp3 keeps its length. Empty when fluidsynth fails.
Samples musicLoop(const SoundTools& tools);

/// A short wooden click, for every button.
Samples buttonClick(const SoundTools& tools);

/// A low, soft double thud for a tap that found nothing.
Samples wrongTap(const SoundTools& tools);

}  // namespace hh::tools::demo
