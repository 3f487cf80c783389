// A fresh start of the game inside a host: what every host does before the first drawing surface.
#pragma once

#include <memory>

#include "engine/Engine.hpp"

namespace hh {

/// The store's file name inside a host's data folder.
inline constexpr const char* kStoreFileName = "hidden-home.db";

/// Starts the game afresh, as a new process would: every global back to its launch value, the move
/// table empty, then a new engine made from `config` (the current one from now on). Any previous
/// engine must already be gone. The host then hands the drawing surface to rendererInitialised.
std::unique_ptr<Engine> freshEngine(EngineConfig config);

}  // namespace hh

// Why one function: the simulator starts a fresh game for every test and the phone starts one again
// when it is relaunched in a process that is still alive; both must start from the same launch state.
