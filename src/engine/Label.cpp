/*
 * Keeps the node's content size in step with its text and font size, measuring at construction and
 * on a real change, so drawing only passes on the box.
 */
#include "engine/Label.hpp"

#include "engine/Renderer.hpp"

namespace hh {

Label::Label(std::string text, TextStyle style, TextMeasurer& measurer)
    : text_(std::move(text)), style_(std::move(style)), measurer_(measurer) {
    measure();
}

void Label::setString(std::string text) {
    if (text != text_) {
        text_ = std::move(text);
        measure();
    }
}

void Label::setFontSize(float size) {
    if (size != style_.size) {
        style_.size = size;
        measure();
    }
}

// Colour does not affect the size, so nothing is measured again.
void Label::setColor(Color color) {
    style_.color = color;
}

void Label::measure() {
    setContentSize(measurer_.measure(text_, style_));
}

void Label::draw(Renderer& renderer) const {
    if (text_.empty() || opacity() == 0) {
        return;
    }
    const Rect box = boundingBox();
    if (box.empty()) {
        return;
    }
    // Opacity 0 to 255 becomes 0 to 1: 51 gives 0.2.
    renderer.drawText(text_, style_, box, static_cast<float>(opacity()) / 255.0f);
}

}  // namespace hh
