// The window pixels a hidden object's picture draws on, and what the checker measures of them: how
// many, how narrow, how far its box reaches beyond them, how much they change the picture.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/Geometry.hpp"

namespace hh {
struct Texture;
}

namespace hh::checkpack {

/// A picture's pixel counts as drawn when its alpha (0..255) is above this: the faint fringe of a
/// soft edge does not, the thinnest real stroke does.
inline constexpr int kDrawnAlpha = 25;

class DrawnMask {
  public:
    /// The window pixels whose centres lie in `box` (drawing coordinates), each marked drawn when
    /// the picture, stretched over the box as a sprite draws it, is drawn at that centre. Only
    /// pixels inside `window` count. A picture without pixels draws nothing.
    static DrawnMask of(const Texture& picture, const Rect& box, Size window);
    /// The same with the picture's pixels given apart (`rgba`, width x height x 4): a cache lets go
    /// of a picture's own pixels once a renderer holds them, and gives them again on asking.
    static DrawnMask of(const Texture& picture, std::span<const std::uint8_t> rgba, const Rect& box,
                        Size window);

    /// The window pixel column of the mask's column 0, and the row (from the bottom) of its row 0.
    int left() const { return left_; }
    int bottom() const { return bottom_; }
    int width() const { return width_; }
    int height() const { return height_; }
    /// Mask coordinates, row 0 at the bottom.
    bool drawn(int column, int row) const {
        return drawn_[static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) +
                      static_cast<std::size_t>(column)] != 0;
    }
    /// The drawing point at the centre of mask pixel (column, row): where a tap on it lands.
    Vec2 point(int column, int row) const {
        return {static_cast<float>(left_ + column) + 0.5f, static_cast<float>(bottom_ + row) + 0.5f};
    }

    /// Drawn pixels.
    int area() const { return area_; }
    /// The drawing's narrowest width, at any angle: the least distance between two parallel lines
    /// holding every drawn pixel whole. 0 when nothing is drawn.
    double narrowestWidth() const;
    /// The share (0..1) of the box's pixels whose centres lie farther than `distance` pixels from
    /// the centre of every drawn pixel. 1 when nothing is drawn, 0 for a box with no pixels.
    double shareFartherThan(double distance) const;
    /// The mean change over the drawn pixels between two frames of the window (straight RGBA, top
    /// row first): per pixel the mean of the three channels' differences, on 0..1. 0 when nothing
    /// is drawn.
    double meanChange(std::span<const std::uint8_t> with, std::span<const std::uint8_t> without,
                      Size window) const;

  private:
    int left_ = 0;
    int bottom_ = 0;
    int width_ = 0;
    int height_ = 0;
    int area_ = 0;
    std::vector<std::uint8_t> drawn_;  ///< width x height, row 0 at the bottom
};

}  // namespace hh::checkpack

// Why window pixels: a player taps the window, at the level's own scale, so sizes, distances and
// taps are measured where they land; a picture drawn larger on a wide screen is measured larger.
