// The pixel sizes a pack's hidden objects, thumbnails and level buttons are made at, so that every
// object can be tapped at its centre: shared by the placeholder pack and the demo pack.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

#include "LevelLayout.hpp"
#include "shell/DesignSpace.hpp"

namespace hh::tools {

/// The full-screen pictures are drawn at the design size, a design point a pixel.
inline constexpr int kScreenWidth = design::kWidth;
inline constexpr int kScreenHeight = design::kHeight;

/// A small integer hash: the packs' only source of variety, so every run is the same.
inline std::uint32_t mixBits(std::uint32_t v) {
    v ^= v >> 16;
    v *= 0x7feb352dU;
    v ^= v >> 15;
    v *= 0x846ca68bU;
    v ^= v >> 16;
    return v;
}

struct PixelSize {
    int w = 0;
    int h = 0;
};

constexpr PixelSize kHomeButtonSize{80, 80};
constexpr PixelSize kPauseButtonSize{80, 80};
constexpr PixelSize kHintMeterSize{70, 150};
constexpr int kMinObjectSide = 40;
inline constexpr int kMaxObjectSide = 110;
constexpr int kThumbnailRowTop = 200;  // design y just above the thumbnails

/// The level's home and pause buttons and hint meter: design centre and picture size of each.
inline constexpr std::array<std::pair<DesignPoint, PixelSize>, 3> kLevelButtons{
    {{kHomeButtonCentre, kHomeButtonSize},
     {kPauseButtonCentre, kPauseButtonSize},
     {kHintMeterCentre, kHintMeterSize}}};

/// Shrinks one side of `size` (the one that loses less) so that the box centred at `centre` keeps
/// clear of the design-space box [x0, x1] x [y0, y1], edges included. Returns false when that
/// would take a side below kMinObjectSide.
inline bool keepClear(PixelSize& size, DesignPoint centre, double x0, double y0, double x1, double y1) {
    const double dx = std::max({0.0, x0 - centre.x, centre.x - x1});
    const double dy = std::max({0.0, y0 - centre.y, centre.y - y1});
    if (size.w / 2.0 < dx || size.h / 2.0 < dy) {
        return true;
    }
    const int w = static_cast<int>(std::ceil(2.0 * dx)) - 1;  // largest side with w / 2 < dx
    const int h = static_cast<int>(std::ceil(2.0 * dy)) - 1;
    const bool wOk = w >= kMinObjectSide;
    const bool hOk = h >= kMinObjectSide;
    if (!wOk && !hOk) {
        return false;
    }
    if (wOk && (!hOk || static_cast<double>(w) / size.w >= static_cast<double>(h) / size.h)) {
        size.w = w;
    } else {
        size.h = h;
    }
    return true;
}

/// The picture size of hidden object `index` (1 to 10) of `level`: a varied 56 to 110 px, kept on
/// screen, above the thumbnails and clear of the level's buttons where it can, and never covering
/// the centre of another object of the level.
inline PixelSize objectSize(int level, int index, std::string* problem = nullptr) {
    const LevelLayout& layout = levelLayout(level);
    const DesignPoint c = layout.objects[static_cast<std::size_t>(index - 1)];
    const std::uint32_t r = mixBits(static_cast<std::uint32_t>(level * 100 + index));
    const double base = 58 + static_cast<int>(r % 53);  // 58 to 110
    static constexpr std::array<double, 5> kAspects{0.72, 0.86, 1.0, 1.18, 1.38};
    const double aspect = kAspects[(r >> 8) % kAspects.size()];
    PixelSize size{std::clamp(static_cast<int>(std::lround(base * std::sqrt(aspect))), 56, kMaxObjectSide),
                   std::clamp(static_cast<int>(std::lround(base / std::sqrt(aspect))), 56, kMaxObjectSide)};
    // On screen and above the thumbnail row.
    size.w = std::max(kMinObjectSide, std::min(size.w, 2 * std::min(c.x, kScreenWidth - c.x) - 2));
    size.h = std::max(kMinObjectSide,
                      std::min(size.h, 2 * std::min(c.y - kThumbnailRowTop, kScreenHeight - c.y) - 2));
    // Clear of the home and pause buttons and the hint meter where possible.
    for (const auto& [at, extent] : kLevelButtons) {
        PixelSize tried = size;
        if (keepClear(tried, c, at.x - extent.w / 2.0, at.y - extent.h / 2.0, at.x + extent.w / 2.0,
                      at.y + extent.h / 2.0)) {
            size = tried;
        }
    }
    // Never over another object's centre, so a tap there finds that object.
    for (int other = 1; other <= kObjectsPerLevel; ++other) {
        if (other == index) {
            continue;
        }
        const DesignPoint o = layout.objects[static_cast<std::size_t>(other - 1)];
        if (!keepClear(size, c, o.x, o.y, o.x, o.y)) {
            if (problem != nullptr) {
                *problem =
                    objectPictureName(level, index) + " cannot keep clear of object " + std::to_string(other);
            }
        }
    }
    return size;
}

/// Thumbnails are 72 to 80 px, narrower where two stand close, so that neighbours never touch.
inline PixelSize thumbnailSize(int level, int index) {
    const LevelLayout& layout = levelLayout(level);
    const DesignPoint c = layout.thumbnails[static_cast<std::size_t>(index - 1)];
    const std::uint32_t r = mixBits(static_cast<std::uint32_t>(level * 100 + index + 50));
    int w = 72 + static_cast<int>(r % 9);
    for (const DesignPoint& other : layout.thumbnails) {
        const int dx = std::abs(other.x - c.x);
        if (dx > 0) {
            w = std::min(w, dx - 2);
        }
    }
    return {w, 72 + static_cast<int>((r >> 8) % 9)};
}

}  // namespace hh::tools
