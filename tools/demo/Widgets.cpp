/*
 * Paints the buttons, icons and popup panels of the pack with Cairo, straight onto a Picture's
 * context. An icon function lays a path around a centre (cx, cy), scaled by s, and hands it to
 * iconStroke or iconFill, which paint it white over a dark rim and use the path up. Icons whose
 * parameters are just the context, centre and size can be passed to iconButton by name; house and
 * speaker take one more argument and need a lambda. Colours, line widths, caps and joins set here
 * stay on the context afterwards, so code drawing next must set its own.
 */
#include "Widgets.hpp"

#include <cmath>
#include <numbers>

namespace hh::tools::demo {

namespace {
constexpr double kPi = std::numbers::pi;
}  // namespace

// ---- buttons and icons --------------------------------------------------------------------------

/// A glossy rounded button filling the picture below `top` (the part above the screen's edge).
void buttonBody(Picture& p, Colour c, double top, double radius) {
    // A negative radius means 0.3 of the body's shorter side: an 80 by 80 picture with top 18 has
    // a body 62 high, so the radius is 18.6.
    cairo_t* cr = p.cr();
    const double w = p.width(), h = p.height() - top;
    const double r = radius < 0 ? std::min(w, h) * 0.3 : radius;
    // The dark copy ends 4 px lower than the face drawn over it, which leaves a rim showing along
    // the bottom edge.
    roundedRect(cr, 2, top + 4, w - 4, h - 5, r);
    setColour(cr, withAlpha(shade(c, 0.35), 0.8));
    cairo_fill(cr);
    roundedRect(cr, 2, top + 1, w - 4, h - 6, r);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, top + h);
    const Colour hi = shade(c, 1.25), lo = shade(c, 0.8);
    cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, g);
    // The preserving fill keeps the path for the outline stroked below. Cairo's source holds its
    // own reference to the gradient, so ours can be dropped straight away.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColour(cr, shade(c, 0.5));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    roundedRect(cr, 8, top + 5, w - 16, (h - 6) * 0.42, r * 0.7);  // the shine
    setColour(cr, withAlpha(kWhite, 0.28));
    cairo_fill(cr);
}

// Strokes the current path, which the caller must have built, twice: first dark and 4 px wider,
// then white, which leaves a 2 px halo on either side. The first stroke has to preserve the path
// or the second would have nothing to draw.
void iconStroke(cairo_t* cr, double width) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColour(cr, withAlpha(hex(0x000000), 0.3));
    cairo_set_line_width(cr, width + 4);
    cairo_stroke_preserve(cr);
    setColour(cr, kWhite);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Fills the current path in white with a dark rim. The 4 px rim straddles the edge and the fill
// then covers its inner half, so 2 px remain outside the shape.
void iconFill(cairo_t* cr) {
    setColour(cr, withAlpha(hex(0x000000), 0.3));
    cairo_set_line_width(cr, 4);
    cairo_stroke_preserve(cr);
    setColour(cr, kWhite);
    cairo_fill(cr);
}

void tick(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - s * 0.5, cy);
    cairo_line_to(cr, cx - s * 0.15, cy + s * 0.35);
    cairo_line_to(cr, cx + s * 0.5, cy - s * 0.35);
    iconStroke(cr, s * 0.2);
}

// Both bars go into one path before the stroke, so the whole halo lies beneath the white. Stroked
// one by one, the second bar's halo would darken the first where they meet.
void cross(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - s * 0.4, cy - s * 0.4);
    cairo_line_to(cr, cx + s * 0.4, cy + s * 0.4);
    cairo_move_to(cr, cx + s * 0.4, cy - s * 0.4);
    cairo_line_to(cr, cx - s * 0.4, cy + s * 0.4);
    iconStroke(cr, s * 0.2);
}

// The tip reaches 0.5 s to the right and the back edge only 0.35 s to the left, which keeps the
// triangle's centre of mass close to cx.
void playTriangle(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - s * 0.35, cy - s * 0.45);
    cairo_line_to(cr, cx + s * 0.5, cy);
    cairo_line_to(cr, cx - s * 0.35, cy + s * 0.45);
    cairo_close_path(cr);
    iconFill(cr);
}

