// A host may fetch the pack in parts, the first screen's files first and the rest behind them (the
// page does), so a screen may be asked for before its files are in. The game reads a screen's
// pictures as it builds it, so such a screen is first a blank scene that waits for its files and is
// then replaced, at once, by the screen built from them.
#pragma once

#include <functional>

#include "shell/Moves.hpp"

namespace hh {

/// Whether the page holds every file of `screen` (`level` for ScreenId::Level). A false answer also
/// tells the page that the game waits for those files: it fetches them before anything else.
using FilesReady = std::function<bool(ScreenId screen, int level)>;

/// Wraps each factory of the move table: a screen whose files are not ready is built once they are.
/// Call it after the launch, which fills the table.
void waitForScreenFiles(FilesReady ready);

}  // namespace hh
