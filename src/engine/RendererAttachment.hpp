// A renderer's place on the engine's list of renderers, for as long as the handle lives.
#pragma once

#include <memory>
#include <vector>

namespace hh {

class Renderer;

/// The renderers an engine tells of dropped pictures and of a lost context. The engine owns it; the
/// handles only look at it, so either may go first.
struct AttachedRenderers {
    std::vector<Renderer*> renderers;
};

/// Returned by Engine::attach: while it lives, the renderer hears of every picture the texture cache
/// lets go of and of a lost graphics context, and may read dropped pixels again through the cache.
/// Destroying or resetting it detaches the renderer; a handle that outlives its engine does nothing.
/// The renderer must outlive its handle. Move-only.
class RendererAttachment {
  public:
    RendererAttachment() = default;
    ~RendererAttachment() { reset(); }
    RendererAttachment(RendererAttachment&& other) noexcept;
    RendererAttachment& operator=(RendererAttachment&& other) noexcept;
    RendererAttachment(const RendererAttachment&) = delete;
    RendererAttachment& operator=(const RendererAttachment&) = delete;

    /// Detaches the renderer now (nothing when it is not attached).
    void reset();
    /// True while the renderer is on a live engine's list.
    bool attached() const;

  private:
    friend class Engine;
    RendererAttachment(std::weak_ptr<AttachedRenderers> list, Renderer* renderer)
        : list_(std::move(list)), renderer_(renderer) {}

    std::weak_ptr<AttachedRenderers> list_;
    Renderer* renderer_ = nullptr;
};

}  // namespace hh

// Why a handle rather than a raw pointer handed in: a host has more than one renderer (the window's
// and a screenshot canvas made on demand) and each must hear of what the cache drops, or it keeps
// textures of pictures that are gone; and a renderer destroyed while still known to the engine would
// be called after its end. The handle ties the registration to the renderer's owner.
