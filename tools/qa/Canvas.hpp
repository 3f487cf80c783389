// The placeholder pack's drawing surface: straight RGBA colours, and a canvas of float pixels drawn
// with antialiased shapes and "over" blending, written out as 8-bit RGBA.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace hh::tools::qa {

/// Straight (not premultiplied) colour, each channel 0..1.
struct Colour {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;
};

inline Colour hsv(float hue, float saturation, float value, float alpha = 1.0f) {
    hue = std::fmod(hue, 360.0f);
    if (hue < 0.0f) {
        hue += 360.0f;
    }
    const float chroma = value * saturation;
    const float sector = hue / 60.0f;
    const float x = chroma * (1.0f - std::fabs(std::fmod(sector, 2.0f) - 1.0f));
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    if (sector < 1.0f) {
        r = chroma, g = x;
    } else if (sector < 2.0f) {
        r = x, g = chroma;
    } else if (sector < 3.0f) {
        g = chroma, b = x;
    } else if (sector < 4.0f) {
        g = x, b = chroma;
    } else if (sector < 5.0f) {
        r = x, b = chroma;
    } else {
        r = chroma, b = x;
    }
    const float m = value - chroma;
    return {r + m, g + m, b + m, alpha};
}

inline Colour shade(Colour c, float factor) {
    return {c.r * factor, c.g * factor, c.b * factor, c.a};
}

inline Colour withAlpha(Colour c, float alpha) {
    c.a = alpha;
    return c;
}

