/*
 * Turns a picture stretched over a box into a grid of drawn and undrawn window pixels, and takes
 * measurements from that grid. One form of `of` hands the texture's own pixels to the other, which
 * fills the grid and counts the drawn pixels; the measurements only read it. Grid rows count up
 * from the bottom, while picture rows and window frames count down from the top, so the row is
 * flipped wherever the two meet. A mask may have no pixels, or pixels with none drawn, and the
 * measurements answer for that before they divide.
 */
#include "tools/check-pack/DrawnMask.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/Texture.hpp"
#include "tools/DistanceTransform.hpp"

namespace hh::checkpack {

namespace {

/// The window pixels whose centres lie in [from, to] on one axis, clamped to [0, size).
std::pair<int, int> pixelRange(float from, float to, float size) {
    // Pixel n has its centre at n + 0.5, hence the half taken off. From 10.2 to 13.5 gives first
    // 10 and last 13, returned as the half-open range {10, 14}.
    const int first = std::max(0, static_cast<int>(std::ceil(from - 0.5f)));
    const int last = std::min(static_cast<int>(size) - 1, static_cast<int>(std::floor(to - 0.5f)));
    // A range without a centre comes back empty: 10.6 to 11.4 gives first 11 and last 10, so {11,
    // 11}. Without the max, a box beyond the window's far edge would get a negative width.
    return {first, std::max(first, last + 1)};
}

struct Point {
    double x, y;
};

// Twice the signed area of the triangle o, a, b: positive when b lies left of the line from o to
// a, zero when the three are in line.
double cross(Point o, Point a, Point b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

/// The convex hull of `points`, counter-clockwise (the monotone chain).
std::vector<Point> hullOf(std::vector<Point> points) {
    std::sort(points.begin(), points.end(),
              [](Point a, Point b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (points.size() < 3) {
        return points;
    }
    std::vector<Point> hull(2 * points.size());
    std::size_t k = 0;
    for (const Point p : points) {
        // Zero is popped too, which drops points in line and the duplicates that neighbouring rows
        // give by sharing corners.
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0) {
            --k;
        }
        hull[k++] = p;
    }
    // The way back starts at the last point but one, as the last is already on the hull; `lower`
    // keeps it from popping the first chain.
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) {
            --k;
        }
        hull[k++] = points[i];
    }
    // The way back ends on the point the hull began with, so that repeat is cut off.
    hull.resize(k - 1);
    return hull;
}

}  // namespace

DrawnMask DrawnMask::of(const Texture& picture, const Rect& box, Size window) {
    return of(picture, picture.rgba, box, window);
}

DrawnMask DrawnMask::of(const Texture& picture, std::span<const std::uint8_t> rgba, const Rect& box,
                        Size window) {
    DrawnMask mask;
    if (box.empty()) {
        return mask;
    }
    const auto [x0, x1] = pixelRange(box.minX(), box.maxX(), window.width);
    const auto [y0, y1] = pixelRange(box.minY(), box.maxY(), window.height);
    mask.left_ = x0;
    mask.bottom_ = y0;
    mask.width_ = x1 - x0;
    mask.height_ = y1 - y0;
    mask.drawn_.assign(static_cast<std::size_t>(mask.width_) * static_cast<std::size_t>(mask.height_), 0);
    const bool hasPixels =
        picture.width > 0 && picture.height > 0 &&
        rgba.size() >= static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4;
    // The mask keeps its size here with nothing drawn, which `shareFartherThan` tells apart from a
    // mask without pixels.
    if (!hasPixels) {
        return mask;
    }
    for (int row = 0; row < mask.height_; ++row) {
        // The picture's rows run down from the box's top.
        const float fromTop = (box.maxY() - (static_cast<float>(y0 + row) + 0.5f)) / box.height;
        // With a box 40 high and 100 picture rows, the top pixel's centre lies 0.5 / 40 = 0.0125
        // down, which is row 1. A centre on the box's bottom edge would give row 100, so it is
        // clamped to 99.
        const int v =
            std::clamp(static_cast<int>(fromTop * static_cast<float>(picture.height)), 0, picture.height - 1);
        for (int column = 0; column < mask.width_; ++column) {
            const float fromLeft = ((static_cast<float>(x0 + column) + 0.5f) - box.minX()) / box.width;
            const int u = std::clamp(static_cast<int>(fromLeft * static_cast<float>(picture.width)), 0,
                                     picture.width - 1);
            const std::size_t texel = (static_cast<std::size_t>(v) * static_cast<std::size_t>(picture.width) +
                                       static_cast<std::size_t>(u)) *
                                      4;
            if (rgba[texel + 3] > kDrawnAlpha) {
                mask.drawn_[static_cast<std::size_t>(row) * static_cast<std::size_t>(mask.width_) +
                            static_cast<std::size_t>(column)] = 1;
                ++mask.area_;
            }
        }
    }
    return mask;
}

double DrawnMask::narrowestWidth() const {
    // The corners of each row's outermost drawn pixels hold the whole drawing's hull.
    std::vector<Point> corners;
    for (int row = 0; row < height_; ++row) {
        int first = -1, last = -1;
        for (int column = 0; column < width_; ++column) {
            if (drawn(column, row)) {
                first = first < 0 ? column : first;
                last = column;
            }
        }
        if (first >= 0) {
            // The right edge is last + 1, so a single drawn pixel measures 1 across, not 0.
            for (const double x : {double(first), double(last + 1)}) {
                corners.push_back({x, double(row)});
                corners.push_back({x, double(row + 1)});
            }
        }
    }
    if (corners.empty()) {
        return 0.0;
    }
    const std::vector<Point> hull = hullOf(std::move(corners));
    // The narrowest strip holding a convex polygon lies flush with one of its edges.
    double narrowest = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < hull.size(); ++i) {
        const Point a = hull[i], b = hull[(i + 1) % hull.size()];
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        if (length == 0.0) {
            continue;
        }
        double widest = 0.0;
        for (const Point p : hull) {
            // The cross product over the edge's length is the corner's distance from that edge's
            // line. A block of 20 by 5 gives 5 on its long edges and 20 on its short ones, so the
            // answer is 5.
            widest = std::max(widest, std::abs(cross(a, b, p)) / length);
        }
        narrowest = std::min(narrowest, widest);
    }
    return narrowest;
}

