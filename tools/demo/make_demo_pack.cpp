// make_demo_pack: writes the game's demo asset pack into a folder: fifteen drawn hidden-object
// scenes, the menus, buttons, popups and house furniture, the particle files and the sounds, every
// one under the file name the game loads, with MANIFEST.txt listing them and CREDITS naming every
// clip-art file drawn.
//
//   make_demo_pack OUTDIR [CLIPART_DIR [SOUND_FONT]]
//
// The drawings come from Debian's openclipart-svg (public domain), rendered with librsvg; the rest
// is drawn with Cairo; the sounds are composed here as MIDI and rendered by fluidsynth with the
// fluid-soundfont-gm instruments, the MP3s encoded by lame. Every run writes the same bytes.

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <numbers>
#include <string>

#include "../PackFolder.hpp"
#include "../PackSizes.hpp"
#include "../ParticleFiles.hpp"
#include "ClipArt.hpp"
#include "Painter.hpp"
#include "Scenes.hpp"
#include "Sounds.hpp"

namespace hh::tools::demo {
namespace {

namespace fs = std::filesystem;
constexpr double kPi = std::numbers::pi;

/// The pack folder, with pictures written as PNG.
class DemoPack : public PackFolder {
  public:
    explicit DemoPack(fs::path dir) : PackFolder(std::move(dir), "make_demo_pack") {}

    bool picture(const std::string& name, const Picture& p) {
        record(name);
        if (!p.writePng((dir() / name).string())) {
            fail("cannot write " + name);
        }
        return ok();
    }
};

// ---- buttons and icons --------------------------------------------------------------------------

const Colour kGreen = hex(0x4FAF4A);
const Colour kOrange = hex(0xF0982E);
const Colour kRed = hex(0xD9483B);
const Colour kBlue = hex(0x3D8FD1);
const Colour kGold = hex(0xF2C230);
const Colour kInk = hex(0x4A2A14);
const Colour kWhite = hex(0xFFFFFF);

/// A glossy rounded button filling the picture below `top` (the part above the screen's edge).
void buttonBody(Picture& p, Colour c, double top = 0, double radius = -1) {
    cairo_t* cr = p.cr();
    const double w = p.width(), h = p.height() - top;
    const double r = radius < 0 ? std::min(w, h) * 0.3 : radius;
    roundedRect(cr, 2, top + 4, w - 4, h - 5, r);
    setColour(cr, withAlpha(shade(c, 0.35), 0.8));
    cairo_fill(cr);
    roundedRect(cr, 2, top + 1, w - 4, h - 6, r);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, top + h);
    const Colour hi = shade(c, 1.25), lo = shade(c, 0.8);
    cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColour(cr, shade(c, 0.5));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    roundedRect(cr, 8, top + 5, w - 16, (h - 6) * 0.42, r * 0.7);  // the shine
    setColour(cr, withAlpha(kWhite, 0.28));
    cairo_fill(cr);
}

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

void cross(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - s * 0.4, cy - s * 0.4);
    cairo_line_to(cr, cx + s * 0.4, cy + s * 0.4);
    cairo_move_to(cr, cx + s * 0.4, cy - s * 0.4);
    cairo_line_to(cr, cx - s * 0.4, cy + s * 0.4);
    iconStroke(cr, s * 0.2);
}

void playTriangle(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - s * 0.35, cy - s * 0.45);
    cairo_line_to(cr, cx + s * 0.5, cy);
    cairo_line_to(cr, cx - s * 0.35, cy + s * 0.45);
    cairo_close_path(cr);
    iconFill(cr);
}

void arrowRight(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - s * 0.5, cy);
    cairo_line_to(cr, cx + s * 0.4, cy);
    cairo_move_to(cr, cx + s * 0.05, cy - s * 0.35);
    cairo_line_to(cr, cx + s * 0.45, cy);
    cairo_line_to(cr, cx + s * 0.05, cy + s * 0.35);
    iconStroke(cr, s * 0.18);
}

