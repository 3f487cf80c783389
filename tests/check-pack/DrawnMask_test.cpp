// What the pack checker measures of a drawing: which window pixels it covers, how narrow it is, how
// far its box reaches beyond it, how much it changes the frame.
#include "tools/check-pack/DrawnMask.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/Texture.hpp"

namespace hh::checkpack {
namespace {

/// A picture of `width` x `height` whose pixel (x, y) (y from the top) has alpha `alpha(x, y)`.
Texture picture(int width, int height, const std::function<int(int, int)>& alpha) {
    Texture t;
    t.width = width;
    t.height = height;
    t.rgba.assign(static_cast<std::size_t>(width) * height * 4, 128);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            t.rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3] =
                static_cast<std::uint8_t>(alpha(x, y));
        }
    }
    return t;
}

Texture solid(int width, int height) {
    return picture(width, height, [](int, int) { return 255; });
}

constexpr Size kWindow{400, 300};

TEST(DrawnMask, CoversTheWindowPixelsOfItsBoxAsThePictureIsStretchedOverIt) {
    // A 10 x 10 picture whose left half is drawn and whose top row is only a faint fringe, drawn
    // twice its size with its lower-left corner at (100, 50).
    const Texture t = picture(10, 10, [](int x, int y) { return y == 0 ? kDrawnAlpha : x < 5 ? 255 : 0; });
    const DrawnMask mask = DrawnMask::of(t, {100, 50, 20, 20}, kWindow);
    EXPECT_EQ(mask.left(), 100);
    EXPECT_EQ(mask.bottom(), 50);
    EXPECT_EQ(mask.width(), 20);
    EXPECT_EQ(mask.height(), 20);
    EXPECT_EQ(mask.area(), 10 * 18);
    EXPECT_TRUE(mask.drawn(0, 0));
    EXPECT_TRUE(mask.drawn(9, 17));
    EXPECT_FALSE(mask.drawn(9, 18)) << "the fringe, alpha " << kDrawnAlpha;
    EXPECT_FALSE(mask.drawn(10, 0));
    // A tap on mask pixel (0, 0) lands on the centre of window pixel (100, 50).
    EXPECT_EQ(mask.point(0, 0), (Vec2{100.5f, 50.5f}));
}

TEST(DrawnMask, CountsOnlyPixelsInsideTheWindowAndNothingForAnEmptyBoxOrPicture) {
    const DrawnMask offLeft = DrawnMask::of(solid(20, 20), {-10, 280, 20, 40}, kWindow);
    EXPECT_EQ(offLeft.left(), 0);
    EXPECT_EQ(offLeft.width(), 10);
    EXPECT_EQ(offLeft.height(), 20);
    EXPECT_EQ(offLeft.area(), 200);

    const DrawnMask shrunk = DrawnMask::of(solid(20, 20), {50, 50, 0, 0}, kWindow);
    EXPECT_EQ(shrunk.area(), 0);
    EXPECT_EQ(shrunk.shareFartherThan(16), 0.0);

    Texture undecoded;
    undecoded.width = 20;
    undecoded.height = 20;
    const DrawnMask blank = DrawnMask::of(undecoded, {50, 50, 20, 20}, kWindow);
    EXPECT_EQ(blank.width(), 20);
    EXPECT_EQ(blank.area(), 0);
    EXPECT_EQ(blank.narrowestWidth(), 0.0);
    EXPECT_EQ(blank.shareFartherThan(16), 1.0);
}

struct WidthCase {
    const char* name;
    int size;
    std::function<int(int, int)> alpha;
    double low, high;  ///< the narrowest width lies in [low, high]
};

// A drawing's bounding box says nothing of a slanted sliver; its narrowest width does.
TEST(DrawnMask, NarrowestWidthIsTakenAtAnyAngle) {
    const std::vector<WidthCase> cases{
        {"a_flat_bar_8_high", 60, [](int, int y) { return y >= 20 && y < 28 ? 255 : 0; }, 8.0, 8.0},
        {"a_standing_bar_5_wide", 60, [](int x, int) { return x >= 3 && x < 8 ? 255 : 0; }, 5.0, 5.0},
        // Nine pixels a row along the diagonal: a band about 7 across, in a 60 x 60 box.
        {"a_diagonal_band", 60, [](int x, int y) { return std::abs(x - y) <= 4 ? 255 : 0; }, 6.0, 8.5},
        {"a_disc_30_across", 40,
         [](int x, int y) { return std::hypot(x + 0.5 - 20, y + 0.5 - 20) <= 15 ? 255 : 0; }, 29.0, 31.5},
        {"a_single_pixel", 10, [](int x, int y) { return x == 4 && y == 6 ? 255 : 0; }, 1.0, 1.0},
        {"two_dots_far_apart", 50,
         [](int x, int y) { return (x == 0 && y == 0) || (x == 49 && y == 49) ? 255 : 0; }, 1.0, 1.5},
    };
    for (const WidthCase& c : cases) {
        const DrawnMask mask =
            DrawnMask::of(picture(c.size, c.size, c.alpha),
                          {50, 50, static_cast<float>(c.size), static_cast<float>(c.size)}, kWindow);
        EXPECT_GE(mask.narrowestWidth(), c.low) << c.name;
        EXPECT_LE(mask.narrowestWidth(), c.high) << c.name;
    }
}

