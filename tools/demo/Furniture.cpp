/*
 * Paints the backdrop of a scene with Cairo on the kit's cr: patterned walls and floors,
 * furniture, and outdoor sky, hills and plants. New paint covers old, so calls must go from back
 * to front, wall and floor before what stands against them. Pieces that can carry things add a
 * surface to k.surfaces: left end, right end, height on the screen and free room above. Light
 * sources set k.lightX and k.lightY, and the last one drawn wins. Random choices share the one
 * stream in k.rng, so an extra draw in one piece shifts what later pieces get.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "RoomKit.hpp"

namespace hh::tools::demo::room {

// Fills the band from y0 to y1 with a gradient of a, then lays the pattern over it. The clip cuts
// the pattern to the band, so the loops may start before its edges and run past them; the save and
// restore keep that clip from cutting later pieces.
void drawWall(Kit& k, Wall kind, Colour a, Colour b, double y0, double y1) {
    cairo_t* cr = k.cr;
    cairo_save(cr);
    cairo_rectangle(cr, 0, y0, kScreenWidth, y1 - y0);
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
            // Rows lie 40 apart and odd ones are shifted by half a step: at y = y0 + 40 the row
            // number is 1, so ox is 20. Both loops go 40 too far so that diamonds cut by the
            // bottom and right edges are still drawn.
            for (double y = y0; y < y1 + 40; y += 40) {
                for (double x = 0; x < kScreenWidth + 40; x += 40) {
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
                // Odd courses start at -30 and even ones at -60, which staggers the joints and
                // leaves no hole at the left edge. A brick of 56 by 22 in a cell of 60 by 26
                // leaves 4 of the wall showing as mortar.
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
                        // cairo_arc first draws a line from the current point to its own start.
                        // Closing each petal brings that line back along itself, so it encloses
                        // nothing; otherwise the joining lines would be filled as a shape of their
                        // own.
                        cairo_close_path(cr);
                    }
                    cairo_fill(cr);
                    setColour(cr, shade(b, 0.7));
                    cairo_arc(cr, x, y, 3.5, 0, 2 * kPi);
                    cairo_fill(cr);
                    setColour(cr, b);
                }
            }
            break;
        case Wall::Panels:
            for (double x = 10; x < kScreenWidth; x += 128) {
                // The step is half the height left below the margin of 16. In a band of 300 it is
                // 142, so panels 126 high start at 16 and 158; a third would start at y1, and the
                // test stops it. A band of 136 or less gets one row, and one of 76 or less gets
                // none.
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

// Covers everything from y0 to the bottom of the screen and notes y0 in k.floorTop. The shadow
// along the wall comes after the switch, or the pattern would hide it.
void drawFloor(Kit& k, Floor kind, Colour a, Colour b, double y0) {
    cairo_t* cr = k.cr;
    const double y1 = kScreenHeight;
    k.floorTop = y0;
    cairo_save(cr);
    cairo_rectangle(cr, 0, y0, kScreenWidth, y1 - y0);
    cairo_clip(cr);
    fillVertical(cr, 0, y0, kScreenWidth, y1 - y0, shade(a, 0.9), shade(a, 1.05));
    switch (kind) {
        case Floor::Boards:
            for (double y = y0; y < y1; y += 22) {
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
                    if ((static_cast<int>(x / 40) + static_cast<int>((y - y0) / 40)) % 2 == 0) {
                        setColour(cr, b);
                        cairo_rectangle(cr, x, y, 40, 40);
                        cairo_fill(cr);
                    }
                }
            }
            break;
        case Floor::Grass:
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

// Takes y as the foot of the board, which rises 16 above it. It has to come after the wall, or the
// wall would cover it.
void skirting(Kit& k, double y, Colour c) {
    fillVertical(k.cr, 0, y - 16, kScreenWidth, 16, shade(c, 1.1), shade(c, 0.8));
}

// ---- furniture ----------------------------------------------------------------------------------

/// A painted landscape in a frame.
void painting(Kit& k, double x, double y, double w, double h, Colour frame) {
    cairo_t* cr = k.cr;
    // Three faint copies, each a pixel further down and right, make a soft edge: where all three
    // overlap the black adds up to 1 - 0.92 * 0.92 * 0.92, about 0.22.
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
    // The margin is a tenth of the width but at least 6: a frame 200 wide gets 20, one 40 wide
    // gets 6 and not 4. The landscape is laid out on the full box, and the clip hides the part
    // that would cover the frame.
    const double m = std::max(6.0, w * 0.1);
    cairo_save(cr);
    cairo_rectangle(cr, x + m, y + m, w - 2 * m, h - 2 * m);
    cairo_clip(cr);
    const double hue = k.rng.uniform(0, 1);
    fillVertical(cr, x, y, w, h, hue < 0.5 ? hex(0x8EC5E8) : hex(0xF3B27A), hex(0xFCE9C8));
    setColour(cr, hex(0xFFF4B0));
    cairo_arc(cr, x + w * k.rng.uniform(0.25, 0.75), y + h * 0.35, h * 0.1, 0, 2 * kPi);
    cairo_fill(cr);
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

// Has no default case: a Sky value added without a case here paints nothing, and both callers,
// window and outdoors, would show what lay beneath.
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

namespace {

// The three puffs go into one path and one fill, so translucent white is not laid on twice where
// they overlap. s sets the scale: at 20 the radii are 10, 12 and 9, and the cloud spans from x -
// 10 to x + 31.
void cloud(cairo_t* cr, double x, double y, double s, Colour c) {
    setColour(cr, c);
    cairo_arc(cr, x, y, s * 0.5, 0, 2 * kPi);
    cairo_arc(cr, x + s * 0.5, y - s * 0.2, s * 0.6, 0, 2 * kPi);
    cairo_arc(cr, x + s * 1.1, y, s * 0.45, 0, 2 * kPi);
    cairo_fill(cr);
}

}  // namespace

// The view is painted first, under a clip to the opening; frame, sill, curtains and rail then go
// over it. More is covered than the box given: the curtains reach 40 below y + h, and the rail
// runs 50 past either side and starts 30 above.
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
    // The clip ends here because the frame's line is 10 wide and centred on the edge of the
    // opening; under the clip its outer 5 would be lost.
    cairo_restore(cr);
    setColour(cr, frame);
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
        const double dir = side == 0 ? 1 : -1;
        cairo_move_to(cr, cx - dir * 30, y - 24);
        cairo_line_to(cr, cx + dir * 44, y - 24);
        cairo_curve_to(cr, cx + dir * 20, y + h * 0.4, cx + dir * 30, y + h * 0.7, cx + dir * 10, y + h + 40);
        cairo_line_to(cr, cx - dir * 30, y + h + 40);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_linear(cx - 30, 0, cx + 44, 0);
        for (int f = 0; f <= 6; ++f) {
            const Colour c = shade(curtain, f % 2 == 0 ? 1.0 : 0.78);
            cairo_pattern_add_color_stop_rgb(p, f / 6.0, c.r, c.g, c.b);
        }
        cairo_set_source(cr, p);
        cairo_fill(cr);
        // cairo_set_source took its own reference to the pattern, so the one from the create call
        // is released here; without this each curtain would leak a pattern.
        cairo_pattern_destroy(p);
    }
    setColour(cr, shade(frame, 0.7));
    cairo_rectangle(cr, x - 50, y - 30, w + 100, 7);  // rail
    cairo_fill(cr);
    k.lightX = x + w / 2;
    k.lightY = y + h / 2;
}

void shelf(Kit& k, double x0, double x1, double y, Colour wood, double room) {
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
    k.surfaces.push_back({x0 + 4, x1 - 4, y, room});
}

/// A bookcase: rows of books with gaps where clutter stands.
void bookcase(Kit& k, double x, double y, double w, double h, Colour wood, int rows) {
    cairo_t* cr = k.cr;
    softShadow(cr, x + w / 2, y + h, w / 2 + 10, 10, 0.35);
    fillVertical(cr, x, y, w, h, shade(wood, 1.1), shade(wood, 0.85));
    // Splits the height less 20 evenly. With h = 320 and 4 rows each gets 75: an opening of 65 and
    // a board of 10 under it, with 59 noted as the free room above that board.
    const double rowH = (h - 20) / rows;
    static constexpr std::array<std::uint32_t, 8> kSpines{0x8C2F2F, 0x2F4E8C, 0x3E7A46, 0xB08A2E,
                                                          0x6B3F7A, 0x2E6F73, 0xA85A32, 0x555555};
    for (int r = 0; r < rows; ++r) {
        const double top = y + 10 + r * rowH;
        setColour(cr, shade(wood, 0.45));
        cairo_rectangle(cr, x + 10, top, w - 20, rowH - 10);
        cairo_fill(cr);
        double bx = x + 12;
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
        k.surfaces.push_back({bookEnd + 6, x + w - 12, top + rowH - 10, rowH - 16});
    }
}

// The top slab starts 12 above y, so the cabinet stands h + 12 tall and its surface is at y - 12,
// not y. The floor line is y + h, where the shadow lies.
void cabinet(Kit& k, double x, double y, double w, double h, Colour wood) {
    cairo_t* cr = k.cr;
    softShadow(cr, x + w / 2, y + h, w / 2 + 10, 10, 0.35);
    fillVertical(cr, x, y, w, h, shade(wood, 1.1), shade(wood, 0.85));
    fillVertical(cr, x - 8, y - 12, w + 16, 14, shade(wood, 1.25), shade(wood, 0.9));
    const int doors = w > 200 ? 3 : 2;
    const double dw = (w - 20) / doors;
    for (int d = 0; d < doors; ++d) {
        setColour(cr, shade(wood, 0.7));
        roundedRect(cr, x + 10 + d * dw + 4, y + 12, dw - 8, h - 24, 4);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        setColour(cr, hex(0xD9B54A));
        // Even doors have the knob at their right edge and odd ones at their left, so the first
        // two make a pair: at w = 200 the doors are 90 wide and the knobs sit at x + 84 and x +
        // 116.
        cairo_arc(cr, x + 10 + d * dw + (d % 2 == 0 ? dw - 16 : 16), y + h / 2, 4.5, 0, 2 * kPi);
        cairo_fill(cr);
    }
    k.surfaces.push_back({x, x + w, y - 12, 90});
}

// Takes y as the table top and floorY as the floor, and works out the length of the legs from the
// two. A cloth with alpha 0 means a bare table.
void table(Kit& k, double x, double y, double w, double floorY, Colour wood, Colour cloth) {
    cairo_t* cr = k.cr;
    softShadow(cr, x + w / 2, floorY, w / 2, 10, 0.3);
    setColour(cr, shade(wood, 0.75));
    for (double lx : {x + 12, x + w - 26}) {
        cairo_rectangle(cr, lx, y + 10, 14, floorY - y - 10);
    }
    cairo_fill(cr);
    fillVertical(cr, x - 6, y, w + 12, 14, shade(wood, 1.2), shade(wood, 0.85));
    if (cloth.a > 0) {  // a cloth hanging over the front
        cairo_move_to(cr, x - 10, y);
        cairo_line_to(cr, x + w + 10, y);
        cairo_line_to(cr, x + w + 16, y + 56);
        // Draws the hem from right to left in scallops of 24. A width of 232 gives 264 / 24 = 11
        // of them, ending just at x - 16; at other widths the last one runs past that by less than
        // 24, and the closing line leads back from there.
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
        // The circle's centre is at 1, so its edge touches the origin and the leaf grows out of
        // that point at any angle. Scaled, it is len long and two sevenths of len wide: 140 by 40
        // for a len of 140. The height must not be 0, as Cairo goes into an error state on a scale
        // of 0 and draws nothing more.
        cairo_arc(cr, 1, 0, 1, 0, 2 * kPi);
        // Undoes only the transform; the path is not part of the saved state, so the fill below
        // still has the leaf.
        cairo_restore(cr);
        setColour(cr, shade(hex(0x3F8A46), r.uniform(0.7, 1.2)));
        cairo_fill(cr);
    }
    // The pot comes after the leaves because they start at 0.25 of the height, below the rim at
    // 0.3, and it has to hide their roots.
    const double pw = height * 0.45;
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
    // Paints the largest ellipse first and four smaller ones over it, down to 0.32 of the size, so
    // what stays visible is rings in a, b, a, b, a. rx and ry must not be 0, for the same reason
    // as the scale in plant.
    for (int ring = 0; ring < 5; ++ring) {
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
    glow(cr, x, y + 40, 160, withAlpha(hex(0xFFF0B0), 0.35));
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
            // Cuts the last brick to fit: with w = 200 an even course has one at x + 180, where
            // min(34, 18) gives 18 and leaves 1 of mortar at the edge. The loop's limit of w - 4
            // keeps that width above 2.
            cairo_rectangle(cr, bx + 1, by + 1, std::min(34.0, x + w - bx - 2), 16);
            cairo_fill(cr);
        }
    }
    // The opening takes the middle 60 percent of the width, and its arch is a half circle 0.3 w
    // high. As its top lies at 0.35 h, 0.3 w must fit into the 0.65 h below: for w = 200, h has to
    // be at least 93.
    const double ox = x + w * 0.2, ow = w * 0.6, oy = y + h * 0.35;
    setColour(cr, hex(0x1E1410));
    cairo_move_to(cr, ox, y + h);
    cairo_line_to(cr, ox, oy + ow / 2);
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
        setColour(cr, f % 2 == 0 ? hex(0xFFB238, 0.9) : hex(0xFF6A20, 0.85));
        cairo_fill(cr);
    }
    fillVertical(cr, x - 20, y - 16, w + 40, 18, hex(0xEDE3D0), hex(0xB9AC95));  // mantel
    k.surfaces.push_back({x - 16, x + w + 16, y - 16, 90});
    k.lightX = ox + ow / 2;
    k.lightY = y + h - 30;
}

// Stands painted jars along y and adds nothing to k.surfaces. A jar may begin just over 30 before
// x1 and be 44 wide, so the last can reach almost 14 past x1; callers have to allow for that.
void jars(Kit& k, double x0, double x1, double y) {
    cairo_t* cr = k.cr;
    static constexpr std::array<std::uint32_t, 6> kFills{0xD9822B, 0xB8322F, 0xE8C547,
                                                         0x6A8F3A, 0x8E5A3B, 0xF2E6C9};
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
        cairo_rectangle(cr, x + 2, y - h - 6, w - 4, 8);  // lid
        cairo_fill(cr);
        setColour(cr, withAlpha(hex(0xFFFFFF), 0.35));
        cairo_rectangle(cr, x + 5, y - h + 6, 4, h - 14);
        cairo_fill(cr);
        x += w + k.rng.uniform(4, 30);
    }
}

// h is a guide, not a limit: a blob of leaves centred at 0.95 h with a radius of 0.25 h reaches
// 1.2 h above baseY. The trunk goes first, so the leaves are painted over its upper end.
void tree(Kit& k, double x, double baseY, double h, Colour leaves) {
    cairo_t* cr = k.cr;
    setColour(cr, hex(0x6B4A2F));
    cairo_move_to(cr, x - h * 0.05, baseY);
    cairo_line_to(cr, x - h * 0.03, baseY - h * 0.6);
    cairo_line_to(cr, x + h * 0.03, baseY - h * 0.6);
    cairo_line_to(cr, x + h * 0.05, baseY);
    cairo_close_path(cr);
    cairo_fill(cr);
    for (int i = 0; i < 9; ++i) {
        setColour(cr, shade(leaves, k.rng.uniform(0.75, 1.2)));
        cairo_arc(cr, x + k.rng.uniform(-h * 0.3, h * 0.3), baseY - h * k.rng.uniform(0.6, 0.95),
                  h * k.rng.uniform(0.15, 0.25), 0, 2 * kPi);
        cairo_fill(cr);
    }
}

// Takes y as the tips of the pales and y + h as their foot. Pales 24 wide in steps of 34 leave
// gaps of 10 where the background shows, and the two rails come last so that they cross in front.
void fence(Kit& k, double y, double h, Colour c) {
    cairo_t* cr = k.cr;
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

// y0 and y1 bound the centres, not the petals: those reach 1.7 r from the centre, nearly 12 for
// the largest flower, and nothing here clips them.
void flowers(Kit& k, double y0, double y1, int count) {
    cairo_t* cr = k.cr;
    static constexpr std::array<std::uint32_t, 5> kPetals{0xF2F2F2, 0xF5D547, 0xE86A8A, 0xB37FE0, 0xF08A3C};
    for (int i = 0; i < count; ++i) {
        const double x = k.rng.uniform(0, kScreenWidth);
        const double y = k.rng.uniform(y0, y1);
        const double r = k.rng.uniform(3, 7);
        setColour(cr, hex(kPetals[static_cast<std::size_t>(k.rng.below(5))]));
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

// The sky goes 40 below the horizon so that no gap opens between it and the hills painted over its
// lower edge. At night there is neither sun nor cloud, and k.lightX and k.lightY keep the values
// they had.
void outdoors(Kit& k, Sky sky, double horizon) {
    cairo_t* cr = k.cr;
    k.outdoor = true;
    skyGradient(cr, 0, 0, kScreenWidth, horizon + 40, sky);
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
        setColour(cr, mix(hex(0x9DBF8A), hex(0x4E7F42), hill / 2.0));
        cairo_move_to(cr, 0, horizon + 40);
        double x = 0;
        while (x < kScreenWidth) {
            // Each stretch of ridge starts where the last one ended, and the step of at least 180
            // makes sure the loop gets past the right edge. The joints lie at horizon + 0, 18 and
            // 36 for the three hills, so each later one sits lower and leaves the ridge behind it
            // showing.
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

}  // namespace hh::tools::demo::room