void arrowLeft(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx + s * 0.5, cy);
    cairo_line_to(cr, cx - s * 0.4, cy);
    cairo_move_to(cr, cx - s * 0.05, cy - s * 0.35);
    cairo_line_to(cr, cx - s * 0.45, cy);
    cairo_line_to(cr, cx - s * 0.05, cy + s * 0.35);
    iconStroke(cr, s * 0.18);
}

void replayArrow(cairo_t* cr, double cx, double cy, double s) {
    cairo_arc(cr, cx, cy, s * 0.38, -kPi * 0.35, kPi * 1.45);
    iconStroke(cr, s * 0.16);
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
    const double fitted = fittedSize(p.cr(), text, w - 24, size);
    centredText(p.cr(), text, w / 2.0, h / 2.0 - 1, fitted, kWhite, 2.5, withAlpha(shade(c, 0.35), 0.9));
    return p;
}

template <class Icon>
Picture iconButton(int w, int h, Colour c, Icon icon, double top = 0) {
    Picture p(w, h);
    buttonBody(p, c, top);
    icon(p.cr(), w / 2.0, top + (h - top) / 2.0 - 1, std::min(w, static_cast<int>(h - top)) * 0.62);
    return p;
}

// ---- popups -------------------------------------------------------------------------------------

/// A wooden-framed parchment panel with a ribbon carrying its heading.
Picture panel(int w, int h, const std::string& heading) {
    Picture p(w, h);
    cairo_t* cr = p.cr();
    roundedRect(cr, 4, 8, w - 8, h - 10, 26);
    setColour(cr, withAlpha(hex(0x000000), 0.35));
    cairo_fill(cr);
    roundedRect(cr, 2, 2, w - 6, h - 10, 26);
    cairo_pattern_t* wood = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(wood, 0, 0.62, 0.38, 0.2);
    cairo_pattern_add_color_stop_rgb(wood, 1, 0.42, 0.24, 0.12);
    cairo_set_source(cr, wood);
    cairo_fill(cr);
    cairo_pattern_destroy(wood);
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
        const double rw = std::min(w - 60.0, 60.0 + heading.size() * 24.0);
        const double rx = (w - rw) / 2.0;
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
        cairo_pattern_t* ribbon = cairo_pattern_create_linear(0, 18, 0, 74);
        cairo_pattern_add_color_stop_rgb(ribbon, 0, 0.9, 0.32, 0.26);
        cairo_pattern_add_color_stop_rgb(ribbon, 1, 0.66, 0.18, 0.14);
        cairo_set_source(cr, ribbon);
        cairo_fill(cr);
        cairo_pattern_destroy(ribbon);
        const double size = fittedSize(cr, heading, rw - 30, 34);
        centredText(cr, heading, w / 2.0, 46, size, hex(0xFFF4D8), 2, withAlpha(hex(0x4A0E08), 0.8));
    }
    return p;
}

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

// ---- screens' backgrounds -----------------------------------------------------------------------

