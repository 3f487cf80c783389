// A fresh start of the game inside a host: what every host (the desktop window, the simulator, the
// phone's native interface, the page) does before and at the first drawing surface.
#pragma once

#include <memory>
#include <string>

#include "engine/Engine.hpp"
#include "engine/Geometry.hpp"
#include "shell/Settings.hpp"

namespace hh {

/// The store's file name inside the phone's data folder.
inline constexpr const char* kStoreFileName = "hidden-home.db";

/// What a host sets for the whole process before a game starts.
struct LaunchOptions {
    /// The advertising unit each level hands to the open-URL hook (desktop --ad-unit, the phone's
    /// platform side).
    std::string adUnitId = kDefaultAdUnitId;
};

/// Puts every process-wide value back as a new process has it: every global to its launch value,
/// the move table empty, the advertising unit from `options`.
void resetProcessState(const LaunchOptions& options = {});

/// Changes the advertising unit of the running game: its levels hand on `id` from now on.
void changeAdUnitId(std::string id);

/// Starts the game afresh, as a new process would: resetProcessState, then a new engine made from
/// `config` (the current one from now on). Any previous engine must already be gone.
std::unique_ptr<Engine> freshEngine(EngineConfig config, const LaunchOptions& options = {});

/// Starts the game on the current engine as the phone starts it: the library's load hook, then the
/// renderer's first initialisation with `window` (the size the screens read). Needs a current
/// Engine with no view, from freshEngine.
void launchLikeThePhone(Size window);

}  // namespace hh

// Why one place: the desktop, the simulator and the phone's glue must start the game the same way,
// or a script that passes in the simulator could start differently in the window; the phone also
// starts a fresh game when it is relaunched in a process that is still alive, and a test's game
// must not see what the previous test left in the process.
