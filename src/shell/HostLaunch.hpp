// What every host does to start the game: the launch values, then the phone's two entry points.
#pragma once

#include <optional>
#include <string_view>

#include "engine/Geometry.hpp"

namespace hh {

/// Starts the game on the current engine as the phone starts it: every global back to its launch
/// value and the move table emptied, then the library's load hook, then the renderer's first
/// initialisation with `window` (the size the screens read). Needs a current Engine with no view.
void launchLikeThePhone(Size window);

/// Reads a window size written "WxH" (for example "1024x768"): whole pixels, each 1 to 8192,
/// nothing before or after. Empty for anything else.
std::optional<Size> parseWindowSize(std::string_view text);

/// The largest window side parseWindowSize accepts.
inline constexpr int kMaxWindowSide = 8192;

}  // namespace hh

// Why here: the desktop, the simulator and the phone's glue must start the game the same way, or a
// script that passes in the simulator could start differently in the window. The size parser sits
// beside it because both command-line hosts take --size and must agree on what it accepts.
