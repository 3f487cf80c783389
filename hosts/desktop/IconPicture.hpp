// The game's icon, drawn from its own art: a square of the main menu's background with the title
// plate across it, in a square with rounded corners. The installed icons (tools/make_icon) and the
// window's own icon are drawn by this one function, so they always match the pack.
#pragma once

#include "engine/PngDecoder.hpp"

namespace hh::desktop {

/// The outlines the launchers ask for.
enum class IconShape {
    roundedSquare,  ///< the desktop's icon and the phone's square one
    circle,         ///< the phone's round icon
    /// A phone's adaptive icon is two square layers that its launcher masks and moves: the back one
    /// is the background alone, edge to edge; the front one the title alone, small enough to stay
    /// inside the middle 66/108 of the side that every mask keeps.
    backLayer,
    frontLayer,
    /// A web app's maskable icon: the two layers in one, edge to edge, the title as small as the
    /// front layer's, so any mask a launcher cuts keeps it whole.
    maskable,
};

/// The icon, `side` pixels square (at least 1): the top four fifths of `background`'s shorter side
/// as a square, `title` nine tenths of the icon wide in its middle, corners rounded to an eighth of
/// the side (or cut as `shape` says). RGBA, top row first, not premultiplied; empty (0 x 0) when
/// either picture is empty.
DecodedPicture drawIcon(const DecodedPicture& background, const DecodedPicture& title, int side,
                        IconShape shape = IconShape::roundedSquare);

}  // namespace hh::desktop
