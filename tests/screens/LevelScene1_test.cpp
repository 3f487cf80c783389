// The house screen: buying the five items, the coins popup, bought items on later visits, and a
// purchase whose save fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "engine/SceneManager.hpp"
#include "engine/backends/SqliteStore.hpp"
#include "play/Player.hpp"
#include "screens/LevelScene1.hpp"
#include "state/Globals.hpp"
#include "support/SimTesting.hpp"
#include "support/TempDir.hpp"

namespace hh {
namespace {

using sim::Simulator;
using test::nodeShowing;
using test::nodesShowing;
using test::Values;

constexpr const char* kClick = "sound 53.mp3";

// Items are numbered from 1 as in the store's keys, while houseItems() is indexed from 0: item 3
// is entry 2.
Vec2 buyPoint(int item) {
    return houseItems()[static_cast<std::size_t>(item - 1)].buyButtonAt;
}

void tapBuy(Simulator& sim, int item) {
    const Vec2 at = buyPoint(item);
    sim.tap(at.x, at.y);
}

// Call this only while the house is the current screen. The reference belongs to that screen, so
// fetch it again after any change of screen.
LevelScene1& house(Simulator& sim) {
    auto* screen = dynamic_cast<LevelScene1*>(sim.screen());
    EXPECT_NE(screen, nullptr);
    return *screen;
}

// A bought item has its picture at full scale and its caption shrunk to an empty box. Both must
// hold, so false means only that at least one of them is not in the bought state.
bool isShownAsBought(LevelScene1& screen, int item) {
    return screen.housePicture(item)->scaleX() == 1.0f && screen.caption(item)->boundingBox().empty();
}

/// A simulator on a memory store holding `values`, walked to the house screen.
class HouseTest : public ::testing::Test {
  protected:
    // Every test calls this first, since sim_ is null until then. The seeded store moves into the
    // simulator, and store_ keeps a plain pointer to it so that a test can make commits fail
    // later; it is valid only as long as sim_ lives.
    void start(Values values, test::Arrival arrival = test::Arrival::Settled) {
        sim_ = std::make_unique<Simulator>(test::seededStore(std::move(values), &store_));
        test::Player(*sim_).goTo("LevelScene1", arrival);
    }
    Simulator& sim() { return *sim_; }
    int clicks() const { return sim_->audio().count("playEffect", kClick); }

    MemoryStore* store_ = nullptr;  // owned by the simulator's engine
    std::unique_ptr<Simulator> sim_;
};

struct Boundary {
    std::int32_t balance;
    int item;
    bool buys;

