/*
 * Clears the state that outlives an engine before the next engine is constructed.
 */
#include "shell/Launch.hpp"

#include "shell/Moves.hpp"
#include "state/Globals.hpp"

namespace hh {

std::unique_ptr<Engine> freshEngine(EngineConfig config) {
    resetGlobals();
    clearSceneFactories();
    return std::make_unique<Engine>(std::move(config));
}

}  // namespace hh
