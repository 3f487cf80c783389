/*
 * Paints a whole level: background, ten object pictures and ten thumbnails. drawLevel() fits the
 * hidden objects first, then lets the theme's scene function paint the room around them, adds
 * ledges, clutter, decoys and covers, and lights the result. The scene parts share a Kit, in which
 * furniture records the surfaces clutter can stand on and the place of the light. Random choices
 * come from one stream seeded by the level, so the order of drawing decides the picture.
 * writeLevel() redraws with other drawings when an object hardly shows, and hands the accepted
 * pictures to the caller's sink.
 */
#include "Scenes.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <optional>
#include <set>
#include <vector>

#include "../PackSizes.hpp"
#include "ObjectFitter.hpp"

namespace hh::tools::demo {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTrayTop = kScreenHeight - 200;  // picture y of the thumbnail tray's top edge
constexpr double kBandBottom = 64;                // the band behind the clock and the buttons

/// A deterministic stream of numbers from a seed.
class Rng {
  public:
    // The seed is scrambled before use so that neighbouring levels do not start from neighbouring
    // states. The arithmetic is unsigned and may wrap round.
    explicit Rng(std::uint32_t seed) : state_(mixBits(seed * 2654435761U + 12345U)) {}
    // The state moves on with each number taken. Adding, removing or reordering one call therefore
    // changes everything drawn later from the same stream.
    std::uint32_t next() { return state_ = mixBits(state_ + 0x9E3779B9U); }
    double uniform(double lo, double hi) {
        // There are 100000 steps, and the last is 0.99999 of the way to hi. So chance(0) is never
        // true and chance(1) always is.
        return lo + (hi - lo) * static_cast<double>(next() % 100000) / 100000.0;
    }
    // n must be above 0, since it is the divisor; the result runs from 0 to n - 1.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
    bool chance(double p) { return uniform(0, 1) < p; }

