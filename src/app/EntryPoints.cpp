#include "app/EntryPoints.hpp"

#include <memory>

#include "app/GameApp.hpp"
#include "engine/Engine.hpp"
#include "engine/SceneManager.hpp"

namespace hh {

void libraryLoaded() {
    // Nothing of the game's own to set up yet: the engine and GameApp come with the first surface.
}

void rendererInitialised(int width, int height) {
    Engine& engine = Engine::current();
    SceneManager& scenes = engine.scenes();
    if (!scenes.hasView()) {
        scenes.setWindowSize({static_cast<float>(width), static_cast<float>(height)});
        engine.run(std::make_unique<GameApp>());
        return;
    }
    engine.restoreGraphics();
}

}  // namespace hh
