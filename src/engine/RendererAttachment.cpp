/*
 * Moves and ends a renderer's registration, holding the engine's list only weakly so that a
 * vanished list is simply skipped.
 */
#include "engine/RendererAttachment.hpp"

#include <algorithm>
#include <utility>

#include "engine/Renderer.hpp"

namespace hh {

RendererAttachment::RendererAttachment(RendererAttachment&& other) noexcept
    : list_(std::move(other.list_)), renderer_(std::exchange(other.renderer_, nullptr)) {}

RendererAttachment& RendererAttachment::operator=(RendererAttachment&& other) noexcept {
    if (this != &other) {
        // The handle's present renderer is detached first, or it would stay listed with no handle
        // left to remove it.
        reset();
        list_ = std::move(other.list_);
        renderer_ = std::exchange(other.renderer_, nullptr);
    }
    return *this;
}

void RendererAttachment::reset() {
    if (const std::shared_ptr<AttachedRenderers> list = list_.lock(); list && renderer_) {
        std::erase(list->renderers, renderer_);
        // Without this the renderer would keep reading through the cache it was detached from.
        renderer_->pictures_ = nullptr;
    }
    list_.reset();
    renderer_ = nullptr;
}

bool RendererAttachment::attached() const {
    const std::shared_ptr<AttachedRenderers> list = list_.lock();
    return list && renderer_ &&
           std::find(list->renderers.begin(), list->renderers.end(), renderer_) != list->renderers.end();
}

}  // namespace hh
