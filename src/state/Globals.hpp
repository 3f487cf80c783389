// The game's process-wide values: the coin balance, the sound switch and each level's state.
#pragma once

#include <cstdint>

namespace hh {

// Launch values: MUSIC 1, everything else 0 (then the saved progress, see loadSavedProgress).
extern std::int32_t MONEY;   ///< the coin balance in memory
extern std::int32_t MUSIC;   ///< the sound switch: 1 on, any other value off
extern std::int32_t LEVEL1;  ///< level states: 1000 completed, anything else not
extern std::int32_t LEVEL2;
extern std::int32_t LEVEL3;
extern std::int32_t LEVEL4;
extern std::int32_t LEVEL5;
extern std::int32_t LEVEL6;
extern std::int32_t LEVEL7;
extern std::int32_t LEVEL8;
extern std::int32_t LEVEL9;
extern std::int32_t LEVEL10;
extern std::int32_t LEVEL11;
extern std::int32_t LEVEL12;
extern std::int32_t LEVEL13;
extern std::int32_t LEVEL14;
extern std::int32_t LEVEL15;
extern std::int32_t COMPLTEDLEVEL;  ///< 1 or 2 once level 1 or 2 was completed in this run

inline constexpr int kLevelCount = 15;
/// The value that marks a completed level or a bought house item.
inline constexpr std::int32_t kDone = 1000;

/// The global of level `number` (LEVEL1 for 1 ...). `number` must be 1..15.
std::int32_t& levelGlobal(int number);

/// Puts every global back to its launch value.
void resetGlobals();

/// Reads MONEY from "get_Money" and LEVEL1 ... LEVEL15 from "level1" ... "level15", so that after a
/// restart the house spends the real balance and the level map marks the completed levels.
void loadSavedProgress();

}  // namespace hh
