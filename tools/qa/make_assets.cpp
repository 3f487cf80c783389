// make_assets: writes the game's placeholder asset pack into a folder: every picture, particle file
// and sound the game loads, under its exact file name, and MANIFEST.txt listing them.
//
//   make_assets OUTDIR
//
// Pictures are flat colour with a darker border and their own file name written in, sized for play;
// hidden objects are sized so that each one can be tapped at its centre. Every run writes the same
// bytes. The two MP3 sounds are encoded by the `lame` command-line encoder, which is needed only to
// remake the pack (apt-get install lame).

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_easy_font.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "PackFolder.hpp"
#include "PackSizes.hpp"
#include "ParticleFiles.hpp"
#include "SoundFiles.hpp"

namespace hh::tools {
namespace {

namespace fs = std::filesystem;

// ---- colours ------------------------------------------------------------------------------------

/// Straight (not premultiplied) colour, each channel 0..1.
struct Colour {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;
};

Colour hsv(float hue, float saturation, float value, float alpha = 1.0f) {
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

Colour shade(Colour c, float factor) {
    return {c.r * factor, c.g * factor, c.b * factor, c.a};
}

Colour withAlpha(Colour c, float alpha) {
    c.a = alpha;
    return c;
}

Colour mixColours(Colour from, Colour to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

float luminance(Colour c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

constexpr Colour kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Colour kClear{0.0f, 0.0f, 0.0f, 0.0f};
constexpr Colour kDarkInk{0.13f, 0.11f, 0.10f, 1.0f};

// ---- canvas -------------------------------------------------------------------------------------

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

// ---- text ---------------------------------------------------------------------------------------

/// One stroke of a glyph in font units: [x0, x1) x [y0, y1), y down.
struct Stroke {
    float x0, y0, x1, y1;
};

constexpr float kLinePitch = 11.0f;  // font units between the tops of two lines
constexpr float kBoldness = 0.14f;   // font units each stroke grows on every side

std::vector<Stroke> lineStrokes(const std::string& line) {
    std::vector<char> text(line.begin(), line.end());
    text.push_back('\0');
    std::vector<char> vertices(1024 * (line.size() + 1));
    const int quads = stb_easy_font_print(0.0f, 0.0f, text.data(), nullptr, vertices.data(),
                                          static_cast<int>(vertices.size()));
    std::vector<Stroke> strokes;
    for (int q = 0; q < quads; ++q) {
        auto corner = [&](int v, int offset) {
            float value = 0.0f;
            std::copy_n(vertices.data() + (q * 4 + v) * 16 + offset, sizeof value,
                        reinterpret_cast<char*>(&value));
            return value;
        };
        strokes.push_back({corner(0, 0), corner(0, 4), corner(2, 0), corner(2, 4)});
    }
    return strokes;
}

std::string trimRight(std::string s) {
    while (!s.empty() && s.back() == ' ') {
        s.pop_back();
    }
    return s;
}

float inkWidth(const std::string& line) {
    float width = 0.0f;
    for (const Stroke& s : lineStrokes(trimRight(line))) {
        width = std::max(width, s.x1);
    }
    return width;
}

/// Top and bottom of the ink of a block of lines, in font units.
std::pair<float, float> inkRows(const std::vector<std::string>& lines) {
    float top = 1e9f;
    float bottom = -1e9f;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (const Stroke& s : lineStrokes(lines[i])) {
            top = std::min(top, s.y0 + static_cast<float>(i) * kLinePitch);
            bottom = std::max(bottom, s.y1 + static_cast<float>(i) * kLinePitch);
        }
    }
    return top > bottom ? std::pair{0.0f, 0.0f} : std::pair{top, bottom};
}

/// Splits text where a line may break: after '_', spaces and a '-' that no digit follows, and
/// before '.', so "Level-12_Object03.png" breaks into "Level-12_", "Object03" and ".png".
std::vector<std::string> breakableTokens(const std::string& text) {
    std::vector<std::string> tokens;
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '.' && !current.empty()) {
            tokens.push_back(current);
            current.clear();
        }
        current += ch;
        const bool digitNext = i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9';
        if (ch == '_' || ch == ' ' || (ch == '-' && !digitNext)) {
            tokens.push_back(current);
            current.clear();
        }
    }
    if (!current.empty()) {
        tokens.push_back(current);
    }
    return tokens;
}

/// Greedy wrap of tokens into lines no wider than maxWidth font units; empty when a token is wider.
std::vector<std::string> wrap(const std::vector<std::string>& tokens, float maxWidth) {
    std::vector<std::string> lines;
    std::string current;
    for (const std::string& token : tokens) {
        if (inkWidth(current + token) <= maxWidth) {
            current += token;
            continue;
        }
        if (current.empty() || inkWidth(token) > maxWidth) {
            return {};
        }
        lines.push_back(trimRight(current));
        current = token;
    }
    if (!current.empty()) {
        lines.push_back(trimRight(current));
    }
    return lines;
}

struct TextFit {
    std::vector<std::string> lines;
    float scale = 1.0f;
};

/// The largest scale from maxScale down to minScale at which the tokens wrap into a w x h area.
std::optional<TextFit> fitTokens(const std::vector<std::string>& tokens, float w, float h, float maxScale,
                                 float minScale) {
    for (int step = 0;; ++step) {
        const float scale = std::max(minScale, maxScale * std::pow(0.96f, static_cast<float>(step)));
        std::vector<std::string> lines = wrap(tokens, w / scale);
        if (!lines.empty()) {
            const auto [top, bottom] = inkRows(lines);
            if ((bottom - top) * scale <= h) {
                return TextFit{std::move(lines), scale};
            }
        }
        if (scale <= minScale) {
            return std::nullopt;
        }
    }
}

struct TextStyle {
    Colour ink = kWhite;
    Colour shadow = {0.0f, 0.0f, 0.0f, 0.5f};
};

/// Ink that reads well on the given fill: white with a dark shadow, or dark with a light one.
TextStyle styleOn(Colour fill) {
    if (luminance(fill) > 0.6f) {
        return {kDarkInk, {1.0f, 1.0f, 1.0f, 0.45f}};
    }
    return {kWhite, {0.0f, 0.0f, 0.0f, 0.55f}};
}

void drawFit(Canvas& canvas, const TextFit& fit, Area area, TextStyle style, bool vertical) {
    const float s = fit.scale;
    const auto [top, bottom] = inkRows(fit.lines);
    const float middleV = (top + bottom) / 2.0f;
    const float cx = area.x + area.w / 2.0f;
    const float cy = area.y + area.h / 2.0f;
    const float shadowOffset = std::max(1.0f, s * 0.45f);
    for (int pass = 0; pass < 2; ++pass) {
        const Colour colour = pass == 0 ? style.shadow : style.ink;
        const float offset = pass == 0 ? shadowOffset : 0.0f;
        if (colour.a <= 0.0f) {
            continue;
        }
        for (std::size_t i = 0; i < fit.lines.size(); ++i) {
            const float halfWidth = inkWidth(fit.lines[i]) / 2.0f;
            for (const Stroke& st : lineStrokes(fit.lines[i])) {
                const float u0 = (st.x0 - kBoldness - halfWidth) * s;
                const float u1 = (st.x1 + kBoldness - halfWidth) * s;
                const float v0 = (st.y0 - kBoldness + static_cast<float>(i) * kLinePitch - middleV) * s;
                const float v1 = (st.y1 + kBoldness + static_cast<float>(i) * kLinePitch - middleV) * s;
                if (vertical) {  // reads from bottom to top
                    canvas.fillRect(cx + v0 + offset, cy - u1 + offset, cx + v1 + offset, cy - u0 + offset,
                                    colour);
                } else {
                    canvas.fillRect(cx + u0 + offset, cy + v0 + offset, cx + u1 + offset, cy + v1 + offset,
                                    colour);
                }
            }
        }
    }
}

/// Writes text centred in an area, as large as fits up to maxScale: wrapped at word and name
/// breaks, turned upright in a tall narrow area, broken between letters as a last resort.
void drawText(Canvas& canvas, const std::string& text, Area area, float maxScale, TextStyle style) {
    const std::vector<std::string> tokens = breakableTokens(text);
    if (auto fit = fitTokens(tokens, area.w, area.h, maxScale, 1.0f)) {
        drawFit(canvas, *fit, area, style, false);
        return;
    }
    if (area.h > area.w) {
        if (auto fit = fitTokens(tokens, area.h, area.w, maxScale, 1.0f)) {
            drawFit(canvas, *fit, area, style, true);
            return;
        }
    }
    std::vector<std::string> letters;
    for (char ch : text) {
        letters.emplace_back(1, ch);
    }
    if (auto fit = fitTokens(letters, area.w, area.h, maxScale, 0.75f)) {
        drawFit(canvas, *fit, area, style, false);
        return;
    }
    drawFit(canvas, TextFit{{text}, 1.0f}, area, style, false);
}

Area inset(Area a, float by) {
    return {a.x + by, a.y + by, a.w - 2 * by, a.h - 2 * by};
}

Area whole(const Canvas& c) {
    return {0.0f, 0.0f, static_cast<float>(c.width()), static_cast<float>(c.height())};
}

// ---- picture kinds ------------------------------------------------------------------------------

/// Flat colour with a darker border.
Canvas plate(int w, int h, Colour fill, float border = 3.0f) {
    Canvas c(w, h, fill);
    c.frame(border, shade(fill, 0.6f));
    return c;
}

/// A rounded plate with a darker border; the corners are transparent.
Canvas roundedPlate(int w, int h, Colour fill, float radius, float border = 3.0f) {
    Canvas c(w, h);
    c.roundedRect(whole(c), radius, shade(fill, 0.6f));
    c.roundedRect(inset(whole(c), border), std::max(radius - border, 1.0f), fill);
    return c;
}

/// A button: a rounded plate with a big caption above its own file name, both below `top` (for
/// buttons whose top edge stands above the screen).
Canvas button(const std::string& name, int w, int h, Colour fill, const std::string& caption,
              float top = 0.0f) {
    Canvas c = roundedPlate(w, h, fill, static_cast<float>(std::min(w, h)) * 0.18f);
    const auto fw = static_cast<float>(w);
    const auto fh = static_cast<float>(h);
    const float split = top + (fh - top) * 0.6f;
    drawText(c, caption, {6.0f, top + 7.0f, fw - 12.0f, split - top - 8.0f}, 6.0f, styleOn(fill));
    TextStyle small = styleOn(fill);
    small.ink = withAlpha(small.ink, 0.85f);
    drawText(c, name, {6.0f, split, fw - 12.0f, fh - split - 5.0f}, 2.0f, small);
    return c;
}

/// A popup box: a cream panel with a heading, an optional line of text and its own file name.
struct BoxText {
    std::string heading;
    std::string body;
    float headingTop = 24.0f;
    float headingHeight = 60.0f;
    float nameTop = 0.0f;  // y of the file name's band, 40 px high
    bool tiles = false;    // a row of bright tiles, like hidden objects, above the name
};

constexpr Colour kBoxFill{0.99f, 0.95f, 0.86f, 1.0f};
constexpr Colour kBoxBorder{0.50f, 0.32f, 0.18f, 1.0f};
constexpr Colour kBoxHeading{0.42f, 0.22f, 0.10f, 1.0f};

Canvas box(const std::string& name, int w, int h, const BoxText& text) {
    Canvas c(w, h);
    c.roundedRect(whole(c), 22.0f, kBoxBorder);
    c.roundedRect(inset(whole(c), 5.0f), 18.0f, kBoxFill);
    c.roundedRect(inset(whole(c), 12.0f), 12.0f, withAlpha(kBoxBorder, 0.12f));
    c.roundedRect(inset(whole(c), 14.0f), 10.0f, kBoxFill);
    const auto fw = static_cast<float>(w);
    drawText(c, text.heading, {24.0f, text.headingTop, fw - 48.0f, text.headingHeight}, 6.0f,
             {kBoxHeading, withAlpha(kBoxBorder, 0.25f)});
    if (!text.body.empty()) {
        drawText(c, text.body, {40.0f, text.headingTop + text.headingHeight + 18.0f, fw - 80.0f, 64.0f}, 2.5f,
                 {kDarkInk, kClear});
    }
    if (text.tiles) {
        for (int i = 0; i < 6; ++i) {
            const Colour tile = hsv(static_cast<float>(i) * 60.0f + 10.0f, 0.75f, 0.95f);
            const float x = fw / 2.0f + (static_cast<float>(i) - 2.5f) * 62.0f - 24.0f;
            c.fillRect(x, text.nameTop - 68.0f, x + 48.0f, text.nameTop - 20.0f, shade(tile, 0.6f));
            c.fillRect(x + 3.0f, text.nameTop - 65.0f, x + 45.0f, text.nameTop - 23.0f, tile);
        }
    }
    drawText(c, name, {24.0f, text.nameTop, fw - 48.0f, 40.0f}, 2.0f, {withAlpha(kBoxBorder, 0.9f), kClear});
    return c;
}

/// Places text of a picture's own name over a full picture, with a margin.
void nameOver(Canvas& c, const std::string& name, Colour fill, float maxScale, float margin = 4.0f) {
    drawText(c, name, inset(whole(c), margin), maxScale, styleOn(fill));
}

// ---- the pack -----------------------------------------------------------------------------------

/// The pack folder, with pictures written as PNG.
class PackWriter : public PackFolder {
  public:
    explicit PackWriter(fs::path dir) : PackFolder(std::move(dir), "make_assets") {}

