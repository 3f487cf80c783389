/*
 * Runs the file checks once, then builds each chosen level in a simulator of its own window size,
 * and gathers everything in one PackResult. The file rows come first, followed by the levels
 * window by window in number order. A level that cannot be built leaves a failed row and no view,
 * and the rest still run.
 */
#include "tools/check-pack/PackChecker.hpp"

#include <algorithm>

#include "content/GameFiles.hpp"
#include "engine/Engine.hpp"
#include "level/Level.hpp"
#include "shell/Moves.hpp"
#include "sim/Simulator.hpp"
#include "state/Globals.hpp"
#include "tools/check-pack/FileChecks.hpp"
#include "tools/check-pack/LevelChecks.hpp"

namespace hh::checkpack {

bool PackResult::ok() const {
    return std::all_of(rows.begin(), rows.end(), [](const Row& row) { return row.ok; });
}

PackResult checkPack(const std::string& packDir, const std::string& reportDir,
                     const std::vector<int>& levels) {
    PackResult result;
    FileChecks files(packDir);
    for (const GameFile& file : gameFiles()) {
        files.check(file.name, file.use, file.screen, result.rows);
    }

    for (const Size window : kCheckedWindows) {
        sim::SimOptions options;
        options.window = window;
        options.assetsDir = packDir;
        sim::Simulator sim(options);
        for (int n = 1; n <= kLevelCount; ++n) {
            // Numbers outside 1 to kLevelCount match no level here and add no row.
            if (!levels.empty() && std::find(levels.begin(), levels.end(), n) == levels.end()) {
                continue;
            }
            moveTo(ScreenId::Level, kAtOnce, n);
            sim.frame();
            Level* level = sim.level();
            if (!level) {
                result.rows.push_back({"level " + std::to_string(n) + " at " + windowText(window), "builds",
                                       false, "the level was not built"});
                continue;
            }
            LevelChecks checks(n, window, result.rows);
            if (!reportDir.empty()) {
                const std::string file = "level-" + std::to_string(n) + "-" + windowText(window) + ".png";
                if (sim.screenshot(reportDir + "/" + file)) {
                    checks.view().screenshot = file;
                }
            }
            // The screenshot is taken before this, because run() works on the same level and
            // simulator.
            checks.run(*level, sim);
            // Copied only now, since run() writes the marks into the view.
            result.levels.push_back(checks.view());
        }
    }
    return result;
}

}  // namespace hh::checkpack
