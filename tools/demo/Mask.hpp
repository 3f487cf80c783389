// The alpha of a drawing, pixel by pixel: what the demo pack measures an object by before it
// writes it (how big it is drawn, how far its box reaches past it, which pixels a tap lands on).
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

namespace hh::tools::demo {

/// A box of pixels, x1 and y1 one past the last.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

/// The alpha channel of a picture, 0 to 255 per pixel, row by row from the top.
class Mask {
  public:
    /// The alpha of an ARGB32 surface.
    explicit Mask(cairo_surface_t* surface);

    int width() const { return width_; }
    int height() const { return height_; }
    int at(int x, int y) const { return alpha_[static_cast<std::size_t>(y * width_ + x)]; }
    bool drawn(int x, int y, int threshold) const { return at(x, y) >= threshold; }

    /// The smallest box holding every pixel of at least `threshold`; empty when there is none.
    PixelBox bounds(int threshold) const;
    /// The least width, at any angle, of the pixels of at least `threshold` (0 when there is none).
    double narrowest(int threshold) const;
    /// How many pixels are at least `threshold`.
    int count(int threshold) const;
    /// The share of all pixels lying further than `distance` from every pixel of at least
    /// `threshold` (1 when there is no such pixel).
    double farShare(int threshold, double distance) const;

  private:
    int width_;
    int height_;
    std::vector<std::uint8_t> alpha_;
};

}  // namespace hh::tools::demo
