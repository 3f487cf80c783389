// How a looping sound sounds where it comes round, as a listener hears a gap or a jump: its level in
// 5 ms windows at each loop point, against the level of the music around it and elsewhere.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace hh::test {

struct SeamLevels {
    double quietestDb = 0.0;       ///< the quietest 5 ms window that starts within 50 ms of a loop point
    double aroundDb = 0.0;         ///< the quietest level over 250 ms either side of a loop point
    double stepAtSeamDb = 0.0;     ///< the largest change of level from one 5 ms window to the next,
                                   ///< where the two meet within 25 ms of a loop point
    double stepElsewhereDb = 0.0;  ///< the same, where they meet 100 ms or more from every loop point
};

/// Measures mono `samples` at `rate` Hz around the loop points `seams` (sample positions, each at
/// least 300 ms from either end). Levels are RMS in dB of full scale, -120 for silence; windows
/// are tried on a 1 ms grid.
inline SeamLevels measureSeams(const std::vector<double>& samples, int rate,
                               const std::vector<std::size_t>& seams) {
    std::vector<double> energy(samples.size() + 1, 0.0);  // running sum of squares
    for (std::size_t i = 0; i < samples.size(); ++i) {
        energy[i + 1] = energy[i] + samples[i] * samples[i];
    }
    auto db = [&](std::size_t from, std::size_t to) {
        const double rms =
            std::sqrt(std::max(energy[to] - energy[from], 0.0) / static_cast<double>(to - from));
        return std::max(20.0 * std::log10(std::max(rms, 1e-9)), -120.0);
    };
    const auto ms = static_cast<std::size_t>(rate / 1000);
    const std::size_t window = 5 * ms;
    auto step = [&](std::size_t at) { return std::fabs(db(at, at + window) - db(at - window, at)); };

    SeamLevels levels;
    for (std::size_t seam : seams) {
        for (std::size_t at = seam - 50 * ms; at <= seam + 50 * ms; at += ms) {
            levels.quietestDb = std::min(levels.quietestDb, db(at, at + window));
        }
        levels.aroundDb = std::min(levels.aroundDb, db(seam - 250 * ms, seam + 250 * ms));
        for (std::size_t at = seam - 25 * ms; at <= seam + 25 * ms; at += ms) {
            levels.stepAtSeamDb = std::max(levels.stepAtSeamDb, step(at));
        }
    }
    for (std::size_t at = window; at + window <= samples.size(); at += ms) {
        const bool near = std::any_of(seams.begin(), seams.end(), [&](std::size_t seam) {
            return (at > seam ? at - seam : seam - at) < 100 * ms;
        });
        if (!near) {
            levels.stepElsewhereDb = std::max(levels.stepElsewhereDb, step(at));
        }
    }
    return levels;
}

}  // namespace hh::test
