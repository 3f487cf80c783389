// The demo pack's buttons, icons and popup panels: glossy buttons with a caption or an icon, the
// icons drawn on them, and the framed parchment panels of the popups.
#pragma once

#include <algorithm>
#include <string>

#include "Painter.hpp"

namespace hh::tools::demo {

inline const Colour kGreen = hex(0x4FAF4A);
inline const Colour kOrange = hex(0xF0982E);
inline const Colour kRed = hex(0xD9483B);
inline const Colour kBlue = hex(0x3D8FD1);
inline const Colour kGold = hex(0xF2C230);
inline const Colour kInk = hex(0x4A2A14);
inline const Colour kWhite = hex(0xFFFFFF);

/// A glossy rounded button filling the picture below `top` (the part above the screen's edge).
void buttonBody(Picture& p, Colour c, double top = 0, double radius = -1);

void iconStroke(cairo_t* cr, double width);

void iconFill(cairo_t* cr);

void tick(cairo_t* cr, double cx, double cy, double s);

void cross(cairo_t* cr, double cx, double cy, double s);

void playTriangle(cairo_t* cr, double cx, double cy, double s);

void arrowRight(cairo_t* cr, double cx, double cy, double s);

void arrowLeft(cairo_t* cr, double cx, double cy, double s);

void replayArrow(cairo_t* cr, double cx, double cy, double s);

void house(cairo_t* cr, double cx, double cy, double s, Colour door);

void speaker(cairo_t* cr, double cx, double cy, double s, bool on);

Picture textButton(int w, int h, Colour c, const std::string& text, double size);

/// A wooden-framed parchment panel with a ribbon carrying its heading.
Picture panel(int w, int h, const std::string& heading);

void bodyText(cairo_t* cr, const std::string& text, double cx, double cy, double w, double size);

/// A dark slot the game writes a number into.
void valueSlot(cairo_t* cr, double cx, double cy, double w, double h);

void clockIcon(cairo_t* cr, double cx, double cy, double r);

template <class Icon>
Picture iconButton(int w, int h, Colour c, Icon icon, double top = 0) {
    Picture p(w, h);
    buttonBody(p, c, top);
    icon(p.cr(), w / 2.0, top + (h - top) / 2.0 - 1, std::min(w, static_cast<int>(h - top)) * 0.62);
    return p;
}

}  // namespace hh::tools::demo
