/*
 * Paints the menu, house, map, level and shop pictures in code, with cairo and the shared painting
 * helpers. Each function stands alone: it makes a Picture of fixed size, paints on that picture's
 * context from back to front and returns it, so the order of the calls is the layering. Scattered
 * details take their numbers from mixBits with fixed seeds, and different bits of one value give
 * position, size and tint. The backgrounds mix kScreenWidth and kScreenHeight with plain
 * coordinates such as 1024 and 768, so a new screen size needs both changed.
 */
#include "ScreenArt.hpp"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "../PackSizes.hpp"
#include "Widgets.hpp"

namespace hh::tools::demo {

namespace {
constexpr double kPi = std::numbers::pi;
}  // namespace

// ---- screens' backgrounds -----------------------------------------------------------------------

Picture mainMenuBackground(ClipArtRenderer& art) {
    Picture p(kScreenWidth, kScreenHeight);
    cairo_t* cr = p.cr();
    fillVertical(cr, 0, 0, kScreenWidth, 560, hex(0x1C2458), hex(0xE79A6A));
    for (int i = 0; i < 90; ++i) {
        const std::uint32_t r = mixBits(700U + static_cast<std::uint32_t>(i));
        // The top four bits give 0 to 15, so a star's alpha runs from 0.4 to 0.9. Its radius below
        // is 0.8, 1.3 or 1.8 px.
        setColour(cr, withAlpha(kWhite, 0.4 + (r >> 28) / 30.0));
        cairo_arc(cr, r % kScreenWidth, (r >> 10) % 300, 0.8 + ((r >> 20) % 3) * 0.5, 0, 2 * kPi);
        cairo_fill(cr);
    }
    glow(cr, 850, 120, 120, withAlpha(hex(0xFFF6D0), 0.5));
    setColour(cr, hex(0xFFF6D8));
    cairo_arc(cr, 850, 120, 34, 0, 2 * kPi);
    cairo_fill(cr);
    for (int hill = 0; hill < 2; ++hill) {
        setColour(cr, hill == 0 ? hex(0x3A4A6A) : hex(0x26324A));
        // The far hill starts at row 520 and the near, darker one at 560, painted over it. Both
        // run down to the bottom corners, and cairo_fill closes the outline by itself.
        cairo_move_to(cr, 0, 520 + hill * 40);
        cairo_curve_to(cr, 300, 430 + hill * 60, 700, 560 - hill * 30, 1024, 470 + hill * 50);
        cairo_line_to(cr, 1024, 768);
        cairo_line_to(cr, 0, 768);
        cairo_fill(cr);
    }
    // The house: walls, roof, lit windows and a door.
    const double hx = 560, hy = 330, hw = 360, hh = 250;
    setColour(cr, hex(0xC98A5A));
    cairo_rectangle(cr, hx, hy, hw, hh);
    cairo_fill(cr);
    // The eaves lie 6 px below the top of the walls and 30 px outside them, so no gap shows where
    // roof and walls meet. The ridge is at (740, 180).
    cairo_move_to(cr, hx - 30, hy + 6);
    cairo_line_to(cr, hx + hw / 2, hy - 150);
    cairo_line_to(cr, hx + hw + 30, hy + 6);
    cairo_close_path(cr);
    setColour(cr, hex(0x7A2E2A));
    cairo_fill(cr);
    setColour(cr, hex(0x6A4A3A));
    // Spans columns 830 to 864 and rows 210 to 290. The roof's slope is at about row 272 at the
    // right side, so the chimney's foot ends on the roof and must be painted after it.
    cairo_rectangle(cr, hx + hw - 90, hy - 120, 34, 80);  // chimney
    cairo_fill(cr);
    for (const auto& [wx, wy] : {std::pair{hx + 40, hy + 40}, std::pair{hx + hw - 120, hy + 40},
                                 std::pair{hx + hw / 2 - 40, hy - 80}}) {
        // The glow comes before the pane, so the light falls on the wall around it while the pane
        // itself stays an even colour. The third window, at (700, 250), sits within the roof's
        // triangle.
        glow(cr, wx + 40, wy + 35, 90, withAlpha(hex(0xFFD27A), 0.45));
        setColour(cr, hex(0xFFD98A));
        cairo_rectangle(cr, wx, wy, 80, 70);
        cairo_fill(cr);
        setColour(cr, hex(0x4A2A1A));
        cairo_set_line_width(cr, 6);
        // Frame and glazing bars form one path, so a single stroke gives them the same colour and
        // width.
        cairo_rectangle(cr, wx, wy, 80, 70);
        cairo_move_to(cr, wx + 40, wy);
        cairo_line_to(cr, wx + 40, wy + 70);
        cairo_move_to(cr, wx, wy + 35);
        cairo_line_to(cr, wx + 80, wy + 35);
        cairo_stroke(cr);
    }
    roundedRect(cr, hx + hw / 2 - 35, hy + hh - 120, 70, 120, 30);
    setColour(cr, hex(0x5A3020));
    cairo_fill(cr);
    setColour(cr, hex(0xE8C050));
    cairo_arc(cr, hx + hw / 2 + 20, hy + hh - 60, 5, 0, 2 * kPi);
    cairo_fill(cr);
    art.draw(cr, clipArt("lantern"), hx + hw / 2 + 50, hy + hh - 150, 40, 60);
    // Trees and bushes in front.
    for (int i = 0; i < 12; ++i) {
        const std::uint32_t r = mixBits(900U + static_cast<std::uint32_t>(i));
        setColour(cr, mix(hex(0x1E3A2A), hex(0x2E5A3A), (r % 100) / 100.0));
        // The 40.0 must stay a double: r is unsigned, so a remainder of 10 less a whole 40 would
        // wrap to a huge number instead of giving -30. Centres left of the picture let bushes be
        // cut by its edge.
        cairo_arc(cr, (r % 1100) - 40.0, 600 + (r >> 12) % 80, 50 + (r >> 20) % 50, 0, 2 * kPi);
        cairo_fill(cr);
    }
    // Covers the lower part of the bushes from row 640 down, so they seem to grow from behind the
    // grass.
    fillVertical(cr, 0, 640, kScreenWidth, 128, hex(0x24402E), hex(0x13241A));
    for (const char* name : {"daffodil", "tulips", "daisies", "toadstool"}) {
        // The seed is the length of the name times 31. The four names have 8, 6, 7 and 9 letters
        // and so get different seeds; a new name with one of these lengths would land on the
        // flower that already has it.
        const std::uint32_t r = mixBits(static_cast<std::uint32_t>(std::string(name).size()) * 31U);
        art.draw(cr, clipArt(name), 40.0 + (r % 960), 650, 60, 70);
    }
    return p;
}

Picture houseBackground() {
    Picture p(kScreenWidth, kScreenHeight);
    cairo_t* cr = p.cr();
    fillVertical(cr, 0, 0, kScreenWidth, 500, hex(0xF4E6C8), hex(0xE2C898));
    setColour(cr, withAlpha(hex(0xD8B880), 0.5));
    // Stripes 22 px wide every 56 px, gathered into one path and filled once. They run down to row
    // 500, and the wainscot then hides them from row 380.
    for (double x = 0; x < kScreenWidth; x += 56) {
        cairo_rectangle(cr, x, 0, 22, 500);
    }
    cairo_fill(cr);
    fillVertical(cr, 0, 380, kScreenWidth, 120, hex(0xA8744A), hex(0x8A5A36));  // wainscot
    setColour(cr, hex(0x6A4224));
    // Panels 80 px wide with 20 px between them. They are outlined by the one stroke after the
    // loop, which relies on roundedRect adding to the current path.
    for (double x = 20; x < kScreenWidth; x += 100) {
        roundedRect(cr, x, 394, 80, 92, 4);
    }
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The rail covers rows 374 to 384 and so hides the seam where the wainscot begins at row 380.
    fillVertical(cr, 0, 374, kScreenWidth, 10, hex(0xC8945E), hex(0x7A4E2A));
    fillVertical(cr, 0, 500, kScreenWidth, 268, hex(0x9A6A3E), hex(0x5A3A20));
    setColour(cr, withAlpha(hex(0x3A2210), 0.6));
    for (double y = 520; y < kScreenHeight; y += 30) {
        cairo_rectangle(cr, 0, y, kScreenWidth, 1.5);
    }
    cairo_fill(cr);
    // A shadow at the foot of the wall, fading to nothing over 30 px. It follows the floor boards
    // so that it darkens their lines too.
    fillVertical(cr, 0, 500, kScreenWidth, 30, {0, 0, 0, 0.3}, {0, 0, 0, 0});
    // A window with its light on the floor.
    fillVertical(cr, 410, 60, 200, 190, hex(0x8CC8EC), hex(0xDDF2FA));
    setColour(cr, hex(0xF8F4EA));
    cairo_set_line_width(cr, 10);
    cairo_rectangle(cr, 410, 60, 200, 190);
    cairo_move_to(cr, 510, 60);
    cairo_line_to(cr, 510, 250);
    cairo_move_to(cr, 410, 155);
    cairo_line_to(cr, 610, 155);
    cairo_stroke(cr);
    // The patch widens from 220 px near the wall to 400 px at the front, as light spreading over
    // the floor. Its low alpha lets the boards show through.
    cairo_move_to(cr, 400, 510);
    cairo_line_to(cr, 620, 510);
    cairo_line_to(cr, 720, 740);
    cairo_line_to(cr, 320, 740);
    cairo_close_path(cr);
    setColour(cr, withAlpha(hex(0xFFF4C8), 0.14));
    cairo_fill(cr);
    return p;
}

Picture mapBackground(ClipArtRenderer& art) {
    Picture p(kScreenWidth, kScreenHeight);
    cairo_t* cr = p.cr();
    fillVertical(cr, 0, 0, kScreenWidth, kScreenHeight, hex(0x9ED08A), hex(0x4E8A42));
    // A winding path through the three rows of levels.
    cairo_move_to(cr, -20, 140);
    cairo_curve_to(cr, 400, 100, 700, 200, 1040, 150);
    cairo_move_to(cr, 1040, 150);
    cairo_curve_to(cr, 1100, 300, 900, 350, 500, 345);
    cairo_curve_to(cr, 100, 340, -50, 420, 60, 560);
    cairo_curve_to(cr, 300, 620, 700, 520, 1040, 560);
    setColour(cr, hex(0xE8D2A0));
    cairo_set_line_width(cr, 60);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The path is kept so that the dashed line below follows the middle of exactly the same
    // curves.
    cairo_stroke_preserve(cr);
    setColour(cr, withAlpha(hex(0xC8A870), 0.7));
    cairo_set_line_width(cr, 3);
    // The round caps set above also apply to each dash. At a width of 3 they add 1.5 px to both
    // ends, so 14 on and 10 off shows as about 17 px of dash and 7 px of gap.
    double dashes[] = {14, 10};
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_stroke(cr);
    // Back to solid lines, since the clip art below is drawn on the same context and would
    // otherwise start with the dashes set.
    cairo_set_dash(cr, nullptr, 0, 0);
    for (int i = 0; i < 40; ++i) {
        const std::uint32_t r = mixBits(3000U + static_cast<std::uint32_t>(i));
        const double x = r % kScreenWidth, y = (r >> 10) % kScreenHeight;
        setColour(cr, withAlpha(hex(0x2E5A2A), 0.5));
        cairo_arc(cr, x, y, 10 + (r >> 22) % 18, 0, 2 * kPi);
        cairo_fill(cr);
    }
    for (int i = 0; i < 6; ++i) {
        const std::uint32_t r = mixBits(4000U + static_cast<std::uint32_t>(i));
        art.draw(cr, clipArt(i % 2 == 0 ? "daisies" : "tulips"), r % 960, 40 + (r >> 10) % 640, 50, 50);
    }
    // Comes last so that the top 70 px are darkened over path, bushes and flowers alike.
    fillVertical(cr, 0, 0, kScreenWidth, 70, {0.08, 0.05, 0.03, 0.45}, {0, 0, 0, 0});
    return p;
}

// ---- house items --------------------------------------------------------------------------------

Picture paintingItem() {
    Picture p(200, 150);
    cairo_t* cr = p.cr();
    roundedRect(cr, 2, 2, 196, 146, 6);
    setColour(cr, hex(0xB08A3A));
    cairo_fill(cr);
    cairo_rectangle(cr, 16, 16, 168, 118);
    // The clip holds until the function ends and keeps sun and hills inside the frame's opening.
    // Anything meant for the frame itself has to be painted before this line.
    cairo_clip(cr);
    fillVertical(cr, 16, 16, 168, 118, hex(0xF3B27A), hex(0xFCE9C8));
    setColour(cr, hex(0xFFF0A0));
    cairo_arc(cr, 130, 60, 18, 0, 2 * kPi);
    cairo_fill(cr);
    setColour(cr, hex(0x5A8A4A));
    cairo_move_to(cr, 16, 134);
    cairo_curve_to(cr, 60, 70, 120, 120, 184, 90);
    cairo_line_to(cr, 184, 134);
    cairo_fill(cr);
    setColour(cr, hex(0x3A6A3A));
    cairo_move_to(cr, 16, 134);
    cairo_curve_to(cr, 80, 110, 140, 140, 184, 118);
    cairo_line_to(cr, 184, 134);
    cairo_fill(cr);
    return p;
}

Picture plantItem(ClipArtRenderer& art) {
    Picture p(170, 230);
    cairo_t* cr = p.cr();
    softShadow(cr, 85, 222, 60, 7, 0.4);
    for (int i = 0; i < 22; ++i) {
        const std::uint32_t r = mixBits(500U + static_cast<std::uint32_t>(i));
        cairo_save(cr);
        cairo_translate(cr, 85, 140);
        // Leaves fan out around straight up, by at most 1.1 radians to either side: a remainder of
        // 150 gives 0.5 * 1.1 = 0.55 to the right.
        cairo_rotate(cr, -kPi / 2 + ((r % 200) / 100.0 - 1.0) * 1.1);
        const double len = 60 + (r >> 10) % 50;
        cairo_scale(cr, len / 2, 12);
        // A unit circle centred at (1, 0) touches the pivot, so after scaling it is an ellipse
        // from the pot's mouth out to `len`, 24 px across at its middle.
        cairo_arc(cr, 1, 0, 1, 0, 2 * kPi);
        // The path keeps its shape once the transform is undone. The colour has to be set after
        // this, because cairo_restore would bring back the old one.
        cairo_restore(cr);
        setColour(cr, shade(hex(0x3F8A46), 0.7 + ((r >> 20) % 50) / 100.0));
        cairo_fill(cr);
    }
    art.draw(cr, clipArt("blossom"), 40, 40, 40, 40);
    art.draw(cr, clipArt("blossom"), 100, 60, 34, 34);
    // The pot follows the leaves and hides the point where they all meet, at (85, 140).
    cairo_move_to(cr, 40, 140);
    cairo_line_to(cr, 130, 140);
    cairo_line_to(cr, 118, 222);
    cairo_line_to(cr, 52, 222);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(40, 0, 130, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.62, 0.3, 0.18);
    cairo_pattern_add_color_stop_rgb(g, 0.4, 0.85, 0.48, 0.3);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.55, 0.26, 0.15);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // Drops only this function's reference; the context holds its own for as long as the pattern
    // is its source. The other gradients here are released the same way.
    cairo_pattern_destroy(g);
    // The rim overlaps the top of the pot and stands out 6 px on both sides.
    fillVertical(cr, 34, 134, 102, 14, hex(0xC87A4A), hex(0x9A5A34));
    return p;
}

