/*
 * Tests PlatformStore over a storage made of three callbacks that read the saved text, write it
 * and put a damaged text aside. Values set on the store are staged and reach FakeStorage as one
 * whole text when flush is called. The storage object outlives the stores opened on it, so opening
 * a second one stands for a restart, and its switches make one callback at a time fail. The
 * fixture's log sink collects lines, so the tests can also check how often the store complains.
 */
#include "engine/PlatformStore.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.hpp"

namespace hh {
namespace {

/// The browser's storage as the store sees it: one saved text, and switches that make it fail.
struct FakeStorage {
    std::string saved;
    std::vector<std::string> aside;
    int writes = 0;
    bool readable = true;
    bool writable = true;
    bool asideWorks = true;

    PlatformStore::Storage storage() {
        // The callbacks are matched by position: read, write, set aside. The last two have the
        // same signature, so swapping them would still compile.
        return {[this](std::string& text) {
                    // The text is filled in even when the read reports failure, so a store that
                    // ignored the result would be caught using it.
                    text = saved;
                    return readable;
                },
                [this](const std::string& text) {
                    if (!writable) {
                        return false;
                    }
                    ++writes;
                    saved = text;
                    return true;
                },
                [this](const std::string& text) {
                    if (!asideWorks) {
                        return false;
                    }
                    aside.push_back(text);
                    return true;
                }};
    }
};

struct PlatformStoreTest : testing::Test {
    FakeStorage storage;
    std::vector<std::string> lines;
    // Stays below `lines`, which its sink appends to: members are built in order and destroyed in
    // reverse, so the vector is there for the log's whole life.
    Log log{[this](std::string_view line) { lines.emplace_back(line); }};
};

TEST_F(PlatformStoreTest, ValuesSurviveAReopen) {
    {
        // The inner scope ends the first store, so the second can get its values only from the
        // saved text.
        auto store = PlatformStore::open(storage.storage(), log);
        store->setInteger("get_Money", 40);
        ASSERT_TRUE(store->flush());
        store->setInteger("level1", 1000);
        ASSERT_TRUE(store->flush());
    }
    auto again = PlatformStore::open(storage.storage(), log);
    EXPECT_TRUE(again->persistent());
    EXPECT_EQ(again->getInteger("get_Money"), 40);
    EXPECT_EQ(again->getInteger("level1"), 1000);
    EXPECT_TRUE(lines.empty());
}

TEST_F(PlatformStoreTest, APurchaseIsOneWriteOfTheWholeTable) {
    auto store = PlatformStore::open(storage.storage(), log);
    store->setInteger("level1", 1000);
    ASSERT_TRUE(store->flush());
    store->setInteger("get_Money", 150);
    store->setInteger("item3", 1000);
    ASSERT_TRUE(store->flush());
    // Coins and item are staged separately but share the second write, so no saved text ever holds
    // one without the other.
    EXPECT_EQ(storage.writes, 2);
    EXPECT_EQ(storage.saved, PlatformStore::text({{"get_Money", 150}, {"item3", 1000}, {"level1", 1000}}));
}

TEST_F(PlatformStoreTest, AFailingWriteSaysSoKeepsTheValuesAndTheNextWriteCarriesEverything) {
    auto store = PlatformStore::open(storage.storage(), log);
    storage.writable = false;
    store->setInteger("get_Money", 20);
    EXPECT_FALSE(store->flush());
    store->setInteger("get_Money", 40);
    store->setInteger("level1", 1000);
    EXPECT_FALSE(store->flush());
    EXPECT_EQ(store->getInteger("get_Money"), 40);  // the game plays on with what it found
    EXPECT_EQ(lines.size(), 1u) << "one line for the failing storage, not one per commit";
    // A purchase must be saved with its coins or not happen: while writes fail, it is taken back.
    EXPECT_FALSE(store->flushOrDiscard({{"get_Money", 0}, {"item1", 1000}}));
    // The staged 40 survives and the offered 0 is gone: discarding returns to the values before
    // the purchase, not to the last saved ones, since nothing has been saved yet.
    EXPECT_EQ(store->getInteger("get_Money"), 40);
    EXPECT_EQ(store->getInteger("item1"), 0);

    storage.writable = true;
    store->setInteger("item2", 1000);
    EXPECT_TRUE(store->flush());
    // One successful write carries what both failed flushes left staged, and item1 from the
    // discarded purchase is absent.
    EXPECT_EQ(storage.saved, PlatformStore::text({{"get_Money", 40}, {"item2", 1000}, {"level1", 1000}}));
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(PlatformStoreTest, UnreadableStorageLivesInMemoryAndNeverWrites) {
    storage.readable = false;
    storage.saved = PlatformStore::text({{"get_Money", 500}});
    auto store = PlatformStore::open(storage.storage(), log);
    EXPECT_FALSE(store->persistent());
    store->setInteger("get_Money", 20);
    // A store that lives in memory reports success, so callers need no special case; the 500
    // already in storage stays untouched.
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(store->getInteger("get_Money"), 20);
    EXPECT_EQ(storage.writes, 0);
    EXPECT_EQ(lines.size(), 1u);
}

struct BadText {
    std::string name;
    std::string text;
};

class PlatformStoreBadText : public PlatformStoreTest, public testing::WithParamInterface<BadText> {};

TEST_P(PlatformStoreBadText, IsKeptAsideAndTheGameStartsAfresh) {
    storage.saved = GetParam().text;
    auto store = PlatformStore::open(storage.storage(), log);
    // Still persistent, because with a copy put aside the damaged text may be overwritten.
    EXPECT_TRUE(store->persistent());
    EXPECT_TRUE(store->values().empty());
    ASSERT_EQ(storage.aside, std::vector<std::string>{GetParam().text});
    EXPECT_EQ(lines.size(), 1u);
}

TEST_P(PlatformStoreBadText, IsNeverOverwrittenWhenItCannotBeKeptAside) {
    storage.saved = GetParam().text;
    storage.asideWorks = false;
    auto store = PlatformStore::open(storage.storage(), log);
    // With no copy made, the saved text is the only one, so the store gives up writing.
    EXPECT_FALSE(store->persistent());
    store->setInteger("get_Money", 20);
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(storage.saved, GetParam().text);
    EXPECT_EQ(lines.size(), 1u);
}

// Each text breaks one rule of the format. CutShort lacks the final newline, so its 2 might be the
// start of 20, and the whole text is rejected rather than read as 2.
INSTANTIATE_TEST_SUITE_P(Texts, PlatformStoreBadText,
                         testing::Values(BadText{"NoHeader", "get_Money=20\n"},
                                         BadText{"OtherFormat", "{\"get_Money\": 20}"},
                                         BadText{"CutShort", "hidden-home store 1\nget_Money=2"},
                                         BadText{"NotANumber", "hidden-home store 1\nget_Money=twenty\n"},
                                         BadText{"NoValue", "hidden-home store 1\nget_Money=\n"},
                                         BadText{"NoKey", "hidden-home store 1\n=20\n"},
                                         BadText{"NoEquals", "hidden-home store 1\nget_Money\n"}),
                         [](const testing::TestParamInfo<BadText>& p) { return p.param.name; });

TEST_F(PlatformStoreTest, AValueBeyond32BitsReadsZeroAndTheOthersStay) {
    // 4294967296 is 2^32, just past 32 bits, and level2 does not fit 64 bits either. Such a value
    // costs only its own key and one log line; the text still counts as well formed and is not put
    // aside.
    storage.saved = "hidden-home store 1\nget_Money=4294967296\nlevel1=1000\nlevel2=99999999999999999999\n";
    auto store = PlatformStore::open(storage.storage(), log);
    EXPECT_EQ(store->getInteger("get_Money"), 0);
    EXPECT_EQ(store->getInteger("level1"), 1000);
    EXPECT_EQ(store->getInteger("level2"), 0);
    EXPECT_TRUE(storage.aside.empty());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("get_Money=4294967296"), std::string::npos) << lines[0];
}

TEST_F(PlatformStoreTest, AKeyTheTextCannotHoldIsRefusedWithNothingSaved) {
    auto store = PlatformStore::open(storage.storage(), log);
    store->setInteger("get_Money", 20);
    // The first "=" ends a key in the text, so this one could not be read back as it was set.
    store->setInteger("bad=key", 1);
    EXPECT_FALSE(store->flush());
    EXPECT_EQ(store->getInteger("get_Money"), 20);  // kept staged, as after any commit that fails
    // The valid get_Money is held back too: a flush writes the whole table or nothing.
    EXPECT_EQ(storage.writes, 0);
}

}  // namespace
}  // namespace hh
