/*
 * Turns a string into rectangles on a Canvas by way of the stb_easy_font outline. Text is split
 * into tokens, which are wrapped and measured in font units at falling scales until a block fits
 * the area; the chosen lines and scale then go to the drawing step, the one place where font units
 * become pixels. Nothing is cached: measuring and drawing each ask the font for the strokes again,
 * so both work from the same shapes. The helpers keep no state between calls.
 */
#include "PlateText.hpp"

#include <stb/stb_easy_font.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace hh::tools::qa {

namespace {

/// One stroke of a glyph in font units: [x0, x1) x [y0, y1), y down.
struct Stroke {
    float x0, y0, x1, y1;
};

constexpr float kLinePitch = 11.0f;  // font units between the tops of two lines
constexpr float kBoldness = 0.14f;   // font units each stroke grows on every side

// The font call takes a mutable, zero-terminated string, hence the copy. The buffer has 1024 bytes
// per character plus one spare share, so it is not empty even for an empty line.
std::vector<Stroke> lineStrokes(const std::string& line) {
    std::vector<char> text(line.begin(), line.end());
    text.push_back('\0');
    std::vector<char> vertices(1024 * (line.size() + 1));
    const int quads = stb_easy_font_print(0.0f, 0.0f, text.data(), nullptr, vertices.data(),
                                          static_cast<int>(vertices.size()));
    std::vector<Stroke> strokes;
    for (int q = 0; q < quads; ++q) {
        // Each quad is four 16-byte vertices that start with float x and y, so vertex 2 of quad 3
        // begins at byte (3 * 4 + 2) * 16 = 224. Copying bytes avoids reading floats through a
        // char buffer.
        auto corner = [&](int v, int offset) {
            float value = 0.0f;
            std::copy_n(vertices.data() + (q * 4 + v) * 16 + offset, sizeof value,
                        reinterpret_cast<char*>(&value));
            return value;
        };
        // Corners 0 and 2 are opposite, top left and bottom right, which is enough for an upright
        // rectangle.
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

// Measured from x = 0 to the furthest right edge, without kBoldness; a line with no strokes gives
// 0.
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
    // With no ink at all the starting values are still crossed, and an empty span at 0 is returned
    // instead.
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
        // A '-' before a digit stays joined to it, so "Level-12" is not split. No character is
        // dropped: the tokens joined together give the text back.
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
        // A token that cannot fit on a line of its own fails the whole wrap, so the caller has to
        // try a smaller scale.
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
    // Pixels per font unit.
    float scale = 1.0f;
};

/// The largest scale from maxScale down to minScale at which the tokens wrap into a w x h area.
std::optional<TextFit> fitTokens(const std::vector<std::string>& tokens, float w, float h, float maxScale,
                                 float minScale) {
    // Each step is 4% smaller: from 10 the scales are 10, 9.6, 9.216 and so on, with minScale
    // itself tried last. Lines are wrapped afresh each time because a smaller scale leaves more
    // font units per line. An empty token list never fits and ends in nullopt.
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

// Lines are centred one by one across the area, while the block is centred by its ink rows, so
// blank space above or below the glyphs does not shift it.
void drawFit(Canvas& canvas, const TextFit& fit, Area area, TextStyle style, bool vertical) {
    const float s = fit.scale;
    const auto [top, bottom] = inkRows(fit.lines);
    const float middleV = (top + bottom) / 2.0f;
    const float cx = area.x + area.w / 2.0f;
    const float cy = area.y + area.h / 2.0f;
    const float shadowOffset = std::max(1.0f, s * 0.45f);
    // The whole shadow goes down before any ink, so no letter's shadow can darken its neighbour.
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
                    // A quarter turn: distance along the line becomes -y and distance down the
                    // block becomes +x. u1 comes before u0 so that the rectangle's top stays above
                    // its bottom.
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

}  // namespace

// Pure green (luminance 0.7152) gets dark ink and pure red (0.2126) gets white; the fill's alpha
// plays no part.
TextStyle styleOn(Colour fill) {
    if (luminance(fill) > 0.6f) {
        return {kDarkInk, {1.0f, 1.0f, 1.0f, 0.45f}};
    }
    return {kWhite, {0.0f, 0.0f, 0.0f, 0.55f}};
}

// Whole tokens are tried upright, then sideways with width and height swapped, neither below scale
// 1; single letters may go down to 0.75. If all fail, the text is drawn on one line at scale 1 and
// may run past the area, cut only by the canvas edge.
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

// Both sides move in, so 100 x 40 inset by 5 becomes 90 x 30.
Area inset(Area a, float by) {
    return {a.x + by, a.y + by, a.w - 2 * by, a.h - 2 * by};
}

Area whole(const Canvas& c) {
    return {0.0f, 0.0f, static_cast<float>(c.width()), static_cast<float>(c.height())};
}

}  // namespace hh::tools::qa
