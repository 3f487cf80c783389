// Building a level: every node of level 1 in drawing order, on windows of several sizes, the saved
// balance, the advertising call, and a fresh start on every entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/ScreenLayout.hpp"
#include "shell/Settings.hpp"
#include "support/LevelHarness.hpp"

namespace hh::test {
namespace {

/// One node the level builds, as the dump shows it: `x`, `y` are design coordinates.
struct ExpectedNode {
    const char* kind;
    const char* imageOrText;
    float x;
    float y;
    bool scaled = true;  ///< scaled (sx, sy); else scale 1
    float fontSize = 0;  ///< labels only
};

/// Level 1 as the player first sees it, bottom to top.
const std::vector<ExpectedNode>& levelOneNodes() {
    static const std::vector<ExpectedNode> nodes{
        {"Sprite", "Level-1_Bg.png", 512, 384},
        {"ParticleEmitter", "bg.plist", 512, 384, false},
        {"Sprite", "Pause_Butten.png", layout::kPauseButtonCentre.x, layout::kPauseButtonCentre.y},
        {"Sprite", "Home_Butten.png", layout::kHomeButtonCentre.x, layout::kHomeButtonCentre.y},
        {"Sprite", "Hint-02.png", layout::kHintMeterCentre.x, layout::kHintMeterCentre.y},
        {"Sprite", "Level-1_Object01.png", 624, 486},
        {"Sprite", "Level-1_Object02.png", 918, 609},
        {"Sprite", "Level-1_Object03.png", 529, 374},
        {"Sprite", "Level-1_Object04.png", 810, 357},
        {"Sprite", "Level-1_Object05.png", 428, 613},
        {"Sprite", "Level-1_Object06.png", 688, 651},
        {"Sprite", "Level-1_Object07.png", 301, 550},
        {"Sprite", "Level-1_Object08.png", 279, 262},
        {"Sprite", "Level-1_Object09.png", 204, 670},
        {"Sprite", "Level-1_Object10.png", 427, 238},
        {"Sprite", "Level-1_Thumb01.png", 113, 150},
        {"Sprite", "Level-1_Thumb02.png", 201, 152},
        {"Sprite", "Level-1_Thumb03.png", 289, 147},
        {"Sprite", "Level-1_Thumb04.png", 382, 153},
        {"Sprite", "Level-1_Thumb05.png", 471, 145},
        {"Sprite", "Level-1_Thumb06.png", 558, 146},
        {"Sprite", "Level-1_Thumb07.png", 648, 146},
        {"Sprite", "Level-1_Thumb08.png", 736, 144},
        {"Sprite", "Level-1_Thumb09.png", 829, 145},
        {"Sprite", "Level-1_Thumb10.png", 919, 148},
        {"Label", "00:00", layout::kClockLabelCentre.x, layout::kClockLabelCentre.y, true, 30},
        {"Label", "735", layout::kCoinLabelCentre.x, layout::kCoinLabelCentre.y, true, 40},
    };
    return nodes;
}

class LevelConstruction : public ::testing::TestWithParam<Size> {};

TEST_P(LevelConstruction, BuildsLevelOneNodeByNodeInDrawingOrder) {
    LevelGame game(GetParam());
    game.engine().store().setInteger("get_Money", 735);
    ASSERT_TRUE(game.engine().store().flush());
    const std::size_t urlsBefore = game.sim().urls().size();
    game.enter(1);

    const auto dump = game.sim().dump();
    EXPECT_EQ(dump["level"], 1);
    EXPECT_EQ(dump["globals"]["MONEY"], 735);
    const auto& nodes = dump["nodes"];
    const auto& expected = levelOneNodes();
    // The level's own layer comes first, at the origin, and holds everything else.
    ASSERT_EQ(nodes.size(), expected.size() + 1);
    EXPECT_EQ(nodes[0]["kind"], "Layer");  // the level is a layer; its class is the dump's "screen"
    EXPECT_EQ(nodes[0]["x"], 0);
    EXPECT_EQ(nodes[0]["scaleX"], 1);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ExpectedNode& want = expected[i];
        const auto& node = nodes[i + 1];
        SCOPED_TRACE(std::to_string(i) + ": " + want.imageOrText);
        EXPECT_EQ(node["kind"], want.kind);
        const Vec2 at = game.design(want.x, want.y);
        EXPECT_FLOAT_EQ(node["x"].get<float>(), at.x);
        EXPECT_FLOAT_EQ(node["y"].get<float>(), at.y);
        EXPECT_FLOAT_EQ(node["scaleX"].get<float>(), want.scaled ? game.sx() : 1.0f);
        EXPECT_FLOAT_EQ(node["scaleY"].get<float>(), want.scaled ? game.sy() : 1.0f);
        EXPECT_EQ(node["z"], 0);
        EXPECT_EQ(node["opacity"], 255);
        EXPECT_EQ(node["visible"], true);
        if (std::string(want.kind) == "Label") {
            EXPECT_EQ(node["text"], want.imageOrText);
            EXPECT_EQ(node["font"], "Arial");
            EXPECT_EQ(node["fontSize"].get<float>(), want.fontSize);
            EXPECT_EQ(node["color"], nlohmann::json::array({255, 255, 255}));
        } else {
            EXPECT_EQ(node["image"], want.imageOrText);
        }
        if (std::string(want.kind) == "Sprite") {
            // The picture's own size, stretched with the window.
            auto texture = game.engine().textures().load(want.imageOrText);
            ASSERT_NE(texture, nullptr);
            EXPECT_FLOAT_EQ(node["w"].get<float>(), static_cast<float>(texture->width) * game.sx());
            EXPECT_FLOAT_EQ(node["h"].get<float>(), static_cast<float>(texture->height) * game.sy());
        }
    }

