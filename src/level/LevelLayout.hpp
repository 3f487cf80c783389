// Where the level screen's own pieces stand in the 1024 x 768 design space (origin bottom left, y
// up): the home and pause buttons, the hint meter, the clock and coin labels, and the top of the
// thumbnail strip. The level builds its nodes there; the pack's tools and the tests read the same
// points from here. The hidden objects and thumbnails of each level live in the level table
// (content/LevelDefinition).
#pragma once

#include "engine/Geometry.hpp"

namespace hh::layout {

/// Centres, in design points.
inline constexpr Vec2 kHomeButtonCentre{77, 746};
inline constexpr Vec2 kPauseButtonCentre{223, 745};
inline constexpr Vec2 kHintMeterCentre{976, 283};
inline constexpr Vec2 kClockLabelCentre{593, 745};
inline constexpr Vec2 kCoinLabelCentre{898, 746};

/// Taps at or below this design height, from the left edge rightwards, fall in the thumbnail strip
/// along the bottom, which ignores them.
inline constexpr int kThumbnailStripTop = 136;

}  // namespace hh::layout
