// How a label's text looks: font name, point size and colour.
#pragma once

#include <string>

#include "engine/Geometry.hpp"

namespace hh {

struct TextStyle {
    std::string font = "Arial";
    float size = 12.0f;
    Color color{255, 255, 255};
};

/// Measures text in pixels for a style. The engine asks it for label sizes; the engine's text
/// rasteriser is the one every host uses.
class TextMeasurer {
  public:
    virtual ~TextMeasurer() = default;
    virtual Size measure(const std::string& text, const TextStyle& style) = 0;
};

}  // namespace hh
