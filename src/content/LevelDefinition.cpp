/*
 * Expands a compact table of per-level numbers into full level definitions and serves them by
 * level number. The first lookup builds the whole set: each row passes through define, which
 * copies its values and forms the picture names and the saved key from the level number. Later
 * lookups only index the finished array, so every caller shares the same read-only objects and may
 * hold on to the references while the program runs.
 */
#include "content/LevelDefinition.hpp"

#include <cassert>
#include <cstdio>

#include "state/Globals.hpp"

namespace hh {

namespace {

// Whole design-space units; each one ends up as the x and y of a PlacedPicture.
struct Point {
    int x;
    int y;
};

/// One level's row: what differs from level to level. The file names are not here: they follow from
/// the level number.
struct LevelRow {
    // Feeds the file names and the saved key, while the lookup goes by row position. Row i must
    // therefore hold number i + 1, or a level would show another level's art and share its
    // progress key.
    int number;
    // Present in rows 1 and 2 only, with the values 1 and 2; the other rows leave it empty, which
    // is different from holding 0.
    std::optional<int> completedLevelValue;
    // False in row 5 alone, which is also the one row that sets pulsesNextButton.
    bool locksTapsOnCompletion;
    bool pulsesNextButton;
    // Row 15, the last, is the only one with ChapterEnd.
    NextTarget nextTarget;
    // Entry i is the place of the picture numbered i + 1, here and in thumbnails, so swapping two
    // entries swaps the places of two pictures. In level 1, Level-1_Object01.png stands at (624,
    // 486) and Level-1_Thumb01.png at (113, 150).
    std::array<Point, kObjectsPerLevel> objects;
    std::array<Point, kObjectsPerLevel> thumbnails;
};

// clang-format off
const std::array<LevelRow, kLevelCount> kRows{{
    {1, 1, true, false, NextTarget::Plain,
     {{{624, 486}, {918, 609}, {529, 374}, {810, 357}, {428, 613}, {688, 651}, {301, 550}, {279, 262}, {204, 670}, {427, 238}}},
     {{{113, 150}, {201, 152}, {289, 147}, {382, 153}, {471, 145}, {558, 146}, {648, 146}, {736, 144}, {829, 145}, {919, 148}}}},
    {2, 2, true, false, NextTarget::Plain,
     {{{47, 544}, {988, 663}, {91, 384}, {994, 514}, {487, 417}, {313, 365}, {281, 639}, {242, 286}, {683, 676}, {49, 484}}},
     {{{105, 152}, {201, 152}, {300, 142}, {382, 153}, {471, 145}, {567, 152}, {648, 146}, {736, 144}, {829, 145}, {931, 147}}}},
    {3, std::nullopt, true, false, NextTarget::Plain,
     {{{864, 403}, {185, 596}, {55, 370}, {586, 662}, {877, 559}, {474, 346}, {271, 581}, {290, 242}, {869, 646}, {934, 679}}},
     {{{112, 156}, {201, 152}, {296, 148}, {382, 153}, {484, 149}, {560, 157}, {648, 146}, {743, 153}, {829, 145}, {931, 147}}}},
    {4, std::nullopt, true, false, NextTarget::Plain,
     {{{834, 262}, {405, 624}, {62, 533}, {375, 280}, {615, 249}, {350, 317}, {831, 518}, {184, 601}, {581, 509}, {803, 390}}},
     {{{103, 154}, {201, 152}, {286, 146}, {381, 147}, {473, 154}, {560, 157}, {648, 146}, {743, 153}, {829, 145}, {931, 147}}}},
    {5, std::nullopt, false, true, NextTarget::Plain,
     {{{428, 261}, {118, 571}, {584, 290}, {650, 557}, {73, 431}, {900, 611}, {50, 618}, {457, 506}, {721, 619}, {428, 679}}},
     {{{103, 154}, {201, 152}, {286, 146}, {381, 147}, {473, 154}, {560, 157}, {648, 146}, {743, 153}, {829, 145}, {912, 152}}}},
    {6, std::nullopt, true, false, NextTarget::Plain,
     {{{656, 470}, {189, 373}, {26, 406}, {974, 649}, {234, 636}, {895, 527}, {858, 402}, {732, 360}, {502, 590}, {675, 274}}},
     {{{103, 154}, {201, 152}, {286, 146}, {386, 153}, {466, 142}, {575, 152}, {648, 146}, {734, 135}, {829, 145}, {912, 152}}}},
    {7, std::nullopt, true, false, NextTarget::Plain,
     {{{145, 321}, {707, 324}, {440, 402}, {742, 245}, {782, 488}, {889, 520}, {957, 407}, {446, 305}, {296, 564}, {981, 582}}},
     {{{116, 148}, {201, 152}, {296, 151}, {378, 148}, {470, 146}, {562, 150}, {648, 146}, {739, 150}, {829, 145}, {923, 150}}}},
    {8, std::nullopt, true, false, NextTarget::Plain,
     {{{44, 329}, {268, 297}, {782, 424}, {325, 494}, {457, 252}, {709, 323}, {559, 330}, {389, 376}, {888, 463}, {359, 250}}},
     {{{106, 145}, {201, 152}, {296, 151}, {378, 148}, {470, 146}, {562, 150}, {648, 146}, {739, 150}, {829, 145}, {923, 150}}}},
    {9, std::nullopt, true, false, NextTarget::Plain,
     {{{487, 547}, {587, 488}, {761, 533}, {819, 421}, {834, 570}, {700, 307}, {133, 237}, {506, 254}, {135, 487}, {914, 451}}},
     {{{106, 145}, {201, 152}, {296, 151}, {378, 148}, {470, 146}, {554, 147}, {648, 146}, {739, 150}, {829, 145}, {923, 150}}}},
    {10, std::nullopt, true, false, NextTarget::Plain,
     {{{267, 348}, {246, 564}, {484, 340}, {872, 591}, {437, 234}, {583, 421}, {753, 276}, {65, 250}, {91, 634}, {879, 452}}},
     {{{106, 145}, {201, 152}, {288, 141}, {378, 148}, {470, 146}, {554, 147}, {648, 146}, {739, 150}, {829, 145}, {923, 150}}}},
    {11, std::nullopt, true, false, NextTarget::Plain,
     {{{616, 648}, {819, 310}, {40, 477}, {203, 442}, {46, 357}, {541, 252}, {994, 481}, {121, 592}, {237, 558}, {408, 580}}},
     {{{106, 145}, {201, 152}, {288, 141}, {391, 152}, {475, 155}, {560, 157}, {648, 146}, {739, 150}, {829, 145}, {923, 150}}}},
    {12, std::nullopt, true, false, NextTarget::Plain,
     {{{880, 664}, {367, 346}, {750, 375}, {264, 668}, {836, 270}, {129, 272}, {442, 552}, {882, 489}, {154, 484}, {449, 311}}},
     {{{118, 149}, {201, 152}, {288, 141}, {391, 152}, {475, 155}, {560, 157}, {648, 146}, {739, 150}, {829, 145}, {923, 150}}}},
    {13, std::nullopt, true, false, NextTarget::Plain,
     {{{838, 346}, {421, 316}, {629, 296}, {883, 459}, {277, 285}, {328, 460}, {352, 632}, {790, 245}, {114, 469}, {531, 364}}},
     {{{119, 152}, {201, 152}, {294, 148}, {376, 151}, {486, 151}, {560, 157}, {648, 146}, {739, 150}, {829, 145}, {923, 150}}}},
    {14, std::nullopt, true, false, NextTarget::Plain,
     {{{786, 297}, {454, 299}, {606, 245}, {518, 607}, {675, 384}, {309, 490}, {150, 246}, {375, 455}, {560, 467}, {281, 542}}},
     {{{110, 158}, {201, 152}, {294, 148}, {376, 151}, {486, 151}, {560, 157}, {648, 146}, {739, 136}, {829, 145}, {923, 150}}}},
    {15, std::nullopt, true, false, NextTarget::ChapterEnd,
     {{{721, 297}, {512, 251}, {483, 507}, {212, 333}, {560, 273}, {832, 384}, {366, 375}, {364, 247}, {726, 460}, {217, 512}}},
     {{{110, 158}, {201, 152}, {294, 148}, {376, 151}, {468, 151}, {560, 157}, {648, 146}, {736, 151}, {829, 145}, {923, 150}}}},
}};
// clang-format on

std::string picture(int level, const char* kind, int index) {
    // The longest name built from the table, Level-15_Object10.png, takes 21 characters and a
    // terminator. Should a longer kind be added, snprintf cuts the name at 47 characters instead
    // of writing past the array.
    char name[48];
    // The index is padded to two digits and the level is not: level 3, "Thumb" and 7 give
    // Level-3_Thumb07.png.
    std::snprintf(name, sizeof name, "Level-%d_%s%02d.png", level, kind, index);
    return name;
}

// Works from the row alone and touches no shared state, so the order in which levels are built
// does not matter.
LevelDefinition define(const LevelRow& row) {
    LevelDefinition d;
    d.number = row.number;
    d.backgroundImage = "Level-" + std::to_string(row.number) + "_Bg.png";
    for (int i = 0; i < kObjectsPerLevel; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // Arrays count from 0 and file names from 1, so i = 9 gives the picture numbered 10.
        d.objects[at] = {picture(row.number, "Object", i + 1), row.objects[at].x, row.objects[at].y};
        d.thumbnails[at] = {picture(row.number, "Thumb", i + 1), row.thumbnails[at].x, row.thumbnails[at].y};
    }
    d.progressKey = "level" + std::to_string(row.number);
    d.completedLevelValue = row.completedLevelValue;
    d.locksTapsOnCompletion = row.locksTapsOnCompletion;
    d.pulsesNextButton = row.pulsesNextButton;
    d.nextTarget = row.nextTarget;
    return d;
}

}  // namespace

// The static local is filled by the lambda on the first call, and the language guarantees that
// this happens once even when threads call at the same time. Building on demand also keeps the
// string work out of program start.
const LevelDefinition& levelDefinition(int number) {
    static const std::array<LevelDefinition, kLevelCount> levels = [] {
        std::array<LevelDefinition, kLevelCount> all;
        for (std::size_t i = 0; i < all.size(); ++i) {
            all[i] = define(kRows[i]);
        }
        return all;
    }();
    // The range is a precondition for the caller: the check disappears when NDEBUG is defined, and
    // 0 would then become a huge index.
    assert(number >= 1 && number <= kLevelCount);
    // Level 1 is element 0 and level 15 is element 14.
    return levels[static_cast<std::size_t>(number - 1)];
}

}  // namespace hh
