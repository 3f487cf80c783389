// The placeholder pack's lettering: a picture's own file name (or a caption) written in as large as
// it fits, wrapped at word and name breaks, with a shadow that reads on its fill.
#pragma once

#include <string>

#include "Canvas.hpp"

namespace hh::tools::qa {

struct TextStyle {
    Colour ink = kWhite;
    Colour shadow = {0.0f, 0.0f, 0.0f, 0.5f};
};

/// Ink that reads well on the given fill: white with a dark shadow, or dark with a light one.
TextStyle styleOn(Colour fill);

/// Writes text centred in an area, as large as fits up to maxScale: wrapped at word and name
/// breaks, turned upright in a tall narrow area, broken between letters as a last resort.
void drawText(Canvas& canvas, const std::string& text, Area area, float maxScale, TextStyle style);

Area inset(Area a, float by);

Area whole(const Canvas& c);

}  // namespace hh::tools::qa