    void picture(const std::string& name, const Canvas& c) {
        record(name);
        const std::vector<unsigned char> rgba = c.rgba8();
        const fs::path path = dir() / name;
        if (stbi_write_png(path.string().c_str(), c.width(), c.height(), 4, rgba.data(), c.width() * 4) ==
            0) {
            fail("cannot write " + path.string());
        }
    }
};

// ---- backgrounds --------------------------------------------------------------------------------

/// Large faint round shapes that give a flat gradient some depth.
void addBokeh(Canvas& c, std::uint32_t seed, int count, Colour colour) {
    for (int i = 0; i < count; ++i) {
        const std::uint32_t r = mixBits(seed * 977U + static_cast<std::uint32_t>(i));
        const auto x = static_cast<float>(r % kScreenWidth);
        const auto y = static_cast<float>((r >> 10) % kScreenHeight);
        const auto radius = static_cast<float>(40 + (r >> 20) % 110);
        c.disc(x, y, radius,
               withAlpha(colour, colour.a * (0.6f + static_cast<float>((r >> 28) % 4) * 0.15f)));
    }
}

void watermark(Canvas& c, const std::string& name, float y) {
    drawText(c, name, {40.0f, y, kScreenWidth - 80.0f, 60.0f}, 5.0f,
             {withAlpha(kWhite, 0.55f), {0.0f, 0.0f, 0.0f, 0.18f}});
}

/// A distinct hue per level, neighbours far apart on the colour wheel.
float levelHue(int level) {
    return static_cast<float>((level * 7) % kLevelCount) * 24.0f + 8.0f;
}

Canvas levelBackground(int level, const std::string& name) {
    const float hue = levelHue(level);
    Canvas c(kScreenWidth, kScreenHeight);
    c.verticalGradient(0, kScreenHeight, hsv(hue, 0.26f, 0.94f), hsv(hue + 18.0f, 0.48f, 0.56f));
    addBokeh(c, static_cast<std::uint32_t>(level), 12, withAlpha(kWhite, 0.08f));
    // The band behind the home and pause buttons, the clock and the coins.
    c.fillRect(0, 0, kScreenWidth, 64, {0.0f, 0.0f, 0.0f, 0.22f});
    c.fillRect(0, 64, kScreenWidth, 66, withAlpha(kWhite, 0.25f));
    // The tray behind the thumbnails (design y 0 to 200).
    c.fillRect(0, 568, kScreenWidth, kScreenHeight, withAlpha(hsv(hue, 0.45f, 0.28f), 0.55f));
    c.fillRect(0, 565, kScreenWidth, 568, withAlpha(kWhite, 0.35f));
    watermark(c, name, 300.0f);
    c.frame(3.0f, shade(hsv(hue + 18.0f, 0.48f, 0.56f), 0.6f));
    return c;
}

Canvas mainMenuBackground(const std::string& name) {
    Canvas c(kScreenWidth, kScreenHeight);
    c.verticalGradient(0, kScreenHeight, hsv(228.0f, 0.45f, 0.55f), hsv(270.0f, 0.55f, 0.25f));
    addBokeh(c, 101U, 16, withAlpha(hsv(300.0f, 0.3f, 1.0f), 0.07f));
    for (int i = 0; i < 60; ++i) {  // a few stars
        const std::uint32_t r = mixBits(5000U + static_cast<std::uint32_t>(i));
        c.disc(static_cast<float>(r % kScreenWidth), static_cast<float>((r >> 10) % 420),
               1.0f + static_cast<float>((r >> 20) % 3) * 0.6f, withAlpha(kWhite, 0.7f));
    }
    watermark(c, name, 640.0f);
    c.frame(3.0f, hsv(270.0f, 0.55f, 0.15f));
    return c;
}

Canvas houseBackground(const std::string& name) {
    Canvas c(kScreenWidth, kScreenHeight);
    const Colour wallTop = hsv(38.0f, 0.22f, 0.97f);
    const Colour wallBottom = hsv(32.0f, 0.35f, 0.82f);
    c.verticalGradient(0, 500, wallTop, wallBottom);
    for (int x = 32; x < kScreenWidth; x += 64) {  // wallpaper stripes
        c.fillRect(static_cast<float>(x), 0, static_cast<float>(x + 22), 500, withAlpha(kWhite, 0.12f));
    }
    const Colour floorTop = hsv(28.0f, 0.55f, 0.62f);
    const Colour floorBottom = hsv(22.0f, 0.65f, 0.38f);
    c.fillRect(0, 500, kScreenWidth, 514, hsv(25.0f, 0.5f, 0.35f));  // skirting board
    for (int y = 514; y < kScreenHeight; ++y) {
        const float t = static_cast<float>(y - 514) / static_cast<float>(kScreenHeight - 514);
        c.fillRect(0, static_cast<float>(y), kScreenWidth, static_cast<float>(y + 1),
                   mixColours(floorTop, floorBottom, t));
    }
    for (int y = 560; y < kScreenHeight; y += 50) {  // floor boards
        c.fillRect(0, static_cast<float>(y), kScreenWidth, static_cast<float>(y + 2),
                   withAlpha(kDarkInk, 0.25f));
    }
    watermark(c, name, 250.0f);
    c.frame(3.0f, hsv(22.0f, 0.65f, 0.25f));
    return c;
}

Canvas mapBackground(const std::string& name) {
    Canvas c(kScreenWidth, kScreenHeight);
    c.verticalGradient(0, kScreenHeight, hsv(160.0f, 0.30f, 0.85f), hsv(135.0f, 0.55f, 0.45f));
    addBokeh(c, 202U, 14, withAlpha(kWhite, 0.08f));
    // Soft bands behind the three rows of level buttons.
    for (float row : {208.0f, 423.0f, 628.0f}) {
        c.roundedRect({30.0f, row - 75.0f, kScreenWidth - 60.0f, 150.0f}, 30.0f, withAlpha(kWhite, 0.12f));
    }
    watermark(c, name, 12.0f);
    c.frame(3.0f, hsv(135.0f, 0.55f, 0.27f));
    return c;
}

Canvas popupBackdrop() {
    return Canvas(kScreenWidth, kScreenHeight, {0.0f, 0.0f, 0.0f, 150.0f / 255.0f});
}

// ---- hidden objects and thumbnails --------------------------------------------------------------

/// Ten bright, distinct colours per level; thumbnail i shares object i's colour.
Colour objectColour(int level, int index) {
    const float hue = static_cast<float>(index) * 36.0f + static_cast<float>(level) * 17.0f;
    return hsv(hue, index % 2 == 0 ? 0.9f : 0.72f, index % 3 == 0 ? 0.78f : 0.97f);
}

/// Object `index` of `level`: a plate with its name, cut away wherever it lies in the box of a
/// lower-numbered object (with two pixels to spare for the rounding of a stretched window). The
/// level tests that object first, so a tap there could never find this one: what is left of the
/// plate is exactly where a tap finds it.
Canvas hiddenObject(int level, int index, const std::string& name, PixelSize size, Colour fill) {
    Canvas c = plate(size.w, size.h, fill);
    nameOver(c, name, fill, 3.0f);
    const LevelLayout& layout = levelLayout(level);
    const DesignPoint at = layout.objects[static_cast<std::size_t>(index - 1)];
    const float left = static_cast<float>(at.x) - static_cast<float>(size.w) / 2.0f;
    const float top = static_cast<float>(at.y) + static_cast<float>(size.h) / 2.0f;
    constexpr float kSpare = 2.0f;
    for (int lower = 1; lower < index; ++lower) {
        const DesignPoint o = layout.objects[static_cast<std::size_t>(lower - 1)];
        const PixelSize box = objectSize(level, lower);
        const float x0 = static_cast<float>(o.x) - static_cast<float>(box.w) / 2.0f - left;
        const float y0 = top - (static_cast<float>(o.y) + static_cast<float>(box.h) / 2.0f);
        c.erase(x0 - kSpare, y0 - kSpare, x0 + static_cast<float>(box.w) + kSpare,
                y0 + static_cast<float>(box.h) + kSpare);
    }
    return c;
}

Canvas thumbnail(const std::string& name, PixelSize size, Colour fill) {
    Canvas c = plate(size.w, size.h, fill);
    const Area card = inset(whole(c), 6.0f);
    c.fillRect(card.x, card.y, card.x + card.w, card.y + 1.5f, withAlpha(kWhite, 0.7f));
    c.fillRect(card.x, card.y + card.h - 1.5f, card.x + card.w, card.y + card.h, withAlpha(kWhite, 0.7f));
    c.fillRect(card.x, card.y, card.x + 1.5f, card.y + card.h, withAlpha(kWhite, 0.7f));
    c.fillRect(card.x + card.w - 1.5f, card.y, card.x + card.w, card.y + card.h, withAlpha(kWhite, 0.7f));
    drawText(c, name, inset(card, 3.0f), 2.5f, styleOn(fill));
    return c;
}

// ---- level furniture ----------------------------------------------------------------------------

Canvas homeButton(const std::string& name) {
    const Colour fill = hsv(190.0f, 0.65f, 0.72f);
    Canvas c = roundedPlate(kHomeButtonSize.w, kHomeButtonSize.h, fill, 14.0f);
    // The top 18 px stand above the screen at the button's place, so the drawing sits lower.
    c.triangle({40.0f, 20.0f, 20.0f, 37.0f, 60.0f, 37.0f}, kWhite);  // roof
    c.fillRect(25.0f, 36.0f, 55.0f, 52.0f, kWhite);
    c.fillRect(36.5f, 42.0f, 43.5f, 52.0f, fill);  // door
    drawText(c, name, {5.0f, 54.0f, 70.0f, 22.0f}, 2.0f, styleOn(fill));
    return c;
}

Canvas pauseButton(const std::string& name) {
    const Colour fill = hsv(210.0f, 0.6f, 0.72f);
    Canvas c = roundedPlate(kPauseButtonSize.w, kPauseButtonSize.h, fill, 14.0f);
    c.roundedRect({26.0f, 20.0f, 10.0f, 31.0f}, 3.0f, kWhite);  // below the part above the screen
    c.roundedRect({44.0f, 20.0f, 10.0f, 31.0f}, 3.0f, kWhite);
    drawText(c, name, {5.0f, 54.0f, 70.0f, 22.0f}, 2.0f, styleOn(fill));
    return c;
}

/// The hint meter after `step` of `steps` fill steps: a track of segments that fills from the
/// bottom, gold and glowing when full.
Canvas hintMeter(const std::string& name, int step, int steps) {
    const Colour fill = hsv(230.0f, 0.35f, 0.32f);
    Canvas c = roundedPlate(kHintMeterSize.w, kHintMeterSize.h, fill, 12.0f);
    const bool full = step == steps;
    const Area track{17.0f, 34.0f, 36.0f, 108.0f};
    if (full) {
        c.roundedRect(inset(track, -5.0f), 9.0f, withAlpha(hsv(50.0f, 0.7f, 1.0f), 0.45f));
    }
    c.roundedRect(track, 5.0f, hsv(230.0f, 0.4f, 0.15f));
    const float gap = 1.5f;
    const float segment = (track.h - 4.0f - gap * static_cast<float>(steps - 1)) / static_cast<float>(steps);
    for (int i = 0; i < step; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps - 1);
        const Colour colour = full ? hsv(48.0f, 0.85f, 1.0f) : hsv(190.0f - 150.0f * t, 0.75f, 0.95f);
        const float bottom = track.y + track.h - 2.0f - static_cast<float>(i) * (segment + gap);
        c.fillRect(track.x + 3.0f, bottom - segment, track.x + track.w - 3.0f, bottom, colour);
    }
    drawText(c, name, {5.0f, 4.0f, 60.0f, 27.0f}, 2.0f, styleOn(fill));
    return c;
}

/// The completion box, with panels where the coin balance (kCompletionCoinLabelCentre) and the time
/// (kCompletionTimeLabelCentre) are written over it when it is centred at kCompletionBoxCentre.
Canvas completionBox(const std::string& name) {
    constexpr int w = 600;
    constexpr int h = 420;
    constexpr DesignPoint boxCentre = kCompletionBoxCentre;
    auto toPicture = [&](DesignPoint p) {
        return std::pair{static_cast<float>(w / 2 + p.x - boxCentre.x),
                         static_cast<float>(h / 2 - (p.y - boxCentre.y))};
    };
    Canvas c = box(name, w, h, {"LEVEL COMPLETE!", "", 26.0f, 56.0f, 300.0f});
    const auto [coinX, coinY] = toPicture(kCompletionCoinLabelCentre);
    const auto [timeX, timeY] = toPicture(kCompletionTimeLabelCentre);
    const Colour panel = withAlpha(kBoxBorder, 0.85f);
    c.roundedRect({coinX - 90.0f, coinY - 30.0f, 180.0f, 60.0f}, 12.0f, panel);
    c.roundedRect({timeX - 80.0f, timeY - 28.0f, 160.0f, 56.0f}, 12.0f, panel);
    c.disc(coinX - 122.0f, coinY, 17.0f, hsv(45.0f, 0.85f, 0.95f));
    c.disc(coinX - 122.0f, coinY, 12.0f, hsv(40.0f, 0.9f, 0.8f));
    drawText(c, "COINS", {coinX - 250.0f, coinY - 16.0f, 100.0f, 32.0f}, 3.0f, {kBoxHeading, kClear});
    drawText(c, "TIME", {timeX - 200.0f, timeY - 16.0f, 100.0f, 32.0f}, 3.0f, {kBoxHeading, kClear});
    return c;
}

// ---- house items --------------------------------------------------------------------------------

struct HouseItem {
    int price;
    PixelSize size;
    float hue;
};

constexpr std::array<HouseItem, 5> kHouseItems{{{650, {200, 150}, 200.0f},
                                                {700, {170, 230}, 330.0f},
                                                {500, {230, 160}, 95.0f},
                                                {600, {160, 220}, 20.0f},
                                                {550, {210, 150}, 270.0f}}};

Canvas houseItem(const std::string& name, int number, const HouseItem& item) {
    const Colour fill = hsv(item.hue, 0.55f, 0.85f);
    Canvas c = roundedPlate(item.size.w, item.size.h, fill, 16.0f);
    const auto fw = static_cast<float>(item.size.w);
    const auto fh = static_cast<float>(item.size.h);
    c.roundedRect({14.0f, 14.0f, fw - 28.0f, fh * 0.5f}, 10.0f, withAlpha(kWhite, 0.25f));
    drawText(c, "ITEM " + std::to_string(number), {20.0f, 20.0f, fw - 40.0f, fh * 0.5f - 12.0f}, 6.0f,
             styleOn(fill));
    drawText(c, name, {10.0f, fh * 0.5f + 20.0f, fw - 20.0f, fh * 0.5f - 30.0f}, 2.5f, styleOn(fill));
    return c;
}

Canvas priceCaption(const std::string& name, int price) {
    const Colour fill = hsv(42.0f, 0.25f, 0.98f);
    Canvas c = roundedPlate(150, 50, fill, 10.0f);
    c.disc(22.0f, 18.0f, 11.0f, hsv(45.0f, 0.85f, 0.95f));
    c.disc(22.0f, 18.0f, 7.5f, hsv(40.0f, 0.9f, 0.8f));
    drawText(c, std::to_string(price), {40.0f, 5.0f, 100.0f, 26.0f}, 3.0f, {kBoxHeading, kClear});
    drawText(c, name, {6.0f, 33.0f, 138.0f, 13.0f}, 1.5f, {withAlpha(kBoxBorder, 0.9f), kClear});
    return c;
}

Canvas scoreBoard(const std::string& name) {
    const Colour fill = hsv(220.0f, 0.4f, 0.25f);
    Canvas c = roundedPlate(200, 70, fill, 16.0f);
    c.disc(34.0f, 35.0f, 22.0f, hsv(45.0f, 0.85f, 0.95f));
    c.disc(34.0f, 35.0f, 16.0f, hsv(40.0f, 0.9f, 0.8f));
    c.roundedRect({64.0f, 8.0f, 124.0f, 36.0f}, 8.0f, withAlpha(kWhite, 0.1f));  // under the coin count
    drawText(c, name, {62.0f, 49.0f, 130.0f, 15.0f}, 1.5f, {withAlpha(kWhite, 0.8f), kClear});
    return c;
}

// ---- level map ----------------------------------------------------------------------------------

Canvas thread(const std::string& name, Colour fill) {
    Canvas c = plate(20, 90, fill, 2.0f);
    drawText(c, name, inset(whole(c), 3.0f), 2.0f, styleOn(fill));
    return c;
}

Canvas levelButton(const std::string& name, int level, bool completed) {
    const Colour fill = completed ? hsv(128.0f, 0.62f, 0.70f) : hsv(28.0f, 0.72f, 0.96f);
    Canvas c = roundedPlate(120, 120, fill, 22.0f, 4.0f);
    c.disc(60.0f, 46.0f, 36.0f, withAlpha(kWhite, 0.18f));
    if (completed) {  // a tick
        c.segment(82.0f, 24.0f, 91.0f, 33.0f, 4.0f, kWhite);
        c.segment(91.0f, 33.0f, 107.0f, 13.0f, 4.0f, kWhite);
        drawText(c, std::to_string(level), {10.0f, 14.0f, 66.0f, 62.0f}, 7.0f, styleOn(fill));
    } else {
        drawText(c, std::to_string(level), {12.0f, 14.0f, 96.0f, 62.0f}, 8.0f, styleOn(fill));
    }
    drawText(c, name, {7.0f, 82.0f, 106.0f, 32.0f}, 1.6f, styleOn(fill));
    return c;
}

// ---- particles ----------------------------------------------------------------------------------

Canvas particleDot() {
    Canvas c(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const float d =
                std::hypot(static_cast<float>(x) + 0.5f - 16.0f, static_cast<float>(y) + 0.5f - 16.0f);
            const float t = std::clamp(1.0f - d / 16.0f, 0.0f, 1.0f);
            c.blend(x, y, kWhite, t * t * (3.0f - 2.0f * t));
        }
    }
    return c;
}