// The distance transform against the plain search over every drawn pixel, on drawings of scattered
// dots and blobs, at distances around and between whole pixels.
TEST(DrawnMask, ShareFartherThanMatchesASearchOfEveryDrawnPixel) {
    std::mt19937 random(7);
    for (int round = 0; round < 12; ++round) {
        const int w = 8 + static_cast<int>(random() % 40), h = 8 + static_cast<int>(random() % 40);
        const int dots = 1 + static_cast<int>(random() % 6);
        std::vector<std::pair<int, int>> centres;
        for (int i = 0; i < dots; ++i) {
            centres.push_back({static_cast<int>(random() % w), static_cast<int>(random() % h)});
        }
        const int radius = static_cast<int>(random() % 4);
        const Texture t = picture(w, h, [&](int x, int y) {
            for (const auto& [cx, cy] : centres) {
                if (std::abs(x - cx) <= radius && std::abs(y - cy) <= radius) {
                    return 255;
                }
            }
            return 0;
        });
        const DrawnMask mask =
            DrawnMask::of(t, {10, 10, static_cast<float>(w), static_cast<float>(h)}, kWindow);
        std::vector<std::pair<int, int>> drawn;
        for (int r = 0; r < mask.height(); ++r) {
            for (int c = 0; c < mask.width(); ++c) {
                if (mask.drawn(c, r)) {
                    drawn.push_back({c, r});
                }
            }
        }
        std::vector<double> nearest;
        for (int r = 0; r < mask.height(); ++r) {
            for (int c = 0; c < mask.width(); ++c) {
                double d = std::numeric_limits<double>::infinity();
                for (const auto& [c2, r2] : drawn) {
                    d = std::min(d, std::hypot(c - c2, r - r2));
                }
                nearest.push_back(d);
            }
        }
        for (const double distance : {0.0, 1.0, 1.5, 5.0, 16.0}) {
            const auto far =
                std::count_if(nearest.begin(), nearest.end(), [&](double d) { return d > distance; });
            EXPECT_DOUBLE_EQ(mask.shareFartherThan(distance), static_cast<double>(far) / (w * h))
                << "round " << round << ", " << w << " x " << h << ", distance " << distance;
        }
    }
}

TEST(DrawnMask, MeanChangeCountsOnlyTheDrawnPixels) {
    // A 4 x 2 window; the mask covers its left half, of which only the top row is drawn.
    const Size window{4, 2};
    const DrawnMask mask =
        DrawnMask::of(picture(2, 2, [](int, int y) { return y == 0 ? 255 : 0; }), {0, 0, 2, 2}, window);
    ASSERT_EQ(mask.area(), 2);
    std::vector<std::uint8_t> with(4 * 2 * 4, 0), without(4 * 2 * 4, 0);
    const auto set = [](std::vector<std::uint8_t>& frame, int x, int rowFromTop, std::uint8_t r,
                        std::uint8_t g, std::uint8_t b) {
        std::uint8_t* p = &frame[(static_cast<std::size_t>(rowFromTop) * 4 + x) * 4];
        p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
    };
    set(with, 0, 0, 255, 255, 255);  // white over black: a change of 1
    set(with, 1, 0, 255, 0, 0);      // red over black: a third
    set(with, 0, 1, 255, 255, 255);  // under the box but not drawn: no count
    set(with, 3, 0, 255, 255, 255);  // outside the box
    EXPECT_DOUBLE_EQ(mask.meanChange(with, without, window), (1.0 + 1.0 / 3.0) / 2.0);
    EXPECT_DOUBLE_EQ(mask.meanChange(with, with, window), 0.0);
    EXPECT_EQ(mask.meanChange({}, without, window), 0.0) << "no frame drawn";
}

}  // namespace
}  // namespace hh::checkpack
