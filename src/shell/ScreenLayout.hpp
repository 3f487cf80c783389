// Where every screen's own pieces stand in the 1024 x 768 design space (shell/DesignSpace.hpp;
// centres, origin bottom left, y up): the main menu and its start popup, the house screen and its
// coins popup, the level map, and the level with its popups, completion and finale. The screens
// build their nodes there; the pack's tools, the checker and the tests read the same points from
// here. What is data of a level or an item stays in its table: the hidden objects and thumbnails in
// content/LevelDefinition, the house items' pictures, buy buttons and captions in content/HouseItems.
#pragma once

#include <array>

#include "engine/Geometry.hpp"
#include "state/Globals.hpp"

namespace hh::layout {

// --- the main menu -----------------------------------------------------------------------------------

inline constexpr Vec2 kMenuSparklesCentre{784, 744};
inline constexpr Vec2 kMenuTitleCentre{259, 436};
inline constexpr Vec2 kMenuPlayButtonCentre{256, 165};
inline constexpr Vec2 kMenuSoundButtonCentre{776, 730};
/// The title starts this far above its place, the play and sound buttons this far below theirs,
/// and they slide in.
inline constexpr float kMenuSlideIn = 1000;

/// The start popup (opened by the play button): its box and its skip button.
inline constexpr Vec2 kStartBoxCentre{497, 419};
inline constexpr Vec2 kStartSkipButtonCentre{493, 168};

// --- the house screen --------------------------------------------------------------------------------

inline constexpr Vec2 kHouseSparklesCentre{845, 736};
inline constexpr Vec2 kHouseBackButtonCentre{84, 719};
inline constexpr Vec2 kEarnButtonCentre{755, 167};
inline constexpr Vec2 kCoinBoardCentre{850, 724};
/// The coin balance, written over the coin board.
inline constexpr Vec2 kHouseCoinLabelCentre{875, 736};

/// The coins popup (a buy button tapped without the coins): its box and its close button.
inline constexpr Vec2 kEarnBoxCentre{497, 419};
inline constexpr Vec2 kEarnSkipButtonCentre{499, 214};

// --- the level map -----------------------------------------------------------------------------------

inline constexpr Vec2 kMapSparklesCentre = kHouseSparklesCentre;
inline constexpr Vec2 kMapBackButtonCentre = kHouseBackButtonCentre;

inline constexpr int kMapButtonsPerRow = 5;

/// Level buttons 1 to 15: the top row, the middle row, the bottom row.
// clang-format off
inline constexpr std::array<Vec2, kLevelCount> kLevelButtonCentres{{
    {126, 560}, {310, 561}, {496, 562}, {689, 561}, {886, 561},
    {128, 343}, {310, 346}, {497, 345}, {690, 346}, {890, 345},
    {124, 140}, {308, 137}, {492, 141}, {685, 140}, {886, 140},
}};

/// The threads in the order they are added: five between the top and middle rows, five above the
/// top row (kThreadsAboveFirst on), five between the middle and bottom rows.
inline constexpr std::array<Vec2, kLevelCount> kThreadCentres{{
    {125, 465}, {311, 464}, {497, 466}, {689, 465}, {896, 465},
    {125, 672}, {311, 672}, {495, 669}, {688, 665}, {892, 669},
    {125, 259}, {309, 258}, {494, 258}, {688, 258}, {886, 258},
}};
// clang-format on
inline constexpr int kThreadsAboveFirst = kMapButtonsPerRow;

// --- the level ---------------------------------------------------------------------------------------

/// The home and pause buttons, the hint meter, the clock and the coin balance.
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