// ---- sounds -------------------------------------------------------------------------------------

constexpr double kTau = 2.0 * std::numbers::pi;

/// A short low buzz, detuned against itself: the sound of a tap on nothing.
std::vector<double> wrongTapBuzz() {
    const int count = kSampleRate / 4;
    std::vector<double> out(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double v = 0.0;
        for (int k = 1; k <= 7; k += 2) {  // a soft square wave
            v += std::sin(kTau * 118.0 * k * t) / k + 0.6 * std::sin(kTau * 124.5 * k * t) / k;
        }
        const double attack = std::min(1.0, t / 0.004);
        const double release = std::min(1.0, (0.25 - t) / 0.08);
        out[static_cast<std::size_t>(i)] = 0.32 * v * attack * std::max(0.0, release);
    }
    return out;
}

/// A 0.1 s falling blip: the click of every button.
std::vector<double> clickBlip() {
    const int count = kSampleRate / 10;
    std::vector<double> out(static_cast<std::size_t>(count));
    double phase = 0.0;
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        phase += kTau * (1800.0 - 9000.0 * t) / kSampleRate;
        const double envelope =
            std::min(1.0, t / 0.0015) * std::exp(-t / 0.022) * std::min(1.0, (0.1 - t) / 0.01);
        out[static_cast<std::size_t>(i)] = 0.7 * envelope * (std::sin(phase) + 0.2 * std::sin(2.0 * phase));
    }
    return out;
}

