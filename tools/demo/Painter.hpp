// Cairo helpers for the demo pack: colours, a picture that owns its surface, rounded shapes,
// gradients, text in Liberation Sans, and PNG output as straight RGBA.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

namespace hh::tools::demo {

struct Colour {
    double r = 0, g = 0, b = 0, a = 1;
};

/// 0xRRGGBB.
Colour hex(std::uint32_t rgb, double alpha = 1.0);
Colour mix(Colour from, Colour to, double t);
Colour shade(Colour c, double factor);  // below 1 darker, above 1 lighter
Colour withAlpha(Colour c, double alpha);

void setColour(cairo_t* cr, Colour c);

/// An ARGB picture with its drawing context.
class Picture {
  public:
    Picture(int width, int height);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    Picture(Picture&& other) noexcept;
    Picture& operator=(Picture&&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }

    /// The mean colour of the pixels in the box, weighted by their alpha.
    Colour average(double x, double y, double w, double h) const;

    /// Writes an 8-bit RGBA PNG; false on failure.
    bool writePng(const std::string& path) const;

  private:
    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void fillVertical(cairo_t* cr, double x, double y, double w, double h, Colour top, Colour bottom);
/// Fills the current path with a colour running from `top` at y0 to `bottom` at y1.
void fillPathVertical(cairo_t* cr, double y0, double y1, Colour top, Colour bottom);
/// A soft shadow: a few widening translucent copies of an ellipse.
void softShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha);
/// A glow: a radial gradient from `inner` at the centre to clear at `radius`.
void glow(cairo_t* cr, double cx, double cy, double radius, Colour inner);

enum class FontWeight { Regular, Bold };

/// Text centred on (cx, cy), in Liberation Sans at `size` pixels, with a dark outline when
/// `outline` is above 0.
void centredText(cairo_t* cr, const std::string& text, double cx, double cy, double size, Colour fill,
                 double outline = 0.0, Colour outlineColour = {0, 0, 0, 0.6},
                 FontWeight weight = FontWeight::Bold);

/// The size at which `text` fits in width `w` (at most `size`).
double fittedSize(cairo_t* cr, const std::string& text, double w, double size,
                  FontWeight weight = FontWeight::Bold);

/// A five-pointed star.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner);

/// A gold coin, as on the coin board and the price tags.
void coin(cairo_t* cr, double cx, double cy, double radius);

}  // namespace hh::tools::demo
