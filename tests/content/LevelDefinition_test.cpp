// The table of the fifteen levels: file names and keys follow one pattern, the completion switches,
// a few telling cells, and every picture it names is in the asset pack.
#include "content/LevelDefinition.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace hh {
namespace {

// Pads the index to two digits but leaves the level as it is: (7, "Object", 3) gives
// "Level-7_Object03.png" and (12, "Thumb", 10) gives "Level-12_Thumb10.png".
std::string indexed(int level, const char* kind, int index) {
    return "Level-" + std::to_string(level) + "_" + kind + (index < 10 ? "0" : "") + std::to_string(index) +
           ".png";
}

TEST(LevelDefinition, NamesFollowTheLevelNumber) {
    for (int n = 1; n <= 15; ++n) {
        const LevelDefinition& d = levelDefinition(n);
        SCOPED_TRACE("level " + std::to_string(n));
        EXPECT_EQ(d.number, n);
        EXPECT_EQ(d.backgroundImage, "Level-" + std::to_string(n) + "_Bg.png");
        EXPECT_EQ(d.progressKey, "level" + std::to_string(n));
        // Picture names count from 1 and the arrays from 0, hence the i - 1 below.
        for (int i = 1; i <= kObjectsPerLevel; ++i) {
            EXPECT_EQ(d.objects[static_cast<std::size_t>(i - 1)].image, indexed(n, "Object", i));
            EXPECT_EQ(d.thumbnails[static_cast<std::size_t>(i - 1)].image, indexed(n, "Thumb", i));
        }
    }
    // Names spelled out in full, so that a mistake made both in the table and in indexed() still
    // shows.
    EXPECT_EQ(levelDefinition(7).objects[2].image, "Level-7_Object03.png");
    EXPECT_EQ(levelDefinition(12).thumbnails[9].image, "Level-12_Thumb10.png");
    EXPECT_EQ(levelDefinition(12).backgroundImage, "Level-12_Bg.png");
}

TEST(LevelDefinition, CompletionSwitches) {
    for (int n = 1; n <= 15; ++n) {
        const LevelDefinition& d = levelDefinition(n);
        SCOPED_TRACE("level " + std::to_string(n));
        // Levels 1 and 2 hold their own number here; from level 3 on the value must be absent, not
        // 0.
        EXPECT_EQ(d.completedLevelValue, n <= 2 ? std::optional<int>(n) : std::nullopt);
        // Level 5 is the one exception in both of these switches: it leaves taps unlocked and
        // pulses the button.
        EXPECT_EQ(d.locksTapsOnCompletion, n != 5);
        EXPECT_EQ(d.pulsesNextButton, n == 5);
        EXPECT_EQ(d.nextTarget, n == 15 ? NextTarget::ChapterEnd : NextTarget::Plain);
    }
}

TEST(LevelDefinition, TellingCells) {
    struct Cell {
        int level;
        bool object;
        int index;  // 1-based
        int x, y;
    };
    // Positions copied out as literals, since they follow no pattern that a loop could check.
    const Cell cells[] = {
        {2, true, 1, 47, 544},    {6, false, 8, 734, 135},  {9, true, 7, 133, 237},
        {14, false, 8, 739, 136}, {15, true, 10, 217, 512}, {15, false, 5, 468, 151},
    };
    for (const Cell& c : cells) {
        const LevelDefinition& d = levelDefinition(c.level);
        const PlacedPicture& p = (c.object ? d.objects : d.thumbnails)[static_cast<std::size_t>(c.index - 1)];
        EXPECT_EQ(p.x, c.x) << "level " << c.level << (c.object ? " object " : " thumbnail ") << c.index;
        EXPECT_EQ(p.y, c.y) << "level " << c.level << (c.object ? " object " : " thumbnail ") << c.index;
    }
}

// Walks all objects to find the outermost centres. The comparisons are strict, so on a tie the
// first one met keeps its place: level 2's object 4 is named at x 994, and level 11's object 7,
// met later, does not replace it.
TEST(LevelDefinition, ObjectCentresStayAboveTheStripAndInsideTheWindow) {
    // Starting from the opposite extremes lets the first object replace every value.
    int lowestY = INT_MAX, leftX = INT_MAX, rightX = INT_MIN;
    std::string lowest, left, right;
    for (int n = 1; n <= 15; ++n) {
        for (const PlacedPicture& o : levelDefinition(n).objects) {
            if (o.y < lowestY) {
                lowestY = o.y;
                lowest = o.image;
            }
            if (o.x < leftX) {
                leftX = o.x;
                left = o.image;
            }
            if (o.x > rightX) {
                rightX = o.x;
                right = o.image;
            }
        }
    }
    // These are the table's exact extremes, not loose limits, so moving one of the outermost
    // objects means updating its number and perhaps its name here.
    EXPECT_EQ(lowestY, 234);
    EXPECT_EQ(lowest, "Level-10_Object05.png");
    EXPECT_EQ(leftX, 26);
    EXPECT_EQ(left, "Level-6_Object03.png");
    EXPECT_EQ(rightX, 994);
    EXPECT_EQ(right, "Level-2_Object04.png");  // level 11's object 7 stands there too
    EXPECT_EQ(levelDefinition(11).objects[6].x, 994);
}

TEST(LevelDefinition, EveryPictureIsInTheAssetPack) {
    // The real folder on disk is searched, so a picture that is renamed in the pack but not in the
    // table fails here, with the name it was looked for under.
    const std::filesystem::path assets = HH_ASSETS_DIR;
    for (int n = 1; n <= 15; ++n) {
        const LevelDefinition& d = levelDefinition(n);
        EXPECT_TRUE(std::filesystem::exists(assets / d.backgroundImage)) << d.backgroundImage;
        for (int i = 0; i < kObjectsPerLevel; ++i) {
            const auto at = static_cast<std::size_t>(i);
            EXPECT_TRUE(std::filesystem::exists(assets / d.objects[at].image)) << d.objects[at].image;
            EXPECT_TRUE(std::filesystem::exists(assets / d.thumbnails[at].image)) << d.thumbnails[at].image;
        }
    }
}

}  // namespace
}  // namespace hh
