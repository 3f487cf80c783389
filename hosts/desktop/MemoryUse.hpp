// How the desktop game keeps its memory flat from level to level: the texture cache's budget for
// pictures no screen shows (the engine's, from its config), and freed memory given back to the
// system once a screen has gone.
#pragma once

#include <cstddef>

namespace hh {
class Engine;
class Scene;
}  // namespace hh

namespace hh::desktop {

class MemoryUse {
  public:
    /// Decoded bytes of pictures no screen shows that the desktop keeps for going back: enough for
    /// the main menu, the house and the level map (a play of every level decodes no picture more
    /// often than with four times as much), not for every level seen.
    static constexpr std::size_t kTextureBudget = std::size_t{16} << 20;

    /// Watches `engine`'s screens; the engine must outlive this.
    explicit MemoryUse(Engine& engine);

    /// Called after every frame: once a new screen runs and its fade is over (the old screen and
    /// the pictures it alone showed are gone), gives the freed memory back to the system.
    void afterFrame();

  private:
    Engine& engine_;
    const Scene* settled_ = nullptr;  ///< the screen running when memory was last given back
};

}  // namespace hh::desktop

// Why a budget below the engine's: on the desktop a picture lives twice while its decoded pixels are
// kept, once in the cache and once in the GL driver, which with a software driver (llvmpipe) is
// system memory too; 64 MiB of pictures kept for going back grew the game by about 90 MiB over the
// fifteen levels.
// Why give memory back by hand: the C library keeps freed memory for the process's next allocations,
// and a level's pictures are freed in pieces among live ones, so the heap's top is seldom free and
// the freed pages stay resident. Giving them back once per screen change costs a few milliseconds
// in a frame nobody watches closely (a fade has just ended).