/// The sofa stands at the left of its picture: the picture is centred where the house screen puts
/// it, and the earn-coins button stands over the picture's right part.
Picture sofaItem() {
    constexpr double kWidth = 154;  // of the sofa, ending 24 px left of the earn-coins button
    Picture p(292, 160);
    cairo_t* cr = p.cr();
    cairo_translate(cr, 2, 160 * 0.15);
    // The sofa is laid out in a space 230 wide and 160 high. The scale is about 0.67 across and
    // 0.85 down, and with the shift of 24 px row 160 lands on the picture's bottom edge: 24 + 136
    // = 160. The shift comes first, so it is in picture pixels.
    cairo_scale(cr, kWidth / 230, 0.85);
    const Colour c = hex(0x3D7AB5);
    softShadow(cr, 115, 150, 105, 8, 0.4);
    roundedRect(cr, 20, 20, 190, 90, 20);  // back
    fillPathVertical(cr, 20, 110, shade(c, 1.15), shade(c, 0.85));
    roundedRect(cr, 20, 20, 190, 90, 20);
    setColour(cr, shade(c, 0.6));
    // This width also serves the cushions and arms below. It is scaled with the sofa, so upright
    // lines come out slightly thinner than level ones.
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int s = 0; s < 2; ++s) {  // seat cushions
        roundedRect(cr, 30 + s * 86, 86, 84, 34, 10);
        setColour(cr, shade(c, 1.05));
        cairo_fill_preserve(cr);
        setColour(cr, shade(c, 0.6));
        cairo_stroke(cr);
    }
    // Painted after the back and seat cushions, whose outer ends the arms cover.
    for (double x : {6.0, 190.0}) {  // arms
        roundedRect(cr, x, 64, 34, 72, 14);
        setColour(cr, shade(c, 0.9));
        cairo_fill_preserve(cr);
        setColour(cr, shade(c, 0.55));
        cairo_stroke(cr);
    }
    setColour(cr, hex(0x5A3A20));
    cairo_rectangle(cr, 20, 136, 12, 14);
    cairo_rectangle(cr, 198, 136, 12, 14);
    cairo_fill(cr);
    // The front rail overlaps the legs by 2 px, so it has to follow them.
    roundedRect(cr, 30, 120, 170, 18, 6);
    setColour(cr, shade(c, 0.75));
    cairo_fill(cr);
    roundedRect(cr, 56, 44, 44, 38, 10);  // a cushion
    setColour(cr, hex(0xF2C14E));
    cairo_fill(cr);
    return p;
}

