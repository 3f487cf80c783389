#include "desktop/BoxOverlay.hpp"

#include <cstring>

#include "engine/Node.hpp"
#include "engine/Renderer.hpp"

namespace hh::desktop {

namespace {

Color4f colourOf(const Node& node) {
    const char* kind = node.kind();
    if (std::strcmp(kind, "ImageButton") == 0) {
        return {1.0f, 0.2f, 1.0f, 1.0f};
    }
    if (std::strcmp(kind, "Sprite") == 0) {
        return {0.2f, 1.0f, 0.2f, 1.0f};
    }
    if (std::strcmp(kind, "Label") == 0) {
        return {1.0f, 1.0f, 0.2f, 1.0f};
    }
    return {0.2f, 1.0f, 1.0f, 1.0f};
}

bool shownInTree(const Node& node) {
    for (const Node* n = &node; n; n = n->parent()) {
        if (!n->visible()) {
            return false;
        }
    }
    return true;
}

void outline(Renderer& renderer, const Rect& box, Color4f colour) {
    const float t = BoxOverlay::kLineWidth;
    renderer.fillRect({box.x, box.y, box.width, t}, colour);
    renderer.fillRect({box.x, box.maxY() - t, box.width, t}, colour);
    renderer.fillRect({box.x, box.y, t, box.height}, colour);
    renderer.fillRect({box.maxX() - t, box.y, t, box.height}, colour);
}

}  // namespace

void BoxOverlay::draw(const Node& root, Renderer& renderer) const {
    if (!on_) {
        return;
    }
    root.forEachDescendant([&](const Node& node) {
        const Rect box = node.boundingBox();
        if (box.empty()) {
            return;
        }
        Color4f colour = colourOf(node);
        if (!shownInTree(node)) {
            colour.a = 0.35f;
        }
        outline(renderer, box, colour);
    });
}

}  // namespace hh::desktop
