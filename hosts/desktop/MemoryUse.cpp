/*
 * Remembers the last scene that finished fading in, so that the heap is trimmed once when the
 * running scene changes, not on every frame.
 */
#include "desktop/MemoryUse.hpp"

#include <malloc.h>

#include "engine/Engine.hpp"
#include "engine/SceneManager.hpp"

namespace hh::desktop {

MemoryUse::MemoryUse(Engine& engine) : engine_(engine) {}

void MemoryUse::afterFrame() {
    SceneManager& scenes = engine_.scenes();
    const Scene* running = scenes.runningScene();
    if (running == nullptr || running == settled_ || scenes.fading()) {
        return;
    }
    settled_ = running;
#ifdef __GLIBC__
    // malloc_trim is a glibc extension, hence the guard.
    malloc_trim(0);
#endif
}

}  // namespace hh::desktop