Picture lampItem() {
    Picture p(160, 220);
    cairo_t* cr = p.cr();
    glow(cr, 80, 70, 80, withAlpha(hex(0xFFE8A0), 0.5));
    softShadow(cr, 80, 212, 44, 6, 0.4);
    setColour(cr, hex(0x4A3A2A));
    // The pole starts at row 80, behind the shade that ends at row 92, and its foot ends inside
    // the base. Shade and base are therefore painted after it.
    cairo_rectangle(cr, 76, 80, 8, 124);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 80, 208);
    cairo_scale(cr, 40, 9);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    setColour(cr, hex(0x3A2A1A));
    cairo_fill(cr);
    cairo_move_to(cr, 50, 20);
    cairo_line_to(cr, 110, 20);
    cairo_line_to(cr, 136, 92);
    cairo_line_to(cr, 24, 92);
    cairo_close_path(cr);
    // Runs over the shade's full lower width, 24 to 136, with the brightest stop at the middle, in
    // line with the pole.
    cairo_pattern_t* g = cairo_pattern_create_linear(24, 0, 136, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.85, 0.55, 0.3);
    cairo_pattern_add_color_stop_rgb(g, 0.5, 1.0, 0.85, 0.55);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.8, 0.5, 0.28);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    return p;
}

Picture tableItem(ClipArtRenderer& art) {
    Picture p(210, 150);
    cairo_t* cr = p.cr();
    const Colour wood = hex(0x8A5A32);
    softShadow(cr, 105, 142, 92, 7, 0.4);
    setColour(cr, shade(wood, 0.7));
    cairo_rectangle(cr, 26, 80, 14, 62);
    cairo_rectangle(cr, 170, 80, 14, 62);
    cairo_fill(cr);
    fillVertical(cr, 10, 70, 190, 16, shade(wood, 1.25), shade(wood, 0.85));
    // Teapot and teacup have different heights but both boxes end at row 72 (10 + 62 and 38 + 34),
    // just below the table top's upper edge at 70, so they stand on it.
    art.draw(cr, clipArt("teapot"), 40, 10, 70, 62);
    art.draw(cr, clipArt("teacup"), 118, 38, 50, 34);
    return p;
}