Picture mainMenuBackground(ClipArtRenderer& art) {
    Picture p(kScreenWidth, kScreenHeight);
    cairo_t* cr = p.cr();
    fillVertical(cr, 0, 0, kScreenWidth, 560, hex(0x1C2458), hex(0xE79A6A));
    for (int i = 0; i < 90; ++i) {
        const std::uint32_t r = mixBits(700U + static_cast<std::uint32_t>(i));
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
    cairo_move_to(cr, hx - 30, hy + 6);
    cairo_line_to(cr, hx + hw / 2, hy - 150);
    cairo_line_to(cr, hx + hw + 30, hy + 6);
    cairo_close_path(cr);
    setColour(cr, hex(0x7A2E2A));
    cairo_fill(cr);
    setColour(cr, hex(0x6A4A3A));
    cairo_rectangle(cr, hx + hw - 90, hy - 120, 34, 80);  // chimney
    cairo_fill(cr);
    for (const auto& [wx, wy] : {std::pair{hx + 40, hy + 40}, std::pair{hx + hw - 120, hy + 40},
                                 std::pair{hx + hw / 2 - 40, hy - 80}}) {
        glow(cr, wx + 40, wy + 35, 90, withAlpha(hex(0xFFD27A), 0.45));
        setColour(cr, hex(0xFFD98A));
        cairo_rectangle(cr, wx, wy, 80, 70);
        cairo_fill(cr);
        setColour(cr, hex(0x4A2A1A));
        cairo_set_line_width(cr, 6);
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
        cairo_arc(cr, (r % 1100) - 40.0, 600 + (r >> 12) % 80, 50 + (r >> 20) % 50, 0, 2 * kPi);
        cairo_fill(cr);
    }
    fillVertical(cr, 0, 640, kScreenWidth, 128, hex(0x24402E), hex(0x13241A));
    for (const char* name : {"daffodil", "tulips", "daisies", "toadstool"}) {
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
    for (double x = 0; x < kScreenWidth; x += 56) {
        cairo_rectangle(cr, x, 0, 22, 500);
    }
    cairo_fill(cr);
    fillVertical(cr, 0, 380, kScreenWidth, 120, hex(0xA8744A), hex(0x8A5A36));  // wainscot
    setColour(cr, hex(0x6A4224));
    for (double x = 20; x < kScreenWidth; x += 100) {
        roundedRect(cr, x, 394, 80, 92, 4);
    }
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    fillVertical(cr, 0, 374, kScreenWidth, 10, hex(0xC8945E), hex(0x7A4E2A));
    fillVertical(cr, 0, 500, kScreenWidth, 268, hex(0x9A6A3E), hex(0x5A3A20));
    setColour(cr, withAlpha(hex(0x3A2210), 0.6));
    for (double y = 520; y < kScreenHeight; y += 30) {
        cairo_rectangle(cr, 0, y, kScreenWidth, 1.5);
    }
    cairo_fill(cr);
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
    cairo_stroke_preserve(cr);
    setColour(cr, withAlpha(hex(0xC8A870), 0.7));
    cairo_set_line_width(cr, 3);
    double dashes[] = {14, 10};
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_stroke(cr);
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
        cairo_rotate(cr, -kPi / 2 + ((r % 200) / 100.0 - 1.0) * 1.1);
        const double len = 60 + (r >> 10) % 50;
        cairo_scale(cr, len / 2, 12);
        cairo_arc(cr, 1, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        setColour(cr, shade(hex(0x3F8A46), 0.7 + ((r >> 20) % 50) / 100.0));
        cairo_fill(cr);
    }
    art.draw(cr, clipArt("blossom"), 40, 40, 40, 40);
    art.draw(cr, clipArt("blossom"), 100, 60, 34, 34);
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
    cairo_pattern_destroy(g);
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
    cairo_scale(cr, kWidth / 230, 0.85);
    const Colour c = hex(0x3D7AB5);
    softShadow(cr, 115, 150, 105, 8, 0.4);
    roundedRect(cr, 20, 20, 190, 90, 20);  // back
    fillPathVertical(cr, 20, 110, shade(c, 1.15), shade(c, 0.85));
    roundedRect(cr, 20, 20, 190, 90, 20);
    setColour(cr, shade(c, 0.6));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int s = 0; s < 2; ++s) {  // seat cushions
        roundedRect(cr, 30 + s * 86, 86, 84, 34, 10);
        setColour(cr, shade(c, 1.05));
        cairo_fill_preserve(cr);
        setColour(cr, shade(c, 0.6));
        cairo_stroke(cr);
    }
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
    cairo_pattern_t* g = cairo_pattern_create_radial(48, 44, 6, 60, 60, 48);
    const Colour hi = shade(c, 1.3), lo = shade(c, 0.8);
    cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    centredText(cr, std::to_string(level), 60, 58, 44, kWhite, 3, withAlpha(shade(c, 0.35), 0.9));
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
    for (double y = top - 4; y < 94; y += 7) {
        cairo_move_to(cr, 6, y);
        cairo_line_to(cr, 14, y + 5);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_arc(cr, 10, top + 1, 4.5, 0, 2 * kPi);  // the peg
    setColour(cr, hex(0x5A3A20));
    cairo_fill(cr);
    return p;
}

// ---- level furniture ----------------------------------------------------------------------------

/// The hint meter after `step` of `steps`: a glass tube under a magnifier, filling with light.
Picture hintMeter(ClipArtRenderer& art, int step, int steps) {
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
        glow(cr, 35, 80, 60, withAlpha(hex(0xFFE070), 0.7));
    }
    const double x = 22, y = 50, w = 26, h = 86;
    roundedRect(cr, x, y, w, h, 13);
    setColour(cr, hex(0x1A1008));
    cairo_fill(cr);
    const double level = h * step / steps;
    if (step > 0) {
        cairo_save(cr);
        roundedRect(cr, x + 3, y + 3, w - 6, h - 6, 10);
        cairo_clip(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, y + h, 0, y);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.3, 0.75, 0.95);
        cairo_pattern_add_color_stop_rgb(g, 1, 1.0, 0.85, 0.3);
        cairo_rectangle(cr, x, y + h - level, w, level);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        cairo_restore(cr);
    }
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
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 46);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.55, 0.34, 0.18);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.36, 0.2, 0.1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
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
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 22, 0, 222);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.62, 0.38, 0.2);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.4, 0.22, 0.1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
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
    glow(p.cr(), 16, 16, 16, withAlpha(kWhite, 1.0));
    return p;
}