    // The advertising hook, once, with the unit identifier.
    ASSERT_EQ(game.sim().urls().size(), urlsBefore + 1);
    EXPECT_EQ(game.sim().urls().back(), adUnitId());

    Level& level = game.level();
    EXPECT_EQ(level.foundCount(), 0);
    EXPECT_EQ(level.hintTicks(), 0);
    EXPECT_EQ(level.elapsedSeconds(), 0);
    for (int i = 0; i < kObjectsPerLevel; ++i) {
        EXPECT_EQ(level.objectState(i), Level::kHidden);
    }
    EXPECT_FLOAT_EQ(level.sx(), game.sx());
    EXPECT_FLOAT_EQ(level.sy(), game.sy());
    // Every file the level names is in the pack.
    EXPECT_EQ(game.missingFiles(), std::vector<std::string>{});
}

// 4:3 at design size and at twice the size, and a wide window that stretches unevenly.
INSTANTIATE_TEST_SUITE_P(Windows, LevelConstruction,
                         ::testing::Values(Size{1024, 768}, Size{2048, 1536}, Size{1280, 720}),
                         [](const auto& p) {
                             return std::to_string(static_cast<int>(p.param.width)) + "x" +
                                    std::to_string(static_cast<int>(p.param.height));
                         });

TEST(LevelEntry, NoSavedBalanceShowsZero) {
    LevelGame game;
    game.enter(1);
    EXPECT_EQ(game.level().coinLabel()->string(), "0");
    EXPECT_EQ(game.sim().dump()["globals"]["MONEY"], 0);
}

TEST(LevelEntry, EveryEntryStartsAfreshAndKeepsTheCoins) {
    LevelGame game;
    game.enter(1);
    for (int i = 0; i < 3; ++i) {
        game.tapObject(i);
    }
    game.sim().wait(30);  // clock at 00:30, meter full, a hint spent on object 4
    game.tapDesign(layout::kHintMeterCentre);
    ASSERT_EQ(game.level().hintMeter()->imageName(), "Hint-16.png");

    game.enter(1);
    Level& level = game.level();
    EXPECT_EQ(level.clockLabel()->string(), "00:00");
    EXPECT_EQ(level.hintMeter()->imageName(), "Hint-02.png");
    EXPECT_EQ(level.foundCount(), 0);
    for (int i = 0; i < kObjectsPerLevel; ++i) {
        EXPECT_EQ(level.objectState(i), Level::kHidden);
        EXPECT_EQ(level.objectSprite(i)->scaleX(), 1.0f);
        EXPECT_EQ(level.thumbnailSprite(i)->scaleY(), 1.0f);
    }
    EXPECT_TRUE(nodesShowing(game.dump(), "hint.plist").empty());
    EXPECT_TRUE(nodesShowing(game.dump(), "starr.plist").empty());
    EXPECT_EQ(level.coinLabel()->string(), "60");
}

}  // namespace
}  // namespace hh::test