// ---- level map ----------------------------------------------------------------------------------

Picture levelButton(int level, bool done) {
    Picture p(120, 120);
    cairo_t* cr = p.cr();
    const Colour c = done ? hex(0x4FAF4A) : hex(0xF0982E);
    cairo_arc(cr, 60, 64, 54, 0, 2 * kPi);
    setColour(cr, withAlpha(hex(0x000000), 0.35));
    cairo_fill(cr);
    cairo_arc(cr, 60, 60, 54, 0, 2 * kPi);
    setColour(cr, hex(0xE8D2A0));
    cairo_fill(cr);
    cairo_arc(cr, 60, 60, 46, 0, 2 * kPi);
    // The inner circle is up and left of the button's centre, which puts the highlight there. The
    // outer radius of 48 reaches past the face's 46, so the darkest tone falls at the rim.
    cairo_pattern_t* g = cairo_pattern_create_radial(48, 44, 6, 60, 60, 48);
    const Colour hi = shade(c, 1.3), lo = shade(c, 0.8);
    cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    centredText(cr, std::to_string(level), 60, 58, 44, kWhite, 3, withAlpha(shade(c, 0.35), 0.9));
    // The star is painted last because it lies over the ring's upper right part.
    if (done) {
        starPath(cr, 96, 22, 20, 9);
        setColour(cr, kGold);
        cairo_fill_preserve(cr);
        setColour(cr, hex(0x9A6A10));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    return p;
}

/// A rope hanging from a peg `top` px below its picture's top ("Thread-1.png" starts low: the map's
/// back button stands over the top of the first one).
Picture rope(double top) {
    Picture p(20, 90);
    cairo_t* cr = p.cr();
    fillVertical(cr, 6, top, 8, 90 - top, hex(0xC8A46A), hex(0xA8844A));
    setColour(cr, hex(0x7A5A2A));
    cairo_set_line_width(cr, 1.5);
    cairo_save(cr);
    cairo_rectangle(cr, 6, top, 8, 90 - top);
    cairo_clip(cr);
    // Strands start 4 px above the rope and go on past its end, and the clip trims them, so the
    // twist shows no bare patch at either end.
    for (double y = top - 4; y < 94; y += 7) {
        cairo_move_to(cr, 6, y);
        cairo_line_to(cr, 14, y + 5);
    }
    cairo_stroke(cr);
    // The clip must be lifted before the peg: its 9 px width is more than the rope's 8, and its
    // top lies above the rope.
    cairo_restore(cr);
    cairo_arc(cr, 10, top + 1, 4.5, 0, 2 * kPi);  // the peg
    setColour(cr, hex(0x5A3A20));
    cairo_fill(cr);
    return p;
}

// ---- level furniture ----------------------------------------------------------------------------

/// The hint meter after `step` of `steps`: a glass tube under a magnifier, filling with light.
Picture hintMeter(ClipArtRenderer& art, int step, int steps) {
    // The size comes from kHintMeterSize but the shapes below use plain numbers, such as a panel
    // reaching column 66 and row 146. Change them together.
    Picture p(kHintMeterSize.w, kHintMeterSize.h);
    cairo_t* cr = p.cr();
    const bool full = step == steps;
    roundedRect(cr, 4, 4, 62, 142, 18);
    setColour(cr, withAlpha(hex(0x2A1A10), 0.75));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0xC8945E));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    if (full) {
        // Comes before the tube so that the light surrounds it without tinting its dark inside.
        glow(cr, 35, 80, 60, withAlpha(hex(0xFFE070), 0.7));
    }
    const double x = 22, y = 50, w = 26, h = 86;
    roundedRect(cr, x, y, w, h, 13);
    setColour(cr, hex(0x1A1008));
    cairo_fill(cr);
    // `h` is a double, so this is no whole-number division: step 2 of 4 gives 43, and the light
    // fills rows 93 to 136. The clip below trims it to 3 px inside the glass.
    const double level = h * step / steps;
    if (step > 0) {
        cairo_save(cr);
        roundedRect(cr, x + 3, y + 3, w - 6, h - 6, 10);
        cairo_clip(cr);
        // The gradient spans the whole tube and not just the filled part, so a given height keeps
        // its colour at every step: blue at the bottom, gold only as the meter nears full.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, y + h, 0, y);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.3, 0.75, 0.95);
        cairo_pattern_add_color_stop_rgb(g, 1, 1.0, 0.85, 0.3);
        cairo_rectangle(cr, x, y + h - level, w, level);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        cairo_restore(cr);
    }
    // The gloss lies over the light, so it shows on an empty tube as well as a filled one.
    roundedRect(cr, x + 6, y + 6, 5, h - 20, 2.5);
    setColour(cr, withAlpha(kWhite, 0.35));
    cairo_fill(cr);
    art.draw(cr, clipArt("magnifier"), 12, 6, 46, 42);
    return p;
}

