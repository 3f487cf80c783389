/*
 * Copies the alpha of a cairo image once and answers measuring questions from that copy: the box
 * of the drawing, its least width, its pixel count and how much of the picture lies far from it.
 * Later drawing on the surface does not change the answers. Each question brings its own
 * threshold, and a pixel exactly at it counts as drawn.
 */
#include "Mask.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "../DistanceTransform.hpp"

namespace hh::tools::demo {

Mask::Mask(cairo_surface_t* surface)
    : width_(cairo_image_surface_get_width(surface)), height_(cairo_image_surface_get_height(surface)) {
    // Cairo may still hold drawing back, so it is flushed before the pixels are read from memory.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    alpha_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    for (int y = 0; y < height_; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width_; ++x) {
            // An ARGB32 pixel is one native 32-bit number with alpha on top: 0x80400000 gives 128.
            alpha_[static_cast<std::size_t>(y * width_ + x)] = static_cast<std::uint8_t>(row[x] >> 24);
        }
    }
}

PixelBox Mask::bounds(int threshold) const {
    // Starts inside out so that the first drawn pixel sets all four sides: (5, 7) alone gives {5,
    // 7, 6, 8}.
    PixelBox box{width_, height_, 0, 0};
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (drawn(x, y, threshold)) {
                box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x + 1),
                       std::max(box.y1, y + 1)};
            }
        }
    }
    return box.empty() ? PixelBox{} : box;
}

double Mask::narrowest(int threshold) const {
    std::vector<std::pair<double, double>> points;  // the drawn pixels at the edge of the drawing
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // The border tests come first and cut the rest short, so no neighbour outside the
            // picture is read.
            const bool edge = x == 0 || y == 0 || x == width_ - 1 || y == height_ - 1 ||
                              !drawn(x - 1, y, threshold) || !drawn(x + 1, y, threshold) ||
                              !drawn(x, y - 1, threshold) || !drawn(x, y + 1, threshold);
            if (drawn(x, y, threshold) && edge) {
                points.emplace_back(x, y);
            }
        }
    }
    if (points.empty()) {
        return 0;
    }
    double least = std::numeric_limits<double>::infinity();
    // Half a turn is enough, since a width is the same seen from the opposite side.
    constexpr int kAngles = 180;
    for (int a = 0; a < kAngles; ++a) {
        const double angle = a * 3.14159265358979 / kAngles;
        const double c = std::cos(angle), s = std::sin(angle);
        double lo = std::numeric_limits<double>::infinity(), hi = -lo;
        for (const auto& [x, y] : points) {
            const double along = x * c + y * s;
            lo = std::min(lo, along);
            hi = std::max(hi, along);
        }
        // Columns 10 to 31 span 21 between them, so they are 22 wide.
        least = std::min(least, hi - lo + 1);  // a pixel is one wide itself
    }
    return least;
}

int Mask::count(int threshold) const {
    return static_cast<int>(
        std::count_if(alpha_.begin(), alpha_.end(), [threshold](std::uint8_t a) { return a >= threshold; }));
}

double Mask::farShare(int threshold, double distance) const {
    std::vector<std::uint8_t> drawn(alpha_.size());
    std::transform(alpha_.begin(), alpha_.end(), drawn.begin(),
                   [threshold](std::uint8_t a) { return a >= threshold ? 1 : 0; });
    const std::vector<double> squared =
        squaredDistances(drawn, static_cast<std::size_t>(width_), static_cast<std::size_t>(height_));
    // At distance 12.8 the limit is 163.84: an offset of (12, 4), 160, is still near, and (13, 0),
    // 169, is far.
    const auto far = std::count_if(squared.begin(), squared.end(),
                                   [distance](double d) { return d > distance * distance; });
    return squared.empty() ? 1.0 : static_cast<double>(far) / static_cast<double>(squared.size());
}

}  // namespace hh::tools::demo
