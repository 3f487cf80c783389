#include "desktop/IconPicture.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace hh::desktop {
namespace {

/// A picture of `width` x `height` in one opaque colour.
DecodedPicture flat(int width, int height, std::array<std::uint8_t, 3> rgb) {
    DecodedPicture p{width, height, {}};
    for (int i = 0; i < width * height; ++i) {
        p.rgba.insert(p.rgba.end(), {rgb[0], rgb[1], rgb[2], 255});
    }
    return p;
}

std::array<std::uint8_t, 4> pixel(const DecodedPicture& p, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * p.width + x) * 4;
    return {p.rgba[at], p.rgba[at + 1], p.rgba[at + 2], p.rgba[at + 3]};
}

TEST(IconPicture, TheTitleOnTheBackgroundInARoundedSquare) {
    // The background's top half is red, its bottom half blue: the icon's square comes from the top.
    DecodedPicture background = flat(100, 80, {255, 0, 0});
    for (std::size_t i = 100 * 40 * 4; i < background.rgba.size(); i += 4) {
        background.rgba[i] = 0;
        background.rgba[i + 2] = 255;
    }
    const DecodedPicture title = flat(40, 10, {0, 255, 0});
    for (const int side : {16, 32, 48, 64, 128, 256}) {
        const DecodedPicture icon = drawIcon(background, title, side);
        ASSERT_EQ(icon.width, side);
        ASSERT_EQ(icon.height, side);
        ASSERT_EQ(icon.rgba.size(), static_cast<std::size_t>(side * side * 4));
        EXPECT_EQ(pixel(icon, side / 2, side / 2), (std::array<std::uint8_t, 4>{0, 255, 0, 255})) << side;
        EXPECT_EQ(pixel(icon, side / 2, 1), (std::array<std::uint8_t, 4>{255, 0, 0, 255})) << side;
        EXPECT_LT(static_cast<int>(pixel(icon, 0, 0)[3]), 128) << side << ": the corner is rounded off";
    }
}

TEST(IconPicture, EachShapeCutsTheSquareAsItsLauncherMasksIt) {
    const DecodedPicture background = flat(100, 80, {255, 0, 0});
    const DecodedPicture title = flat(40, 10, {0, 255, 0});
    constexpr std::array<std::uint8_t, 4> red{255, 0, 0, 255};
    constexpr std::array<std::uint8_t, 4> green{0, 255, 0, 255};
    constexpr std::array<std::uint8_t, 4> clear{0, 0, 0, 0};
    const int side = 108;
    // A point a tenth of the side in from the corner is inside a rounded square, outside a circle;
    // the front layer's title (and the maskable icon's) stays within the middle 66/108, so a fifth of
    // the side in is clear of it.
    const struct {
        IconShape shape;
        std::array<std::uint8_t, 4> middle, nearCorner, corner, fifthIn;
    } cases[] = {
        {IconShape::roundedSquare, green, red, clear, green},
        {IconShape::circle, green, clear, clear, green},
        {IconShape::backLayer, red, red, red, red},
        {IconShape::frontLayer, green, clear, clear, clear},
        {IconShape::maskable, green, red, red, red},
    };
    // A pixel as it shows: a clear one has no colour.
    const auto shown = [](std::array<std::uint8_t, 4> p) { return p[3] == 0 ? clear : p; };
    for (const auto& c : cases) {
        const DecodedPicture icon = drawIcon(background, title, side, c.shape);
        ASSERT_EQ(icon.rgba.size(), static_cast<std::size_t>(side * side * 4));
        const int shape = static_cast<int>(c.shape);
        EXPECT_EQ(shown(pixel(icon, side / 2, side / 2)), c.middle) << shape;
        EXPECT_EQ(shown(pixel(icon, side / 10, side / 10)), c.nearCorner) << shape;
        EXPECT_EQ(shown(pixel(icon, 0, 0)), c.corner) << shape;
        EXPECT_EQ(shown(pixel(icon, side / 5, side / 2)), c.fifthIn) << shape;
    }
}

TEST(IconPicture, OddArtGivesAnIconOrNothingNeverAFault) {
    const DecodedPicture background = flat(64, 48, {10, 20, 30});
    // A title taller than wide would reach above and below the icon.
    const DecodedPicture tall = drawIcon(background, flat(4, 100, {200, 200, 200}), 16);
    EXPECT_EQ(tall.width, 16);
    EXPECT_EQ(tall.rgba.size(), 16u * 16u * 4u);
    EXPECT_TRUE(drawIcon(DecodedPicture{}, flat(4, 4, {0, 0, 0}), 32).rgba.empty());
    EXPECT_TRUE(drawIcon(background, DecodedPicture{}, 32).rgba.empty());
    EXPECT_TRUE(drawIcon(background, flat(4, 4, {0, 0, 0}), 0).rgba.empty());
}

}  // namespace
}  // namespace hh::desktop
