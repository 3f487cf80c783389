/*
 * Clears what an earlier game left in the process, builds an engine on top of the cleared state,
 * then starts the game through its two entry points, the library's load hook before the
 * renderer's.
 */
#include "app/Launch.hpp"

#include "app/EntryPoints.hpp"
#include "shell/Moves.hpp"
#include "state/Globals.hpp"

namespace hh {

void resetProcessState(const LaunchOptions& options) {
    resetGlobals();
    clearSceneFactories();
    setAdUnitId(options.adUnitId);
}

void changeAdUnitId(std::string id) {
    setAdUnitId(std::move(id));
}

std::unique_ptr<Engine> freshEngine(EngineConfig config, const LaunchOptions& options) {
    // Comes before the engine is made, so nothing its construction reads is left over from the
    // last game.
    resetProcessState(options);
    return std::make_unique<Engine>(std::move(config));
}

void launchLikeThePhone(Size window) {
    libraryLoaded();
    // The casts cut toward zero: a width of 1280.5 goes in as 1280.
    rendererInitialised(static_cast<int>(window.width), static_cast<int>(window.height));
}

}  // namespace hh