// ---- all of it ----------------------------------------------------------------------------------

std::string two(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

void writePictures(DemoPack& pack, ClipArtRenderer& art) {
    for (int level = 1; level <= kLevelCount; ++level) {
        if (!writeLevel(level, art,
                        [&](const std::string& name, const Picture& p) { return pack.picture(name, p); })) {
            pack.fail("level " + std::to_string(level) + " did not draw");
        }
    }
    pack.picture("Main_Bg.png", mainMenuBackground(art));
    pack.picture("LevelScreen_bg.png", houseBackground());
    pack.picture("Level-2Bg.png", mapBackground(art));
    {
        Picture backdrop(kScreenWidth, kScreenHeight);
        cairo_set_source_rgba(backdrop.cr(), 0, 0, 0, 150.0 / 255.0);
        cairo_paint(backdrop.cr());
        pack.picture("Popap_Bg.png", backdrop);
    }

    // In a level.
    pack.picture(
        "Home_Butten.png",
        iconButton(
            80, 80, kBlue,
            [](cairo_t* cr, double x, double y, double s) { house(cr, x, y, s, hex(0x2A6AA8)); }, 18));
    pack.picture("Pause_Butten.png", iconButton(
                                         80, 80, kBlue,
                                         [](cairo_t* cr, double x, double y, double s) {
                                             roundedRect(cr, x - s * 0.32, y - s * 0.4, s * 0.22, s * 0.8, 3);
                                             roundedRect(cr, x + s * 0.1, y - s * 0.4, s * 0.22, s * 0.8, 3);
                                             iconFill(cr);
                                         },
                                         18));
    const std::array<const char*, 14> hints{"Hint-02.png", "Hint-03.png", "Hint-04.png", "Hint-05.png",
                                            "Hint-06.png", "Hint-07.png", "Hint-08.png", "Hint-010.png",
                                            "Hint-11.png", "Hint-12.png", "Hint-13.png", "Hint-14.png",
                                            "Hint-15.png", "Hint-16.png"};
    for (std::size_t i = 0; i < hints.size(); ++i) {
        pack.picture(hints[i], hintMeter(art, static_cast<int>(i), static_cast<int>(hints.size()) - 1));
    }
    {
        Picture box = panel(600, 420, "Well done!");
        coin(box.cr(), 250, 159, 22);
        valueSlot(box.cr(), 382, 159, 180, 56);
        clockIcon(box.cr(), 190, 237, 20);
        valueSlot(box.cr(), 322, 237, 160, 52);
        for (int s = 0; s < 3; ++s) {
            starPath(box.cr(), 240 + s * 60, 316, 24, 11);
            setColour(box.cr(), kGold);
            cairo_fill(box.cr());
        }
        pack.picture("Complet_Box.png", box);
    }
    pack.picture("Complet_Next.png", iconButton(150, 70, kGreen, arrowRight));
    pack.picture("Complet_Reload.png", iconButton(150, 70, kOrange, replayArrow));
    {
        Picture box = panel(560, 360, "Go home?");
        house(box.cr(), 280, 160, 90, hex(0xC8945E));
        bodyText(box.cr(), "Leave this level for the main menu?", 280, 240, 440, 24);
        pack.picture("Back_Box.png", box);
    }
    pack.picture("Back_Yes.png", iconButton(150, 70, kGreen, tick));
    pack.picture("Back_No.png", iconButton(150, 70, kRed, cross));
    {
        Picture box = panel(500, 340, "Paused");
        cairo_t* cr = box.cr();
        roundedRect(cr, 212, 110, 28, 90, 6);
        roundedRect(cr, 260, 110, 28, 90, 6);
        setColour(cr, hex(0xB08A5A));
        cairo_fill(cr);
        pack.picture("Pause_Box.png", box);
    }
    pack.picture("Play.png", iconButton(150, 70, kGreen, playTriangle));
    {
        // Tall enough to cover the completion box's buttons, which stay beneath it (their bottoms
        // at design y 180; the box's centre at 419).
        Picture box = panel(600, 520, "The End");
        bodyText(box.cr(), "You found them all!", 300, 140, 480, 30);
        bodyText(box.cr(), "Your house is a home.", 300, 190, 480, 26);
        house(box.cr(), 300, 272, 70, hex(0xC8945E));
        pack.picture("End_Box.png", box);
    }
    pack.picture("End_Skip.png", iconButton(150, 70, kBlue, arrowRight));

    // Main menu.
    pack.picture("Of-the.png", title(art));
    pack.picture("Main_Play.png", textButton(260, 110, kGreen, "Play", 54));
    pack.picture("Main_Music_On.png",
                 iconButton(
                     100, 100, kGreen,
                     [](cairo_t* cr, double x, double y, double s) { speaker(cr, x, y, s, true); }, 12));
    pack.picture("Main_Music_Off.png",
                 iconButton(
                     100, 100, hex(0x8A8A8A),
                     [](cairo_t* cr, double x, double y, double s) { speaker(cr, x, y, s, false); }, 12));
    {
        Picture box = panel(600, 420, "Welcome home!");
        bodyText(box.cr(), "Find the hidden objects in each room.", 300, 120, 500, 24);
        bodyText(box.cr(), "Earn coins, and buy furniture", 300, 160, 500, 24);
        bodyText(box.cr(), "to make your house a home.", 300, 196, 500, 24);
        art.draw(box.cr(), clipArt("magnifier"), 150, 240, 90, 90);
        coin(box.cr(), 300, 285, 34);
        house(box.cr(), 420, 285, 80, hex(0xC8945E));
        pack.picture("Start_Box.png", box);
    }
    pack.picture("Start_Skip.png", iconButton(150, 70, kGreen, playTriangle));

    // House.
    pack.picture("Level_Back.png", iconButton(110, 80, kBlue, arrowLeft));
    pack.picture("Image-1.png", paintingItem());
    pack.picture("Image-2.png", plantItem(art));
    pack.picture("Image-3.png", sofaItem());
    pack.picture("Image-4.png", lampItem());
    pack.picture("Image-5.png", tableItem(art));
    constexpr std::array<int, 5> kPrices{650, 700, 500, 600, 550};
    for (int n = 1; n <= 5; ++n) {
        pack.picture("Level-" + std::to_string(n) + ".png", textButton(120, 70, kBlue, "Buy", 34));
        pack.picture("Level-" + std::to_string(n) + "_Text.png",
                     priceTag(kPrices[static_cast<std::size_t>(n - 1)]));
    }
    {
        Picture earn(220, 90);
        buttonBody(earn, kGold);
        coin(earn.cr(), 34, 44, 19);
        centredText(earn.cr(), "Earn coins", 134, 43, fittedSize(earn.cr(), "Earn coins", 128, 30), kWhite,
                    2.5, withAlpha(hex(0x7A5A08), 0.9));
        pack.picture("Level_Earn_Money.png", earn);
    }
    pack.picture("Level_Score_Boad.png", scoreBoard());
    {
        Picture box = panel(560, 360, "Not enough coins");
        bodyText(box.cr(), "Find hidden objects to earn more.", 280, 130, 460, 26);
        coin(box.cr(), 230, 220, 36);
        coin(box.cr(), 290, 236, 36);
        coin(box.cr(), 350, 220, 36);
        pack.picture("Earn_Box.png", box);
    }
    pack.picture("Earn_Skip.png", iconButton(150, 70, kBlue, tick));

    // Level map.
    pack.picture("Thread-1.png", rope(50));
    pack.picture("Thread-2.png", rope(4));
    for (int level = 1; level <= kLevelCount; ++level) {
        pack.picture("L-2_Level-" + std::to_string(level) + ".png", levelButton(level, false));
        pack.picture("L-2_Level-right-" + two(level) + ".png", levelButton(level, true));
    }
    pack.picture("particle.png", particleDot());
}

std::string credits(const ClipArtRenderer& art) {
    std::string text =
        "Hidden Home demo pack\n"
        "\n"
        "Drawn by tools/demo/make_demo_pack from the public-domain clip art of Debian's\n"
        "openclipart-svg package (Open Clip Art Library). Every file below is in the public domain;\n"
        "its author is named in its file name. The rest of the pictures are drawn with Cairo; the\n"
        "words are set in Liberation Sans (SIL Open Font License). The sounds are played by fluidsynth\n"
        "with the FluidR3 General MIDI sound font (MIT licence) from notes written in the generator.\n"
        "\n"
        "Clip-art files used (under /usr/share/openclipart/svg/):\n";
    for (const std::string& file : art.used()) {
        text += "  " + file + "\n";
    }
    return text;
}

int run(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::cerr << "usage: make_demo_pack OUTDIR [CLIPART_DIR [SOUND_FONT]]\n";
        return 2;
    }
    DemoPack pack(argv[1]);
    const std::string clipArtDir = argc > 2 ? argv[2] : "/usr/share/openclipart/svg";
    const std::string soundFont = argc > 3 ? argv[3] : "/usr/share/sounds/sf2/FluidR3_GM.sf2";
    std::error_code error;
    fs::create_directories(pack.dir(), error);
    const fs::path scratch = pack.dir() / ".scratch";
    fs::create_directories(scratch, error);
    if (error) {
        std::cerr << "make_demo_pack: cannot create " << pack.dir().string() << ": " << error.message()
                  << "\n";
        return 1;
    }
    ClipArtRenderer art(clipArtDir);
    writePictures(pack, art);
    writeParticleFiles([&](const std::string& name, const std::string& text) { pack.file(name, text); });

    const SoundTools tools{soundFont, scratch};
    const Samples click = buttonClick(tools);
    const Samples wrong = wrongTap(tools);
    const Samples music = musicLoop(tools);
    if (click.empty() || wrong.empty() || music.empty()) {
        pack.fail("fluidsynth could not render the sounds (apt-get install fluidsynth fluid-soundfont-gm)");
    }
    pack.file("Wrong_tap.wav", wavBytes(wrong));
    pack.record("sound 53.mp3");
    pack.record("sound 50.mp3");
    if (!writeMp3(click, pack.dir() / "sound 53.mp3", scratch) ||
        !writeLoopMp3(music, pack.dir() / "sound 50.mp3", scratch)) {
        pack.fail("lame could not encode the MP3 sounds (apt-get install lame)");
    }
    fs::remove_all(scratch, error);

    pack.file("CREDITS", credits(art));
    if (!pack.ok()) {
        return 1;
    }
    pack.writeManifest();
    return 0;
}

}  // namespace
}  // namespace hh::tools::demo

int main(int argc, char** argv) {
    return hh::tools::demo::run(argc, argv);
}
