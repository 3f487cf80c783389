// The fifteen levels as data: each level's art, where its ten hidden objects and ten thumbnails
// stand, its saved key and how its completion behaves.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace hh {

/// A picture and its centre in the 1024 x 768 design space.
struct PlacedPicture {
    std::string image;
    int x = 0;
    int y = 0;
};

/// What the completion box's next button leads to.
enum class NextTarget {
    Plain,       ///< the level map, through a 1-second fade
    ChapterEnd,  ///< the finale, over the completion box
};

inline constexpr int kObjectsPerLevel = 10;

struct LevelDefinition {
    int number = 0;                                       ///< 1..15
    std::string backgroundImage;                          ///< "Level-N_Bg.png"
    std::array<PlacedPicture, kObjectsPerLevel> objects;  ///< "Level-N_ObjectII.png"
    std::array<PlacedPicture, kObjectsPerLevel>
        thumbnails;                          ///< "Level-N_ThumbII.png"; thumbnail i is object i's
    std::string progressKey;                 ///< "levelN"
    std::optional<int> completedLevelValue;  ///< saved as "DefaultLevel" on completion, when present
    bool locksTapsOnCompletion = true;       ///< completion switches the level's touch handling off
    bool pulsesNextButton = false;           ///< the next button clicks and pulses before it leaves
    NextTarget nextTarget = NextTarget::Plain;
};

/// The definition of level `number`, 1..15. Read-only, built once.
const LevelDefinition& levelDefinition(int number);

}  // namespace hh
