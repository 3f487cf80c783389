// The demo pack's pictures of the screens around the levels: the backgrounds of the main menu, the
// house screen and the level map, the house items, the map's level buttons and ropes, the level's
// hint meter, the house's coin board and price tags, the title and the particle dot.
#pragma once

#include "ClipArt.hpp"
#include "Painter.hpp"

namespace hh::tools::demo {

Picture mainMenuBackground(ClipArtRenderer& art);

Picture houseBackground();

Picture mapBackground(ClipArtRenderer& art);

Picture paintingItem();

Picture plantItem(ClipArtRenderer& art);

/// The sofa stands at the left of its picture: the picture is centred where the house screen puts
/// it, and the earn-coins button stands over the picture's right part.
Picture sofaItem();

Picture lampItem();

Picture tableItem(ClipArtRenderer& art);

Picture levelButton(int level, bool done);

/// A rope hanging from a peg `top` px below its picture's top ("Thread-1.png" starts low: the map's
/// back button stands over the top of the first one).
Picture rope(double top);

/// The hint meter after `step` of `steps`: a glass tube under a magnifier, filling with light.
Picture hintMeter(ClipArtRenderer& art, int step, int steps);

/// The coin board. The house screen puts the board's centre 12 px below the coin label's, so the
/// board is drawn in the picture's top part and its dark field is centred on the label (picture
/// row 23, column 125).
Picture scoreBoard();

Picture priceTag(int price);

Picture title(ClipArtRenderer& art);

Picture particleDot();

}  // namespace hh::tools::demo
