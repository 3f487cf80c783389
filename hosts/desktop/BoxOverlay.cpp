/*
 * Draws a coloured frame round the box of each node below a root, and the picture name for
 * sprites. For every node draw() picks a colour by kind, fades it if the node or an ancestor is
 * hidden, then passes it to outline() and name(), so the alpha set once carries through to both.
 * The only state is the on/off switch.
 */
#include "desktop/BoxOverlay.hpp"

#include <cstdint>
#include <cstring>
#include <string>

#include "engine/Node.hpp"
#include "engine/Renderer.hpp"
#include "engine/Sprite.hpp"
#include "engine/TextStyle.hpp"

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

// Climbs from the node through its parents to the top of the tree, so a hidden ancestor above the
// drawn root fades the node too.
bool shownInTree(const Node& node) {
    for (const Node* n = &node; n; n = n->parent()) {
        if (!n->visible()) {
            return false;
        }
    }
    return true;
}

// The strips lie inside the box, so the outer edge of the outline is the edge of the box itself.
void outline(Renderer& renderer, const Rect& box, Color4f colour) {
    const float t = BoxOverlay::kLineWidth;
    renderer.fillRect({box.x, box.y, box.width, t}, colour);
    renderer.fillRect({box.x, box.maxY() - t, box.width, t}, colour);
    renderer.fillRect({box.x, box.y, t, box.height}, colour);
    renderer.fillRect({box.maxX() - t, box.y, t, box.height}, colour);
}

/// The picture file name, on a dark strip, just inside the box's top left corner.
void name(Renderer& renderer, TextMeasurer* fonts, const Node& node, const Rect& box, Color4f colour) {
    const auto* sprite = dynamic_cast<const Sprite*>(&node);
    if (sprite == nullptr || sprite->imageName().empty()) {
        return;
    }
    const std::string text(sprite->imageName());
    TextStyle style;
    style.size = BoxOverlay::kNameSize;
    style.color = {static_cast<std::uint8_t>(colour.r * 255.0f), static_cast<std::uint8_t>(colour.g * 255.0f),
                   static_cast<std::uint8_t>(colour.b * 255.0f)};
    // Without fonts, a ten-character name at size 12 is taken to be 0.55 * 12 * 10 = 66 wide and
    // 12 high.
    const Size size = fonts != nullptr
                          ? fonts->measure(text, style)
                          : Size{0.55f * style.size * static_cast<float>(text.size()), style.size};
    const float inset = BoxOverlay::kLineWidth + 1.0f;
    // Y grows upwards, so the top edge is maxY. With box.x 100 and maxY 300 the inset is 3, the
    // text starts at x 105, and its top is at 297; the strip starts 2 further left.
    const Rect dest{box.x + inset + 2.0f, box.maxY() - inset - size.height, size.width, size.height};
    // Filled before the text, which would otherwise be covered. For a hidden node the strip's
    // alpha is 0.6 * 0.35 = 0.21.
    renderer.fillRect({dest.x - 2.0f, dest.y, dest.width + 4.0f, dest.height},
                      {0.0f, 0.0f, 0.0f, 0.6f * colour.a});
    renderer.drawText(text, style, dest, colour.a);
}

}  // namespace

void BoxOverlay::draw(const Node& root, Renderer& renderer, TextMeasurer* fonts) const {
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
        name(renderer, fonts, node, box, colour);
    });
}

}  // namespace hh::desktop
