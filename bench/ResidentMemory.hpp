// The desktop game's resident memory over a play of every level: a fresh process plays the levels
// as the desktop draws them (every frame through GLES2, llvmpipe here, with the desktop's memory
// settings) and says how much memory it holds after each one.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace hh::bench {

/// The option that makes hh_bench the playing process instead of the benchmarks.
inline constexpr const char* kResidentMemoryPlay = "--resident-memory-play";

/// The playing process: plays levels 1 to 15 from the main menu and prints, after each level is
/// left, "after level N: BYTES" (resident bytes, from /proc/self/statm). Returns the exit status.
int playForResidentMemory();

/// Runs `program` with kResidentMemoryPlay and reads its lines: the resident bytes after each level,
/// in order. Nothing, with the reason in `why`, when it fails.
std::optional<std::vector<double>> residentMemoryOfAPlay(const std::string& program, std::string* why);

}  // namespace hh::bench

// Why another process: the benchmarks before it have grown this one's heap and loaded the GL driver
// their own way, and resident memory is a figure of the whole process.
