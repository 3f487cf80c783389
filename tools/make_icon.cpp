// make_icon: the desktop icon, made from the game's own art: a square of the main menu's
// background with the title plate on it, in a square with rounded corners. Run by the build, so an
// icon made after new art dropped into the pack shows that art.
//
//   make_icon BACKGROUND.png TITLE.png SIDE OUT.png

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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

bool load(const char* path, Picture& picture) {
    int channels = 0;
    unsigned char* data = stbi_load(path, &picture.width, &picture.height, &channels, 4);
    if (data == nullptr) {
        std::fprintf(stderr, "make_icon: cannot read %s (%s)\n", path, stbi_failure_reason());
        return false;
    }
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        const float a = data[i * 4 + 3] / 255.0f;
        picture.pixels[i] = {data[i * 4] / 255.0f * a, data[i * 4 + 1] / 255.0f * a,
                             data[i * 4 + 2] / 255.0f * a, a};
    }
    stbi_image_free(data);
    return true;
}

/// The part (x0, y0, w, h) of `source` scaled to `width` x `height`, each pixel the mean of the source
/// pixels it covers (sampled on a grid fine enough for the scale).
Picture scaled(const Picture& source, float x0, float y0, float w, float h, int width, int height) {
    Picture out{width, height, std::vector<std::array<float, 4>>(static_cast<std::size_t>(width * height))};
    const int samples = std::max(1, static_cast<int>(std::ceil(std::max(w / width, h / height))) * 2);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::array<float, 4> sum{};
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const float u = x0 + (x + (sx + 0.5f) / samples) * w / width;
                    const float v = y0 + (y + (sy + 0.5f) / samples) * h / height;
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
        const float cx = std::clamp(px, radius, side - radius);
        const float cy = std::clamp(py, radius, side - radius);
        return std::hypot(px - cx, py - cy) - radius;
    };
    return std::clamp(0.5f - distanceOut(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: make_icon BACKGROUND.png TITLE.png SIDE OUT.png\n");
        return 2;
    }
    const int side = std::atoi(argv[3]);
    Picture background;
    Picture title;
    if (side < 16 || side > 1024 || !load(argv[1], background) || !load(argv[2], title)) {
        return 1;
    }
    // A square of the background, four fifths of its height, from the top (where a scene's sky is).
    const float square = 0.8f * static_cast<float>(std::min(background.width, background.height));
    Picture icon = scaled(background, (background.width - square) / 2, 0, square, square, side, side);
    // The title plate, nine tenths of the icon wide, in the middle.
    const int titleWidth = side * 9 / 10;
    const int titleHeight = std::max(1, titleWidth * title.height / title.width);
    const Picture plate = scaled(title, 0, 0, static_cast<float>(title.width),
                                 static_cast<float>(title.height), titleWidth, titleHeight);
    const int left = (side - titleWidth) / 2;
    const int top = (side - titleHeight) / 2;
    for (int y = 0; y < titleHeight && top + y < side; ++y) {
        for (int x = 0; x < titleWidth; ++x) {
            const auto& over = plate.at(x, y);
            auto& under = icon.at(left + x, top + y);
            for (int c = 0; c < 4; ++c) {
                under[c] = over[c] + under[c] * (1 - over[3]);
            }
        }
    }
    std::vector<unsigned char> bytes(static_cast<std::size_t>(side * side * 4));
    const float radius = side / 8.0f;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const auto& p = icon.at(x, y);
            const float alpha = p[3] * insideRoundedSquare(x, y, side, radius);
            const float unpremultiply = p[3] > 0 ? 1 / p[3] : 0;
            unsigned char* out = &bytes[static_cast<std::size_t>((y * side + x) * 4)];
            for (int c = 0; c < 3; ++c) {
                out[c] = static_cast<unsigned char>(
                    std::lround(std::clamp(p[c] * unpremultiply, 0.0f, 1.0f) * 255));
            }
            out[3] = static_cast<unsigned char>(std::lround(alpha * 255));
        }
    }
    if (stbi_write_png(argv[4], side, side, 4, bytes.data(), side * 4) == 0) {
        std::fprintf(stderr, "make_icon: cannot write %s\n", argv[4]);
        return 1;
    }
    return 0;
}