  private:
    std::uint32_t state_;
};

/// Where clutter may stand: a level top edge from x0 to x1, with room above it.
struct Surface {
    double x0, x1, y, room;
};

/// What a scene is drawn with.
struct Kit {
    // drawLevel() fills the first five members by position, so their order matters; the rest start
    // from the defaults given here.
    cairo_t* cr;
    ClipArtRenderer& art;
    Rng rng;
    std::vector<Surface> surfaces;
    std::vector<const ClipArt*> clutter;  // drawings the scene may scatter (never its hidden ones)
    std::size_t dealt = 0;                // how many of them pick() has dealt
    Colour light = hex(0xFFF1C8);
    // Windows, lamps, the fireplace and the outdoor sun overwrite this place. The last one drawn
    // wins, and darknessAt() and lightAndShade() work from it.
    double lightX = 512, lightY = 200;
    double darkness = 0.42;      // of the corners, from the light outwards
    double floorTop = kTrayTop;  // where the floor or the ground begins
    bool outdoor = false;        // a ledge outdoors stands on a post
};

// ---- walls and floors ---------------------------------------------------------------------------

enum class Wall { Stripes, Diamonds, Bricks, Boards, Tiles, Flowers, Panels, Dots };

// Lays a plain gradient of `a` between y0 and y1 and then the pattern, mostly in `b`. Bricks,
// boards and tiles take random shades, so they also move the scene's random stream on.
void drawWall(Kit& k, Wall kind, Colour a, Colour b, double y0, double y1) {
    cairo_t* cr = k.cr;
    cairo_save(cr);
    cairo_rectangle(cr, 0, y0, kScreenWidth, y1 - y0);
    // The patterns below start or end outside the wall on purpose; the clip cuts them off until
    // the restore at the end.
    cairo_clip(cr);
    fillVertical(cr, 0, y0, kScreenWidth, y1 - y0, shade(a, 1.08), shade(a, 0.92));
    setColour(cr, b);
    switch (kind) {
        case Wall::Stripes:
            for (double x = 0; x < kScreenWidth; x += 48) {
                cairo_rectangle(cr, x, y0, 18, y1 - y0);
                cairo_rectangle(cr, x + 24, y0, 3, y1 - y0);
            }
            cairo_fill(cr);
            break;
        case Wall::Diamonds:
            for (double y = y0; y < y1 + 40; y += 40) {
                for (double x = 0; x < kScreenWidth + 40; x += 40) {
                    // Odd rows move by half the 40 px step, so the diamonds interlock. The rows
                    // begin on the top edge and run past the bottom one, which leaves cut diamonds
                    // at both edges.
                    const double ox = (static_cast<int>((y - y0) / 40) % 2) * 20.0;
                    cairo_move_to(cr, x + ox, y - 20);
                    cairo_line_to(cr, x + ox + 12, y);
                    cairo_line_to(cr, x + ox, y + 20);
                    cairo_line_to(cr, x + ox - 12, y);
                    cairo_close_path(cr);
                }
            }
            cairo_fill(cr);
            break;
        case Wall::Bricks:
            for (double y = y0; y < y1; y += 26) {
                const double ox = (static_cast<int>((y - y0) / 26) % 2) * 30.0;
                // Starting 60 px outside the screen covers the left edge in the shifted rows as
                // well. A brick of 56 x 22 in a 60 x 26 cell leaves 4 px of the ground showing as
                // mortar.
                for (double x = -60 + ox; x < kScreenWidth; x += 60) {
                    const double t = k.rng.uniform(0.85, 1.12);
                    setColour(cr, shade(b, t));
                    roundedRect(cr, x + 2, y + 2, 56, 22, 3);
                    cairo_fill(cr);
                }
            }
            break;
        case Wall::Boards:
            for (double x = 0; x < kScreenWidth; x += 64) {
                // A board is 62 px wide and the dark gap after it 2, which makes up the step of
                // 64.
                setColour(cr, shade(a, k.rng.uniform(0.86, 1.06)));
                cairo_rectangle(cr, x, y0, 62, y1 - y0);
                cairo_fill(cr);
                setColour(cr, withAlpha(b, 0.5));
                for (int g = 0; g < 3; ++g) {  // grain
                    const double gx = x + k.rng.uniform(8, 54);
                    cairo_move_to(cr, gx, y0);
                    cairo_curve_to(cr, gx + 6, y0 + (y1 - y0) * 0.3, gx - 6, y0 + (y1 - y0) * 0.7, gx + 2,
                                   y1);
                }
                cairo_set_line_width(cr, 1.2);
                cairo_stroke(cr);
                setColour(cr, shade(b, 0.7));
                cairo_rectangle(cr, x + 62, y0, 2, y1 - y0);
                cairo_fill(cr);
            }
            break;
        case Wall::Tiles:
            for (double y = y0; y < y1; y += 44) {
                for (double x = 0; x < kScreenWidth; x += 44) {
                    setColour(cr, shade(a, k.rng.uniform(0.95, 1.08)));
                    roundedRect(cr, x + 1.5, y + 1.5, 41, 41, 4);
                    cairo_fill(cr);
                    if (k.rng.chance(0.18)) {
                        setColour(cr, b);
                        cairo_arc(cr, x + 22, y + 22, 9, 0, 2 * kPi);
                        cairo_fill(cr);
                    }
                }
            }
            break;
        case Wall::Flowers:
            for (double y = y0 + 20; y < y1; y += 56) {
                for (double x = 20 + (static_cast<int>(y / 56) % 2) * 34; x < kScreenWidth; x += 68) {
                    for (int p = 0; p < 5; ++p) {
                        const double angle = p * 2 * kPi / 5;
                        cairo_arc(cr, x + 7 * std::cos(angle), y + 7 * std::sin(angle), 5.5, 0, 2 * kPi);
                        // Cairo joins a new arc to the current point with a line. Closing each
                        // circle makes that line run out and back on itself, so the fill gains no
                        // stray area between the circles. The dots and the pegboard holes rely on
                        // the same thing.
                        cairo_close_path(cr);
                    }
                    cairo_fill(cr);
                    setColour(cr, shade(b, 0.7));
                    cairo_arc(cr, x, y, 3.5, 0, 2 * kPi);
                    cairo_fill(cr);
                    // The flower's centre changed the colour, so the petals of the next flower
                    // need it set back.
                    setColour(cr, b);
                }
            }
            break;
        case Wall::Panels:
            for (double x = 10; x < kScreenWidth; x += 128) {
                // The step is half the wall, which gives two rows: on a wall from 0 to 440 the
                // panels start at 16 and 228 and are 196 high. The test on y + 60 stops a third
                // row at the foot.
                for (double y = y0 + 16; y + 60 < y1; y += (y1 - y0 - 16) / 2) {
                    roundedRect(cr, x, y, 108, (y1 - y0 - 16) / 2 - 16, 6);
                    cairo_set_line_width(cr, 5);
                    cairo_stroke(cr);
                }
            }
            break;
        case Wall::Dots:
            for (double y = y0 + 14; y < y1; y += 34) {
                for (double x = 14 + (static_cast<int>(y / 34) % 2) * 17; x < kScreenWidth; x += 34) {
                    cairo_arc(cr, x, y, 5, 0, 2 * kPi);
                    cairo_close_path(cr);
                }
            }
            cairo_fill(cr);
            break;
    }
    cairo_restore(cr);
}

enum class Floor { Boards, Checker, Grass, Stone, Sand, Carpet };

void drawFloor(Kit& k, Floor kind, Colour a, Colour b, double y0) {
    cairo_t* cr = k.cr;
    const double y1 = kScreenHeight;
    // Remembered for later steps: ledgeUnder() uses it to tell what stands on the ground, and
    // drawLevel() to place the things lying on the floor.
    k.floorTop = y0;
    cairo_save(cr);
    cairo_rectangle(cr, 0, y0, kScreenWidth, y1 - y0);
    cairo_clip(cr);
    fillVertical(cr, 0, y0, kScreenWidth, y1 - y0, shade(a, 0.9), shade(a, 1.05));
    switch (kind) {
        case Floor::Boards:
            for (double y = y0; y < y1; y += 22) {
                // Each row begins at its own distance left of the screen, so the joints of
                // neighbouring rows do not line up.
                double x = -k.rng.uniform(0, 200);
                while (x < kScreenWidth) {
                    const double w = k.rng.uniform(140, 260);
                    setColour(cr, shade(a, k.rng.uniform(0.85, 1.08)));
                    cairo_rectangle(cr, x + 1, y + 1, w - 2, 20);
                    cairo_fill(cr);
                    x += w;
                }
                setColour(cr, withAlpha(b, 0.8));
                cairo_rectangle(cr, 0, y, kScreenWidth, 1.5);
                cairo_fill(cr);
            }
            break;
        case Floor::Checker:
            for (double y = y0; y < y1; y += 40) {
                for (double x = 0; x < kScreenWidth; x += 40) {
                    // Column and row numbers are added and the even sums painted, so the cell at
                    // the top left is coloured and its direct neighbours keep the ground.
                    if ((static_cast<int>(x / 40) + static_cast<int>((y - y0) / 40)) % 2 == 0) {
                        setColour(cr, b);
                        cairo_rectangle(cr, x, y, 40, 40);
                        cairo_fill(cr);
                    }
                }
            }
            break;
        case Floor::Grass:
            // Blades grow upwards from a random foot. One rooted close to the floor's top edge is
            // cut there by the clip and does not reach over the wall.
            for (int i = 0; i < 1400; ++i) {
                const double x = k.rng.uniform(0, kScreenWidth);
                const double y = k.rng.uniform(y0, y1);
                const double h = k.rng.uniform(6, 16);
                setColour(cr, shade(k.rng.chance(0.5) ? a : b, k.rng.uniform(0.75, 1.15)));
                cairo_move_to(cr, x, y);
                cairo_curve_to(cr, x + 1, y - h * 0.5, x + k.rng.uniform(-4, 4), y - h * 0.8,
                               x + k.rng.uniform(-5, 5), y - h);
                cairo_set_line_width(cr, 2);
                cairo_stroke(cr);
            }
            break;
        case Floor::Stone:
            for (double y = y0; y < y1; y += 34) {
                // The offset is drawn once for the row, in the loop's start, and shifts the whole
                // row; the stones themselves keep an even step of 70.
                for (double x = -k.rng.uniform(0, 40); x < kScreenWidth; x += 70) {
                    setColour(cr, shade(a, k.rng.uniform(0.82, 1.1)));
                    roundedRect(cr, x + 2, y + 2, 66, 30, 8);
                    cairo_fill(cr);
                }
            }
            break;
        case Floor::Sand:
            for (int i = 0; i < 2200; ++i) {
                setColour(cr, withAlpha(shade(b, k.rng.uniform(0.8, 1.2)), 0.6));
                cairo_arc(cr, k.rng.uniform(0, kScreenWidth), k.rng.uniform(y0, y1), k.rng.uniform(0.6, 1.6),
                          0, 2 * kPi);
                cairo_fill(cr);
            }
            break;
        case Floor::Carpet:
            // One half-clear colour is set for the whole pattern, and the lozenges are filled
            // together after the loops.
            setColour(cr, withAlpha(b, 0.5));
            for (double y = y0 + 10; y < y1; y += 20) {
                for (double x = (static_cast<int>(y / 20) % 2) * 20.0; x < kScreenWidth; x += 40) {
                    cairo_move_to(cr, x, y - 6);
                    cairo_line_to(cr, x + 8, y);
                    cairo_line_to(cr, x, y + 6);
                    cairo_line_to(cr, x - 8, y);
                    cairo_close_path(cr);
                }
            }
            cairo_fill(cr);
            break;
    }
    // The shadow where the floor meets the wall.
    fillVertical(cr, 0, y0, kScreenWidth, 26, {0, 0, 0, 0.28}, {0, 0, 0, 0});
    cairo_restore(cr);
}

void skirting(Kit& k, double y, Colour c) {
    // The strip ends at y and reaches 16 px up the wall, so y is the line where the floor begins.
    fillVertical(k.cr, 0, y - 16, kScreenWidth, 16, shade(c, 1.1), shade(c, 0.8));
}

// ---- furniture ----------------------------------------------------------------------------------

/// A painted landscape in a frame.
void painting(Kit& k, double x, double y, double w, double h, Colour frame) {
    cairo_t* cr = k.cr;
    // Three faint copies, each a pixel further down and right, build a soft shadow. Where they
    // overlap they darken by 1 - 0.92 cubed, about 0.22.
    for (int i = 1; i <= 3; ++i) {
        roundedRect(cr, x + 2 + i, y + 3 + i, w, h, 3 + i);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.08);
        cairo_fill(cr);
    }
    setColour(cr, frame);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    setColour(cr, shade(frame, 1.25));
    cairo_rectangle(cr, x + 3, y + 3, w - 6, h - 6);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The frame takes a tenth of the width but at least 6 px: a painting 150 wide has 15 on each
    // side.
    const double m = std::max(6.0, w * 0.1);
    cairo_save(cr);
    cairo_rectangle(cr, x + m, y + m, w - 2 * m, h - 2 * m);
    // Sky, sun and hills are laid out over the whole picture box, so the clip is what keeps them
    // off the frame.
    cairo_clip(cr);
    const double hue = k.rng.uniform(0, 1);
    fillVertical(cr, x, y, w, h, hue < 0.5 ? hex(0x8EC5E8) : hex(0xF3B27A), hex(0xFCE9C8));
    setColour(cr, hex(0xFFF4B0));
    cairo_arc(cr, x + w * k.rng.uniform(0.25, 0.75), y + h * 0.35, h * 0.1, 0, 2 * kPi);
    cairo_fill(cr);
    // The darker hill comes second and ends lower, at 0.65 of the height against 0.55, so the
    // paler one shows behind it.
    for (int hill = 0; hill < 2; ++hill) {
        setColour(cr, hill == 0 ? hex(0x7FA66A) : hex(0x4F7D4A));
        cairo_move_to(cr, x, y + h);
        cairo_curve_to(cr, x + w * 0.3, y + h * (0.45 + hill * 0.15), x + w * 0.7, y + h * (0.8 - hill * 0.1),
                       x + w, y + h * (0.55 + hill * 0.1));
        cairo_line_to(cr, x + w, y + h);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

enum class Sky { Day, Dusk, Night };

void skyGradient(cairo_t* cr, double x, double y, double w, double h, Sky sky) {
    switch (sky) {
        case Sky::Day:
            fillVertical(cr, x, y, w, h, hex(0x6FB3E8), hex(0xD9F0FA));
            break;
        case Sky::Dusk:
            fillVertical(cr, x, y, w, h, hex(0x6E6BB0), hex(0xF7B27C));
            break;
        case Sky::Night:
            fillVertical(cr, x, y, w, h, hex(0x0E1A3D), hex(0x2D3E72));
            break;
    }
}

void cloud(cairo_t* cr, double x, double y, double s, Colour c) {
    setColour(cr, c);
    // The three circles are one path with one fill. Filled one by one, a translucent cloud would
    // show darker patches where they overlap.
    cairo_arc(cr, x, y, s * 0.5, 0, 2 * kPi);
    cairo_arc(cr, x + s * 0.5, y - s * 0.2, s * 0.6, 0, 2 * kPi);
    cairo_arc(cr, x + s * 1.1, y, s * 0.45, 0, 2 * kPi);
    cairo_fill(cr);
}

// Paints from back to front: the view through the glass, frame, sill, curtains, rail. The sill
// becomes a surface for clutter, and the scene's light moves to the middle of the window, so a
// lamp drawn afterwards takes the light over.
void window(Kit& k, double x, double y, double w, double h, Sky sky, Colour frame, Colour curtain) {
    cairo_t* cr = k.cr;
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    skyGradient(cr, x, y, w, h, sky);
    if (sky == Sky::Night) {
        setColour(cr, hex(0xFFF6D0));
        cairo_arc(cr, x + w * 0.7, y + h * 0.25, 16, 0, 2 * kPi);
        cairo_fill(cr);
        for (int i = 0; i < 30; ++i) {
            setColour(cr, withAlpha(hex(0xFFFFFF), k.rng.uniform(0.4, 0.9)));
            cairo_arc(cr, x + k.rng.uniform(0, w), y + k.rng.uniform(0, h * 0.7), k.rng.uniform(0.6, 1.6), 0,
                      2 * kPi);
            cairo_fill(cr);
        }
    } else {
        cloud(cr, x + w * 0.2, y + h * 0.25, 26, withAlpha(hex(0xFFFFFF), 0.85));
        cloud(cr, x + w * 0.6, y + h * 0.4, 20, withAlpha(hex(0xFFFFFF), 0.7));
    }
    setColour(cr, sky == Sky::Night ? hex(0x1B2A3A) : hex(0x6E9A5A));
    cairo_move_to(cr, x, y + h);
    cairo_curve_to(cr, x + w * 0.3, y + h * 0.6, x + w * 0.6, y + h * 0.9, x + w, y + h * 0.7);
    cairo_line_to(cr, x + w, y + h);
    cairo_fill(cr);
    cairo_restore(cr);
    setColour(cr, frame);
    // The frame is stroked after the clip is lifted, because half of its 10 px lies outside the
    // opening.
    cairo_set_line_width(cr, 10);
    cairo_rectangle(cr, x, y, w, h);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 6);
    cairo_move_to(cr, x + w / 2, y);
    cairo_line_to(cr, x + w / 2, y + h);
    cairo_move_to(cr, x, y + h / 2);
    cairo_line_to(cr, x + w, y + h / 2);
    cairo_stroke(cr);
    fillVertical(cr, x - 14, y + h, w + 28, 12, shade(frame, 1.1), shade(frame, 0.8));  // sill
    k.surfaces.push_back({x - 8, x + w + 8, y + h, 70});
    // Curtains, gathered at the sides.
    for (int side = 0; side < 2; ++side) {
        const double cx = side == 0 ? x - 6 : x + w + 6;
        // dir mirrors the curtain: the left one is measured to the right from its edge, the right
        // one to the left, and one set of points serves both.
        const double dir = side == 0 ? 1 : -1;
        cairo_move_to(cr, cx - dir * 30, y - 24);
        cairo_line_to(cr, cx + dir * 44, y - 24);
        cairo_curve_to(cr, cx + dir * 20, y + h * 0.4, cx + dir * 30, y + h * 0.7, cx + dir * 10, y + h + 40);
        cairo_line_to(cr, cx - dir * 30, y + h + 40);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_linear(cx - 30, 0, cx + 44, 0);
        for (int f = 0; f <= 6; ++f) {
            // Seven stops alternate between the full colour and a darker one, which reads as folds
            // in the cloth.
            const Colour c = shade(curtain, f % 2 == 0 ? 1.0 : 0.78);
            cairo_pattern_add_color_stop_rgb(p, f / 6.0, c.r, c.g, c.b);
        }
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    setColour(cr, shade(frame, 0.7));
    cairo_rectangle(cr, x - 50, y - 30, w + 100, 7);  // rail
    cairo_fill(cr);
    k.lightX = x + w / 2;
    k.lightY = y + h / 2;
}

// y is the upper face of the board, where things stand; the board and its brackets hang below it.
// `room` is the height free above and limits how tall clutter gets.
void shelf(Kit& k, double x0, double x1, double y, Colour wood, double room = 80) {
    cairo_t* cr = k.cr;
    softShadow(cr, (x0 + x1) / 2, y + 16, (x1 - x0) / 2, 8, 0.3);
    fillVertical(cr, x0, y, x1 - x0, 12, shade(wood, 1.15), shade(wood, 0.8));
    setColour(cr, shade(wood, 0.6));
    for (double bx : {x0 + 20, x1 - 32}) {
        cairo_move_to(cr, bx, y + 12);
        cairo_line_to(cr, bx + 12, y + 12);
        cairo_line_to(cr, bx + 12, y + 34);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    // Nothing is put on the shelf yet. The surface is noted, 4 px in from both ends, and
    // fillSurfaces() furnishes it once the scene is complete.
    k.surfaces.push_back({x0 + 4, x1 - 4, y, room});
}

/// A bookcase: rows of books with gaps where clutter stands.
void bookcase(Kit& k, double x, double y, double w, double h, Colour wood, int rows) {
    cairo_t* cr = k.cr;
    softShadow(cr, x + w / 2, y + h, w / 2 + 10, 10, 0.35);
    fillVertical(cr, x, y, w, h, shade(wood, 1.1), shade(wood, 0.85));
    // The outer 10 px at the top and the bottom are set aside: a case 330 high with 4 rows has
    // rows of 77.5.
    const double rowH = (h - 20) / rows;
    static constexpr std::array<std::uint32_t, 8> kSpines{0x8C2F2F, 0x2F4E8C, 0x3E7A46, 0xB08A2E,
                                                          0x6B3F7A, 0x2E6F73, 0xA85A32, 0x555555};
    for (int r = 0; r < rows; ++r) {
        const double top = y + 10 + r * rowH;
        setColour(cr, shade(wood, 0.45));
        cairo_rectangle(cr, x + 10, top, w - 20, rowH - 10);
        cairo_fill(cr);
        double bx = x + 12;
        // Books start at the left and take 35 to 65 percent of the row, so each row keeps free
        // space on the right for clutter.
        const double bookEnd = x + 12 + (w - 24) * k.rng.uniform(0.35, 0.65);
        while (bx < bookEnd) {
            const double bw = k.rng.uniform(8, 18);
            const double bh = (rowH - 12) * k.rng.uniform(0.6, 0.92);
            const Colour c =
                shade(hex(kSpines[static_cast<std::size_t>(k.rng.below(8))]), k.rng.uniform(0.8, 1.15));
            fillVertical(cr, bx, top + rowH - 10 - bh, bw, bh, shade(c, 1.1), shade(c, 0.85));
            setColour(cr, withAlpha(hex(0xE8D9A8), 0.7));
            cairo_rectangle(cr, bx + 1, top + rowH - 10 - bh * 0.8, bw - 2, 2);
            cairo_rectangle(cr, bx + 1, top + rowH - 10 - bh * 0.25, bw - 2, 2);
            cairo_fill(cr);
            bx += bw + 1;
        }
        fillVertical(cr, x + 4, top + rowH - 10, w - 8, 10, shade(wood, 1.2), shade(wood, 0.9));
        // The free part begins 6 px after the book limit, and its room is less than the row: with
        // rows of 77.5, what stands there is at most 61.5 high.
        k.surfaces.push_back({bookEnd + 6, x + w - 12, top + rowH - 10, rowH - 16});
    }
}

void cabinet(Kit& k, double x, double y, double w, double h, Colour wood) {
    cairo_t* cr = k.cr;
    softShadow(cr, x + w / 2, y + h, w / 2 + 10, 10, 0.35);
    fillVertical(cr, x, y, w, h, shade(wood, 1.1), shade(wood, 0.85));
    fillVertical(cr, x - 8, y - 12, w + 16, 14, shade(wood, 1.25), shade(wood, 0.9));
    // Above 200 px there are three doors, otherwise two.
    const int doors = w > 200 ? 3 : 2;
    const double dw = (w - 20) / doors;
    for (int d = 0; d < doors; ++d) {
        setColour(cr, shade(wood, 0.7));
        roundedRect(cr, x + 10 + d * dw + 4, y + 12, dw - 8, h - 24, 4);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        setColour(cr, hex(0xD9B54A));
        // Even doors have the knob on the right and odd ones on the left, so the first two knobs
        // sit side by side.
        cairo_arc(cr, x + 10 + d * dw + (d % 2 == 0 ? dw - 16 : 16), y + h / 2, 4.5, 0, 2 * kPi);
        cairo_fill(cr);
    }
    // Things stand on the overhanging top, whose upper face is 12 px above the y passed in. That
    // makes y - 12 the level a scene has to reckon with.
    k.surfaces.push_back({x, x + w, y - 12, 90});
}

void table(Kit& k, double x, double y, double w, double floorY, Colour wood, Colour cloth) {
    cairo_t* cr = k.cr;
    softShadow(cr, x + w / 2, floorY, w / 2, 10, 0.3);
    setColour(cr, shade(wood, 0.75));
    for (double lx : {x + 12, x + w - 26}) {
        cairo_rectangle(cr, lx, y + 10, 14, floorY - y - 10);
    }
    cairo_fill(cr);
    fillVertical(cr, x - 6, y, w + 12, 14, shade(wood, 1.2), shade(wood, 0.85));
    // A cloth with alpha 0 means a bare table, which is how the scenes ask for none.
    if (cloth.a > 0) {  // a cloth hanging over the front
        cairo_move_to(cr, x - 10, y);
        cairo_line_to(cr, x + w + 10, y);
        cairo_line_to(cr, x + w + 16, y + 56);
        // The hem runs from right to left in scallops of 24 px, going on from the corner just
        // reached. The last one may pass the left side, and closing the path leads back to the
        // top.
        for (double cx = x + w + 16; cx > x - 16; cx -= 24) {
            cairo_curve_to(cr, cx - 6, y + 64, cx - 18, y + 64, cx - 24, y + 56);
        }
        cairo_close_path(cr);
        setColour(cr, cloth);
        cairo_fill(cr);
    }
    k.surfaces.push_back({x, x + w, y, 100});
}

void plant(Kit& k, double cx, double baseY, double height, Colour pot) {
    cairo_t* cr = k.cr;
    Rng& r = k.rng;
    for (int i = 0; i < 14; ++i) {
        const double angle = -kPi / 2 + r.uniform(-1.1, 1.1);
        const double len = height * r.uniform(0.5, 1.0);
        cairo_save(cr);
        cairo_translate(cr, cx, baseY - height * 0.25);
        cairo_rotate(cr, angle);
        cairo_scale(cr, len / 2, len / 7);
        // The circle is centred on 1 and not on 0, so the scaled leaf starts at the stem and is
        // `len` long. Rotating it then swings the leaf about its root.
        cairo_arc(cr, 1, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        setColour(cr, shade(hex(0x3F8A46), r.uniform(0.7, 1.2)));
        cairo_fill(cr);
    }
    const double pw = height * 0.45;
    // The pot is drawn last and its rim lies above the point the leaves grow from, so it hides
    // their roots.
    cairo_move_to(cr, cx - pw / 2, baseY - height * 0.3);
    cairo_line_to(cr, cx + pw / 2, baseY - height * 0.3);
    cairo_line_to(cr, cx + pw * 0.38, baseY);
    cairo_line_to(cr, cx - pw * 0.38, baseY);
    cairo_close_path(cr);
    setColour(cr, pot);
    cairo_fill(cr);
}

void rug(Kit& k, double cx, double cy, double rx, double ry, Colour a, Colour b) {
    cairo_t* cr = k.cr;
    for (int ring = 0; ring < 5; ++ring) {
        // The rings shrink from 1.0 to 0.32 of the size and are painted from the largest in, so
        // each leaves a band of the one before showing.
        const double s = 1.0 - ring * 0.17;
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx * s, ry * s);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        setColour(cr, ring % 2 == 0 ? a : b);
        cairo_fill(cr);
    }
}

void hangingLamp(Kit& k, double x, double y, Colour shadeColour) {
    cairo_t* cr = k.cr;
    setColour(cr, hex(0x333333));
    cairo_rectangle(cr, x - 1, kBandBottom - 10, 2, y - kBandBottom + 10);
    cairo_fill(cr);
    cairo_move_to(cr, x - 16, y);
    cairo_line_to(cr, x + 16, y);
    cairo_line_to(cr, x + 38, y + 34);
    cairo_line_to(cr, x - 38, y + 34);
    cairo_close_path(cr);
    setColour(cr, shadeColour);
    cairo_fill(cr);
    // The glow sits just below the shade's lower edge, where the light would come out.
    glow(cr, x, y + 40, 160, withAlpha(hex(0xFFF0B0), 0.35));
    // From here on the lamp is the scene's light. In a room with a window, the order of the two
    // calls decides which of them lights the objects.
    k.lightX = x;
    k.lightY = y + 60;
}

void fireplace(Kit& k, double x, double y, double w, double h) {
    cairo_t* cr = k.cr;
    setColour(cr, hex(0x8A4B36));
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    for (double by = y; by < y + h; by += 18) {
        for (double bx = x + (static_cast<int>((by - y) / 18) % 2) * 18; bx < x + w - 4; bx += 36) {
            setColour(cr, shade(hex(0xA65A3F), k.rng.uniform(0.8, 1.15)));
            // The last brick of a course is trimmed so that it does not stick out beyond the right
            // side of the chimney.
            cairo_rectangle(cr, bx + 1, by + 1, std::min(34.0, x + w - bx - 2), 16);
            cairo_fill(cr);
        }
    }
    const double ox = x + w * 0.2, ow = w * 0.6, oy = y + h * 0.35;
    setColour(cr, hex(0x1E1410));
    cairo_move_to(cr, ox, y + h);
    cairo_line_to(cr, ox, oy + ow / 2);
    // With y running down, the arc from pi to 2 pi goes over the top, so the opening gets a round
    // head as wide as itself.
    cairo_arc(cr, ox + ow / 2, oy + ow / 2, ow / 2, kPi, 2 * kPi);
    cairo_line_to(cr, ox + ow, y + h);
    cairo_close_path(cr);
    cairo_fill(cr);
    glow(cr, ox + ow / 2, y + h - 20, ow * 0.6, withAlpha(hex(0xFF9A30), 0.9));
    for (int f = 0; f < 7; ++f) {  // flames
        const double fx = ox + ow * (0.2 + f * 0.1);
        const double fh = k.rng.uniform(30, 60);
        cairo_move_to(cr, fx - 10, y + h - 8);
        cairo_curve_to(cr, fx - 12, y + h - fh * 0.6, fx + 4, y + h - fh * 0.7, fx, y + h - fh);
        cairo_curve_to(cr, fx + 8, y + h - fh * 0.6, fx + 12, y + h - fh * 0.3, fx + 10, y + h - 8);
        cairo_close_path(cr);
        // Two translucent colours alternate, so neighbouring flames blend where they cross.
        setColour(cr, f % 2 == 0 ? hex(0xFFB238, 0.9) : hex(0xFF6A20, 0.85));
        cairo_fill(cr);
    }
    fillVertical(cr, x - 20, y - 16, w + 40, 18, hex(0xEDE3D0), hex(0xB9AC95));  // mantel
    k.surfaces.push_back({x - 16, x + w + 16, y - 16, 90});
    // The fire becomes the light, a little above the hearth, so the room darkens away from there.
    k.lightX = ox + ow / 2;
    k.lightY = y + h - 30;
}

void jars(Kit& k, double x0, double x1, double y) {
    cairo_t* cr = k.cr;
    static constexpr std::array<std::uint32_t, 6> kFills{0xD9822B, 0xB8322F, 0xE8C547,
                                                         0x6A8F3A, 0x8E5A3B, 0xF2E6C9};
    // A jar starts at least 30 px before x1. The jars are painted at once and not noted as a
    // surface or an obstacle, so the caller must keep clutter off their stretch.
    for (double x = x0; x < x1 - 30;) {
        const double w = k.rng.uniform(28, 44);
        const double h = k.rng.uniform(40, 66);
        const Colour fill = hex(kFills[static_cast<std::size_t>(k.rng.below(6))]);
        setColour(cr, withAlpha(hex(0xDDEEEE), 0.45));
        roundedRect(cr, x, y - h, w, h, 6);
        cairo_fill(cr);
        setColour(cr, fill);
        roundedRect(cr, x + 3, y - h * 0.75, w - 6, h * 0.75 - 3, 4);
        cairo_fill(cr);
        setColour(cr, shade(fill, 0.6));
        // The lid begins 6 px above the glass and is 8 high, so it overlaps the rim by 2 and no
        // gap shows.
        cairo_rectangle(cr, x + 2, y - h - 6, w - 4, 8);  // lid
        cairo_fill(cr);
        setColour(cr, withAlpha(hex(0xFFFFFF), 0.35));
        cairo_rectangle(cr, x + 5, y - h + 6, 4, h - 14);
        cairo_fill(cr);
        x += w + k.rng.uniform(4, 30);
    }
}

void tree(Kit& k, double x, double baseY, double h, Colour leaves) {
    cairo_t* cr = k.cr;
    setColour(cr, hex(0x6B4A2F));
    cairo_move_to(cr, x - h * 0.05, baseY);
    cairo_line_to(cr, x - h * 0.03, baseY - h * 0.6);
    cairo_line_to(cr, x + h * 0.03, baseY - h * 0.6);
    cairo_line_to(cr, x + h * 0.05, baseY);
    cairo_close_path(cr);
    cairo_fill(cr);
    // The crown is nine overlapping discs in different shades. Their centres lie between 0.6 and
    // 0.95 of the height, so they cover the top of the trunk, which ends at 0.6.
    for (int i = 0; i < 9; ++i) {
        setColour(cr, shade(leaves, k.rng.uniform(0.75, 1.2)));
        cairo_arc(cr, x + k.rng.uniform(-h * 0.3, h * 0.3), baseY - h * k.rng.uniform(0.6, 0.95),
                  h * k.rng.uniform(0.15, 0.25), 0, 2 * kPi);
        cairo_fill(cr);
    }
}

void fence(Kit& k, double y, double h, Colour c) {
    cairo_t* cr = k.cr;
    // Pickets are 24 px wide on a step of 34, which leaves gaps of 10 for the scenery behind. The
    // two rails are painted over them afterwards.
    for (double x = 4; x < kScreenWidth; x += 34) {
        setColour(cr, shade(c, k.rng.uniform(0.9, 1.08)));
        cairo_move_to(cr, x, y + h);
        cairo_line_to(cr, x, y + 10);
        cairo_line_to(cr, x + 12, y);
        cairo_line_to(cr, x + 24, y + 10);
        cairo_line_to(cr, x + 24, y + h);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    setColour(cr, shade(c, 0.8));
    cairo_rectangle(cr, 0, y + h * 0.3, kScreenWidth, 10);
    cairo_rectangle(cr, 0, y + h * 0.72, kScreenWidth, 10);
    cairo_fill(cr);
}

void flowers(Kit& k, double y0, double y1, int count) {
    cairo_t* cr = k.cr;
    static constexpr std::array<std::uint32_t, 5> kPetals{0xF2F2F2, 0xF5D547, 0xE86A8A, 0xB37FE0, 0xF08A3C};
    for (int i = 0; i < count; ++i) {
        const double x = k.rng.uniform(0, kScreenWidth);
        const double y = k.rng.uniform(y0, y1);
        const double r = k.rng.uniform(3, 7);
        setColour(cr, hex(kPetals[static_cast<std::size_t>(k.rng.below(5))]));
        // The five petals are closed circles gathered into one path; the centre is filled after
        // them so that it lies on top.
        for (int p = 0; p < 5; ++p) {
            cairo_arc(cr, x + r * std::cos(p * 2 * kPi / 5), y + r * std::sin(p * 2 * kPi / 5), r * 0.7, 0,
                      2 * kPi);
            cairo_close_path(cr);
        }
        cairo_fill(cr);
        setColour(cr, hex(0xE0A020));
        cairo_arc(cr, x, y, r * 0.45, 0, 2 * kPi);
        cairo_fill(cr);
    }
}

// Paints sky, sun, clouds and hills, and marks the scene as outdoors. The ground is left to
// drawFloor(), which has to come afterwards to cover the foot of the hills.
void outdoors(Kit& k, Sky sky, double horizon) {
    cairo_t* cr = k.cr;
    k.outdoor = true;
    skyGradient(cr, 0, 0, kScreenWidth, horizon + 40, sky);
    // At night there is no sun, and the light stays where it was before the call.
    if (sky != Sky::Night) {
        glow(cr, 820, 130, 140, withAlpha(hex(0xFFF7C0), 0.9));
        setColour(cr, hex(0xFFF3A8));
        cairo_arc(cr, 820, 130, 38, 0, 2 * kPi);
        cairo_fill(cr);
        k.lightX = 820;
        k.lightY = 130;
        for (int c = 0; c < 5; ++c) {
            cloud(cr, k.rng.uniform(40, 980), k.rng.uniform(90, 200), k.rng.uniform(24, 40),
                  withAlpha(hex(0xFFFFFF), 0.8));
        }
    }
    for (int hill = 0; hill < 3; ++hill) {
        // The hills go from pale to dark, at 0, 0.5 and 1 of the mix, and each lies lower than the
        // one before, which gives depth.
        setColour(cr, mix(hex(0x9DBF8A), hex(0x4E7F42), hill / 2.0));
        cairo_move_to(cr, 0, horizon + 40);
        double x = 0;
        // Curved stretches of random length are added until the right edge is passed; the two
        // lines after the loop then close the shape along the bottom.
        while (x < kScreenWidth) {
            const double nx = x + k.rng.uniform(180, 320);
            cairo_curve_to(cr, x + 60, horizon - k.rng.uniform(20, 70) + hill * 20, nx - 60,
                           horizon - k.rng.uniform(0, 50) + hill * 20, nx, horizon + hill * 18);
            x = nx;
        }
        cairo_line_to(cr, kScreenWidth, horizon + 60);
        cairo_line_to(cr, 0, horizon + 60);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
}

// ---- clutter, decoys, light ---------------------------------------------------------------------

/// The next drawing of the clutter, dealt like cards: every one comes up once before any repeats.
const ClipArt& pick(Kit& k) {
    const std::size_t n = k.clutter.size();
    // Shuffles when a deal begins, swapping each place from the back with a random one at or
    // before it. clutter must hold at least one drawing, because n is the divisor.
    if (k.dealt % n == 0) {
        for (std::size_t i = n - 1; i > 0; --i) {
            std::swap(k.clutter[i],
                      k.clutter[static_cast<std::size_t>(k.rng.below(static_cast<int>(i + 1)))]);
        }
    }
    // dealt keeps counting and n folds it into a position: with 5 drawings, number 5 starts the
    // second deal at position 0. This needs the number of drawings to stay the same while the
    // scene is painted.
    return *k.clutter[k.dealt++ % n];
}

/// Draws a drawing standing on (cx, baseY), h high, with a shadow.
void standing(Kit& k, const ClipArt& art, double cx, double baseY, double w, double h) {
    // The shadow comes first so that the drawing stands on it; it spreads from 0.42 of the width
    // to either side.
    softShadow(k.cr, cx, baseY - 2, w * 0.42, 4, 0.35);
    k.art.draw(k.cr, art, cx - w / 2, baseY - h, w, h);
}

/// Fills every surface with drawings standing side by side.
void fillSurfaces(Kit& k) {
    for (const Surface& s : k.surfaces) {
        double x = s.x0 + k.rng.uniform(0, 14);
        while (true) {
            const ClipArt& art = pick(k);
            // The height lies between 34 and the room above the surface, with 90 as the most. The
            // 36 keeps the range the right way round on low surfaces: room 20 gives 34 to 36.
            const double h = k.rng.uniform(34, std::max(36.0, std::min(90.0, s.room)));
            const double w = std::min(110.0, h * k.art.aspect(art));
            // The first drawing that does not fit ends the row, though it has been dealt already.
            // No narrower one is looked for, so the end of a surface may stay bare.
            if (x + w > s.x1) {
                break;
            }
            standing(k, art, x + w / 2, s.y, w, h);
            x += w + k.rng.uniform(2, 20);
        }
    }
}

/// Scatters drawings over a region, lying at angles.
void scatter(Kit& k, double x0, double y0, double x1, double y1, int count, double minSize, double maxSize) {
    for (int i = 0; i < count; ++i) {
        const ClipArt& art = pick(k);
        const double s = k.rng.uniform(minSize, maxSize);
        // The region bounds the centres, so drawings may hang over its edges. On the floor the
        // tray is painted later and covers what hangs over it.
        const double cx = k.rng.uniform(x0, x1);
        const double cy = k.rng.uniform(y0, y1);
        cairo_save(k.cr);
        cairo_translate(k.cr, cx, cy);
        cairo_rotate(k.cr, k.rng.uniform(-0.5, 0.5));
        // The shadow is drawn in the tilted frame, so it turns with the drawing.
        softShadow(k.cr, 3, s * 0.35, s * 0.4, s * 0.1, 0.25);
        k.art.draw(k.cr, art, -s / 2, -s / 2, s, s);
        cairo_restore(k.cr);
    }
}

double darknessAt(const Kit& k, double x, double y) {
    // The distance from the light to the farthest corner, so that the full darkness is reached
    // exactly there.
    const double far =
        std::hypot(std::max(k.lightX, kScreenWidth - k.lightX), std::max(k.lightY, kScreenHeight - k.lightY));
    // Mirrors the gradient in lightAndShade(), and the two must change together. The first quarter
    // of the way stays clear: at half the way (0.5 - 0.25) / 0.75 is a third, so a darkness of
    // 0.42 gives 0.14.
    const double t = std::clamp((std::hypot(x - k.lightX, y - k.lightY) / far - 0.25) / 0.75, 0.0, 1.0);
    return t * k.darkness;
}

// Warms the surroundings of the light and darkens the corners of the finished background. The
// object pictures are separate and not touched by this; drawLevel() shades them with the value
// from darknessAt().
void lightAndShade(Kit& k) {
    cairo_t* cr = k.cr;
    glow(cr, k.lightX, k.lightY, 420, withAlpha(k.light, 0.22));
    const double far =
        std::hypot(std::max(k.lightX, kScreenWidth - k.lightX), std::max(k.lightY, kScreenHeight - k.lightY));
    cairo_pattern_t* p = cairo_pattern_create_radial(k.lightX, k.lightY, 0, k.lightX, k.lightY, far);
    // Up to a quarter of the radius nothing is darkened; the shade then grows evenly to the
    // corner.
    cairo_pattern_add_color_stop_rgba(p, 0.25, 0.05, 0.03, 0.08, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.05, 0.03, 0.08, k.darkness);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

/// The band behind the buttons and the clock, and the tray the thumbnails sit in.
void hudAndTray(Kit& k, const LevelLayout& layout, const std::array<PixelSize, 10>& thumbs) {
    cairo_t* cr = k.cr;
    fillVertical(cr, 0, 0, kScreenWidth, kBandBottom + 10, {0.08, 0.05, 0.03, 0.6}, {0.08, 0.05, 0.03, 0.0});
    const Colour wood = hex(0x7A4E2D);
    fillVertical(cr, 0, kTrayTop, kScreenWidth, kScreenHeight - kTrayTop, shade(wood, 1.15),
                 shade(wood, 0.7));
    setColour(cr, withAlpha(hex(0x3A2210), 0.5));
    for (double y = kTrayTop + 28; y < kScreenHeight; y += 28) {
        cairo_rectangle(cr, 0, y, kScreenWidth, 1.5);
    }
    cairo_fill(cr);
    fillVertical(cr, 0, kTrayTop - 6, kScreenWidth, 12, hex(0xC8955E), hex(0x5E3A1E));
    for (std::size_t i = 0; i < layout.thumbnails.size(); ++i) {
        const double cx = layout.thumbnails[i].x;
        const double cy = kScreenHeight - layout.thumbnails[i].y;
        // Each slot is 4 px larger than its thumbnail on all sides, so a dark rim stays visible
        // around it.
        const double w = thumbs[i].w + 8;
        const double h = thumbs[i].h + 8;
        roundedRect(cr, cx - w / 2, cy - h / 2, w, h, 12);
        setColour(cr, withAlpha(hex(0x2A170A), 0.55));
        cairo_fill(cr);
    }
}

// ---- the fifteen scenes -------------------------------------------------------------------------

struct LevelTheme {
    // The order is the order of the objects: the first name is the first choice for object 1, and
    // so on.
    std::array<const char*, 10> hidden;
    void (*scene)(Kit&);
    // Words parted by spaces; belongs() compares them whole with a drawing's kind.
    const char* kinds;  // the kinds of drawing that belong in the scene: its clutter is mostly these
};

// Like the other indoor scenes it paints wall, floor and then furniture, later things over earlier
// ones. The 440 is shared by the wall's foot, the floor's top and the skirting. With no lamp, the
// light stays in the middle of the window, at (190, 215).
void livingRoom(Kit& k) {
    drawWall(k, Wall::Stripes, hex(0xE9D6B0), hex(0xD8BE8E, 0.8), 0, 440);
    drawFloor(k, Floor::Boards, hex(0x9C6A3E), hex(0x5A3A20), 440);
    skirting(k, 440, hex(0xF2E9D8));
    window(k, 90, 110, 200, 210, Sky::Day, hex(0xF4F0E6), hex(0xB5463C));
    painting(k, 430, 96, 150, 110, hex(0x8C6A2A));
    painting(k, 640, 120, 90, 120, hex(0x5C3B1E));
    shelf(k, 400, 760, 280, hex(0x8C5A32));
    bookcase(k, 800, 120, 200, 330, hex(0x7A4A2A), 4);
    cabinet(k, 330, 360, 300, 90, hex(0x9A6236));
    rug(k, 520, 520, 300, 40, hex(0xA8483A), hex(0xD99A4A));
    plant(k, 60, 470, 130, hex(0xB8643A));
}

void kitchen(Kit& k) {
    drawWall(k, Wall::Tiles, hex(0xF3F1EA), hex(0x5D8FB5), 0, 430);
    drawFloor(k, Floor::Checker, hex(0xE8E2D4), hex(0x6B4C3A), 430);
    window(k, 400, 100, 220, 160, Sky::Day, hex(0xFFFFFF), hex(0xE7C65A));
    shelf(k, 40, 330, 170, hex(0xA8744A));
    shelf(k, 40, 330, 290, hex(0xA8744A));
    shelf(k, 690, 990, 170, hex(0xA8744A));
    shelf(k, 690, 990, 290, hex(0xA8744A));
    cabinet(k, 20, 370, 980, 100, hex(0x6F9A8A));
    // Drawn after the window, so the light of the kitchen comes from the lamp, at (512, 120).
    hangingLamp(k, 512, 60, hex(0xC8553D));
}

void workshop(Kit& k) {
    drawWall(k, Wall::Boards, hex(0xB48A5C), hex(0x6E4A2A), 0, 450);
    drawFloor(k, Floor::Stone, hex(0x8A8580), hex(0x55504A), 450);
    // A pegboard full of holes.
    setColour(k.cr, hex(0xC9A673));
    cairo_rectangle(k.cr, 330, 90, 380, 230);
    cairo_fill(k.cr);
    setColour(k.cr, hex(0x6E5230));
    for (double y = 100; y < 315; y += 16) {
        for (double x = 340; x < 705; x += 16) {
            // Holes on a step of 16 make 23 columns and 14 rows, which stay inside the board
            // painted before.
            cairo_arc(k.cr, x, y, 2, 0, 2 * kPi);
            cairo_close_path(k.cr);
        }
    }
    cairo_fill(k.cr);
    shelf(k, 30, 290, 160, hex(0x6E4A2A));
    shelf(k, 30, 290, 300, hex(0x6E4A2A));
    shelf(k, 750, 1000, 200, hex(0x6E4A2A));
    // The colour with alpha 0 leaves the bench without a cloth.
    table(k, 240, 380, 560, 520, hex(0x8A5A30), {0, 0, 0, 0});
    hangingLamp(k, 520, 56, hex(0x4A6A5A));
    k.darkness = 0.5;
}

void garden(Kit& k) {
    outdoors(k, Sky::Day, 300);
    // The grass starts at 340, over the lower edge of the hills, which reach down to 360.
    drawFloor(k, Floor::Grass, hex(0x5E9A48), hex(0x86B85A), 340);
    tree(k, 120, 380, 330, hex(0x4C8A3E));
    tree(k, 930, 370, 300, hex(0x5A9A44));
    // The fence runs from 270 to 360, so its foot stands in the grass and it must follow the
    // floor.
    fence(k, 270, 90, hex(0xEDE6D6));
    flowers(k, 360, 560, 160);
    // A garden bench.
    table(k, 560, 400, 260, 470, hex(0x7A5A3A), {0, 0, 0, 0});
    // A fence notes no surface of its own, so its top is added by hand at the same y, with little
    // room above it.
    k.surfaces.push_back({0, 1024, 270, 60});  // the fence top
    k.darkness = 0.3;
}

void library(Kit& k) {
    drawWall(k, Wall::Panels, hex(0x2F5140), hex(0x24402F), 0, 460);
    drawFloor(k, Floor::Carpet, hex(0x7A2E2E), hex(0xB55A3A), 460);
    // Five rows in a case of 400 are 76 high each, which leaves clutter at most 60.
    bookcase(k, 20, 80, 300, 400, hex(0x5C3A20), 5);
    bookcase(k, 700, 80, 304, 400, hex(0x5C3A20), 5);
    painting(k, 410, 100, 200, 140, hex(0xB08A3A));
    table(k, 370, 360, 290, 520, hex(0x6A4222), hex(0x8C2F2F));
    hangingLamp(k, 512, 60, hex(0x3F6A4A));
    k.darkness = 0.5;
}

void kidsRoom(Kit& k) {
    drawWall(k, Wall::Dots, hex(0xBFE0EE), hex(0xFFFFFF, 0.7), 0, 430);
    drawFloor(k, Floor::Boards, hex(0xD9B98C), hex(0x9A7A50), 430);
    window(k, 700, 90, 180, 180, Sky::Day, hex(0xFFFFFF), hex(0xF0B23C));
    shelf(k, 60, 420, 170, hex(0xE86A5A));
    shelf(k, 60, 420, 290, hex(0x5AA0E8));
    cabinet(k, 430, 340, 230, 110, hex(0xF2C14E));
    rug(k, 512, 510, 340, 44, hex(0x6BBF7A), hex(0xF4E27A));
    // A row of bunting.
    for (double x = 30; x < 1000; x += 40) {
        cairo_move_to(k.cr, x, 70);
        cairo_line_to(k.cr, x + 36, 72);
        cairo_line_to(k.cr, x + 18, 104);
        cairo_close_path(k.cr);
        // The colour goes round with the position: x = 30, 70, 110 and 150 give 0 to 3, and then
        // it starts again.
        setColour(k.cr, hex(std::array<std::uint32_t, 4>{0xE85A5A, 0x5AB0E8, 0xF2C14E,
                                                         0x6BBF7A}[static_cast<std::size_t>(x / 40) % 4]));
        cairo_fill(k.cr);
    }
    k.darkness = 0.3;
}

void attic(Kit& k) {
    drawWall(k, Wall::Boards, hex(0x8A6A4A), hex(0x4A3420), 0, 460);
    drawFloor(k, Floor::Boards, hex(0x7A5636), hex(0x3A2818), 460);
    // Roof beams leaning in from both sides.
    for (int side = 0; side < 2; ++side) {
        // The same beam is mirrored: for side 1 the x values are taken from the right edge.
        cairo_move_to(k.cr, side == 0 ? 0 : kScreenWidth, 300);
        cairo_line_to(k.cr, side == 0 ? 360 : kScreenWidth - 360, 0);
        cairo_line_to(k.cr, side == 0 ? 420 : kScreenWidth - 420, 0);
        cairo_line_to(k.cr, side == 0 ? 0 : kScreenWidth, 360);
        cairo_close_path(k.cr);
        setColour(k.cr, hex(0x4A3220));
        cairo_fill(k.cr);
    }
    window(k, 450, 90, 120, 120, Sky::Dusk, hex(0x5A4028), hex(0x6A5A8A));
    // Trunks and boxes.
    for (double x : {60.0, 300.0, 640.0, 860.0}) {
        const double w = k.rng.uniform(130, 170);
        const double h = k.rng.uniform(70, 110);
        // Taking the height from 460 sets the foot of each trunk on the floor line, however tall
        // it turns out. At most 170 wide, they get two doors.
        cabinet(k, x, 460 - h, w, h, hex(0x8A5A2A));
    }
    shelf(k, 620, 960, 260, hex(0x5A3E24));
    k.darkness = 0.55;
}

void musicRoom(Kit& k) {
    drawWall(k, Wall::Flowers, hex(0x7A2F3A), hex(0x9C4A52, 0.9), 0, 450);
    drawFloor(k, Floor::Boards, hex(0x6A3F22), hex(0x2E1A0E), 450);
    skirting(k, 450, hex(0x3A1E14));
    painting(k, 80, 90, 150, 110, hex(0xC8A050));
    painting(k, 800, 90, 130, 150, hex(0xC8A050));
    shelf(k, 300, 720, 170, hex(0x3A2414));
    shelf(k, 300, 720, 290, hex(0x3A2414));
    // A piano's dark body with its keys.
    cabinet(k, 40, 330, 300, 140, hex(0x2A1A14));
    setColour(k.cr, hex(0xF4F0E6));
    cairo_rectangle(k.cr, 50, 350, 280, 20);
    cairo_fill(k.cr);
    setColour(k.cr, hex(0x111111));
    // Dark keys are 7 px wide on a step of 14 and 12 of the 20 px high, so the white row shows
    // between and below them.
    for (double x = 56; x < 326; x += 14) {
        cairo_rectangle(k.cr, x, 350, 7, 12);
    }
    cairo_fill(k.cr);
    cabinet(k, 760, 360, 220, 110, hex(0x5A2E1E));
    hangingLamp(k, 520, 56, hex(0xE8C060));
}

void greenhouse(Kit& k) {
    outdoors(k, Sky::Day, 260);
    // Glass panes over the garden.
    setColour(k.cr, withAlpha(hex(0xE8F6F0), 0.25));
    cairo_rectangle(k.cr, 0, 0, kScreenWidth, 440);
    cairo_fill(k.cr);
    setColour(k.cr, hex(0xF0F0EA));
    // The test includes the right edge, so the bars at both sides of the screen are half visible.
    for (double x = 0; x <= kScreenWidth; x += 128) {
        cairo_rectangle(k.cr, x - 4, 0, 8, 440);
    }
    cairo_rectangle(k.cr, 0, 150, kScreenWidth, 7);
    cairo_rectangle(k.cr, 0, 300, kScreenWidth, 7);
    cairo_fill(k.cr);
    drawFloor(k, Floor::Stone, hex(0xB09A7A), hex(0x7A6A52), 440);
    shelf(k, 20, 480, 200, hex(0x8A6A4A));
    shelf(k, 560, 1004, 200, hex(0x8A6A4A));
    // The bench top at 360 is also where the pots below stand. Clutter is set on the same surface
    // later and may cover parts of the plants.
    table(k, 40, 360, 940, 540, hex(0x8A6A4A), {0, 0, 0, 0});
    for (double x : {90.0, 330.0, 700.0, 930.0}) {
        plant(k, x, 360, 110, hex(0xB8643A));
    }
    k.darkness = 0.3;
}

void shed(Kit& k) {
    drawWall(k, Wall::Bricks, hex(0x6A4A3A), hex(0x9A5A40), 0, 450);
    drawFloor(k, Floor::Stone, hex(0x7A746A), hex(0x4A4640), 450);
    // The only light in the shed is this dusk window, so the brightest spot is its middle, at
    // (500, 165).
    window(k, 420, 100, 160, 130, Sky::Dusk, hex(0x4A3A2A), hex(0x5A6A4A));
    shelf(k, 30, 360, 160, hex(0x7A5A3A));
    shelf(k, 30, 360, 290, hex(0x7A5A3A));
    shelf(k, 640, 1000, 160, hex(0x7A5A3A));
    shelf(k, 640, 1000, 290, hex(0x7A5A3A));
    table(k, 300, 390, 420, 520, hex(0x6A4A2A), {0, 0, 0, 0});
    k.darkness = 0.5;
}

void pantry(Kit& k) {
    drawWall(k, Wall::Diamonds, hex(0xE6D3A8), hex(0xD4B97A, 0.8), 0, 450);
    drawFloor(k, Floor::Checker, hex(0xC9B08A), hex(0x8A6A4A), 450);
    for (double y : {150.0, 270.0, 390.0}) {
        shelf(k, 20, 1004, y, hex(0x8A5A32), 90);
        // The left row starts at a random distance on each shelf, so the three rows of jars do not
        // line up.
        jars(k, 30 + k.rng.uniform(0, 60), 300, y);
        jars(k, 720, 1000, y);
    }
    // The jars took the shelves' ends: clutter stands only in the middle.
    for (Surface& s : k.surfaces) {
        // This loop comes when the three shelves are the only surfaces. A surface added to the
        // scene before it would be narrowed as well.
        s.x0 = 310;
        s.x1 = 710;
    }
    hangingLamp(k, 512, 50, hex(0xD4A03A));
}

void study(Kit& k) {
    drawWall(k, Wall::Panels, hex(0x8C6A44), hex(0x6A4C2C), 0, 440);
    drawFloor(k, Floor::Carpet, hex(0x2E4A6A), hex(0x4A6A8A), 440);
    window(k, 60, 100, 180, 170, Sky::Day, hex(0xEDE6D6), hex(0x2E5A8A));
    bookcase(k, 770, 80, 230, 380, hex(0x5A3A20), 4);
    painting(k, 360, 90, 160, 110, hex(0x3A2A1A));
    // The desk is bare and 100 px of room is noted above it, while the shelf at 230 hangs 100 px
    // higher.
    table(k, 250, 330, 480, 520, hex(0x6A4222), {0, 0, 0, 0});
    shelf(k, 300, 700, 230, hex(0x5A3A20));
}

void bedroom(Kit& k) {
    drawWall(k, Wall::Stripes, hex(0x2E3A66), hex(0x3A4A7A, 0.8), 0, 440);
    drawFloor(k, Floor::Boards, hex(0x5A4030), hex(0x2A1C14), 440);
    window(k, 420, 90, 190, 190, Sky::Night, hex(0xC9C2B0), hex(0x6A4A8A));
    // The bed, its quilt patched in squares.
    fillVertical(k.cr, 620, 290, 380, 180, hex(0x6A4A30), hex(0x3A2A1A));
    for (double y = 340; y < 460; y += 30) {
        for (double x = 640; x < 990; x += 30) {
            setColour(k.cr,
                      hex(std::array<std::uint32_t, 4>{0xB55A6A, 0xE8C07A, 0x6A8AB5,
                                                       0xF0E6D0}[static_cast<std::size_t>(k.rng.below(4))]));
            // Patches of 29 px on a step of 30 leave seams of one pixel in the colour of the bed.
            cairo_rectangle(k.cr, x, y, 29, 29);
            cairo_fill(k.cr);
        }
    }
    shelf(k, 60, 380, 170, hex(0x4A3424));
    cabinet(k, 40, 330, 240, 140, hex(0x6A4A30));
    // Replaces the night window as the light, and the warmer colour set below suits it.
    hangingLamp(k, 300, 60, hex(0xF0D080));
    k.darkness = 0.5;
    k.light = hex(0xFFE0A0);
}

void terrace(Kit& k) {
    // This scene does not go through outdoors(), so it sets the flag itself; without it the ledges
    // would have no posts.
    k.outdoor = true;
    skyGradient(k.cr, 0, 0, kScreenWidth, 330, Sky::Day);
    glow(k.cr, 200, 110, 140, withAlpha(hex(0xFFF7C0), 0.9));
    setColour(k.cr, hex(0xFFF3A8));
    cairo_arc(k.cr, 200, 110, 36, 0, 2 * kPi);
    cairo_fill(k.cr);
    k.lightX = 200;
    k.lightY = 110;
    // The sea reaches down to 360 and the sand, painted later from 350, covers its lower edge.
    fillVertical(k.cr, 0, 250, kScreenWidth, 110, hex(0x3A8AC0), hex(0x6AB8D8));  // the sea
    setColour(k.cr, withAlpha(hex(0xFFFFFF), 0.5));
    for (int w = 0; w < 60; ++w) {
        cairo_rectangle(k.cr, k.rng.uniform(0, 1000), k.rng.uniform(260, 350), k.rng.uniform(10, 40), 2);
    }
    cairo_fill(k.cr);
    drawFloor(k, Floor::Sand, hex(0xE8D2A0), hex(0xB89A6A), 350);
    // Railing posts and a striped awning.
    for (double x = 0; x < kScreenWidth; x += 80) {
        // Stripes of 40 px in turn, 60 high, make the awning across the top.
        fillVertical(k.cr, x, 0, 40, 60, hex(0xE85A4A), hex(0xC84A3A));
        fillVertical(k.cr, x + 40, 0, 40, 60, hex(0xFFFFFF), hex(0xE6E6E6));
    }
    table(k, 120, 380, 300, 530, hex(0xEDE6D6), hex(0x5AA0D8));
    table(k, 620, 400, 300, 540, hex(0xEDE6D6), hex(0xF2C14E));
    // The line where the sand begins is used as a surface, so things stand along it across the
    // whole width.
    k.surfaces.push_back({0, 1024, 350, 60});
    k.darkness = 0.25;
}

void parlour(Kit& k) {
    drawWall(k, Wall::Flowers, hex(0x2E5A3A), hex(0xC8A050, 0.6), 0, 450);
    drawFloor(k, Floor::Carpet, hex(0x8A2A2A), hex(0xC8A050), 450);
    fireplace(k, 380, 220, 270, 230);
    painting(k, 420, 70, 190, 110, hex(0xC8A050));
    bookcase(k, 20, 100, 250, 360, hex(0x5A3420), 4);
    cabinet(k, 760, 340, 240, 120, hex(0x6A3A22));
    // The tree stands on the cabinet: its foot at 330 is just below the cabinet's upper face at
    // 328, and it is drawn after it.
    tree(k, 860, 330, 250, hex(0x2E6A3A));
    k.darkness = 0.5;
    // Suits the glow to the fireplace, which has moved the light to (515, 420).
    k.light = hex(0xFFC070);
}

// clang-format off
const std::array<LevelTheme, 15> kThemes{{
    {{"old key", "teacup", "bells", "butterfly", "apple", "umbrella", "hourglass", "teddy bear", "dice", "lantern"}, livingRoom, "cup teapot book frame lamp bear time fruit round"},
    {{"frying pan", "teapot", "banana", "cherry", "cheese", "bread", "mug", "lemon", "orange", "juice"}, kitchen, "fruit cup teapot kitchen bread nut"},
    {{"hammer", "saw", "screwdriver", "padlock", "cog", "magnet", "mallet", "paint roller", "trowel", "anvil"}, workshop, "tool metal brush lock key gadget lamp"},
    {{"ladybird", "snail", "daffodil", "tulips", "toadstool", "acorn", "pumpkin", "watermelon", "moth", "wagon"}, garden, "flower leaf mushroom bug butterfly nut fruit bag"},
    {{"blue book", "magnifier", "feather", "oil lamp", "mug", "old key", "hourglass", "teacup", "picture frame", "binoculars"}, library, "book glass lamp time feather frame key cup"},
    {{"rubber duck", "beach ball", "toy train", "small bear", "balloon", "party hat", "dice", "sledge", "toadstool", "sneaker"}, kidsRoom, "toy ball bear hat animal shoe book fruit round"},
    {{"top hat", "binoculars", "lantern", "keyring", "umbrella", "record", "basket", "old key", "camera", "iron"}, attic, "hat lamp bag key lock time frame book toy"},
    {{"guitar", "violin", "trumpet", "maracas", "record", "bells", "disc", "megaphone", "teacup", "cat"}, musicRoom, "string brass round bell cup book frame lamp"},
    {{"daisies", "blossom", "maple leaf", "leaf", "cherry", "strawberry", "pear", "small toadstool", "paper bag", "ladybird"}, greenhouse, "flower leaf fruit mushroom bug nut bag"},
    {{"broom", "axe", "yellow lock", "mallet", "potato", "paper bag", "acorn", "snail", "sneaker", "magnifier"}, shed, "tool brush metal lock nut bag lamp key"},
    {{"tomatoes", "potato", "orange", "pear", "strawberry", "cheese", "bread", "candy apples", "watermelon", "basket"}, pantry, "fruit bread nut cup kitchen bag"},
    {{"scissors", "stapler", "tape", "paperclip", "pushpin", "eraser", "magnifier", "camera", "megaphone", "yellow cup"}, study, "office book glass gadget cup lamp time frame feather"},
    {{"small bear", "green book", "toothbrush", "sneaker", "moth", "party hat", "balloon", "keyring", "mug", "cat"}, bedroom, "bear book toy shoe hat cup round lamp time"},
    {{"anchor", "beach ball", "umbrella", "lemon", "orange", "juice", "binoculars", "camera", "sneaker", "rubber duck"}, terrace, "ball cup fruit anchor glass umbrella bag"},
    {{"wreath", "bells", "candy apples", "teddy bear", "toy train", "top hat", "teapot", "books", "violin", "butterfly"}, parlour, "bell round toy book teapot cup frame lamp time bear"},
}};
// clang-format on

/// A look-alike of `art` for a decoy: another drawing of its kind when there is one the level does
/// not hide, otherwise any clutter.
const ClipArt& lookAlike(Kit& k, const ClipArt& art, const std::set<std::string>& hidden) {
    std::vector<const ClipArt*> same;
    for (const ClipArt& other : clipArtList()) {
        // Drawings hidden in this level are passed over, the object's own among them, so a decoy
        // is not a second right answer.
        if (std::string(other.kind) == art.kind && !hidden.contains(other.name)) {
            same.push_back(&other);
        }
    }
    if (same.empty()) {
        // This takes a card from the clutter's deal, so it also shifts what later calls of pick()
        // return.
        return pick(k);
    }
    return *same[static_cast<std::size_t>(k.rng.below(static_cast<int>(same.size())))];
}

/// Whether drawing `c` belongs in a scene whose kinds are `kinds`.
bool belongs(const LevelTheme& theme, const ClipArt& c) {
    // The spaces around both sides make it match whole words: a kind "ear" is not found in "bear",
    // and the first and last words match too.
    const std::string kinds = std::string(" ") + theme.kinds + " ";
    return kinds.find(std::string(" ") + c.kind + " ") != std::string::npos;
}

/// The drawings tried for object `index` (0 to 9): the theme's own first, then the others that
/// belong in the scene and are hidden nowhere else in it, in an order of the level's own.
std::vector<const ClipArt*> candidates(int level, const LevelTheme& theme, std::size_t index,
                                       const std::set<std::string>& taken,
                                       const std::set<std::pair<std::size_t, std::string>>& refused) {
    std::vector<const ClipArt*> list;
    const ClipArt& own = clipArt(theme.hidden[index]);
    // Refusals belong to a place: a drawing too dull as object 3 can still be used for another
    // object.
    if (!refused.contains({index, own.name})) {
        list.push_back(&own);
    }
    std::vector<std::pair<std::uint32_t, const ClipArt*>> spares;
    for (const ClipArt& c : clipArtList()) {
        // Looks at all ten names of the theme, also those of objects not fitted yet, so that a
        // spare does not take the drawing a later object wants first.
        const bool hiddenHere = std::find_if(theme.hidden.begin(), theme.hidden.end(), [&](const char* name) {
                                    return name == std::string(c.name);
                                }) != theme.hidden.end();
        if (belongs(theme, c) && !hiddenHere && !taken.contains(c.name) &&
            !refused.contains({index, c.name})) {
            // The key depends on the level, the object and how many spares came before, so the
            // order is shuffled but the same in each run. A new refusal shifts the numbers after
            // it and can reorder the rest.
            const auto key = static_cast<std::uint32_t>(level * 1000 + static_cast<int>(index) * 37) +
                             static_cast<std::uint32_t>(spares.size()) * 7919U;
            spares.emplace_back(mixBits(key), &c);
        }
    }
    std::sort(spares.begin(), spares.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [key, c] : spares) {
        list.push_back(c);
    }
    return list;
}

/// A ledge under a hidden object that would otherwise hang in the air: a shelf indoors, a board on
/// a post outdoors. Clutter is set on it like on any other surface.
void ledgeUnder(Kit& k, const FittedObject& object) {
    // The picture has a margin around its ink, so the foot of the drawing counts here and not the
    // picture's lower edge.
    const double base = object.baseY();
    const double cx = object.centreX();
    if (base >= k.floorTop + 4) {
        return;  // on the floor or the ground
    }
    for (const Surface& s : k.surfaces) {
        // The object's middle must be over the surface, and its foot within 6 px of it, which the
        // eye takes as standing there.
        if (cx >= s.x0 && cx <= s.x1 && std::abs(s.y - base) <= 6) {
            return;  // already on a shelf, a table or a sill
        }
    }
    // The ledge reaches 90 px beyond the object on both sides: one 80 wide gets 260, cut short 8
    // px from the screen's edges.
    const double half = object.width() / 2.0 + 90;
    const double x0 = std::max(8.0, cx - half), x1 = std::min(kScreenWidth - 8.0, cx + half);
    const Colour wood = hex(0x7A5A3A);
    if (k.outdoor) {
        // The post starts inside the board and ends 30 px below the top of the ground: a base at
        // 200 with ground at 340 gives 206 to 370. It is drawn first, so the board covers its
        // head.
        fillVertical(k.cr, cx - 6, base + 6, 12, std::max(0.0, k.floorTop + 24 - base), shade(wood, 0.9),
                     shade(wood, 0.7));
    }
    // shelf() notes the ledge as a surface, so a later object at the same height over it needs no
    // ledge of its own.
    shelf(k, x0, x1, base, wood, 70);
}

/// Lays `tint` over what `cr` holds, on its drawn pixels only, and then darkens it by `darkness`.
/// Leaves `cr` with the ATOP operator.
void tintAndDarken(cairo_t* cr, Colour tint, double darkness) {
    // ATOP paints where the picture has ink and keeps its alpha, so the outline of the drawing
    // stays as it was.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    setColour(cr, tint);
    cairo_paint(cr);
    // The same dark colour as in lightAndShade(), so objects and background darken alike.
    cairo_set_source_rgba(cr, 0.05, 0.03, 0.08, darkness);
    cairo_paint(cr);
}

/// Paints `art` into (x, y, w, h) of `cr` in the light of its place: `tint` over it and darkened by
/// `darkness`, as the scene around it is.
void paintLit(cairo_t* cr, ClipArtRenderer& art, const ClipArt& drawing, double x, double y, double w,
              double h, Colour tint, double darkness, bool& ok) {
    // Inside the group there is nothing but the drawing. Painted directly, the ATOP tint would
    // also colour the card already lying below it.
    cairo_push_group(cr);
    // The drawing is called first and `ok` joined after, so an earlier failure does not stop this
    // one from being drawn.
    ok = art.draw(cr, drawing, x, y, w, h) && ok;
    tintAndDarken(cr, tint, darkness);
    // Ending the group also brings back the operator from before it, so the result is laid over
    // the card in the normal way.
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

/// The light an object takes from its place: the tint laid over its drawing and how much it is darkened.
struct Lit {
    Colour tint;
    double darkness;
};

/// One level's pictures, before they are written.
struct DrawnLevel {
    Picture background{kScreenWidth, kScreenHeight};
    // objects, thumbnails, names and measures run in the order of the hidden objects, so one index
    // fits them all.
    std::vector<Picture> objects;
    std::vector<Picture> thumbnails;
    std::vector<std::size_t> dull;  // objects that change the picture under them too little
    std::vector<std::string> names;
    std::vector<std::string> measures;  // one line an object: what it is drawn as and how it keeps the rules
};

// Draws one level in memory and writes nothing. Returns nothing, with the reason in `why`, when
// the objects cannot be placed or a drawing fails. Objects that hardly show are not a failure
// here: they are listed in `dull`, and the caller decides.
std::optional<DrawnLevel> drawLevel(int level, const LevelTheme& theme, ClipArtRenderer& art,
                                    const std::set<std::pair<std::size_t, std::string>>& refused,
                                    std::string& why) {
    const LevelLayout layout = levelLayout(level);
    // The objects first: their sizes come from their drawings, and the scene is laid out around them.
    // When one finds no room, the earlier ones in its way are made smaller and all are fitted again.
    std::vector<FittedObject> fitted;
    std::set<std::string> hidden;
    // The size limits outlive the rounds below: a round that fails lowers some of them, and the
    // next one starts from there.
    std::array<double, 10> largest{};
    for (std::size_t i = 0; i < largest.size(); ++i) {
        largest[i] = firstSize(level, static_cast<int>(i) + 1);
    }
    for (int round = 0; fitted.size() < theme.hidden.size(); ++round) {
        // A new fitter each time, because a smaller earlier object changes what is free for all
        // that follow.
        ObjectFitter fitter(level, art);
        fitted.clear();
        hidden.clear();
        std::set<int> blockers;
        for (std::size_t i = 0; i < theme.hidden.size(); ++i) {
            std::optional<FittedObject> f =
                fitter.fit(static_cast<int>(i) + 1, candidates(level, theme, i, hidden, refused), largest[i],
                           why, blockers);
            if (!f) {
                why = objectPictureName(level, static_cast<int>(i) + 1) + ": no drawing fits (" + why + ")";
                break;
            }
            fitter.keep(*f);
            hidden.insert(f->art->name);
            fitted.push_back(std::move(*f));
        }
        if (fitted.size() == theme.hidden.size()) {
            break;
        }
        bool shrunk = false;
        // Holds the objects that got in the way at any point of this round, also for objects that
        // found a place in the end.
        for (int b : blockers) {
            double& size = largest[static_cast<std::size_t>(b)];
            if (size > 30) {
                // Each step takes 15 percent off: 100 becomes 85, then 72.25, and so on down to
                // 30.
                size = std::max(30.0, size * 0.85);
                shrunk = true;
            }
        }
        // Without a blocker left to shrink the next round would be the same as this one. The limit
        // on the rounds is a second stop.
        if (!shrunk || round > 60) {
            return std::nullopt;
        }
    }

    DrawnLevel out;
    // The seed depends on the level and not on the attempt, so a repeated level differs only
    // through the drawings that were changed.
    Kit k{out.background.cr(), art, Rng(static_cast<std::uint32_t>(level) * 7919U), {}, {}};
    for (const ClipArt& c : clipArtList()) {
        // Hidden drawings stay out of the clutter, otherwise the player would see a copy that
        // cannot be tapped.
        if (!hidden.contains(c.name) && belongs(theme, c)) {
            k.clutter.push_back(&c);
        }
    }
    std::array<PixelSize, 10> thumbs{};
    for (int i = 0; i < kObjectsPerLevel; ++i) {
        thumbs[static_cast<std::size_t>(i)] = thumbnailSize(level, i + 1);
    }

    // Must run before the ledges: they need the surfaces, the top of the floor and the outdoor
    // flag that the scene sets.
    theme.scene(k);
    // Ledges come before fillSurfaces(), so that clutter is set on them as well and they do not
    // give the object away.
    for (const FittedObject& f : fitted) {
        ledgeUnder(k, f);
    }
    fillSurfaces(k);
    scatter(k, 20, k.floorTop + 24, 1004, kTrayTop - 16, 22, 40, 80);  // things left on the floor

    // A look-alike standing beside every hidden object, and for some of them something standing
    // in front of a corner.
    struct Cover {
        const ClipArt* art;
        double x, y, w, h;
    };
    // One place for each object, empty where nothing stands in front; the same index is used when
    // the object pictures are cut.
    std::vector<std::optional<Cover>> covers(fitted.size());
    for (std::size_t i = 0; i < fitted.size(); ++i) {
        const FittedObject& f = fitted[i];
        const ClipArt& decoy = lookAlike(k, *f.art, hidden);
        // The longer side of the decoy is 70 to 95 percent of the object's, so the two look alike
        // in size.
        const double s = std::max(f.width(), f.height()) * k.rng.uniform(0.7, 0.95);
        const double aspect = k.art.aspect(decoy);
        // aspect is width over height: with s = 80, an aspect of 2 gives 80 x 40 and one of 0.5
        // gives 40 x 80.
        const double dw = aspect >= 1 ? s : s * aspect, dh = aspect >= 1 ? s / aspect : s;
        const double side = k.rng.chance(0.5) ? 1.0 : -1.0;
        // Half of both widths plus 6 to 30 px, so that a free strip stays between the object's
        // picture and the decoy.
        const double gap = f.width() / 2.0 + dw / 2 + k.rng.uniform(6, 30);
        double dx = f.centreX() + side * gap;
        // Where the decoy would leave the screen it goes to the object's other side.
        if (dx - dw / 2 < 4 || dx + dw / 2 > kScreenWidth - 4) {
            dx = f.centreX() - side * gap;
        }
        standing(k, decoy, dx, f.baseY(), dw, dh);
        if (k.rng.chance(0.45)) {
            const ClipArt& coverArt = pick(k);
            const double cs = std::min(f.width(), f.height()) * 0.62;
            const double ca = k.art.aspect(coverArt);
            const double cw = ca >= 1 ? cs : cs * ca, ch = ca >= 1 ? cs / ca : cs;
            // The cover's middle lies 20 percent of its width inside the object's edge. With an
            // object 80 wide and a cover of 40 it spans 12 to 52 from the centre, so 28 px of it
            // overlap.
            const double cx = f.centreX() + (k.rng.chance(0.5) ? 1 : -1) * (f.width() / 2.0 - cw * 0.2);
            // The cover's foot is 3 px lower than the object's, which makes it look nearer to the
            // viewer.
            const Cover cover{&coverArt, cx - cw / 2, f.baseY() + 3 - ch, cw, ch};
            // The cut is tried on a copy, because f.picture has to stay whole for the lighting and
            // the contrast tests below.
            Picture cut(f.width(), f.height());
            cairo_set_source_surface(cut.cr(), f.picture->surface(), 0, 0);
            cairo_paint(cut.cr());
            // DEST_OUT erases what is already there wherever the next drawing has ink.
            cairo_set_operator(cut.cr(), CAIRO_OPERATOR_DEST_OUT);
            // Cover positions are on the background; taking off f.x and f.y turns them into
            // positions in the object's picture.
            art.draw(cut.cr(), coverArt, cover.x - f.x, cover.y - f.y, cover.w, cover.h, true);
            // A cover that hides too much, or leaves a rest that breaks the size rules, is
            // dropped, and the object stays uncovered.
            if (ObjectFitter::coverProblem(f, Mask(cut.surface())).empty()) {
                covers[i] = cover;
            }
        }
    }
    // The covers are drawn after every decoy so that nothing lies on them.
    std::vector<Lit> lit;
    for (const FittedObject& f : fitted) {
        // Measured with the decoys in place but before the covers and lightAndShade(). The tint is
        // thus the plain colour around the object, and the shade comes separately from
        // darknessAt(); measured later it would count twice.
        lit.push_back(
            {withAlpha(out.background.average(f.x - 10, f.y - 10, f.width() + 20, f.height() + 20), 0.28),
             darknessAt(k, f.centreX(), f.y + f.height() / 2.0)});
    }
    for (const auto& cover : covers) {
        if (cover) {
            // The cover is painted into the background. The object picture lies on top of it in
            // play, which is why the same shape has to be cut out of the object.
            softShadow(k.cr, cover->x + cover->w / 2, cover->y + cover->h - 2, cover->w * 0.42, 4, 0.35);
            k.art.draw(k.cr, *cover->art, cover->x, cover->y, cover->w, cover->h);
        }
    }
    // The light goes over everything painted so far, and the tray and the band are added after it
    // so that they stay unshaded.
    lightAndShade(k);
    hudAndTray(k, layout, thumbs);

    bool ok = true;
    for (std::size_t i = 0; i < fitted.size(); ++i) {
        const FittedObject& f = fitted[i];
        // Take on the colour and the light of the place it lies in, softer where that would hide it.
        const auto light = [&](Picture& object, const Lit& l) {
            cairo_t* cr = object.cr();
            // SOURCE replaces all that is in the picture, so the function can run a second time on
            // the same object and start again from the clean drawing.
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_set_source_surface(cr, f.picture->surface(), 0, 0);
            cairo_paint(cr);
            tintAndDarken(cr, l.tint, l.darkness);
            // Cut after the tint, with the same box as on the background, so the edges of hole and
            // cover meet.
            if (covers[i]) {  // cut away what stands in front of it
                cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
                art.draw(cr, *covers[i]->art, covers[i]->x - f.x, covers[i]->y - f.y, covers[i]->w,
                         covers[i]->h);
            }
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        };
        Picture object(f.width(), f.height());
        light(object, lit[i]);
        // Compared with the finished background, cover and shade included, since that is what the
        // player sees around the object.
        if (colourChange(object, out.background, f.x, f.y) < rules::kContrast) {
            // The second try keeps 0.1 of the tint and 40 percent of the shade: 0.3 becomes 0.12.
            // It is stored in lit[i], so the thumbnail gets the same softer light.
            lit[i] = {withAlpha(lit[i].tint, 0.1), lit[i].darkness * 0.4};
            light(object, lit[i]);
            if (colourChange(object, out.background, f.x, f.y) < rules::kContrast) {
                out.dull.push_back(i);
            }
        }
        {
            // Measured on the lit and cut picture, so the printed numbers are those of the object
            // as it is written.
            const Mask mask(object.surface());
            char line[200];
            std::snprintf(line, sizeof line,
                          "%-22s %-16s %3d x %3d  drawn %4d px, %4.1f px across  far %4.1f%%  change %.3f%s",
                          objectPictureName(level, static_cast<int>(i) + 1).c_str(), f.art->name, f.width(),
                          f.height(), mask.count(rules::kDrawn), mask.narrowest(rules::kDrawn),
                          100 * mask.farShare(rules::kDrawn, rules::kFarDistance),
                          colourChange(object, out.background, f.x, f.y), covers[i] ? "  covered" : "");
            out.measures.emplace_back(line);
        }
        out.objects.push_back(std::move(object));
        out.names.push_back(f.art->name);

        const PixelSize t = thumbs[i];
        Picture thumb(t.w, t.h);
        cairo_t* tc = thumb.cr();
        // The card is 1 px in from the edge on all sides, so its outline of 2 px fits into the
        // picture in full.
        roundedRect(tc, 1, 1, t.w - 2, t.h - 2, 12);
        cairo_pattern_t* card =
            cairo_pattern_create_radial(t.w / 2.0, t.h / 2.0, 4, t.w / 2.0, t.h / 2.0, t.w * 0.7);
        cairo_pattern_add_color_stop_rgb(card, 0, 1.0, 0.98, 0.92);
        cairo_pattern_add_color_stop_rgb(card, 1, 0.9, 0.82, 0.66);
        cairo_set_source(tc, card);
        // The path is kept for the outline stroked below.
        cairo_fill_preserve(tc);
        cairo_pattern_destroy(card);
        setColour(tc, hex(0x6A4424));
        cairo_set_line_width(tc, 2);
        cairo_stroke(tc);
        // The thumbnail shows the whole drawing, without the part a cover cuts away, 7 px in from
        // the card's edges.
        paintLit(tc, art, *f.art, 7, 7, t.w - 14, t.h - 14, lit[i].tint, lit[i].darkness, ok);
        out.thumbnails.push_back(std::move(thumb));
    }
    if (!ok) {
        why = "a drawing did not render";
        return std::nullopt;
    }
    return out;
}

}  // namespace

// Takes level 1 to 15. Nothing is written until an attempt has no dull objects, so a level that
// fails to fit or stays too dull leaves no pictures behind. False also means that the sink refused
// a picture.
bool writeLevel(int level, ClipArtRenderer& art, const PictureSink& write) {
    const LevelTheme& theme = kThemes[static_cast<std::size_t>(level - 1)];
    // A drawing that barely changes the picture under it is refused for its place, and the level
    // is drawn again with the next one.
    std::set<std::pair<std::size_t, std::string>> refused;
    for (int attempt = 0; attempt < 8; ++attempt) {
        // A copy of what the renderer counts as used, so that an attempt that is thrown away can
        // be taken back.
        const std::set<std::string> usedBefore = art.used();
        std::string why;
        std::optional<DrawnLevel> drawn = drawLevel(level, theme, art, refused, why);
        if (!drawn) {
            std::fprintf(stderr, "make_demo_pack: level %d: %s\n", level, why.c_str());
            return false;
        }
        if (!drawn->dull.empty()) {
            for (std::size_t i : drawn->dull) {
                // Refuses the drawing that was really tried, which may be a spare and not the
                // theme's own, for this place.
                refused.insert({i, drawn->names[i]});
            }
            art.setUsed(usedBefore);  // this drawing of the level is thrown away
            continue;
        }
        for (const std::string& line : drawn->measures) {
            std::printf("%s\n", line.c_str());
        }
        bool ok = write("Level-" + std::to_string(level) + "_Bg.png", drawn->background);
        for (std::size_t i = 0; i < drawn->objects.size(); ++i) {
            const int index = static_cast<int>(i) + 1;
            // write() comes before `&& ok`, so the remaining pictures are still written after one
            // has failed, and the failure is still returned.
            ok = write(objectPictureName(level, index), drawn->objects[i]) && ok;
            ok = write(thumbnailPictureName(level, index), drawn->thumbnails[i]) && ok;
        }
        return ok;
    }
    // Reached when all eight attempts had at least one dull object.
    std::fprintf(stderr, "make_demo_pack: level %d: objects that stay too dull to see\n", level);
    return false;
}

}  // namespace hh::tools::demo