/// The coin board. The house screen puts the board's centre 12 px below the coin label's, so the
/// board is drawn in the picture's top part and its dark field is centred on the label (picture
/// row 23, column 125).
Picture scoreBoard() {
    Picture p(200, 70);
    cairo_t* cr = p.cr();
    roundedRect(cr, 3, 4, 194, 46, 18);
    setColour(cr, withAlpha(hex(0x000000), 0.35));
    cairo_fill(cr);
    roundedRect(cr, 2, 0, 194, 46, 18);
    fillPathVertical(cr, 0, 46, {0.55, 0.34, 0.18}, {0.36, 0.2, 0.1});
    // The field's centre is 62 + 63 = 125 across and 5 + 18 = 23 down. The picture is 70 px high
    // with its centre at row 35, and 12 px above that is row 23, where the label stands. The empty
    // rows below the board are needed for this.
    roundedRect(cr, 62, 5, 126, 36, 12);
    setColour(cr, withAlpha(hex(0x1A0E06), 0.6));
    cairo_fill(cr);
    coin(cr, 34, 23, 17);
    return p;
}

Picture priceTag(int price) {
    Picture p(150, 50);
    cairo_t* cr = p.cr();
    roundedRect(cr, 2, 3, 146, 45, 14);
    setColour(cr, withAlpha(hex(0x000000), 0.3));
    cairo_fill(cr);
    roundedRect(cr, 2, 1, 146, 44, 14);
    fillPathVertical(cr, 1, 45, hex(0xFFF6DE), hex(0xEAD6A8));
    roundedRect(cr, 2, 1, 146, 44, 14);
    setColour(cr, hex(0x8A5A2A));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Row 23 is the middle of the tag, 1 + 44 / 2, and is shared by coin and number. Moving the
    // tag means moving both.
    coin(cr, 30, 23, 14);
    centredText(cr, std::to_string(price), 92, 23, 28, kInk);
    return p;
}

