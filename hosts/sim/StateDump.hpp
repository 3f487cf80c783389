// The simulator's dump: the state of a running game as one JSON object (time, screen, level, globals,
// store, every node of the running scene, the texture cache), the same for every host that prints it.
#pragma once

#include <nlohmann/json.hpp>

#include "app/GameState.hpp"

namespace hh::sim {

/// The dump of a game in `state` (with its nodes), `seconds` of game time after launch.
nlohmann::json stateDump(const GameState& state, double seconds);

}  // namespace hh::sim

// Why apart from the simulator: the desktop prints the same dump on exit (--dump-on-exit), so a
// replay of its recording can be compared with it key by key.
