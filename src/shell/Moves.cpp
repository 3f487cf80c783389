/*
 * Keeps one scene factory per screen and uses it to change screens. Factories are registered
 * first; moveTo() then has buildScene() run the matching one and passes the result to the scene
 * manager.
 */
#include "shell/Moves.hpp"

#include <array>
#include <optional>

#include "engine/Engine.hpp"
#include "engine/SceneManager.hpp"

namespace hh {

namespace {
// Indexed by the ScreenId value with no range check, so a new screen needs a larger array.
std::array<SceneFactory, 4> factories;
}

void setSceneFactory(ScreenId screen, SceneFactory factory) {
    factories[static_cast<std::size_t>(screen)] = std::move(factory);
}

const SceneFactory& sceneFactory(ScreenId screen) {
    return factories[static_cast<std::size_t>(screen)];
}

void clearSceneFactories() {
    for (auto& factory : factories) {
        factory = nullptr;
    }
}

std::unique_ptr<Scene> buildScene(ScreenId screen, int level) {
    const SceneFactory& factory = factories[static_cast<std::size_t>(screen)];
    if (!factory) {
        return nullptr;
    }
    // The screen's pictures decode on the workers while it is built; the first frame that draws
    // them takes them in.
    std::optional<TextureCache::Batch> pictures;
    // The batch lives until the function returns, so it spans the whole factory call. Without an
    // engine the scene is built with no batch.
    if (Engine* engine = Engine::currentOrNull()) {
        pictures.emplace(engine->textures());
    }
    return factory(level);
}

void moveTo(ScreenId screen, float fadeSeconds, int level) {
    Engine& engine = Engine::current();
    std::unique_ptr<Scene> scene = buildScene(screen, level);
    // An unregistered screen ends here, before the scene manager is touched.
    if (!scene) {
        engine.log().debug("no screen to move to (%d)", static_cast<int>(screen));
        return;
    }
    if (fadeSeconds > 0.0f) {
        engine.scenes().replaceScene(std::move(scene), fadeSeconds);
    } else {
        engine.scenes().replaceScene(std::move(scene));
    }
}

}  // namespace hh
