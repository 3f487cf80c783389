// Where the pieces of a hidden-object level stand in the 1024 x 768 design space (centres, y up):
// the ten hidden objects and ten thumbnails of each of the fifteen levels (from the game's level
// table), and the level's own buttons and completion box (from the screens' layout), in whole
// design points. The placeholder pack is sized from it, and the pack's checks test against it.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "content/LevelDefinition.hpp"
#include "shell/ScreenLayout.hpp"
#include "state/Globals.hpp"

namespace hh::tools {

/// A point of the 1024 x 768 design space, origin bottom left, y up.
struct DesignPoint {
    int x = 0;
    int y = 0;
};

/// One level's hidden objects and thumbnails, index 0 holding object / thumbnail 01.
struct LevelLayout {
    int number = 0;
    std::array<DesignPoint, 10> objects;
    std::array<DesignPoint, 10> thumbnails;
};

inline constexpr int kLevelCount = hh::kLevelCount;
inline constexpr int kObjectsPerLevel = hh::kObjectsPerLevel;

/// The design point `p` of the game's level layout, whose coordinates are whole numbers.
constexpr DesignPoint designPoint(Vec2 p) {
    return {static_cast<int>(p.x), static_cast<int>(p.y)};
}

inline constexpr DesignPoint kHomeButtonCentre = designPoint(layout::kHomeButtonCentre);
inline constexpr DesignPoint kPauseButtonCentre = designPoint(layout::kPauseButtonCentre);
inline constexpr DesignPoint kHintMeterCentre = designPoint(layout::kHintMeterCentre);
/// The completion box, and where its coin balance and time are written over it.
inline constexpr DesignPoint kCompletionBoxCentre = designPoint(layout::kCompletionBoxCentre);
inline constexpr DesignPoint kCompletionCoinLabelCentre = designPoint(layout::kCompletionCoinLabelCentre);
inline constexpr DesignPoint kCompletionTimeLabelCentre = designPoint(layout::kCompletionTimeLabelCentre);
/// Taps at or below this height (the thumbnail strip) are ignored by a level.
using layout::kThumbnailStripTop;

/// The layout of level `level` (1 to 15), read from the game's own level table.
inline LevelLayout levelLayout(int level) {
    const LevelDefinition& definition = levelDefinition(level);
    LevelLayout layout{level, {}, {}};
    for (std::size_t i = 0; i < layout.objects.size(); ++i) {
        layout.objects[i] = {definition.objects[i].x, definition.objects[i].y};
        layout.thumbnails[i] = {definition.thumbnails[i].x, definition.thumbnails[i].y};
    }
    return layout;
}

/// "03" for 3, "10" for 10: a leading zero below ten.
inline std::string twoDigits(int n) {
    std::string digits = n < 10 ? "0" : "";
    digits += std::to_string(n);
    return digits;
}

/// "Level-7_Object03.png" for level 7, object 3 (index 1 to 10, always two digits).
inline std::string objectPictureName(int level, int index) {
    return "Level-" + std::to_string(level) + "_Object" + twoDigits(index) + ".png";
}

/// "Level-12_Thumb10.png" for level 12, thumbnail 10.
inline std::string thumbnailPictureName(int level, int index) {
    return "Level-" + std::to_string(level) + "_Thumb" + twoDigits(index) + ".png";
}

}  // namespace hh::tools

// The table is plain constexpr data in a header so that the asset tool and the pack's checks read
// the same numbers without linking anything; the picture names are built from the level number and
// index, never typed per level, so a level cannot drift from the naming pattern.
