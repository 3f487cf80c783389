// Tapping in a level: the order of the tests, the thumbnail strip, finds, wrong taps, the star
// bursts, the floating "+20", the coin reward and the sounds.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <tuple>

#include "engine/SceneManager.hpp"
#include "shell/ScreenLayout.hpp"
#include "state/Globals.hpp"
#include "support/LevelHarness.hpp"

namespace hh::test {
namespace {

// --- the order of the tests --------------------------------------------------------------------------

enum class Outcome { BackPopup, PausePopup, HintClick, Ignored, FoundFirst, WrongTap };

// One tap with the single outcome it must have. Moving object 1 under a button or into the strip
// makes two tests apply to the same point, so the outcome shows which of them comes first.
struct TapCase {
    const char* name;
    Vec2 objectAt;  ///< where object 1 is put first (design point); {0, 0} leaves it
    Vec2 tap;       ///< design point
    Outcome outcome;
};

// Object 1 is put under each target in turn, so each case also shows what is tested before it.
const TapCase kTapCases[] = {
    {"HomeBeforeObjects", layout::kHomeButtonCentre, layout::kHomeButtonCentre, Outcome::BackPopup},
    {"PauseBeforeObjects", layout::kPauseButtonCentre, layout::kPauseButtonCentre, Outcome::PausePopup},
    {"HintMeterBeforeObjects", layout::kHintMeterCentre, layout::kHintMeterCentre, Outcome::HintClick},
    {"StripIgnoresATapEvenOverAnObject", {500, 120}, {500, 100}, Outcome::Ignored},
    {"StripIncludesItsTopEdge", {500, 120}, {500, layout::kThumbnailStripTop}, Outcome::Ignored},
    {"AboveTheStripObjectsAreTested", {500, 120}, {500, layout::kThumbnailStripTop + 1}, Outcome::FoundFirst},
    {"EmptyPictureIsAWrongTap", {0, 0}, {512, 700}, Outcome::WrongTap},
};

void PrintTo(const TapCase& c, std::ostream* os) {
    *os << c.name;
}

// Pairs each tap case with each window size, since hit tests work on window points while the cases
// are written in design points.
class TapOrder : public ::testing::TestWithParam<std::tuple<TapCase, Size>> {};

TEST_P(TapOrder, FirstMatchingTestDecides) {
    const auto& [c, window] = GetParam();
    LevelGame game(window);
    game.enter(1);
    // Only x is tested, so a case that moves the object needs an x other than 0.
    if (c.objectAt.x != 0) {
        game.moveObject(0, c.objectAt.x, c.objectAt.y);
    }
    // Set after the move, so that the counts below cover this one tap.
    game.mark();
    game.tapDesign(c.tap.x, c.tap.y);

    Level& level = game.level();
    const bool paused = game.engine().scenes().paused();
    const std::string box = pictureOf(level.lastPopup().box);
    EXPECT_EQ(level.foundCount(), c.outcome == Outcome::FoundFirst ? 1 : 0);
    // The object stays hidden in every case but one, even when the tap lands right on it, because
    // an earlier test has already taken the tap.
    EXPECT_EQ(level.objectState(0), c.outcome == Outcome::FoundFirst ? Level::kFound : Level::kHidden);
    switch (c.outcome) {
        case Outcome::BackPopup:
            EXPECT_EQ(box, "Back_Box.png");
            // Both buttons open a popup with one click, but only the pause button stops the scene
            // manager.
            EXPECT_FALSE(paused);
            EXPECT_EQ(game.clicks(), 1);
            break;
        case Outcome::PausePopup:
            EXPECT_EQ(box, "Pause_Box.png");
            EXPECT_TRUE(paused);
            EXPECT_EQ(game.clicks(), 1);
            break;
        case Outcome::HintClick:
            // An empty name means that no popup has been opened in this level.
            EXPECT_EQ(box, "");
            EXPECT_EQ(game.clicks(), 1);
            EXPECT_EQ(game.audioCalls(), 1);
            break;
        case Outcome::Ignored:
            // Silent: no sound, and no click was logged.
            EXPECT_EQ(game.audioCalls(), 0);
            EXPECT_EQ(game.eventCount("log 1"), 0);
            EXPECT_EQ(box, "");
            break;
        case Outcome::FoundFirst:
            // A find clicks twice: once for the find itself and once for the coin step.
            EXPECT_EQ(game.clicks(), 2);
            break;
        case Outcome::WrongTap:
            EXPECT_EQ(game.wrongTaps(), 1);
            EXPECT_EQ(game.audioCalls(), 1);
            // The wrong-tap sound is not a click, so the line that goes with a click is absent.
            EXPECT_EQ(game.eventCount("log 1"), 0);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TapOrder,
                         ::testing::Combine(::testing::ValuesIn(kTapCases),
                                            ::testing::Values(Size{1024, 768}, Size{2048, 1536})),
                         [](const auto& p) {
                             // The window's width is part of the name, as in
                             // HomeBeforeObjects_2048; without it both sizes would give the same
                             // name, which gtest rejects.
                             return std::string(std::get<0>(p.param).name) + "_" +
                                    std::to_string(static_cast<int>(std::get<1>(p.param).width));
                         });

TEST(Tapping, ObjectBoxEdgeCountsAsAHit) {
    LevelGame game;
    game.enter(1);
    const Rect box = game.level().objectSprite(2)->boundingBox();
    // The bounding box is already in window points, so the tap goes straight to the simulator and
    // not through tapDesign(). Its far corner is the outermost point that must still hit.
    game.sim().tap(box.maxX(), box.maxY());
    EXPECT_EQ(game.level().objectState(2), Level::kFound);
}

// --- finds --------------------------------------------------------------------------------------------

TEST(Tapping, OverlappingObjectsAreFoundLowerNumberFirst) {
    LevelGame game;
    game.enter(1);
    game.moveObject(1, 624, 486);  // object 2 right over object 1
    // The same point is tapped three times: the first tap finds object 1, the second reaches
    // object 2 beneath it, and the third has nothing left to find. One tap never takes both.
    game.tapObject(0);
    EXPECT_EQ(game.level().objectState(0), Level::kFound);
    EXPECT_EQ(game.level().objectState(1), Level::kHidden);
    game.tapObject(0);
    EXPECT_EQ(game.level().objectState(1), Level::kFound);
    game.mark();
    game.tapObject(0);
    EXPECT_EQ(game.wrongTaps(), 1);
    EXPECT_EQ(game.level().foundCount(), 2);
}

TEST(Tapping, FoundObjectsPlaceIsAWrongTapAndIsNeverFoundAgain) {
    LevelGame game;
    game.enter(1);
    for (int i = 0; i < kObjectsPerLevel; ++i) {
        game.tapObject(i);
        EXPECT_EQ(game.level().foundCount(), i + 1);
        game.mark();
        // The second tap on the same place must count as wrong, which also means that no still
        // hidden object lies under this centre.
        game.tapObject(i);
        EXPECT_EQ(game.level().foundCount(), i + 1) << "object " << i + 1 << " found twice";
        EXPECT_EQ(game.wrongTaps(), 1);
        EXPECT_EQ(game.audioCalls(), 1);
        // Gone with its thumbnail.
        EXPECT_EQ(game.level().objectSprite(i)->scaleX(), 0.0f);
        EXPECT_EQ(game.level().thumbnailSprite(i)->scaleY(), 0.0f);
    }
}

TEST(Tapping, EachFindStartsAStarBurstOnTheObjectWithItsZOrder) {
    // The z orders by object: the first four get 2 to 5, the other six share 2.
    constexpr int kZ[kObjectsPerLevel] = {2, 3, 4, 5, 2, 2, 2, 2, 2, 2};
    LevelGame game(Size{2048, 1536});
    game.enter(1);
    game.findAll();
    const auto stars = nodesShowing(game.dump(), "starr.plist");
    ASSERT_EQ(stars.size(), 10u);
    for (int i = 0; i < kObjectsPerLevel; ++i) {
        const Vec2 at = game.level().objectSprite(i)->position();
        int matches = 0;
        for (const auto& star : stars) {
            // Bursts are matched to objects by position, so the test does not depend on their
            // order in the dump. The comparison is exact because a burst takes over the object's
            // position unchanged.
            if (star["x"].get<float>() == at.x && star["y"].get<float>() == at.y) {
                ++matches;
                EXPECT_EQ(star["z"], kZ[i]) << "object " << i + 1;
            }
        }
        // Counted so that a missing burst fails as well; the z check above would simply not run
        // for it.
        EXPECT_EQ(matches, 1) << "object " << i + 1;
    }
}

TEST(Tapping, RewardLabelRisesFromTheFingerBySyPlusFiftyThenVanishes) {
    LevelGame game(Size{2048, 1536});
    game.enter(1);
    // Off the centre on purpose: at the centre, a label placed on the object could not be told
    // from one placed at the finger.
    const Vec2 finger = game.design(624 + 10, 486 + 8);  // inside object 1, off its centre
    game.sim().tap(finger.x, finger.y);

    auto labels = labelsReading(game.dump(), "+20");
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_FLOAT_EQ(labels[0]["x"].get<float>(), finger.x);
    EXPECT_FLOAT_EQ(labels[0]["y"].get<float>(), finger.y);
    EXPECT_EQ(labels[0]["scaleX"], 2.0);
    EXPECT_EQ(labels[0]["scaleY"], 2.0);
    EXPECT_EQ(labels[0]["font"], "Arial");
    EXPECT_EQ(labels[0]["fontSize"], 30.0);
    EXPECT_EQ(labels[0]["color"], nlohmann::json::array({255, 255, 0}));
    EXPECT_EQ(labels[0]["z"], 0);

    game.sim().wait(0.25);
    labels = labelsReading(game.dump(), "+20");
    // In this window sy is 2, so the whole rise is 2 + 50 = 52 points over half a second, and
    // after 0.25 s about 26 of them are done. The label is still fully opaque on the way.
    EXPECT_NEAR(labels[0]["y"].get<float>(), finger.y + 26.0f, 1.0f);
    EXPECT_EQ(labels[0]["opacity"], 255);

    game.sim().wait(0.25);
    labels = labelsReading(game.dump(), "+20");
    ASSERT_EQ(labels.size(), 1u) << "the label stays in the scene";
    EXPECT_FLOAT_EQ(labels[0]["x"].get<float>(), finger.x);
    EXPECT_NEAR(labels[0]["y"].get<float>(), finger.y + 2.0f + 50.0f, 1e-3);  // sy + 50, not 50 sy
    EXPECT_EQ(labels[0]["opacity"], 0);
}

// --- coins --------------------------------------------------------------------------------------------

TEST(Coins, EachFindPaysTwentyOnTheSavedBalance) {
    LevelGame game;
    KeyValueStore& store = game.engine().store();
    store.setInteger("get_Money", 100);
    // The balance has to be in the store before enter(), which is where the level gets it from.
    ASSERT_TRUE(store.flush());
    game.enter(1);
    game.tapObject(0);
    EXPECT_EQ(MONEY, 120);
    EXPECT_EQ(store.getInteger("get_Money"), 120);
    EXPECT_EQ(game.level().coinLabel()->string(), "120");
    // Finds alone do not mark the level as completed; that happens when the completion box opens.
    EXPECT_EQ(LEVEL1, 0);

    // The balance is read again from the store before each reward.
    store.setInteger("get_Money", 500);
    ASSERT_TRUE(store.flush());
    game.tapObject(1);
    // 500 + 20. Had the reward been added to the balance in memory, it would be 140.
    EXPECT_EQ(MONEY, 520);
    EXPECT_EQ(game.level().coinLabel()->string(), "520");
}

TEST(Coins, CompletedLevelPaysNothingButStillFloatsAndSounds) {
    LevelGame game;
    KeyValueStore& store = game.engine().store();
    store.setInteger("get_Money", 100);
    // 1000 is the value a completed level is saved with, so the level starts as already completed
    // and its finds earn nothing.
    store.setInteger("level1", 1000);
    ASSERT_TRUE(store.flush());
    game.enter(1);
    game.tapObject(0);
    EXPECT_EQ(MONEY, 100);
    EXPECT_EQ(LEVEL1, 1000);
    EXPECT_EQ(store.getInteger("get_Money"), 100);
    EXPECT_EQ(game.level().coinLabel()->string(), "100");
    EXPECT_EQ(labelsReading(game.dump(), "+20").size(), 1u);
    // Both clicks still play: the coin step runs and only the payment is left out.
    EXPECT_EQ(game.clicks(), 2);
}

TEST(Coins, BalanceAtTheThirtyTwoBitLimitStaysThere) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    LevelGame game;
    KeyValueStore& store = game.engine().store();
    // Adding 20 would go 10 past the largest 32-bit value, so the sum must stop at the limit
    // instead of wrapping to a negative balance.
    store.setInteger("get_Money", kMax - 10);
    ASSERT_TRUE(store.flush());
    game.enter(1);
    game.tapObject(0);
    EXPECT_EQ(MONEY, kMax);
    // A second find starts exactly at the limit, where nothing more fits.
    game.tapObject(1);
    EXPECT_EQ(MONEY, kMax);
    EXPECT_EQ(store.getInteger("get_Money"), kMax);
    EXPECT_EQ(game.level().coinLabel()->string(), "2147483647");
}

// --- sounds -------------------------------------------------------------------------------------------

class TapSounds : public ::testing::TestWithParam<int> {};

TEST_P(TapSounds, FollowTheSoundSwitch) {
    const int music = GetParam();
    // Serves as a factor in the expected counts: with the sound off they all become 0.
    const int on = music == 1 ? 1 : 0;
    // The logged line carries the switch's own value, so it reads "log 1" with the sound on and
    // "log 0" with it off.
    const std::string clickLog = "log " + std::to_string(music);
    LevelGame game;
    game.enter(1);
    // Set after the level has been entered, and the taps still follow it, so the switch is read at
    // each tap and not once at the start.
    MUSIC = music;

    // A find: the click (logged) and the coin step's second click, at the same moment.
    game.mark();
    game.tapObject(0);
    EXPECT_EQ(game.clicks(), 2 * on);
    EXPECT_EQ(game.audioCalls(), 2 * on);
    // One line for two clicks: only the first is logged, and it is logged even when the sound is
    // off.
    EXPECT_EQ(game.eventCount(clickLog), 1);
    EXPECT_EQ(game.eventCount("log x==>624.000000,y==>486.000000"), 1);

    // A wrong tap: its own sound, nothing logged but the touch point.
    game.mark();
    game.tapDesign(512, 700);
    EXPECT_EQ(game.wrongTaps(), on);
    EXPECT_EQ(game.audioCalls(), on);
    // This holds for both settings, so a wrong tap can be told from a click in the log even when
    // neither is heard.
    EXPECT_EQ(game.eventCount(clickLog), 0);

    // A button: one click, logged.
    game.mark();
    game.tapDesign(layout::kHintMeterCentre);
    // The hint meter clicks once where a find clicks twice, since no coin step follows.
    EXPECT_EQ(game.clicks(), on);
    EXPECT_EQ(game.audioCalls(), on);
    EXPECT_EQ(game.eventCount(clickLog), 1);
}

INSTANTIATE_TEST_SUITE_P(Music, TapSounds, ::testing::Values(1, 0),
                         [](const auto& p) { return p.param == 1 ? std::string("On") : std::string("Off"); });

}  // namespace
}  // namespace hh::test
