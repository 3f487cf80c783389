/*
 * Stores the game state in named globals and reaches the level ones by number through an array of
 * pointers, which lets reset and load loop over them. A name and its number share one variable, so
 * a write to LEVEL7 shows in levelGlobal(7).
 */
#include "state/Globals.hpp"

#include <array>
#include <cassert>

#include "state/SavedKeys.hpp"

namespace hh {

std::int32_t MONEY = 0;
std::int32_t MUSIC = 1;
std::int32_t LEVEL1 = 0;
std::int32_t LEVEL2 = 0;
std::int32_t LEVEL3 = 0;
std::int32_t LEVEL4 = 0;
std::int32_t LEVEL5 = 0;
std::int32_t LEVEL6 = 0;
std::int32_t LEVEL7 = 0;
std::int32_t LEVEL8 = 0;
std::int32_t LEVEL9 = 0;
std::int32_t LEVEL10 = 0;
std::int32_t LEVEL11 = 0;
std::int32_t LEVEL12 = 0;
std::int32_t LEVEL13 = 0;
std::int32_t LEVEL14 = 0;
std::int32_t LEVEL15 = 0;
std::int32_t COMPLTEDLEVEL = 0;

namespace {
const std::array<std::int32_t*, kLevelCount> levelGlobals{&LEVEL1,  &LEVEL2,  &LEVEL3,  &LEVEL4,  &LEVEL5,
                                                          &LEVEL6,  &LEVEL7,  &LEVEL8,  &LEVEL9,  &LEVEL10,
                                                          &LEVEL11, &LEVEL12, &LEVEL13, &LEVEL14, &LEVEL15};
}

std::int32_t& levelGlobal(int number) {
    // Level 1 sits at index 0 and level 15 at index 14. The assert vanishes under NDEBUG, so
    // callers must keep the range themselves.
    assert(number >= 1 && number <= kLevelCount);
    return *levelGlobals[static_cast<std::size_t>(number - 1)];
}

void resetGlobals() {
    MONEY = 0;
    MUSIC = 1;
    for (std::int32_t* level : levelGlobals) {
        *level = 0;
    }
    COMPLTEDLEVEL = 0;
}

// Needs a current engine, whose store is read. MUSIC and COMPLTEDLEVEL are left as they are.
void loadSavedProgress() {
    MONEY = savedInteger(keys::kMoney);
    for (int n = 1; n <= kLevelCount; ++n) {
        levelGlobal(n) = savedInteger(keys::progressKey(n));
    }
}

}  // namespace hh