/// A gentle eight-second arpeggio over C, A minor, F and G that loops without a seam: every note's
/// tail wraps round to the start.
std::vector<double> musicLoop() {
    constexpr double kEighth = 0.25;
    constexpr std::array<std::array<int, 5>, 4> kChords{
        {{60, 64, 67, 72, 76}, {57, 60, 64, 69, 72}, {53, 57, 60, 65, 69}, {55, 59, 62, 67, 71}}};
    constexpr std::array<int, 8> kPattern{0, 1, 2, 3, 4, 3, 2, 1};
    const auto count = static_cast<std::size_t>(kEighth * 8 * kChords.size() * kSampleRate);
    std::vector<double> out(count, 0.0);
    auto frequency = [](int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); };
    auto note = [&](double start, double hz, double amplitude, double decay, double length, double bright) {
        const auto first = static_cast<std::size_t>(std::lround(start * kSampleRate));
        const auto samples = static_cast<std::size_t>(length * kSampleRate);
        for (std::size_t i = 0; i < samples; ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            const double envelope =
                std::min(1.0, t / 0.006) * std::exp(-t / decay) * std::min(1.0, (length - t) / 0.05);
            const double wave = std::sin(kTau * hz * t) + bright * std::sin(2.0 * kTau * hz * t) +
                                0.3 * bright * std::sin(3.0 * kTau * hz * t);
            out[(first + i) % count] += amplitude * envelope * wave;
        }
    };
    for (std::size_t chord = 0; chord < kChords.size(); ++chord) {
        const double chordStart = static_cast<double>(chord) * 8 * kEighth;
        note(chordStart, frequency(kChords[chord][0] - 12), 0.28, 1.1, 2.6, 0.15);
        for (std::size_t step = 0; step < kPattern.size(); ++step) {
            note(chordStart + static_cast<double>(step) * kEighth,
                 frequency(kChords[chord][static_cast<std::size_t>(kPattern[step])]), 0.2, 0.4, 1.4, 0.25);
        }
    }
    double peak = 0.0;
    for (double s : out) {
        peak = std::max(peak, std::fabs(s));
    }
    for (double& s : out) {
        s *= 0.6 / peak;
    }
    return out;
}

