// The placeholder pack's sounds, made from sine waves: the wrong tap's buzz, the button click and
// the music loop, as mono samples in [-1, 1].
#pragma once

#include <vector>

namespace hh::tools::qa {

/// A short low buzz, detuned against itself: the sound of a tap on nothing.
std::vector<double> wrongTapBuzz();

/// A 0.1 s falling blip: the click of every button.
std::vector<double> clickBlip();

/// A gentle eight-second arpeggio over C, A minor, F and G that loops without a seam: every note's
/// tail wraps round to the start.
std::vector<double> musicLoop();

}  // namespace hh::tools::qa
