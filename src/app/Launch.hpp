// A fresh start of the game inside a host: what every host (the desktop window, the simulator, the
// phone's native interface) does before and at the first drawing surface.
#pragma once

#include <memory>

#include "engine/Engine.hpp"
#include "engine/Geometry.hpp"

namespace hh {

/// The store's file name inside the phone's data folder.
inline constexpr const char* kStoreFileName = "hidden-home.db";

/// Starts the game afresh, as a new process would: every global back to its launch value, the move
/// table empty, then a new engine made from `config` (the current one from now on). Any previous
/// engine must already be gone.
std::unique_ptr<Engine> freshEngine(EngineConfig config);

/// Starts the game on the current engine as the phone starts it: the library's load hook, then the
/// renderer's first initialisation with `window` (the size the screens read). Needs a current
/// Engine with no view, from freshEngine.
void launchLikeThePhone(Size window);

}  // namespace hh

// Why one place: the desktop, the simulator and the phone's glue must start the game the same way,
// or a script that passes in the simulator could start differently in the window; the phone also
// starts a fresh game when it is relaunched in a process that is still alive.
