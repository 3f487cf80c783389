// Every file the game loads by name, in one place: the screens take their names from here, the
// level pictures come from the level table, and the pack checker walks the whole list.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace hh {

/// How the game loads a file: as a picture, a particle effect, a sound effect or the music.
enum class FileUse { Picture, Particles, Effect, Music };

/// One file the game names, how it is loaded and the screen that first shows it.
struct GameFile {
    std::string name;
    FileUse use;
    std::string screen;  ///< "main menu", "house", "level map", "level" or "every screen"
};

namespace files {
// Every screen: the popup pattern's backdrop.
inline constexpr const char* kPopupBackdrop = "Popap_Bg.png";
// The falling sparkles of the main menu, the house and the level map.
inline constexpr const char* kSparkles = "hgfh.plist";

// The main menu.
inline constexpr const char* kMainBackground = "Main_Bg.png";
inline constexpr const char* kTitle = "Of-the.png";
inline constexpr const char* kMainPlay = "Main_Play.png";
inline constexpr const char* kMusicOn = "Main_Music_On.png";
inline constexpr const char* kMusicOff = "Main_Music_Off.png";
inline constexpr const char* kStartBox = "Start_Box.png";
inline constexpr const char* kStartSkip = "Start_Skip.png";

// The house screen (the house items' own pictures are in the house item table).
inline constexpr const char* kHouseBackground = "LevelScreen_bg.png";
inline constexpr const char* kBackButton = "Level_Back.png";  // the level map's too
inline constexpr const char* kEarnButton = "Level_Earn_Money.png";
inline constexpr const char* kCoinBoard = "Level_Score_Boad.png";
inline constexpr const char* kEarnBox = "Earn_Box.png";
inline constexpr const char* kEarnSkip = "Earn_Skip.png";

// The level map.
inline constexpr const char* kMapBackground = "Level-2Bg.png";
inline constexpr const char* kThreadAbove = "Thread-1.png";
inline constexpr const char* kThreadBetween = "Thread-2.png";

// A level (its background, objects and thumbnails are in the level table).
inline constexpr const char* kLevelParticles = "bg.plist";
inline constexpr const char* kPauseButton = "Pause_Butten.png";
inline constexpr const char* kHomeButton = "Home_Butten.png";
inline constexpr const char* kFoundStars = "starr.plist";
inline constexpr const char* kHintMarker = "hint.plist";
inline constexpr const char* kCompletionBox = "Complet_Box.png";
inline constexpr const char* kCompletionNext = "Complet_Next.png";
inline constexpr const char* kCompletionReload = "Complet_Reload.png";
inline constexpr const char* kBackBox = "Back_Box.png";
inline constexpr const char* kBackYes = "Back_Yes.png";
inline constexpr const char* kBackNo = "Back_No.png";
inline constexpr const char* kPauseBox = "Pause_Box.png";
inline constexpr const char* kPlay = "Play.png";
inline constexpr const char* kFinaleBox = "End_Box.png";
inline constexpr const char* kFinaleSkip = "End_Skip.png";
}  // namespace files

/// The hint meter's pictures, in the order it fills: the count of seconds at which each is shown
/// (the first from the level's start), the last one full.
// clang-format off
inline constexpr std::array<std::pair<int, const char*>, 15> kHintMeterPictures{{
    {0, "Hint-02.png"},
    {2, "Hint-03.png"},
    {4, "Hint-04.png"},
    {6, "Hint-05.png"},
    {8, "Hint-06.png"},
    {10, "Hint-07.png"},
    {12, "Hint-08.png"},
    {14, "Hint-08.png"},  // the meter stands still for four seconds here
    {16, "Hint-010.png"},
    {18, "Hint-11.png"},
    {20, "Hint-12.png"},
    {22, "Hint-13.png"},
    {24, "Hint-14.png"},
    {26, "Hint-15.png"},
    {28, "Hint-16.png"},  // full: a hint is available
}};
// clang-format on

/// The hint meter's picture for the count just reached; nullptr keeps the picture it shows.
const char* hintMeterPicture(int ticks);

/// The picture of level `number`'s button on the level map: "L-2_Level-right-01.png" once the level
/// is completed, else "L-2_Level-1.png".
std::string levelButtonPicture(int number, bool completed);

/// Every file the game loads by name, each once, screen by screen (main menu, house, level map,
/// levels 1 to 15, sounds). The particle files' own particle pictures are named inside them.
std::vector<GameFile> gameFiles();

}  // namespace hh

// Why one list: a pack made by anyone must hold exactly these names, and a checker that kept a copy
// of them would drift from the game. The names the screens use are constants here, and the names
// made from a number (the levels, the level map's buttons) come from the same functions the screens
// call, so the list cannot name a file the game does not load, nor miss one it does.
