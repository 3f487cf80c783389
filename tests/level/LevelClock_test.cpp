// The level's clock and its hint meter: both count seconds from the level's start; a full meter
// marks the lowest hidden object.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "shell/ScreenLayout.hpp"
#include "support/LevelHarness.hpp"

namespace hh::test {
namespace {

TEST(Clock, ShowsMinutesAndSecondsAndWrapsAfterAnHour) {
    LevelGame game;
    game.enter(1);
    EXPECT_EQ(game.level().clockLabel()->string(), "00:00");
    // Must ascend, since each wait is the difference from the reading before. The values sit on
    // the carries: 59 to 60 moves the minutes, 3599 to 3600 drops the hour, and 3661 is 3600 + 61,
    // shown as 01:01.
    const std::pair<int, const char*> readings[] = {
        {1, "00:01"},    {59, "00:59"},   {60, "01:00"},   {83, "01:23"},
        {3599, "59:59"}, {3600, "00:00"}, {3661, "01:01"},
    };
    int at = 0;
    for (const auto& [seconds, text] : readings) {
        // Half a second before the whole second the clock has not moved on yet.
        game.sim().wait(seconds - at - 0.5);
        // From reading 1 to 59 the wait is 57.5 s, which lands at 58.5 with 58 counted.
        EXPECT_EQ(game.level().elapsedSeconds(), seconds - 1);
        game.sim().wait(0.5);
        at = seconds;
        // The count itself does not wrap: at 3600 it is 3600 while the label is back at 00:00.
        EXPECT_EQ(game.level().elapsedSeconds(), seconds);
        EXPECT_EQ(game.level().clockLabel()->string(), text) << "after " << seconds << " s";
    }
}

TEST(HintMeter, FillsStepByStepOverTwentyEightSeconds) {
    // Each key is the second from which its picture holds, until the next key. The names follow no
    // formula (12 and 14 share one, 16 has an extra zero), so they are spelled out.
    const std::map<int, const char*> changes = {
        {0, "Hint-02.png"},   {2, "Hint-03.png"},  {4, "Hint-04.png"},  {6, "Hint-05.png"},
        {8, "Hint-06.png"},   {10, "Hint-07.png"}, {12, "Hint-08.png"}, {14, "Hint-08.png"},
        {16, "Hint-010.png"}, {18, "Hint-11.png"}, {20, "Hint-12.png"}, {22, "Hint-13.png"},
        {24, "Hint-14.png"},  {26, "Hint-15.png"}, {28, "Hint-16.png"},
    };
    LevelGame game;
    game.enter(1);
    const Vec2 at = game.level().hintMeter()->position();
    // Runs past 28 to show that the ticks go on counting while the full picture stays.
    for (int second = 0; second <= 32; ++second) {
        // upper_bound finds the first change after this second, and the one before it is in force:
        // at 5 it finds 6 and steps back to 4, Hint-04. Key 0 keeps the step back valid, and from
        // 28 on it steps back from the end.
        const char* expected = std::prev(changes.upper_bound(second))->second;
        EXPECT_EQ(game.level().hintTicks(), second);
        EXPECT_EQ(pictureOf(game.level().hintMeter()), expected) << "after " << second << " s";
        game.sim().wait(1);
    }
    EXPECT_EQ(game.missingFiles(), std::vector<std::string>{});
    // The same node throughout, where it was put.
    EXPECT_EQ(game.level().hintMeter()->position(), at);
    EXPECT_EQ(game.level().hintMeter()->scaleX(), 1.0f);
}

// The seconds waited before the tap, and whether that tap must give a hint.
class HintTap : public ::testing::TestWithParam<std::pair<int, bool>> {};

TEST_P(HintTap, GivesAHintOnlyOnceTheMeterIsFull) {
    const auto [seconds, hint] = GetParam();
    LevelGame game;
    game.enter(1);
    game.sim().wait(seconds);
    ASSERT_EQ(game.level().hintTicks(), seconds);
    game.mark();
    game.tapDesign(layout::kHintMeterCentre);
    // The tap clicks in both cases, even at 27 s when no hint comes.
    EXPECT_EQ(game.clicks(), 1);
    const auto sparkles = nodesShowing(game.dump(), "hint.plist");
    ASSERT_EQ(sparkles.size(), hint ? 1u : 0u);
    // A hint sets the count to 0 whatever was on it, so 40 does not leave 12 over. A tap that
    // comes too early costs nothing: 27 stays 27.
    EXPECT_EQ(game.level().hintTicks(), hint ? 0 : seconds);
    if (hint) {
        // Sprites are indexed from 0, while the names here count objects from 1.
        const Vec2 object1 = game.level().objectSprite(0)->position();
        EXPECT_EQ(sparkles[0]["x"].get<float>(), object1.x);
        EXPECT_EQ(sparkles[0]["y"].get<float>(), object1.y);
        EXPECT_EQ(sparkles[0]["z"], 2);
        EXPECT_EQ(game.missingFiles(), std::vector<std::string>{});
    }
}

// The names come out as After27s and so on. They must be unique, so a second entry with the same
// seconds would need another naming.
INSTANTIATE_TEST_SUITE_P(Seconds, HintTap,
                         ::testing::Values(std::pair{27, false}, std::pair{28, true}, std::pair{40, true}),
                         [](const auto& test) { return "After" + std::to_string(test.param.first) + "s"; });

TEST(HintMeter, HintMarksTheLowestHiddenObjectAndTheMeterStaysFullUntilTwoSeconds) {
    LevelGame game;
    game.enter(1);
    // With indexes 0 and 1 found, index 2 is the lowest object still hidden.
    game.tapObject(0);
    game.tapObject(1);
    game.sim().wait(28);
    game.tapDesign(layout::kHintMeterCentre);
    const auto sparkles = nodesShowing(game.dump(), "hint.plist");
    ASSERT_EQ(sparkles.size(), 1u);
    const Vec2 object3 = game.level().objectSprite(2)->position();
    EXPECT_EQ(sparkles[0]["x"].get<float>(), object3.x);
    EXPECT_EQ(sparkles[0]["y"].get<float>(), object3.y);

    // Spent: the count restarts, the picture stays full until the count reaches 2.
    EXPECT_EQ(pictureOf(game.level().hintMeter()), "Hint-16.png");
    game.sim().wait(1);
    EXPECT_EQ(pictureOf(game.level().hintMeter()), "Hint-16.png");
    game.sim().wait(1);
    // Hint-02, the picture for a count of 0, does not come back after a hint: the first change is
    // at 2, straight to Hint-03.
    EXPECT_EQ(pictureOf(game.level().hintMeter()), "Hint-03.png");
}

TEST(HintMeter, WithEveryObjectFoundAHintEmptiesTheMeterAndShowsNothing) {
    LevelGame game;
    game.enter(1);
    // 27.5 + 0.6 is 28.1, so the meter fills after the last find but before the completion box
    // opens. The two ASSERTs below guard that narrow window.
    game.sim().wait(27.5);
    game.findAll();
    game.sim().wait(0.6);  // the meter is full; the completion box is still 0.7 s away
    ASSERT_EQ(game.level().hintTicks(), 28);
    ASSERT_FALSE(game.boxOpen());
    game.tapDesign(layout::kHintMeterCentre);
    // The count is spent even though there was no object left to mark.
    EXPECT_EQ(game.level().hintTicks(), 0);
    EXPECT_TRUE(nodesShowing(game.dump(), "hint.plist").empty());
}

TEST(HintMeter, TwoHintsOnTheSameObjectAddTwoSparklesTwentyEightSecondsApart) {
    LevelGame game;
    game.enter(1);
    game.sim().wait(28);
    game.tapDesign(layout::kHintMeterCentre);
    game.sim().wait(27);
    game.tapDesign(layout::kHintMeterCentre);
    EXPECT_EQ(nodesShowing(game.dump(), "hint.plist").size(), 1u)
        << "27 s after a hint the meter is not full";
    // One second is enough because the early tap did not restart the count: 27 + 1 is 28. No
    // object has been found, so both hints mark the same one.
    game.sim().wait(1);
    game.tapDesign(layout::kHintMeterCentre);
    const auto sparkles = nodesShowing(game.dump(), "hint.plist");
    ASSERT_EQ(sparkles.size(), 2u);
    EXPECT_EQ(sparkles[0]["x"], sparkles[1]["x"]);
    EXPECT_EQ(sparkles[0]["y"], sparkles[1]["y"]);
}

/// The hint sparkles a player can see: those not shrunk to nothing.
std::vector<nlohmann::json> shownSparkles(const LevelGame& game) {
    std::vector<nlohmann::json> shown;
    for (const auto& sparkle : nodesShowing(game.dump(), "hint.plist")) {
        // A found object's sparkle remains in the dump at scale 0, so counting nodes alone would
        // include it. Zero on either axis already makes it invisible.
        if (sparkle["scaleX"].get<float>() != 0.0f && sparkle["scaleY"].get<float>() != 0.0f) {
            shown.push_back(sparkle);
        }
    }
    return shown;
}

// A sparkle left on a found object's spot points at nothing, and the next hint would stand beside it.
TEST(HintMeter, TheSparkleGoesWhenItsObjectIsFoundAndTheNextHintMarksOnlyTheNextObject) {
    LevelGame game;
    game.enter(1);
    game.sim().wait(28);
    game.tapDesign(layout::kHintMeterCentre);
    ASSERT_EQ(shownSparkles(game).size(), 1u);
    game.tapObject(0);
    EXPECT_TRUE(shownSparkles(game).empty());
    // The node stays in the scene, shrunk as found objects are.
    ASSERT_EQ(nodesShowing(game.dump(), "hint.plist").size(), 1u);
    EXPECT_EQ(nodesShowing(game.dump(), "hint.plist")[0]["scaleX"].get<float>(), 0.0f);

    // The first hint emptied the meter, so it takes a full 28 s again before the next tap can give
    // one.
    game.sim().wait(28);
    game.tapDesign(layout::kHintMeterCentre);
    // Only visible sparkles are counted, as the shrunk one from object 1 may still be among the
    // nodes.
    const auto shown = shownSparkles(game);
    ASSERT_EQ(shown.size(), 1u);
    const Vec2 object2 = game.level().objectSprite(1)->position();
    EXPECT_EQ(shown[0]["x"].get<float>(), object2.x);
    EXPECT_EQ(shown[0]["y"].get<float>(), object2.y);
    // Finding another object leaves the sparkle on object 2 alone.
    game.tapObject(2);
    // Shrinking sparkles on just any find would leave 0 here; a sparkle goes only with the object
    // it marks.
    EXPECT_EQ(shownSparkles(game).size(), 1u);
}

}  // namespace
}  // namespace hh::test
