// The game's icon, drawn from its own art: a square of the main menu's background with the title
// plate across it, in a square with rounded corners. The installed icons (tools/make_icon) and the
// window's own icon are drawn by this one function, so they always match the pack.
#pragma once

#include "engine/PngDecoder.hpp"

namespace hh::desktop {

/// How the icon's square is cut.
enum class IconShape {
    Rounded,   ///< corners rounded to an eighth of the side, the title nine tenths wide
    FullBleed  ///< every pixel opaque, the title seven tenths wide: inside the circle a launcher may
               ///< cut out of it (a web app's maskable icon)
};

/// The icon, `side` pixels square (at least 1): the top four fifths of `background`'s shorter side
/// as a square, `title` across its middle, cut to `shape`. RGBA, top row first, not premultiplied;
/// empty (0 x 0) when either picture is empty.
DecodedPicture drawIcon(const DecodedPicture& background, const DecodedPicture& title, int side,
                        IconShape shape = IconShape::Rounded);

}  // namespace hh::desktop
