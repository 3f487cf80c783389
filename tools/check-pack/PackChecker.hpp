// The pack checker: tests an asset pack against what the game loads. Every file of the game's own
// list must be there and decode; every level, built for real in the simulator at each window size,
// must keep its hidden objects tappable on every drawn pixel, boxes that hug their drawings,
// drawings wide, large and plain enough to see, and its thumbnails in their strip.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/Geometry.hpp"
#include "shell/DesignSpace.hpp"

namespace hh::checkpack {

/// One line of the checker's table.
struct Row {
    std::string subject;  ///< a file name, or "level 3 at 1280x720"
    std::string check;    ///< what was tested
    bool ok = true;
    std::string result;  ///< "ok ..." or what fails, with its number in the level's picture
    bool note = false;   ///< something a pack's maker should know that fails nothing (ok stays true)
};

/// A box drawn in a level's report picture: green when everything about it holds, red with its
/// number when something does not, amber with its number when it only has a note.
struct MarkedBox {
    Rect box;  ///< drawing coordinates, origin bottom left
    bool ok = true;
    bool note = false;        ///< holds, with a note
    int number = 0;           ///< the first failing (or noted) row's number in this level, 0 when ok
    bool markCentre = false;  ///< a hidden object: its centre, where the player taps, is marked too
};

/// One level at one window size, as the report shows it.
struct LevelView {
    int level = 0;
    Size window;
    std::string screenshot;  ///< the file written into the report folder, empty without a report
    std::vector<MarkedBox> boxes;
    /// Window pixels (column, row from the bottom) of drawings whose taps find something else first.
    std::vector<std::pair<int, int>> blockedPixels;
    bool ok = true;
};

struct PackResult {
    std::vector<Row> rows;
    std::vector<LevelView> levels;
    bool ok() const;
};

/// The window sizes every level is checked at: the design size and a wide screen.
inline constexpr Size kCheckedWindows[] = {design::kSize, {1280, 720}};

/// Checks the pack in `packDir`: every file of the game's list, and the levels numbered in `levels`
/// (every level when it is empty) at each window size. With a `reportDir`, each level's screenshot
/// is written there as the view's `screenshot` (the boxes are drawn later, by the report).
PackResult checkPack(const std::string& packDir, const std::string& reportDir = {},
                     const std::vector<int>& levels = {});

}  // namespace hh::checkpack

// Why the levels are built for real: the buttons' boxes, the hint meter's pictures, the strip and
// the order of the hit test are the game's own (Level::tapTarget answers for every tap), so the
// checker cannot drift from what a player meets. The simulator runs them headless, at fixed frames,
// which also lets the hint meter fill through each of its pictures.