    // GoogleTest finds this function by argument-dependent lookup and uses it to describe the case
    // when a test fails.
    friend void PrintTo(const Boundary& b, std::ostream* os) {
        *os << b.balance << " coins, item " << b.item << (b.buys ? ", buys" : ", too few");
    }
};

// HouseTest is a plain fixture shared with the TEST_F cases, so the parameter comes in through
// WithParamInterface instead of TestWithParam.
class HouseBoundaryTest : public HouseTest, public ::testing::WithParamInterface<Boundary> {};

TEST_P(HouseBoundaryTest, BuysWithAtLeastThePriceElseOpensTheCoinsPopup) {
    const Boundary c = GetParam();
    start({{"get_Money", c.balance}});
    const std::int32_t price = houseItems()[static_cast<std::size_t>(c.item - 1)].price;
    const std::string key = "item" + std::to_string(c.item);

    const int clicksBefore = clicks();
    tapBuy(sim(), c.item);
    EXPECT_EQ(clicks(), clicksBefore + 1);
    // A short wait lands in the middle of the pulse, when the scale is above 1. The button pulses
    // whether or not the purchase goes through.
    sim().wait(0.1);
    EXPECT_GT(house(sim()).buyButton(c.item)->scaleX(), 1.0f) << "the button pulses";
    const auto dump = sim().dump();
    const auto store = sim().engine().store().values();
    if (c.buys) {
        EXPECT_EQ(MONEY, c.balance - price);
        EXPECT_EQ(house(sim()).coinLabel()->string(), std::to_string(c.balance - price));
        // The balance lives in the global, the label and the store, and a purchase has to change
        // all three alike.
        EXPECT_EQ(store.at("get_Money"), c.balance - price);
        EXPECT_EQ(store.at(key), kDone);
        EXPECT_TRUE(isShownAsBought(house(sim()), c.item));
        // The bought button turns transparent but is not shrunk, so it still has a box on this
        // visit.
        EXPECT_EQ(house(sim()).buyButton(c.item)->opacity(), 0);
        EXPECT_TRUE(nodesShowing(dump, "Earn_Box.png").empty());
    } else {
        EXPECT_EQ(MONEY, c.balance);
        EXPECT_EQ(store.at("get_Money"), c.balance);
        // A refused purchase writes no entry for the item at all, not even a zero.
        EXPECT_EQ(store.count(key), 0u);
        EXPECT_FALSE(isShownAsBought(house(sim()), c.item));
        EXPECT_EQ(nodesShowing(dump, "Earn_Box.png").size(), 1u);
    }
}

// Each pair sits on both sides of a price: 649 and 650 for item 1, 549 and 550 for item 5. Having
// exactly the price is enough and leaves 0. The names, such as Item1With650Coins, use only letters
// and digits, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Prices, HouseBoundaryTest,
                         ::testing::Values(Boundary{649, 1, false}, Boundary{650, 1, true},
                                           Boundary{549, 5, false}, Boundary{550, 5, true}),
                         [](const auto& test) {
                             return "Item" + std::to_string(test.param.item) + "With" +
                                    std::to_string(test.param.balance) + "Coins";
                         });

TEST_F(HouseTest, TwelveHundredCoinsBuyItemsTwoAndThreeThenTheCoinsPopupOpens) {
    // Item 2 costs 700 and item 3 costs 500, so the two use up all 1200 coins and item 4 meets a
    // balance of 0.
    start({{"get_Money", 1200}});
    tapBuy(sim(), 2);
    tapBuy(sim(), 3);
    EXPECT_EQ(MONEY, 0);
    EXPECT_EQ(house(sim()).coinLabel()->string(), "0");
    EXPECT_TRUE(isShownAsBought(house(sim()), 2));
    EXPECT_TRUE(isShownAsBought(house(sim()), 3));
    EXPECT_TRUE(nodesShowing(sim().dump(), "Earn_Box.png").empty());
    tapBuy(sim(), 4);
    EXPECT_EQ(nodesShowing(sim().dump(), "Earn_Box.png").size(), 1u);
    // Comparing the whole map also shows that the refused item 4 left nothing behind.
    EXPECT_EQ(sim().engine().store().values(),
              (std::map<std::string, std::int32_t>{{"get_Money", 0}, {"item2", kDone}, {"item3", kDone}}));
}

TEST_F(HouseTest, ASecondTapOnAJustBoughtButtonDoesNothing) {
    start({{"get_Money", 650}});
    tapBuy(sim(), 1);
    // The first tap's pulse must be over by now, or the check for running actions below would
    // count it as one from the second tap.
    sim().wait(0.5);
    ASSERT_EQ(MONEY, 0);
    const Sprite* button = house(sim()).buyButton(1);
    // Without a box the second tap would miss the button and the test would pass without trying
    // anything.
    ASSERT_FALSE(button->boundingBox().empty()) << "the transparent button keeps its place";

    const int clicksBefore = clicks();
    tapBuy(sim(), 1);
    EXPECT_EQ(clicks(), clicksBefore);
    EXPECT_EQ(sim().engine().actions().countFor(button), 0u) << "no pulse";
    EXPECT_EQ(MONEY, 0);
    EXPECT_TRUE(nodesShowing(sim().dump(), "Earn_Box.png").empty()) << "no coins popup for 0 coins";
}

TEST(House, BoughtItemsShowOnALaterVisitAndOnlyTheValue1000CountsAsBought) {
    test::TempDir dir;
    const std::string path = dir.file("store.db");
    sim::SimOptions onFile;
    onFile.storePath = path;
    {
        // The store is closed at the end of this block, before the simulator opens the same file.
        Log log;
        auto store = SqliteStore::open(path, log);
        store->setInteger("get_Money", 700);
        // Neither 999 nor 1 marks an item as bought, so both items must still be on sale later.
        store->setInteger("item4", 999);
        store->setInteger("item5", 1);
        ASSERT_TRUE(store->flush());
    }
    {
        Simulator sim(onFile);
        test::Player(sim).goTo("LevelScene1");
        // This purchase spends all 700 coins. The simulator then goes away, so the next one can
        // know of it only from the file.
        tapBuy(sim, 2);
        ASSERT_EQ(MONEY, 0);
    }
    Simulator sim(onFile);
    test::Player(sim).goTo("LevelScene1");
    LevelScene1& screen = house(sim);
    EXPECT_EQ(screen.coinLabel()->string(), "0");
    const auto picture = nodeShowing(sim.dump(), "Image-2.png");
    EXPECT_EQ(picture["scaleX"], 1.0);
    EXPECT_EQ(picture["w"], 170.0) << "a bought picture shows at its own size";
    // On a later visit the bought item's button has no box at all, unlike one bought during the
    // visit, which is only transparent.
    EXPECT_TRUE(screen.buyButton(2)->boundingBox().empty());
    EXPECT_TRUE(screen.caption(2)->boundingBox().empty());
    // Items 1 and 3 have no stored value, item 4 holds 999 and item 5 holds 1: all four count as
    // not bought.
    for (int item : {1, 3, 4, 5}) {
        SCOPED_TRACE(item);
        EXPECT_EQ(screen.housePicture(item)->scaleX(), 0.0f);
        EXPECT_FALSE(screen.buyButton(item)->boundingBox().empty());
        EXPECT_FALSE(screen.caption(item)->boundingBox().empty());
    }
    // The stored value is kept as it was read, not turned into 0 for an unbought item.
    EXPECT_EQ(screen.itemValue(5), 1);
}

TEST_F(HouseTest, CoinsPopupBlocksTheScreenUntilClosedAndOpensAnewEachTime) {
    start({});
    tapBuy(sim(), 3);
    auto dump = sim().dump();
    ASSERT_EQ(nodesShowing(dump, "Earn_Box.png").size(), 1u);

    // Caption 2 (z-order 1) and the particle effect (z-order 50) draw above the popup.
    std::vector<std::string> order;
    // The dump lists nodes in drawing order, so a later place means drawn on top. Nodes without an
    // image get an empty string to keep the places in step with the dump.
    for (const auto& node : dump["nodes"]) {
        order.push_back(node["image"].is_string() ? node["image"].get<std::string>() : "");
    }
    auto at = [&](const std::string& image) {
        return std::find(order.begin(), order.end(), image) - order.begin();
    };
    EXPECT_GT(at("Level-2_Text.png"), at("Earn_Skip.png"));
    // The particle effect is the very last node, so nothing is drawn over it.
    EXPECT_EQ(at("hgfh.plist"), static_cast<long>(order.size()) - 1);

    const int clicksBefore = clicks();
    // The three points are the first buy button, the back button and the earn button, all covered
    // by the popup. A click, a fade or a second box would show that a tap got through.
    for (Vec2 p : {buyPoint(1), layout::kHouseBackButtonCentre, layout::kEarnButtonCentre}) {
        sim().tap(p.x, p.y);
    }
    EXPECT_EQ(clicks(), clicksBefore);
    EXPECT_EQ(test::screenOf(sim()), "LevelScene1");
    EXPECT_FALSE(sim().engine().scenes().fading());
    EXPECT_EQ(nodesShowing(sim().dump(), "Earn_Box.png").size(), 1u);

    // A closed popup stays in the scene with its parts at width 0, and the next opening adds a new
    // one. The count of boxes therefore grows from 1 to 2, 3 and 4, and every closed one has to
    // stay at width 0.
    for (int opening = 1; opening <= 3; ++opening) {
        SCOPED_TRACE(opening);
        sim().tap(layout::kEarnSkipButtonCentre.x, layout::kEarnSkipButtonCentre.y);
        dump = sim().dump();
        for (const char* image : {"Popap_Bg.png", "Earn_Box.png", "Earn_Skip.png"}) {
            for (const auto& node : nodesShowing(dump, image)) {
                EXPECT_EQ(node["w"], 0.0) << image << " is closed";
            }
        }
        tapBuy(sim(), 3);
        EXPECT_EQ(nodesShowing(sim().dump(), "Earn_Box.png").size(), static_cast<std::size_t>(opening + 1));
    }
    sim().tap(layout::kEarnSkipButtonCentre.x, layout::kEarnSkipButtonCentre.y);
    sim().tap(layout::kHouseBackButtonCentre.x, layout::kHouseBackButtonCentre.y);
    EXPECT_EQ(test::screenOf(sim()), "HelloWorld") << "the screen still works";
}

TEST_F(HouseTest, EarnCoinsButtonBlinksOneSecondAfterTheScreenIsBuilt) {
    start({}, test::Arrival::Built);
    // The blink lasts 2 s, which is the 120 frames counted below. The wide bounds ask only that
    // the button is hidden for part of the time, not for an exact rhythm.
    sim().wait(1.0);  // the screen was built when its fade began, 1 s ago: the blink is starting
    const Sprite* earn = house(sim()).earnButton();
    int hiddenFrames = 0;
    for (int frame = 0; frame < 120; ++frame) {
        sim().frame();
        hiddenFrames += earn->visible() ? 0 : 1;
    }
    EXPECT_GT(hiddenFrames, 20);
    EXPECT_LT(hiddenFrames, 100);
    // The blink is over by now, and it must leave the button visible.
    sim().wait(0.1);
    EXPECT_TRUE(earn->visible());
}

// A purchase is one commit of the balance and the item: when it fails nothing of it takes effect.
TEST_F(HouseTest, AFailedPurchaseCommitKeepsTheCoinsAndTheItemUnbought) {
    start({{"get_Money", 650}});
    // Set only after the house is reached, so the purchase is the commit that meets the failure.
    store_->failCommits(true);
    tapBuy(sim(), 1);
    EXPECT_EQ(MONEY, 650);
    EXPECT_EQ(house(sim()).coinLabel()->string(), "650");
    EXPECT_FALSE(isShownAsBought(house(sim()), 1));
    EXPECT_EQ(house(sim()).buyButton(1)->opacity(), 255);
    EXPECT_EQ(sim().engine().store().values(), (std::map<std::string, std::int32_t>{{"get_Money", 650}}));
    EXPECT_TRUE(sim().engine().log().contains("item 1 not bought"));

    // The player can try again once the store works.
    store_->failCommits(false);
    sim().wait(0.5);
    tapBuy(sim(), 1);
    EXPECT_EQ(MONEY, 0);
    EXPECT_TRUE(isShownAsBought(house(sim()), 1));
    EXPECT_EQ(sim().engine().store().values(),
              (std::map<std::string, std::int32_t>{{"get_Money", 0}, {"item1", kDone}}));
}

// The same failure as above, but on a real database file, which is read again after the game has
// closed.
TEST(House, AFailedPurchaseCommitLeavesTheFileAsItWas) {
    test::TempDir dir;
    const std::string path = dir.file("store.db");
    {
        Log log;
        auto store = SqliteStore::open(path, log);
        store->setInteger("get_Money", 650);
        ASSERT_TRUE(store->flush());
    }
    {
        sim::SimOptions options;
        // The engine takes ownership of the store, so the test keeps a plain pointer for setting
        // up the failure. It is used only while the simulator lives.
        SqliteStore* store = nullptr;
        options.makeStore = [&](Log& log) {
            auto opened = SqliteStore::open(path, log);
            store = opened.get();
            return opened;
        };
        Simulator sim(options);
        test::Player(sim).goTo("LevelScene1");
        // Armed after the walk to the house, so that the purchase's commit is the next one.
        store->failNextCommitForTest();
        tapBuy(sim, 1);
        EXPECT_EQ(MONEY, 650);
        EXPECT_FALSE(isShownAsBought(house(sim), 1));
    }
    // The file is opened afresh once the simulator is gone, so the values come from disk and not
    // from the memory of the store that failed.
    Log log;
    auto store = SqliteStore::open(path, log);
    EXPECT_EQ(store->values(), (std::map<std::string, std::int32_t>{{"get_Money", 650}}));
}

}  // namespace
}  // namespace hh
