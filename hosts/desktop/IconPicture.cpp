/*
 * Composes a square icon from two decoded pictures in floating point and converts the result back
 * to bytes. Both sources are premultiplied first, and the scaling and blending work on that form.
 * drawIcon scales a square of the background to the icon's size, lays the scaled title over its
 * middle, then divides the colour by alpha again and cuts the outline through alpha alone. The
 * shape decides which of the two layers appear, how wide the title is and whether the outline is
 * cut.
 */
#include "desktop/IconPicture.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace hh::desktop {

namespace {

/// Premultiplied RGBA in 0..1, row by row from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::array<float, 4>> pixels;

    std::array<float, 4>& at(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
    const std::array<float, 4>& at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y * width + x)];
    }
};

// Weights colour by alpha so that averaging in scaled cannot bleed the hidden colour of
// transparent pixels into their neighbours. The decoded data must hold four bytes for each pixel.
Picture premultiplied(const DecodedPicture& decoded) {
    Picture picture{decoded.width, decoded.height, {}};
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
    const std::uint8_t* data = decoded.rgba.data();
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        const float a = data[i * 4 + 3] / 255.0f;
        picture.pixels[i] = {data[i * 4] / 255.0f * a, data[i * 4 + 1] / 255.0f * a,
                             data[i * 4 + 2] / 255.0f * a, a};
    }
    return picture;
}

/// The part (x0, y0, w, h) of `source` scaled to `width` x `height`, each pixel the mean of the source
/// pixels it covers (sampled on a grid fine enough for the scale).
Picture scaled(const Picture& source, float x0, float y0, float w, float h, int width, int height) {
    Picture out{width, height, std::vector<std::array<float, 4>>(static_cast<std::size_t>(width * height))};
    // Two samples per source pixel along the more strongly reduced axis, rounded up: 614.4 source
    // pixels onto 64 is a ratio of 9.6, so 10 * 2 = 20, or 400 samples for each output pixel.
    // Enlarging still takes 2 by 2.
    const int samples = std::max(1, static_cast<int>(std::ceil(std::max(w / width, h / height))) * 2);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::array<float, 4> sum{};
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const float u = x0 + (x + (sx + 0.5f) / samples) * w / width;
                    const float v = y0 + (y + (sy + 0.5f) / samples) * h / height;
                    // The clamp keeps a sample that rounding puts on the far edge inside the
                    // picture.
                    const int px = std::clamp(static_cast<int>(u), 0, source.width - 1);
                    const int py = std::clamp(static_cast<int>(v), 0, source.height - 1);
                    for (int c = 0; c < 4; ++c) {
                        sum[c] += source.at(px, py)[c];
                    }
                }
            }
            for (int c = 0; c < 4; ++c) {
                out.at(x, y)[c] = sum[c] / static_cast<float>(samples * samples);
            }
        }
    }
    return out;
}

/// How much of pixel (x, y) lies inside a square of `side` with corners rounded to `radius`.
float insideRoundedSquare(int x, int y, int side, float radius) {
    const auto distanceOut = [&](float px, float py) {
        // The nearest point of the inner square that holds the corner centres; the distance to it,
        // less the radius, is negative inside the shape. The radius must not exceed half the side,
        // or the clamp's bounds would cross. At exactly half they meet in the centre and the shape
        // is a circle.
        const float cx = std::clamp(px, radius, side - radius);
        const float cy = std::clamp(py, radius, side - radius);
        return std::hypot(px - cx, py - cy) - radius;
    };
    // Turns distance into a soft edge one pixel wide. With side 64 and radius 8, pixel (0, 0) lies
    // about 2.6 outside and gives 0, while (0, 32) lies 0.5 inside and gives 1.
    return std::clamp(0.5f - distanceOut(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
}

}  // namespace

DecodedPicture drawIcon(const DecodedPicture& backgroundPicture, const DecodedPicture& titlePicture, int side,
                        IconShape shape) {
    if (side < 1 || backgroundPicture.width < 1 || backgroundPicture.height < 1 || titlePicture.width < 1 ||
        titlePicture.height < 1) {
        return {};
    }
    const Picture background = premultiplied(backgroundPicture);
    const Picture title = premultiplied(titlePicture);
    // A square of the background, four fifths of its height, from the top (where a scene's sky is).
    const float square = 0.8f * static_cast<float>(std::min(background.width, background.height));
    // Centred across, flush with the top. A 1024 x 768 background gives a square of 614.4 starting
    // at x = 204.8.
    Picture icon = scaled(background, (background.width - square) / 2, 0, square, square, side, side);
    if (shape == IconShape::frontLayer) {
        // Transparent black beneath the title, so the blend below leaves the plate's own pixels
        // unchanged.
        std::fill(icon.pixels.begin(), icon.pixels.end(), std::array<float, 4>{});
    }
    // The title plate, nine tenths of the icon wide (of the part always shown, for the front layer),
    // in the middle.
    const bool small = shape == IconShape::frontLayer || shape == IconShape::maskable;
    // Multiplies before dividing, to lose no precision in whole numbers: a side of 108 gives 59
    // for the small title, within the middle 66, and 97 otherwise.
    const int titleWidth = small ? side * 9 * 66 / (10 * 108) : side * 9 / 10;
    // Keeps the plate's proportions, but a very flat plate still gets one row and a tall one is
    // squashed to the side, so the rows written below stay inside the icon.
    const int titleHeight = std::clamp(titleWidth * title.height / title.width, 1, side);
    const Picture plate = scaled(title, 0, 0, static_cast<float>(title.width),
                                 static_cast<float>(title.height), titleWidth, titleHeight);
    const int left = (side - titleWidth) / 2;
    const int top = (side - titleHeight) / 2;
    for (int y = 0; y < titleHeight && shape != IconShape::backLayer; ++y) {
        for (int x = 0; x < titleWidth; ++x) {
            const auto& over = plate.at(x, y);
            auto& under = icon.at(left + x, top + y);
            for (int c = 0; c < 4; ++c) {
                // Premultiplied "over", with the same formula for alpha: a half-transparent plate
                // on an opaque background gives 0.5 + 1 * 0.5 = 1, still opaque.
                under[c] = over[c] + under[c] * (1 - over[3]);
            }
        }
    }
    DecodedPicture out{side, side, std::vector<std::uint8_t>(static_cast<std::size_t>(side) * side * 4)};
    const bool layer =
        shape == IconShape::backLayer || shape == IconShape::frontLayer || shape == IconShape::maskable;
    const float radius = shape == IconShape::circle ? side / 2.0f : side / 8.0f;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const auto& p = icon.at(x, y);
            // The outline scales only the alpha; colour is divided by the uncut p[3], so edge
            // pixels fade without darkening.
            const float alpha = layer ? p[3] : p[3] * insideRoundedSquare(x, y, side, radius);
            // Fully transparent pixels have no colour to recover; the zero avoids a division by
            // zero and writes black.
            const float unpremultiply = p[3] > 0 ? 1 / p[3] : 0;
            std::uint8_t* pixel = &out.rgba[(static_cast<std::size_t>(y) * side + x) * 4];
            for (int c = 0; c < 3; ++c) {
                pixel[c] = static_cast<std::uint8_t>(
                    std::lround(std::clamp(p[c] * unpremultiply, 0.0f, 1.0f) * 255));
            }
            pixel[3] = static_cast<std::uint8_t>(std::lround(alpha * 255));
        }
    }
    return out;
}

}  // namespace hh::desktop
