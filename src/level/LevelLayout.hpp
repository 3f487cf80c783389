// Where the level screen's own pieces stand in the 1024 x 768 design space (origin bottom left, y
// up): the home and pause buttons, the hint meter, the clock and coin labels, the top of the
// thumbnail strip, and the boxes and buttons of its popups, its completion and its finale. The
// level builds its nodes there; the pack's tools and the tests read the same points from here. The
// hidden objects and thumbnails of each level live in the level table (content/LevelDefinition).
#pragma once

#include "engine/Geometry.hpp"

namespace hh::layout {

/// Centres, in design points.
inline constexpr Vec2 kHomeButtonCentre{77, 746};
inline constexpr Vec2 kPauseButtonCentre{223, 745};
inline constexpr Vec2 kHintMeterCentre{976, 283};
inline constexpr Vec2 kClockLabelCentre{593, 745};
inline constexpr Vec2 kCoinLabelCentre{898, 746};

/// The completion box and what it shows: the coin balance, the time the level took, and its next
/// and reload buttons.
inline constexpr Vec2 kCompletionBoxCentre{497, 419};
inline constexpr Vec2 kCompletionCoinLabelCentre{579, 470};
inline constexpr Vec2 kCompletionTimeLabelCentre{519, 392};
inline constexpr Vec2 kCompletionNextButtonCentre{647, 218};
inline constexpr Vec2 kCompletionReloadButtonCentre{383, 215};

/// The back popup (opened by the home button): its box, and its yes and no buttons.
inline constexpr Vec2 kBackBoxCentre{525, 446};
inline constexpr Vec2 kBackYesButtonCentre{374, 311};
inline constexpr Vec2 kBackNoButtonCentre{661, 310};

/// The pause popup: its box and its play button.
inline constexpr Vec2 kPauseBoxCentre{476, 383};
inline constexpr Vec2 kPlayButtonCentre{492, 288};

/// The finale after the last level: its box, in the completion box's place so that it covers it,
/// and its skip button.
inline constexpr Vec2 kFinaleBoxCentre = kCompletionBoxCentre;
inline constexpr Vec2 kFinaleSkipButtonCentre{515, 285};

/// Taps at or below this design height, from the left edge rightwards, fall in the thumbnail strip
/// along the bottom, which ignores them.
inline constexpr int kThumbnailStripTop = 136;

}  // namespace hh::layout
