/*
 * Puts a gate in front of the factories of the main menu, house, level map and level screens. A
 * gated factory builds its screen directly when the files are ready, and otherwise returns a
 * FilesWait, which asks again each frame and then puts the real screen in its own place. Both hold
 * the original factory, so a screen that has waited is not sent through the gate a second time.
 */
#include "app/ScreenFiles.hpp"

#include <memory>
#include <utility>

#include "engine/Engine.hpp"
#include "engine/SceneManager.hpp"

namespace hh {

namespace {

/// A blank screen that asks every frame whether its screen's files are in, then becomes that screen.
class FilesWait final : public Scene {
  public:
    FilesWait(ScreenId screen, int level, FilesReady ready, SceneFactory factory)
        : screen_(screen), level_(level), ready_(std::move(ready)), factory_(std::move(factory)) {
        setClock(Engine::current().scenes());  // it asks from its first frame, before the manager runs it
        schedule(
            "files", [this] { check(); }, 0.0);
    }
    const char* kind() const override { return "FilesWait"; }

  private:
    void check() {
        if (!ready_(screen_, level_)) {
            return;
        }
        // Stopped before the screen is built, so the factory runs once per wait.
        unschedule("files");
        Engine& engine = Engine::current();
        std::unique_ptr<Scene> scene;
        {
            // The batch covers just the building of the screen: the inner block ends it before the
            // scenes are swapped.
            const TextureCache::Batch pictures(engine.textures());
            scene = factory_(level_);
        }
        if (scene) {
            // The last step, because it takes this scene's place; no member is used after it.
            engine.scenes().replaceScene(std::move(scene));
        }
    }

    ScreenId screen_;
    int level_;
    FilesReady ready_;
    SceneFactory factory_;
};

}  // namespace

void waitForScreenFiles(FilesReady ready) {
    for (const ScreenId screen : {ScreenId::MainMenu, ScreenId::House, ScreenId::LevelMap, ScreenId::Level}) {
        // Fetched before the slot is overwritten, so the wrapper calls the original and not
        // itself. A screen without a factory keeps its empty slot.
        SceneFactory factory = sceneFactory(screen);
        if (!factory) {
            continue;
        }
        setSceneFactory(screen, [screen, ready, factory](int level) -> std::unique_ptr<Scene> {
            if (ready(screen, level)) {
                return factory(level);
            }
            return std::make_unique<FilesWait>(screen, level, ready, factory);
        });
    }
}

}  // namespace hh
