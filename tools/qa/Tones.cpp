/*
 * Synthesises three sounds as mono samples in doubles, at kSampleRate. Each sample is a sum of
 * sines multiplied by an envelope that rises from and falls towards zero, which keeps the ends
 * from clicking. The two effects are computed sample by sample at fixed levels, whereas the music
 * adds overlapping notes into one circular buffer and is scaled at the end.
 */
#include "Tones.hpp"

#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "../SoundFiles.hpp"

namespace hh::tools::qa {

namespace {
constexpr double kTau = 2.0 * std::numbers::pi;
}  // namespace

/// A short low buzz, detuned against itself: the sound of a tap on nothing.
std::vector<double> wrongTapBuzz() {
    const int count = kSampleRate / 4;
    std::vector<double> out(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double v = 0.0;
        for (int k = 1; k <= 7; k += 2) {  // a soft square wave
            // The two tones differ by 6.5 Hz, which gives the rough beating. Harmonics 1, 3, 5 and
            // 7 weighted 1/k sum to at most 1.68 per tone, so the output stays within 0.32 * 1.6 *
            // 1.68, about 0.86.
            v += std::sin(kTau * 118.0 * k * t) / k + 0.6 * std::sin(kTau * 124.5 * k * t) / k;
        }
        const double attack = std::min(1.0, t / 0.004);
        // Full level until 0.17 s, then a straight fade over the last 0.08 s.
        const double release = std::min(1.0, (0.25 - t) / 0.08);
        out[static_cast<std::size_t>(i)] = 0.32 * v * attack * std::max(0.0, release);
    }
    return out;
}

/// A 0.1 s falling blip: the click of every button.
std::vector<double> clickBlip() {
    const int count = kSampleRate / 10;
    std::vector<double> out(static_cast<std::size_t>(count));
    double phase = 0.0;
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Pitch falls from 1800 Hz to 900 Hz. The phase is accumulated because sin(kTau * f(t) *
        // t) with a changing f would sweep twice as fast, reaching 0 Hz at the end.
        phase += kTau * (1800.0 - 9000.0 * t) / kSampleRate;
        const double envelope =
            std::min(1.0, t / 0.0015) * std::exp(-t / 0.022) * std::min(1.0, (0.1 - t) / 0.01);
        out[static_cast<std::size_t>(i)] = 0.7 * envelope * (std::sin(phase) + 0.2 * std::sin(2.0 * phase));
    }
    return out;
}

/// A gentle eight-second arpeggio over C, A minor, F and G that loops without a seam: every note's
/// tail wraps round to the start.
std::vector<double> musicLoop() {
    constexpr double kEighth = 0.25;
    // MIDI note numbers, lowest first, where 69 is 440 Hz; kPattern indexes into a row, going up
    // and back down.
    constexpr std::array<std::array<int, 5>, 4> kChords{
        {{60, 64, 67, 72, 76}, {57, 60, 64, 69, 72}, {53, 57, 60, 65, 69}, {55, 59, 62, 67, 71}}};
    constexpr std::array<int, 8> kPattern{0, 1, 2, 3, 4, 3, 2, 1};
    const auto count = static_cast<std::size_t>(kEighth * 8 * kChords.size() * kSampleRate);
    std::vector<double> out(count, 0.0);
    auto frequency = [](int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); };
    auto note = [&](double start, double hz, double amplitude, double decay, double length, double bright) {
        const auto first = static_cast<std::size_t>(std::lround(start * kSampleRate));
        const auto samples = static_cast<std::size_t>(length * kSampleRate);
        for (std::size_t i = 0; i < samples; ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            const double envelope =
                std::min(1.0, t / 0.006) * std::exp(-t / decay) * std::min(1.0, (length - t) / 0.05);
            const double wave = std::sin(kTau * hz * t) + bright * std::sin(2.0 * kTau * hz * t) +
                                0.3 * bright * std::sin(3.0 * kTau * hz * t);
            // Adding matters because notes outlast their steps. The last one starts at 7.75 s and
            // lasts 1.4 s, so its final 1.15 s lands on the start of the loop.
            out[(first + i) % count] += amplitude * envelope * wave;
        }
    };
    for (std::size_t chord = 0; chord < kChords.size(); ++chord) {
        const double chordStart = static_cast<double>(chord) * 8 * kEighth;
        // One bass note per chord, an octave below its lowest tone: 57 - 12 = 45, or 110 Hz.
        note(chordStart, frequency(kChords[chord][0] - 12), 0.28, 1.1, 2.6, 0.15);
        for (std::size_t step = 0; step < kPattern.size(); ++step) {
            note(chordStart + static_cast<double>(step) * kEighth,
                 frequency(kChords[chord][static_cast<std::size_t>(kPattern[step])]), 0.2, 0.4, 1.4, 0.25);
        }
    }
    // The peak is known only once all notes and wrapped tails are in; scaling then brings the
    // loudest sample to 0.6.
    double peak = 0.0;
    for (double s : out) {
        peak = std::max(peak, std::fabs(s));
    }
    for (double& s : out) {
        s *= 0.6 / peak;
    }
    return out;
}

}  // namespace hh::tools::qa
