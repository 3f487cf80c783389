// A node that shows one line of text in a TrueType font, size and colour.
#pragma once

#include <memory>
#include <string>

#include "engine/Node.hpp"
#include "engine/TextStyle.hpp"

namespace hh {

class Label : public Node {
  public:
    /// A label showing `text` in `style`, sized by `measurer` (which must outlive it) whenever its
    /// text or size changes. Engine::label makes one with the engine's text rasteriser.
    Label(std::string text, TextStyle style, TextMeasurer& measurer);

    const char* kind() const override { return "Label"; }

    void setString(std::string text);
    const std::string& string() const { return text_; }
    void setFontSize(float size);
    void setColor(Color color);
    const TextStyle& style() const { return style_; }

  protected:
    void draw(Renderer& renderer) const override;

  private:
    void measure();

    std::string text_;
    TextStyle style_;
    TextMeasurer& measurer_;
};

}  // namespace hh

// The label's size is measured when its text or style changes, never per frame; renderers cache
// the drawn text the same way.