/// Encodes samples as a mono MP3 through `lame` (32 kbit/s), via a temporary WAV beside it.
void addMp3(PackWriter& pack, const std::string& name, const std::vector<double>& samples) {
    if (!writeMp3(samples, pack.dir() / name, pack.dir())) {
        pack.fail("lame could not encode " + name + " (the MP3 sounds need lame: apt-get install lame)");
    }
    pack.record(name);
}

// ---- all of it ----------------------------------------------------------------------------------

void writePictures(PackWriter& pack) {
    // Backgrounds.
    for (int level = 1; level <= kLevelCount; ++level) {
        const std::string name = "Level-" + std::to_string(level) + "_Bg.png";
        pack.picture(name, levelBackground(level, name));
    }
    pack.picture("Main_Bg.png", mainMenuBackground("Main_Bg.png"));
    pack.picture("LevelScreen_bg.png", houseBackground("LevelScreen_bg.png"));
    pack.picture("Level-2Bg.png", mapBackground("Level-2Bg.png"));
    pack.picture("Popap_Bg.png", popupBackdrop());

    // Hidden objects and their thumbnails.
    for (int level = 1; level <= kLevelCount; ++level) {
        for (int index = 1; index <= kObjectsPerLevel; ++index) {
            const Colour colour = objectColour(level, index);
            const std::string object = objectPictureName(level, index);
            std::string problem;
            pack.picture(object,
                         hiddenObject(level, index, object, objectSize(level, index, &problem), colour));
            if (!problem.empty()) {
                pack.fail(problem);
            }
            const std::string thumb = thumbnailPictureName(level, index);
            pack.picture(thumb, thumbnail(thumb, thumbnailSize(level, index), colour));
        }
    }

    // Level buttons, hint meter and popups.
    pack.picture("Home_Butten.png", homeButton("Home_Butten.png"));
    pack.picture("Pause_Butten.png", pauseButton("Pause_Butten.png"));
    const std::array<const char*, 14> hintPictures{
        "Hint-02.png", "Hint-03.png", "Hint-04.png",  "Hint-05.png", "Hint-06.png",
        "Hint-07.png", "Hint-08.png", "Hint-010.png", "Hint-11.png", "Hint-12.png",
        "Hint-13.png", "Hint-14.png", "Hint-15.png",  "Hint-16.png"};
    for (std::size_t i = 0; i < hintPictures.size(); ++i) {
        pack.picture(hintPictures[i], hintMeter(hintPictures[i], static_cast<int>(i),
                                                static_cast<int>(hintPictures.size()) - 1));
    }
    const Colour go = hsv(130.0f, 0.6f, 0.68f);
    const Colour again = hsv(32.0f, 0.75f, 0.92f);
    const Colour stop = hsv(2.0f, 0.65f, 0.82f);
    const Colour ok = hsv(205.0f, 0.65f, 0.78f);
    pack.picture("Complet_Box.png", completionBox("Complet_Box.png"));
    pack.picture("Complet_Next.png", button("Complet_Next.png", 150, 70, go, "NEXT"));
    pack.picture("Complet_Reload.png", button("Complet_Reload.png", 150, 70, again, "REPLAY"));
    pack.picture("Back_Box.png", box("Back_Box.png", 560, 360,
                                     {"GO HOME?", "Leave for the main menu?", 30.0f, 56.0f, 200.0f}));
    pack.picture("Back_Yes.png", button("Back_Yes.png", 150, 70, go, "YES"));
    pack.picture("Back_No.png", button("Back_No.png", 150, 70, stop, "NO"));
    pack.picture("Pause_Box.png", box("Pause_Box.png", 500, 340, {"PAUSED", "", 40.0f, 70.0f, 150.0f}));
    pack.picture("Play.png", button("Play.png", 150, 70, go, "RESUME"));
    pack.picture("End_Box.png", box("End_Box.png", 600, 420,
                                    {"THE END", "You found them all!", 34.0f, 64.0f, 250.0f, true}));
    pack.picture("End_Skip.png", button("End_Skip.png", 150, 70, ok, "CONTINUE"));

    // Main menu.
    {
        const Colour fill = hsv(275.0f, 0.55f, 0.45f);
        Canvas title = roundedPlate(450, 250, fill, 28.0f, 5.0f);
        title.roundedRect({14.0f, 14.0f, 422.0f, 222.0f}, 20.0f, withAlpha(hsv(48.0f, 0.8f, 1.0f), 0.25f));
        title.roundedRect({18.0f, 18.0f, 414.0f, 214.0f}, 17.0f, fill);
        drawText(title, "HIDDEN HOME", {30.0f, 26.0f, 390.0f, 150.0f}, 9.0f,
                 {hsv(48.0f, 0.75f, 1.0f), {0.0f, 0.0f, 0.0f, 0.5f}});
        drawText(title, "Of-the.png", {30.0f, 190.0f, 390.0f, 36.0f}, 2.5f, styleOn(fill));
        pack.picture("Of-the.png", title);
    }
    pack.picture("Main_Play.png", button("Main_Play.png", 260, 110, go, "PLAY"));
    pack.picture("Main_Music_On.png",
                 button("Main_Music_On.png", 100, 100, hsv(150.0f, 0.6f, 0.7f), "ON", 12.0f));
    pack.picture("Main_Music_Off.png",
                 button("Main_Music_Off.png", 100, 100, hsv(0.0f, 0.0f, 0.55f), "OFF", 12.0f));
    pack.picture("Start_Box.png",
                 box("Start_Box.png", 600, 420,
                     {"WELCOME HOME", "Find the hidden objects, earn coins and buy things for your house.",
                      34.0f, 60.0f, 320.0f, true}));
    pack.picture("Start_Skip.png", button("Start_Skip.png", 150, 70, go, "START"));

    // House screen.
    pack.picture("Level_Back.png", button("Level_Back.png", 110, 80, ok, "BACK"));
    for (int n = 1; n <= 5; ++n) {
        const HouseItem& item = kHouseItems[static_cast<std::size_t>(n - 1)];
        const std::string number = std::to_string(n);
        pack.picture("Image-" + number + ".png", houseItem("Image-" + number + ".png", n, item));
        pack.picture("Level-" + number + ".png", button("Level-" + number + ".png", 120, 70, ok, "BUY"));
        pack.picture("Level-" + number + "_Text.png",
                     priceCaption("Level-" + number + "_Text.png", item.price));
    }
    pack.picture("Level_Earn_Money.png",
                 button("Level_Earn_Money.png", 220, 90, hsv(44.0f, 0.8f, 0.95f), "EARN COINS"));
    pack.picture("Level_Score_Boad.png", scoreBoard("Level_Score_Boad.png"));
    pack.picture("Earn_Box.png",
                 box("Earn_Box.png", 560, 360,
                     {"NOT ENOUGH COINS", "Play levels to earn more coins.", 30.0f, 56.0f, 230.0f}));
    pack.picture("Earn_Skip.png", button("Earn_Skip.png", 150, 70, ok, "OK"));

    // Level map.
    pack.picture("Thread-1.png", thread("Thread-1.png", hsv(30.0f, 0.55f, 0.7f)));
    pack.picture("Thread-2.png", thread("Thread-2.png", hsv(35.0f, 0.4f, 0.82f)));
    for (int level = 1; level <= kLevelCount; ++level) {
        const std::string plain = "L-2_Level-" + std::to_string(level) + ".png";
        pack.picture(plain, levelButton(plain, level, false));
        const std::string done = "L-2_Level-right-" + twoDigits(level) + ".png";
        pack.picture(done, levelButton(done, level, true));
    }

    pack.picture("particle.png", particleDot());
}

int run(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_assets OUTDIR\n";
        return 2;
    }
    PackWriter pack(argv[1]);
    std::error_code error;
    fs::create_directories(pack.dir(), error);
    if (error) {
        std::cerr << "make_assets: cannot create " << pack.dir().string() << ": " << error.message() << "\n";
        return 1;
    }
    stbi_write_png_compression_level = 9;

    writePictures(pack);
    writeParticleFiles([&](const std::string& name, const std::string& text) { pack.file(name, text); });
    pack.file("Wrong_tap.wav", wavBytes(wrongTapBuzz()));
    addMp3(pack, "sound 53.mp3", clickBlip());
    addMp3(pack, "sound 50.mp3", musicLoop());

    if (!pack.ok()) {
        return 1;
    }
    pack.writeManifest();
    return pack.ok() ? 0 : 1;
}

}  // namespace
}  // namespace hh::tools

int main(int argc, char** argv) {
    return hh::tools::run(argc, argv);
}
