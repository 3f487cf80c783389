// The 1024 x 768 design space every screen is laid out in (origin bottom left, y up), and the one
// formula that takes a design point to the window: x across by W x 1/1024, y up by H / 768. The
// screens build their nodes through it; the tests, the pack's tools and the checker read it too, so
// a tap they aim lands where the screen put its button, to the last bit.
#pragma once

#include "engine/Geometry.hpp"

namespace hh::design {

inline constexpr int kWidth = 1024;
inline constexpr int kHeight = 768;
/// The window the art is drawn for: at this size a design point is a window pixel.
inline constexpr Size kSize{static_cast<float>(kWidth), static_cast<float>(kHeight)};

/// Window pixels per design point across: W x 1/1024 (1/1024 is exact in single precision).
constexpr float scaleX(Size window) {
    return window.width * (1.0f / static_cast<float>(kWidth));
}
/// Window pixels per design point up: H / 768.
constexpr float scaleY(Size window) {
    return window.height / static_cast<float>(kHeight);
}
/// The window point of design point `at`, in single precision.
constexpr Vec2 toWindow(Size window, Vec2 at) {
    return {scaleX(window) * at.x, scaleY(window) * at.y};
}

}  // namespace hh::design
