/*
 * Looks only at the scene's direct children; a layer nested deeper is not found.
 */
#include "engine/Scene.hpp"

namespace hh {

Layer* Scene::layer() const {
    for (const auto& child : children()) {
        if (auto* layer = dynamic_cast<Layer*>(child.get())) {
            return layer;
        }
    }
    return nullptr;
}

}  // namespace hh
