// How far each pixel of a grid lies from the nearest marked one: the exact Euclidean distance,
// squared, in two passes of the lower envelope of parabolas (each column, then each row). The demo
// pack's maker and the pack checker both measure with it how much of a box lies far from its drawing.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace hh::tools {

/// What a pixel of a grid with no marked pixel at all lies from one: farther than any real
/// distance, and small enough for exact arithmetic on whole numbers.
inline constexpr double kUnreached = 1e12;

/// One pass along a line: out[q] = the least (q - p)^2 + f[p] over every p. `v` and `z` are scratch
/// space kept between calls.
inline void distanceAlongLine(std::span<const double> f, std::span<double> out, std::vector<std::size_t>& v,
                              std::vector<double>& z) {
    const std::size_t n = f.size();
    if (n == 0) {
        return;
    }
    const auto meet = [&f](std::size_t q, std::size_t p) {  // where the parabolas of q and p cross
        const double dq = static_cast<double>(q), dp = static_cast<double>(p);
        return ((f[q] + dq * dq) - (f[p] + dp * dp)) / (2 * dq - 2 * dp);
    };
    v.assign(n, 0);
    z.assign(n + 1, 0.0);
    std::size_t k = 0;
    z[0] = -std::numeric_limits<double>::infinity();
    z[1] = std::numeric_limits<double>::infinity();
    for (std::size_t q = 1; q < n; ++q) {
        double s = meet(q, v[k]);
        while (s <= z[k]) {  // z[0] is minus infinity: k stays at 0 or above
            --k;
            s = meet(q, v[k]);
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
        out[q] = dq * dq + f[v[k]];
    }
}

/// The squared distance from each pixel of a `width` x `height` grid (rows in order) to the nearest
/// pixel whose `marked` value is not 0; kUnreached or more when none is.
inline std::vector<double> squaredDistances(std::span<const std::uint8_t> marked, std::size_t width,
                                            std::size_t height) {
    std::vector<double> squared(width * height);
    std::vector<double> line(std::max(width, height)), out(std::max(width, height));
    std::vector<std::size_t> v;
    std::vector<double> z;
    for (std::size_t x = 0; x < width; ++x) {
        for (std::size_t y = 0; y < height; ++y) {
            line[y] = marked[y * width + x] != 0 ? 0.0 : kUnreached;
        }
        distanceAlongLine({line.data(), height}, {out.data(), height}, v, z);
        for (std::size_t y = 0; y < height; ++y) {
            squared[y * width + x] = out[y];
        }
    }
    for (std::size_t y = 0; y < height; ++y) {
        std::copy_n(squared.begin() + static_cast<std::ptrdiff_t>(y * width), width, line.begin());
        distanceAlongLine({line.data(), width}, {&squared[y * width], width}, v, z);
    }
    return squared;
}

}  // namespace hh::tools