Picture title(ClipArtRenderer& art) {
    Picture p(450, 250);
    cairo_t* cr = p.cr();
    roundedRect(cr, 10, 30, 430, 200, 30);
    setColour(cr, withAlpha(hex(0x000000), 0.35));
    cairo_fill(cr);
    roundedRect(cr, 6, 22, 430, 200, 30);
    fillPathVertical(cr, 22, 222, {0.62, 0.38, 0.2}, {0.4, 0.22, 0.1});
    // The border lies 14 px inside the board on all sides. Magnifier and key are drawn later and
    // cross over it.
    roundedRect(cr, 20, 36, 402, 172, 20);
    setColour(cr, hex(0xE8C070));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    centredText(cr, "Hidden", 200, 90, 70, hex(0xFFE9A8), 4, withAlpha(hex(0x3A1A08), 0.9));
    centredText(cr, "Home", 240, 162, 70, hex(0xFFE9A8), 4, withAlpha(hex(0x3A1A08), 0.9));
    art.draw(cr, clipArt("magnifier"), 340, 40, 90, 90);
    art.draw(cr, clipArt("old key"), 30, 150, 80, 50);
    return p;
}

Picture particleDot() {
    Picture p(32, 32);
    // The radius is half the picture's side, so the dot fills the square up to its edges.
    glow(p.cr(), 16, 16, 16, withAlpha(kWhite, 1.0));
    return p;
}

}  // namespace hh::tools::demo
