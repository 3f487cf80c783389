/*
 * Wraps cairo for the rest of the pack: colour arithmetic, a picture that owns its surface and
 * context, and shapes that are painted straight onto a context. Cairo keeps its pixels
 * premultiplied by alpha, so average() and writePng() flush the surface and divide the alpha out
 * again. The text functions share one lazily loaded font cache and put the context's font settings
 * back. Most other painters leave their last colour or pattern set as the source, so a caller sets
 * its own before drawing on.
 */
#include "Painter.hpp"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace hh::tools::demo {

Colour hex(std::uint32_t rgb, double alpha) {
    // 0xFF8000 becomes red 1, green 128/255 or about 0.502, and blue 0.
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

Colour mix(Colour from, Colour to, double t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

// Above 1 the excess is the way to white: 1.25 turns 0.4 into 0.55, and from 2 on the result is
// white. Alpha stays as it is.
Colour shade(Colour c, double factor) {
    if (factor <= 1.0) {
        return {c.r * factor, c.g * factor, c.b * factor, c.a};
    }
    const double t = std::min(1.0, factor - 1.0);
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

Colour withAlpha(Colour c, double alpha) {
    c.a = alpha;
    return c;
}

void setColour(cairo_t* cr, Colour c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

Picture::Picture(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {}

Picture::Picture(Picture&& other) noexcept
    : width_(other.width_), height_(other.height_), surface_(other.surface_), cr_(other.cr_) {
    // The emptied picture must not destroy what the new one now owns; the destructor looks at cr_
    // to tell.
    other.surface_ = nullptr;
    other.cr_ = nullptr;
}

Picture::~Picture() {
    if (cr_ != nullptr) {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
}

Colour Picture::average(double x, double y, double w, double h) const {
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    const int x0 = std::clamp(static_cast<int>(x), 0, width_ - 1);
    const int y0 = std::clamp(static_cast<int>(y), 0, height_ - 1);
    // The upper limits are held at least one past the lower ones, so even an empty box, or one off
    // the picture, reads at least one pixel.
    const int x1 = std::clamp(static_cast<int>(x + w), x0 + 1, width_);
    const int y1 = std::clamp(static_cast<int>(y + h), y0 + 1, height_);
    double r = 0, g = 0, b = 0, a = 0;
    for (int py = y0; py < y1; ++py) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + py * stride);
        for (int px = x0; px < x1; ++px) {
            const std::uint32_t p = row[px];
            r += (p >> 16) & 0xFF, g += (p >> 8) & 0xFF, b += p & 0xFF, a += p >> 24;
        }
    }
    // A fully transparent box has no colour to weigh, so it gives mid grey instead of dividing by
    // zero.
    if (a <= 0) {
        return {0.5, 0.5, 0.5, 1};
    }
    // The sums are already multiplied by alpha, so dividing by the alpha sum gives the weighted
    // mean: opaque red beside black at alpha 128 gives 255 / 383, about 0.67.
    return {r / a, g / a, b / a, 1};
}

bool Picture::writePng(const std::string& path) const {
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width_ * height_ * 4));
    for (int y = 0; y < height_; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width_; ++x) {
            const std::uint32_t p = row[x];
            const unsigned a = p >> 24;
            unsigned char* out = &rgba[static_cast<std::size_t>((y * width_ + x) * 4)];
            auto straight = [a](unsigned v) {
                // Undoes the premultiplying, rounded to the nearest: 64 at alpha 128 gives (16320
                // + 64) / 128 = 128. A clear pixel becomes black.
                return static_cast<unsigned char>(a == 0 ? 0 : std::min(255U, (v * 255U + a / 2) / a));
            };
            out[0] = straight((p >> 16) & 0xFF);
            out[1] = straight((p >> 8) & 0xFF);
            out[2] = straight(p & 0xFF);
            out[3] = static_cast<unsigned char>(a);
        }
    }
    // This is a global of the stb library, so it holds for later PNG writes as well.
    stbi_write_png_compression_level = 9;
    return stbi_write_png(path.c_str(), width_, height_, 4, rgba.data(), width_ * 4) != 0;
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // A radius over half a side would make the corners overlap, so it is cut down to that.
    radius = std::min({radius, w / 2, h / 2});
    constexpr double kPi = std::numbers::pi;
    // Without a new sub-path cairo would draw a line from the current point to the first corner.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -kPi / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, kPi / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, kPi / 2, kPi);
    cairo_arc(cr, x + radius, y + radius, radius, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void fillVertical(cairo_t* cr, double x, double y, double w, double h, Colour top, Colour bottom) {
    cairo_rectangle(cr, x, y, w, h);
    fillPathVertical(cr, y, y + h, top, bottom);
}

void fillPathVertical(cairo_t* cr, double y0, double y1, Colour top, Colour bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    // Filling uses up the path, so a caller that wants to stroke the same shape must build it
    // again.
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void softShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    for (int i = 0; i < 4; ++i) {
        // The copies grow to 1.36 times the size, each with a quarter of the alpha. Where they
        // overlap they add up to a little less than asked: 0.35 gives about 0.31.
        const double grow = 1.0 + 0.12 * i;
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx * grow, ry * grow);
        cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
        // The scale is undone before the fill; the path keeps its place, because cairo does not
        // save it with the state. rx and ry must not be 0, as cairo rejects such a scale.
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 0, 0, 0, alpha / 4);
        cairo_fill(cr);
    }
}

void glow(cairo_t* cr, double cx, double cy, double radius, Colour inner) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    // The outer stop keeps the colour and drops the alpha, so the glow fades out without a dark
    // rim.
    cairo_pattern_add_color_stop_rgba(p, 1, inner.r, inner.g, inner.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, radius, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

namespace {

// Opens a font file on first use and keeps the face for the rest of the run. Without the library
// or the file no text can be drawn, so the program stops with a message.
cairo_font_face_t* font(FontWeight weight) {
    static FT_Library library = nullptr;
    static cairo_font_face_t* faces[2] = {nullptr, nullptr};
    const int i = weight == FontWeight::Bold ? 1 : 0;
    if (faces[i] == nullptr) {
        if (library == nullptr && FT_Init_FreeType(&library) != 0) {
            std::fprintf(stderr, "make_demo_pack: FreeType does not start\n");
            std::abort();
        }
        const char* path = i == 1 ? "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"
                                  : "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
        FT_Face face = nullptr;
        if (FT_New_Face(library, path, 0, &face) != 0) {
            std::fprintf(stderr, "make_demo_pack: cannot open %s (apt-get install fonts-liberation)\n", path);
            std::abort();
        }
        // Cairo does not take over the FT_Face, so it is left open for as long as the cached face
        // refers to it.
        faces[i] = cairo_ft_font_face_create_for_ft_face(face, 0);
    }
    return faces[i];
}

/// Sets the font of `weight` at `size` pixels, unhinted so that measures hold at every size.
void useFont(cairo_t* cr, FontWeight weight, double size) {
    cairo_set_font_face(cr, font(weight));
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

}  // namespace

double fittedSize(cairo_t* cr, const std::string& text, double w, double size, FontWeight weight) {
    cairo_save(cr);
    useFont(cr, weight, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_restore(cr);
    // Width grows in step with size because hinting is off: text 300 wide at size 20 fits 240 at
    // size 16. Empty text has width 0 and keeps its size.
    return e.width > w ? size * w / e.width : size;
}

void centredText(cairo_t* cr, const std::string& text, double cx, double cy, double size, Colour fill,
                 double outline, Colour outlineColour, FontWeight weight) {
    cairo_save(cr);
    useFont(cr, weight, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // The bearings are the offset from the pen to the ink, so taking them off centres the ink
    // itself and not the pen position.
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
    cairo_text_path(cr, text.c_str());
    if (outline > 0) {
        setColour(cr, outlineColour);
        // The stroke straddles the letter's edge and the fill then covers the inner half, so
        // double the width leaves `outline` pixels showing.
        cairo_set_line_width(cr, outline * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    setColour(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner) {
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, outer and inner in turn, starting at the top because y
        // runs down.
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const double r = i % 2 == 0 ? outer : inner;
        if (i == 0) {
            cairo_move_to(cr, cx + r * std::cos(angle), cy + r * std::sin(angle));
        } else {
            cairo_line_to(cr, cx + r * std::cos(angle), cy + r * std::sin(angle));
        }
    }
    cairo_close_path(cr);
}

void coin(cairo_t* cr, double cx, double cy, double radius) {
    cairo_pattern_t* p =
        cairo_pattern_create_radial(cx - radius * 0.3, cy - radius * 0.3, radius * 0.1, cx, cy, radius);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.93, 0.55);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.85, 0.6, 0.1);
    cairo_arc(cr, cx, cy, radius, 0, 2 * std::numbers::pi);
    cairo_set_source(cr, p);
    // The path is kept so that the rim can be stroked on the same circle.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_source_rgb(cr, 0.6, 0.4, 0.05);
    cairo_set_line_width(cr, std::max(1.0, radius * 0.1));
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, radius * 0.68, 0, 2 * std::numbers::pi);
    cairo_set_source_rgba(cr, 0.65, 0.42, 0.05, 0.7);
    cairo_set_line_width(cr, std::max(1.0, radius * 0.07));
    cairo_stroke(cr);
    starPath(cr, cx, cy, radius * 0.45, radius * 0.2);
    cairo_set_source_rgba(cr, 0.75, 0.5, 0.08, 0.9);
    cairo_fill(cr);
}

}  // namespace hh::tools::demo