// The shaft stops at 0.4 s, short of the tip at 0.45 s, so its round cap stays inside the head's
// point.
void arrowRight(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - s * 0.5, cy);
    cairo_line_to(cr, cx + s * 0.4, cy);
    cairo_move_to(cr, cx + s * 0.05, cy - s * 0.35);
    cairo_line_to(cr, cx + s * 0.45, cy);
    cairo_line_to(cr, cx + s * 0.05, cy + s * 0.35);
    iconStroke(cr, s * 0.18);
}

// Mirrors arrowRight about cx; a change of proportions in one needs the same change in the other.
void arrowLeft(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx + s * 0.5, cy);
    cairo_line_to(cr, cx - s * 0.4, cy);
    cairo_move_to(cr, cx - s * 0.05, cy - s * 0.35);
    cairo_line_to(cr, cx - s * 0.45, cy);
    cairo_line_to(cr, cx - s * 0.05, cy + s * 0.35);
    iconStroke(cr, s * 0.18);
}

// Cairo's angles grow clockwise on screen because y points down. The arc runs from -63 to 261
// degrees, leaving a 36 degree gap at the top. The path must be empty on entry, as cairo_arc draws
// a line from any current point.
void replayArrow(cairo_t* cr, double cx, double cy, double s) {
    cairo_arc(cr, cx, cy, s * 0.38, -kPi * 0.35, kPi * 1.45);
    iconStroke(cr, s * 0.16);
    // The arc's starting point, where the head is placed, pointing into the gap. With s = 100 it
    // lies about 17 px right of the centre and 34 px above it.
    const double ax = cx + s * 0.38 * std::cos(-kPi * 0.35), ay = cy + s * 0.38 * std::sin(-kPi * 0.35);
    cairo_move_to(cr, ax - s * 0.28, ay - s * 0.08);
    cairo_line_to(cr, ax + s * 0.06, ay - s * 0.16);
    cairo_line_to(cr, ax + s * 0.02, ay + s * 0.2);
    cairo_close_path(cr);
    iconFill(cr);
}

void house(cairo_t* cr, double cx, double cy, double s, Colour door) {
    cairo_move_to(cr, cx, cy - s * 0.5);
    cairo_line_to(cr, cx + s * 0.5, cy - s * 0.02);
    cairo_line_to(cr, cx + s * 0.36, cy - s * 0.02);
    cairo_line_to(cr, cx + s * 0.36, cy + s * 0.42);
    cairo_line_to(cr, cx - s * 0.36, cy + s * 0.42);
    cairo_line_to(cr, cx - s * 0.36, cy - s * 0.02);
    cairo_line_to(cr, cx - s * 0.5, cy - s * 0.02);
    cairo_close_path(cr);
    iconFill(cr);
    // The door ends at 0.12 s + 0.3 s = 0.42 s below the centre, exactly on the base line of the
    // walls.
    roundedRect(cr, cx - s * 0.1, cy + s * 0.12, s * 0.2, s * 0.3, s * 0.04);
    setColour(cr, door);
    cairo_fill(cr);
}

void speaker(cairo_t* cr, double cx, double cy, double s, bool on) {
    cairo_move_to(cr, cx - s * 0.45, cy - s * 0.15);
    cairo_line_to(cr, cx - s * 0.25, cy - s * 0.15);
    cairo_line_to(cr, cx + s * 0.02, cy - s * 0.4);
    cairo_line_to(cr, cx + s * 0.02, cy + s * 0.4);
    cairo_line_to(cr, cx - s * 0.25, cy + s * 0.15);
    cairo_line_to(cr, cx - s * 0.45, cy + s * 0.15);
    cairo_close_path(cr);
    iconFill(cr);
    if (on) {
        for (int i = 1; i <= 2; ++i) {
            // Starts a fresh sub-path so that no line runs from an earlier point to the start of
            // the sound wave.
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx + s * 0.05, cy, s * 0.2 * i, -kPi / 4, kPi / 4);
            iconStroke(cr, s * 0.08);
        }
    } else {
        cross(cr, cx + s * 0.3, cy, s * 0.4);
    }
}

Picture textButton(int w, int h, Colour c, const std::string& text, double size) {
    Picture p(w, h);
    buttonBody(p, c);
    // Leaves 12 px free on either side of the caption: 96 px are offered to the text of a button
    // 120 px wide.
    const double fitted = fittedSize(p.cr(), text, w - 24, size);
    centredText(p.cr(), text, w / 2.0, h / 2.0 - 1, fitted, kWhite, 2.5, withAlpha(shade(c, 0.35), 0.9));
    return p;
}

// ---- popups -------------------------------------------------------------------------------------

