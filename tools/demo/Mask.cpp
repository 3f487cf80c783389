#include "Mask.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace hh::tools::demo {

Mask::Mask(cairo_surface_t* surface)
    : width_(cairo_image_surface_get_width(surface)), height_(cairo_image_surface_get_height(surface)) {
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    alpha_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    for (int y = 0; y < height_; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width_; ++x) {
            alpha_[static_cast<std::size_t>(y * width_ + x)] = static_cast<std::uint8_t>(row[x] >> 24);
        }
    }
}

PixelBox Mask::bounds(int threshold) const {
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
        least = std::min(least, hi - lo + 1);  // a pixel is one wide itself
    }
    return least;
}

int Mask::count(int threshold) const {
    return static_cast<int>(
        std::count_if(alpha_.begin(), alpha_.end(), [threshold](std::uint8_t a) { return a >= threshold; }));
}

namespace {

/// One pass of the exact squared distance transform along a line (lower envelope of parabolas).
void distanceLine(std::vector<double>& f, std::size_t n) {
    std::vector<double> d(n), z(n + 1);
    std::vector<std::size_t> v(n);
    std::size_t k = 0;
    v[0] = 0;
    z[0] = -std::numeric_limits<double>::infinity();
    z[1] = std::numeric_limits<double>::infinity();
    const auto cut = [&](std::size_t q, std::size_t p) {
        const double dq = static_cast<double>(q), dp = static_cast<double>(p);
        return ((f[q] + dq * dq) - (f[p] + dp * dp)) / (2 * dq - 2 * dp);
    };
    for (std::size_t q = 1; q < n; ++q) {
        double s = cut(q, v[k]);
        while (s <= z[k]) {
            --k;
            s = cut(q, v[k]);
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = std::numeric_limits<double>::infinity();
    }
    k = 0;
    for (std::size_t q = 0; q < n; ++q) {
        while (z[k + 1] < static_cast<double>(q)) {
            ++k;
        }
        const double dq = static_cast<double>(q) - static_cast<double>(v[k]);
        d[q] = dq * dq + f[v[k]];
    }
    f = std::move(d);
}

}  // namespace

double Mask::farShare(int threshold, double distance) const {
    constexpr double kFar = 1e12;  // no drawn pixel on this line
    const auto w = static_cast<std::size_t>(width_), h = static_cast<std::size_t>(height_);
    std::vector<double> grid(w * h);
    for (std::size_t i = 0; i < grid.size(); ++i) {
        grid[i] = alpha_[i] >= threshold ? 0.0 : kFar;
    }
    std::vector<double> line;
    for (std::size_t x = 0; x < w; ++x) {
        line.resize(h);
        for (std::size_t y = 0; y < h; ++y) {
            line[y] = grid[y * w + x];
        }
        distanceLine(line, h);
        for (std::size_t y = 0; y < h; ++y) {
            grid[y * w + x] = line[y];
        }
    }
    std::size_t far = 0;
    for (std::size_t y = 0; y < h; ++y) {
        line.assign(grid.begin() + static_cast<std::ptrdiff_t>(y * w),
                    grid.begin() + static_cast<std::ptrdiff_t>((y + 1) * w));
        distanceLine(line, w);
        far += static_cast<std::size_t>(std::count_if(
            line.begin(), line.end(), [distance](double d) { return d > distance * distance; }));
    }
    return grid.empty() ? 1.0 : static_cast<double>(far) / static_cast<double>(grid.size());
}

}  // namespace hh::tools::demo
