// Where the pieces of a hidden-object level stand in the 1024 x 768 design space (centres, y up):
// the ten hidden objects and ten thumbnails of each of the fifteen levels, and the level's own
// buttons. The placeholder pack is sized from this table, and the pack's checks test against it.
#pragma once

#include <array>
#include <cstddef>
#include <string>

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

inline constexpr int kLevelCount = 15;
inline constexpr int kObjectsPerLevel = 10;

inline constexpr DesignPoint kHomeButtonCentre{77, 746};
inline constexpr DesignPoint kPauseButtonCentre{223, 745};
inline constexpr DesignPoint kHintMeterCentre{976, 283};
/// Taps at or below this height (the thumbnail strip) are ignored by a level.
inline constexpr int kThumbnailStripTop = 136;

// clang-format off
inline constexpr std::array<LevelLayout, kLevelCount> kLevelLayouts{{
    {1,
     {{{624, 486}, {918, 609}, {529, 374}, {810, 357}, {428, 613},
       {688, 651}, {301, 550}, {279, 262}, {204, 670}, {427, 238}}},
     {{{113, 150}, {201, 152}, {289, 147}, {382, 153}, {471, 145},
       {558, 146}, {648, 146}, {736, 144}, {829, 145}, {919, 148}}}},
    {2,
     {{{47, 544}, {988, 663}, {91, 384}, {994, 514}, {487, 417},
       {313, 365}, {281, 639}, {242, 286}, {683, 676}, {49, 484}}},
     {{{105, 152}, {201, 152}, {300, 142}, {382, 153}, {471, 145},
       {567, 152}, {648, 146}, {736, 144}, {829, 145}, {931, 147}}}},
    {3,
     {{{864, 403}, {185, 596}, {55, 370}, {586, 662}, {877, 559},
       {474, 346}, {271, 581}, {290, 242}, {869, 646}, {934, 679}}},
     {{{112, 156}, {201, 152}, {296, 148}, {382, 153}, {484, 149},
       {560, 157}, {648, 146}, {743, 153}, {829, 145}, {931, 147}}}},
    {4,
     {{{834, 262}, {405, 624}, {62, 533}, {375, 280}, {615, 249},
       {350, 317}, {831, 518}, {184, 601}, {581, 509}, {803, 390}}},
     {{{103, 154}, {201, 152}, {286, 146}, {381, 147}, {473, 154},
       {560, 157}, {648, 146}, {743, 153}, {829, 145}, {931, 147}}}},
    {5,
     {{{428, 261}, {118, 571}, {584, 290}, {650, 557}, {73, 431},
       {900, 611}, {50, 618}, {457, 506}, {721, 619}, {428, 679}}},
     {{{103, 154}, {201, 152}, {286, 146}, {381, 147}, {473, 154},
       {560, 157}, {648, 146}, {743, 153}, {829, 145}, {912, 152}}}},
    {6,
     {{{656, 470}, {189, 373}, {26, 406}, {974, 649}, {234, 636},
       {895, 527}, {858, 402}, {732, 360}, {502, 590}, {675, 274}}},
     {{{103, 154}, {201, 152}, {286, 146}, {386, 153}, {466, 142},
       {575, 152}, {648, 146}, {734, 135}, {829, 145}, {912, 152}}}},
    {7,
     {{{145, 321}, {707, 324}, {440, 402}, {742, 245}, {782, 488},
       {889, 520}, {957, 407}, {446, 305}, {296, 564}, {981, 582}}},
     {{{116, 148}, {201, 152}, {296, 151}, {378, 148}, {470, 146},
       {562, 150}, {648, 146}, {739, 150}, {829, 145}, {923, 150}}}},
    {8,
     {{{44, 329}, {268, 297}, {782, 424}, {325, 494}, {457, 252},
       {709, 323}, {559, 330}, {389, 376}, {888, 463}, {359, 250}}},
     {{{106, 145}, {201, 152}, {296, 151}, {378, 148}, {470, 146},
       {562, 150}, {648, 146}, {739, 150}, {829, 145}, {923, 150}}}},
    {9,
     {{{487, 547}, {587, 488}, {761, 533}, {819, 421}, {834, 570},
       {700, 307}, {133, 237}, {506, 254}, {135, 487}, {914, 451}}},
     {{{106, 145}, {201, 152}, {296, 151}, {378, 148}, {470, 146},
       {554, 147}, {648, 146}, {739, 150}, {829, 145}, {923, 150}}}},
    {10,
     {{{267, 348}, {246, 564}, {484, 340}, {872, 591}, {437, 234},
       {583, 421}, {753, 276}, {65, 250}, {91, 634}, {879, 452}}},
     {{{106, 145}, {201, 152}, {288, 141}, {378, 148}, {470, 146},
       {554, 147}, {648, 146}, {739, 150}, {829, 145}, {923, 150}}}},
    {11,
     {{{616, 648}, {819, 310}, {40, 477}, {203, 442}, {46, 357},
       {541, 252}, {994, 481}, {121, 592}, {237, 558}, {408, 580}}},
     {{{106, 145}, {201, 152}, {288, 141}, {391, 152}, {475, 155},
       {560, 157}, {648, 146}, {739, 150}, {829, 145}, {923, 150}}}},
    {12,
     {{{880, 664}, {367, 346}, {750, 375}, {264, 668}, {836, 270},
       {129, 272}, {442, 552}, {882, 489}, {154, 484}, {449, 311}}},
     {{{118, 149}, {201, 152}, {288, 141}, {391, 152}, {475, 155},
       {560, 157}, {648, 146}, {739, 150}, {829, 145}, {923, 150}}}},
    {13,
     {{{838, 346}, {421, 316}, {629, 296}, {883, 459}, {277, 285},
       {328, 460}, {352, 632}, {790, 245}, {114, 469}, {531, 364}}},
     {{{119, 152}, {201, 152}, {294, 148}, {376, 151}, {486, 151},
       {560, 157}, {648, 146}, {739, 150}, {829, 145}, {923, 150}}}},
    {14,
     {{{786, 297}, {454, 299}, {606, 245}, {518, 607}, {675, 384},
       {309, 490}, {150, 246}, {375, 455}, {560, 467}, {281, 542}}},
     {{{110, 158}, {201, 152}, {294, 148}, {376, 151}, {486, 151},
       {560, 157}, {648, 146}, {739, 136}, {829, 145}, {923, 150}}}},
    {15,
     {{{721, 297}, {512, 251}, {483, 507}, {212, 333}, {560, 273},
       {832, 384}, {366, 375}, {364, 247}, {726, 460}, {217, 512}}},
     {{{110, 158}, {201, 152}, {294, 148}, {376, 151}, {468, 151},
       {560, 157}, {648, 146}, {736, 151}, {829, 145}, {923, 150}}}},
}};
// clang-format on

/// The layout of level `level` (1 to 15).
constexpr const LevelLayout& levelLayout(int level) {
    return kLevelLayouts[static_cast<std::size_t>(level - 1)];
}

/// "Level-7_Object03.png" for level 7, object 3 (index 1 to 10, always two digits).
inline std::string objectPictureName(int level, int index) {
    const std::string two = (index < 10 ? "0" : "") + std::to_string(index);
    return "Level-" + std::to_string(level) + "_Object" + two + ".png";
}

/// "Level-12_Thumb10.png" for level 12, thumbnail 10.
inline std::string thumbnailPictureName(int level, int index) {
    const std::string two = (index < 10 ? "0" : "") + std::to_string(index);
    return "Level-" + std::to_string(level) + "_Thumb" + two + ".png";
}

}  // namespace hh::tools

// The table is plain constexpr data in a header so that the asset tool and the pack's checks read
// the same numbers without linking anything; the picture names are built from the level number and
// index, never typed per level, so a level cannot drift from the naming pattern.