/// A wooden-framed parchment panel with a ribbon carrying its heading.
Picture panel(int w, int h, const std::string& heading) {
    // The layers are painted from back to front: shadow, wooden frame, paper, brass corners,
    // ribbon. The paper's insets leave 14 px of frame showing on every side.
    Picture p(w, h);
    cairo_t* cr = p.cr();
    roundedRect(cr, 4, 8, w - 8, h - 10, 26);
    setColour(cr, withAlpha(hex(0x000000), 0.35));
    cairo_fill(cr);
    roundedRect(cr, 2, 2, w - 6, h - 10, 26);
    fillPathVertical(cr, 0, h, {0.62, 0.38, 0.2}, {0.42, 0.24, 0.12});
    roundedRect(cr, 16, 16, w - 34, h - 38, 16);
    cairo_pattern_t* paper = cairo_pattern_create_radial(w / 2.0, h / 2.0, 20, w / 2.0, h / 2.0, w * 0.6);
    cairo_pattern_add_color_stop_rgb(paper, 0, 1.0, 0.97, 0.88);
    cairo_pattern_add_color_stop_rgb(paper, 1, 0.93, 0.84, 0.66);
    cairo_set_source(cr, paper);
    cairo_fill(cr);
    cairo_pattern_destroy(paper);
    for (double cx : {30.0, w - 36.0}) {  // brass corners
        for (double cy : {30.0, h - 42.0}) {
            cairo_arc(cr, cx, cy, 6, 0, 2 * kPi);
            setColour(cr, hex(0xD9B54A));
            cairo_fill(cr);
        }
    }
    if (!heading.empty()) {
        // The band grows by 24 px for each byte of the heading, up to 30 px short of either edge.
        // "Well done!" has 10 bytes and gets 300 px; the 16 of "Not enough coins" get 444.
        const double rw = std::min(w - 60.0, 60.0 + heading.size() * 24.0);
        const double rx = (w - rw) / 2.0;
        // The two notched tails are filled before the band and reach 6 px under it, so no gap
        // shows at the joins.
        cairo_move_to(cr, rx - 26, 26);
        cairo_line_to(cr, rx + 6, 26);
        cairo_line_to(cr, rx + 6, 78);
        cairo_line_to(cr, rx - 26, 78);
        cairo_line_to(cr, rx - 12, 52);
        cairo_close_path(cr);
        cairo_move_to(cr, rx + rw + 26, 26);
        cairo_line_to(cr, rx + rw - 6, 26);
        cairo_line_to(cr, rx + rw - 6, 78);
        cairo_line_to(cr, rx + rw + 26, 78);
        cairo_line_to(cr, rx + rw + 12, 52);
        cairo_close_path(cr);
        setColour(cr, hex(0x8E2A22));
        cairo_fill(cr);
        roundedRect(cr, rx, 18, rw, 56, 8);
        fillPathVertical(cr, 18, 74, {0.9, 0.32, 0.26}, {0.66, 0.18, 0.14});
        const double size = fittedSize(cr, heading, rw - 30, 34);
        centredText(cr, heading, w / 2.0, 46, size, hex(0xFFF4D8), 2, withAlpha(hex(0x4A0E08), 0.8));
    }
    return p;
}

// Sets one line, without breaking it; longer text has to be split by the caller into several
// calls.
void bodyText(cairo_t* cr, const std::string& text, double cx, double cy, double w, double size) {
    centredText(cr, text, cx, cy, fittedSize(cr, text, w, size, FontWeight::Regular), kInk, 0, {},
                FontWeight::Regular);
}

/// A dark slot the game writes a number into.
void valueSlot(cairo_t* cr, double cx, double cy, double w, double h) {
    roundedRect(cr, cx - w / 2, cy - h / 2, w, h, h * 0.3);
    setColour(cr, hex(0x6A4020));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0x3A2010));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// The hands are one path through the centre, up to twelve and then to between three and four. They
// reuse the ring's colour and line width, so they must be stroked after it.
void clockIcon(cairo_t* cr, double cx, double cy, double r) {
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    setColour(cr, hex(0xFFF8E8));
    cairo_fill_preserve(cr);
    setColour(cr, kInk);
    cairo_set_line_width(cr, r * 0.18);
    cairo_stroke(cr);
    cairo_move_to(cr, cx, cy - r * 0.6);
    cairo_line_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.45, cy + r * 0.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

}  // namespace hh::tools::demo