double DrawnMask::shareFartherThan(double distance) const {
    const std::size_t pixels = drawn_.size();
    if (pixels == 0) {
        return 0.0;
    }
    if (area_ == 0) {
        return 1.0;
    }
    const std::vector<double> squared =
        tools::squaredDistances(drawn_, static_cast<std::size_t>(width_), static_cast<std::size_t>(height_));
    // Squares are compared to spare the roots: for a distance of 16 the limit is 256, so a pixel
    // 16 columns away does not count and one 17 away (289) does.
    const double limit = distance * distance;
    const auto far = std::count_if(squared.begin(), squared.end(), [limit](double d) { return d > limit; });
    return static_cast<double>(far) / static_cast<double>(pixels);
}

double DrawnMask::meanChange(std::span<const std::uint8_t> with, std::span<const std::uint8_t> without,
                             Size window) const {
    const auto w = static_cast<std::size_t>(window.width), h = static_cast<std::size_t>(window.height);
    if (area_ == 0 || with.size() < w * h * 4 || without.size() < w * h * 4) {
        return 0.0;
    }
    long long total = 0;
    for (int row = 0; row < height_; ++row) {
        // In a frame 600 high, window row 10 from the bottom is frame row 589. `window` must be
        // the one the mask was made for, or the rows would not match.
        const std::size_t frameRow = h - 1 - static_cast<std::size_t>(bottom_ + row);
        for (int column = 0; column < width_; ++column) {
            if (!drawn(column, row)) {
                continue;
            }
            const std::size_t at = (frameRow * w + static_cast<std::size_t>(left_ + column)) * 4;
            for (std::size_t channel = 0; channel < 3; ++channel) {
                total += std::abs(int(with[at + channel]) - int(without[at + channel]));
            }
        }
    }
    // Alpha is left out, hence 3 channels. If each channel of every drawn pixel differs by 51, the
    // result is 51 / 255 = 0.2.
    return static_cast<double>(total) / (3.0 * 255.0 * area_);
}

}  // namespace hh::checkpack
