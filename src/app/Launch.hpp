// A fresh start of the game inside a host: what every host (the desktop window, the simulator, the
// phone's native interface) does before and at the first drawing surface.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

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

/// Reads a window size written "WxH" (for example "1024x768"): whole pixels, each 1 to 8192,
/// nothing before or after. Empty for anything else.
std::optional<Size> parseWindowSize(std::string_view text);

/// The largest window side parseWindowSize accepts.
inline constexpr int kMaxWindowSide = 8192;

/// `relative` taken from the folder of the running program ("../share/hidden-home" from
/// /opt/hh/bin gives /opt/hh/share/hidden-home); empty when the system cannot say where it runs from.
std::string besideProgram(const std::string& relative);

/// The asset folder a command-line host uses unless --assets names one: `installed` (the pack an
/// install puts beside the program, found from the program's own folder, so a moved install still
/// finds it) when it is a folder, else `built` (the build's own folder) when it is one, else "assets"
/// in the current folder.
std::string defaultAssetsDir(const std::string& installed, const std::string& built);

}  // namespace hh

// Why one place: the desktop, the simulator and the phone's glue must start the game the same way,
// or a script that passes in the simulator could start differently in the window; the phone also
// starts a fresh game when it is relaunched in a process that is still alive. The size parser sits
// here because both command-line hosts take --size and must agree on what it accepts.