inline Colour mixColours(Colour from, Colour to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

inline float luminance(Colour c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

inline constexpr Colour kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Colour kClear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Colour kDarkInk{0.13f, 0.11f, 0.10f, 1.0f};

/// A rectangle in picture coordinates: origin top left, y down, in pixels.
struct Area {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
};

/// An RGBA picture in floats, drawn with antialiased shapes and "over" blending.
class Canvas {
  public:
    Canvas(int width, int height, Colour fill = kClear)
        : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height), fill) {}

    int width() const { return width_; }
    int height() const { return height_; }

    /// Blends `c` over pixel (x, y) with the given coverage (0..1); outside pixels are ignored.
    void blend(int x, int y, Colour c, float coverage) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) {
            return;
        }
        const float sa = c.a * coverage;
        if (sa <= 0.0f) {
            return;
        }
        Colour& d = pixels_[static_cast<std::size_t>(y * width_ + x)];
        const float da = d.a * (1.0f - sa);
        const float oa = sa + da;
        d.r = (c.r * sa + d.r * da) / oa;
        d.g = (c.g * sa + d.g * da) / oa;
        d.b = (c.b * sa + d.b * da) / oa;
        d.a = oa;
    }

    /// Makes every pixel that reaches into the rectangle [x0, x1) x [y0, y1) transparent.
    void erase(float x0, float y0, float x1, float y1) {
        for (int y = std::max(0, static_cast<int>(std::floor(y0)));
             y < std::min(height_, static_cast<int>(std::ceil(y1))); ++y) {
            for (int x = std::max(0, static_cast<int>(std::floor(x0)));
                 x < std::min(width_, static_cast<int>(std::ceil(x1))); ++x) {
                pixels_[static_cast<std::size_t>(y * width_ + x)] = kClear;
            }
        }
    }

    /// Fills the rectangle [x0, x1) x [y0, y1), weighting edge pixels by the area they share.
    void fillRect(float x0, float y0, float x1, float y1, Colour c) {
        x0 = std::max(x0, 0.0f);
        y0 = std::max(y0, 0.0f);
        x1 = std::min(x1, static_cast<float>(width_));
        y1 = std::min(y1, static_cast<float>(height_));
        for (int y = static_cast<int>(std::floor(y0)); static_cast<float>(y) < y1; ++y) {
            const float cy = std::min(y1, static_cast<float>(y + 1)) - std::max(y0, static_cast<float>(y));
            for (int x = static_cast<int>(std::floor(x0)); static_cast<float>(x) < x1; ++x) {
                const float cx =
                    std::min(x1, static_cast<float>(x + 1)) - std::max(x0, static_cast<float>(x));
                blend(x, y, c, cx * cy);
            }
        }
    }

    void fillRect(Area a, Colour c) { fillRect(a.x, a.y, a.x + a.w, a.y + a.h, c); }

    /// Fills rows y0..y1 with a colour running from `top` to `bottom`.
    void verticalGradient(int y0, int y1, Colour top, Colour bottom) {
        for (int y = y0; y < y1; ++y) {
            const float t = (static_cast<float>(y - y0) + 0.5f) / static_cast<float>(y1 - y0);
            fillRect(0.0f, static_cast<float>(y), static_cast<float>(width_), static_cast<float>(y + 1),
                     mixColours(top, bottom, t));
        }
    }

    /// Fills every pixel of the given box whose 4 x 4 samples fall inside `inside(x, y)`, by coverage.
    template <class Inside>
    void fillShape(Area box, Colour c, Inside inside) {
        const int x0 = std::max(0, static_cast<int>(std::floor(box.x)));
        const int y0 = std::max(0, static_cast<int>(std::floor(box.y)));
        const int x1 = std::min(width_, static_cast<int>(std::ceil(box.x + box.w)));
        const int y1 = std::min(height_, static_cast<int>(std::ceil(box.y + box.h)));
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                int hits = 0;
                for (int sy = 0; sy < 4; ++sy) {
                    for (int sx = 0; sx < 4; ++sx) {
                        const float px = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4.0f;
                        const float py = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4.0f;
                        hits += inside(px, py) ? 1 : 0;
                    }
                }
                blend(x, y, c, static_cast<float>(hits) / 16.0f);
            }
        }
    }

    void disc(float cx, float cy, float radius, Colour c) {
        fillShape({cx - radius, cy - radius, 2.0f * radius, 2.0f * radius}, c, [&](float x, float y) {
            return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
        });
    }

    /// A stroke from a to b with round ends.
    void segment(float ax, float ay, float bx, float by, float halfWidth, Colour c) {
        const Area box{std::min(ax, bx) - halfWidth, std::min(ay, by) - halfWidth,
                       std::fabs(bx - ax) + 2.0f * halfWidth, std::fabs(by - ay) + 2.0f * halfWidth};
        fillShape(box, c, [&](float x, float y) {
            const float dx = bx - ax;
            const float dy = by - ay;
            const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
            const float ex = x - (ax + t * dx);
            const float ey = y - (ay + t * dy);
            return ex * ex + ey * ey <= halfWidth * halfWidth;
        });
    }

    void triangle(std::array<float, 6> p, Colour c) {
        const float minX = std::min({p[0], p[2], p[4]});
        const float minY = std::min({p[1], p[3], p[5]});
        const Area box{minX, minY, std::max({p[0], p[2], p[4]}) - minX, std::max({p[1], p[3], p[5]}) - minY};
        fillShape(box, c, [&](float x, float y) {
            auto side = [&](int i, int j) {
                return (p[j] - p[i]) * (y - p[i + 1]) - (p[j + 1] - p[i + 1]) * (x - p[i]);
            };
            const float s0 = side(0, 2);
            const float s1 = side(2, 4);
            const float s2 = side(4, 0);
            return (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
        });
    }

    /// A rectangle with rounded corners of the given radius.
    void roundedRect(Area a, float radius, Colour c) {
        fillShape(a, c, [&](float x, float y) {
            const float qx = std::max(std::fabs(x - (a.x + a.w / 2)) - (a.w / 2 - radius), 0.0f);
            const float qy = std::max(std::fabs(y - (a.y + a.h / 2)) - (a.h / 2 - radius), 0.0f);
            return qx * qx + qy * qy <= radius * radius;
        });
    }

    /// A band of the given thickness just inside the picture's edges.
    void frame(float thickness, Colour c) {
        const auto w = static_cast<float>(width_);
        const auto h = static_cast<float>(height_);
        fillRect(0, 0, w, thickness, c);
        fillRect(0, h - thickness, w, h, c);
        fillRect(0, thickness, thickness, h - thickness, c);
        fillRect(w - thickness, thickness, w, h - thickness, c);
    }

    /// 8-bit RGBA rows, top row first; fully transparent pixels are written as transparent black.
    std::vector<unsigned char> rgba8() const {
        std::vector<unsigned char> out;
        out.reserve(pixels_.size() * 4);
        auto byte = [](float v) {
            return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
        };
        for (const Colour& p : pixels_) {
            const unsigned char a = byte(p.a);
            out.push_back(a == 0 ? 0 : byte(p.r));
            out.push_back(a == 0 ? 0 : byte(p.g));
            out.push_back(a == 0 ? 0 : byte(p.b));
            out.push_back(a);
        }
        return out;
    }

  private:
    int width_;
    int height_;
    std::vector<Colour> pixels_;
};

}  // namespace hh::tools::qa
