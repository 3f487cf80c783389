// The game's benchmarks: the busiest frame, the raw SDL2 and GLES2 baselines, building screens, a
// play-through of every level and one find's store commit.
#pragma once

#include <vector>

#include "SummaryReporter.hpp"

namespace hh::bench {

/// Registers every benchmark with Google Benchmark and returns the summary's figures and goals.
std::vector<Goal> registerGameBenchmarks();

}  // namespace hh::bench
