// A full disk at every moment of a play: level 1 played to completion, then one purchase in the
// house. One run per write the play makes (to the store or its journal), that write answered as a
// full disk does; then the game starts again on the same file, which must hold exactly the commits
// the store reported as saved: no purchase half done, coins that match the finds and the purchase
// that landed, and level 1 completed only if its commit landed. A commit that fails keeps its values
// for the next one, so the game itself loses no coin, and a commit that lands writes them all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backends/SqliteStore.hpp"
#include "play/Player.hpp"
#include "support/FullDiskVfs.hpp"
#include "support/StoreOnDisk.hpp"
#include "support/TempDir.hpp"

namespace hh {
namespace {

namespace fs = std::filesystem;
using Saved = std::map<std::string, std::int32_t>;

constexpr std::int32_t kSeedCoins = 500;  // enough for item 3 however many finds are saved
constexpr int kItem = 3;
constexpr std::int32_t kItemPrice = 500;

/// One flush of the play: what it staged (with what earlier failed flushes kept), whether the store
/// reported it saved, and every value the game's store held as it was made.
struct Commit {
    Saved staged;
    bool landed;
    Saved held;
};

/// The game's store: an SqliteStore underneath, every commit noted as the game made it.
class WatchedStore final : public KeyValueStore {
  public:
    WatchedStore(std::unique_ptr<SqliteStore> file, std::vector<Commit>& commits)
        : KeyValueStore(committedOf(*file)), file_(std::move(file)), commits_(commits) {}

  protected:
    bool commit(const KeyValueStore::Values& staged) override {
        for (const auto& [key, value] : staged) {
            file_->setInteger(key, value);
        }
        // This store keeps what a failed commit staged; the file must not keep it twice.
        const bool landed = file_->flushOrDiscard(staged);
        commits_.push_back({Saved(staged.begin(), staged.end()), landed, values()});
        return landed;
    }

  private:
    static KeyValueStore::Values committedOf(const SqliteStore& file) {
        const Saved values = file.values();
        return {values.begin(), values.end()};
    }

    std::unique_ptr<SqliteStore> file_;
    std::vector<Commit>& commits_;
};

/// What a play leaves: the commits it made, and the game's balance and store at its end.
struct Played {
    std::vector<Commit> commits;
    std::int32_t money;
    Saved held;
};

void seed(const std::string& path) {
    fs::remove(path);
    fs::remove(path + "-journal");
    Log log;
    auto store = SqliteStore::open(path, log);
    store->setInteger(keys::kMoney, kSeedCoins);
    ASSERT_TRUE(store->flush());
}

constexpr int kFinds = kObjectsPerLevel;  // the play's first commits: one per find

/// Plays level 1 to its end and buys item 3 on `path`.
Played play(const std::string& path) {
    std::vector<Commit> commits;
    sim::SimOptions options;
    options.makeStore = [&](Log& log) {
        return std::make_unique<WatchedStore>(SqliteStore::open(path, log), commits);
    };
    sim::Simulator sim(options);
    test::Player player(sim);
    player.enterLevel(1);
    player.findAll(0.1);
    player.awaitCompletion();
    player.leaveCompletedLevel();
    player.goTo("LevelScene1");
    player.tap(test::houseItem(kItem).buyButtonAt);
    player.wait(0.5);
    return {std::move(commits), MONEY, sim.engine().store().values()};
}

std::int32_t valueOf(const Saved& values, std::string_view key) {
    const auto found = values.find(std::string(key));
    return found != values.end() ? found->second : 0;
}

/// Checks the game at the end of a run and the file it left, and that the game starts on it.
void checkRelaunch(const std::string& path, const Played& played) {
    Saved expected{{std::string(keys::kMoney), kSeedCoins}};
    int paidFinds = 0;
    bool bought = false, completed = false;
    for (std::size_t i = 0; i < played.commits.size(); ++i) {
        const Commit& c = played.commits[i];
        if (!c.landed) {
            continue;
        }
        for (const auto& [key, value] : c.staged) {
            expected[key] = value;
        }
        EXPECT_EQ(expected, c.held) << "commit " << i + 1 << " landed with less than the game held";
        paidFinds = std::max(paidFinds, static_cast<int>(std::min<std::size_t>(i + 1, kFinds)));
        bought = bought || c.staged.contains(keys::itemKey(kItem));
        completed = completed || c.staged.contains(keys::progressKey(1));
    }
    const bool boughtInGame = played.held.contains(keys::itemKey(kItem));
    EXPECT_EQ(boughtInGame, bought) << "the item shows as bought only when its commit landed";
    EXPECT_EQ(played.money, kSeedCoins + 20 * kFinds - (bought ? kItemPrice : 0)) << "the game lost coins";
    EXPECT_EQ(valueOf(played.held, keys::progressKey(1)), kDone);

    Log log;
    const Saved disk = SqliteStore::open(path, log)->values();
    EXPECT_EQ(log.count(), 0u) << (log.count() ? log.recent().back() : "");
    EXPECT_FALSE(fs::exists(path + ".bad"));
    EXPECT_EQ(disk, expected) << "the file holds exactly the commits reported saved";
    EXPECT_EQ(valueOf(disk, keys::kMoney), kSeedCoins + 20 * paidFinds - (bought ? kItemPrice : 0));
    EXPECT_EQ(valueOf(disk, keys::itemKey(kItem)) == kDone, bought);
    EXPECT_EQ(valueOf(disk, keys::progressKey(1)) == kDone, completed);

    sim::SimOptions options;
    options.storePath = path;
    sim::Simulator sim(options);
    EXPECT_NE(sim.screen(), nullptr);
    EXPECT_EQ(MONEY, valueOf(disk, keys::kMoney));
    EXPECT_EQ(LEVEL1, valueOf(disk, keys::progressKey(1)));
}

class FullDisk : public ::testing::TestWithParam<bool> {};

TEST_P(FullDisk, EveryWriteOfAPlayFailsOnceAndTheFileHoldsWhatWasReportedSaved) {
    const bool staysFull = GetParam();
    test::TempDir dir;
    const std::string path = dir.file("store.db");
    test::FullDiskVfs disk;

    seed(path);
    disk.failWrite(0, false);  // counts the play's writes alone
    const Played clean = play(path);
    const long writes = disk.writes();
    ASSERT_GT(writes, 0);
    for (const Commit& c : clean.commits) {
        ASSERT_TRUE(c.landed);
    }
    checkRelaunch(path, clean);
    std::cout << "the play makes " << clean.commits.size() << " commits and " << writes
              << " writes; the commits:";
    for (const Commit& c : clean.commits) {
        std::cout << " ";
        for (auto it = c.staged.begin(); it != c.staged.end(); ++it) {
            std::cout << (it == c.staged.begin() ? "" : "+") << it->first;
        }
    }
    std::cout << std::endl;

    for (long n = 1; n <= writes; ++n) {
        SCOPED_TRACE("write " + std::to_string(n) + (staysFull ? ", the disk full from then on" : ""));
        seed(path);
        disk.failWrite(n, staysFull);
        const Played played = play(path);
        disk.failWrite(0, false);
        int failed = 0;
        for (const Commit& c : played.commits) {
            failed += c.landed ? 0 : 1;
        }
        EXPECT_EQ(played.commits.size(), clean.commits.size());
        EXPECT_GE(failed, 1) << "the failing write is one of a commit";
        if (!staysFull) {
            EXPECT_EQ(failed, 1);
        }
        checkRelaunch(path, played);
        if (HasFailure()) {
            break;  // one failing write tells the story
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Disk, FullDisk, ::testing::Values(false, true),
                         [](const auto& test) { return test.param ? "StaysFull" : "FullForOneWrite"; });

std::int32_t moneyOnDisk(const std::string& path) {
    return test::valuesOnDisk(path)[std::string(keys::kMoney)];
}

// The coins of finds made while the disk is full stay in the game, and reach the disk with the
// first commit that lands; a purchase made meanwhile that cannot be saved buys nothing, then or later.
TEST(FullDiskVisit, FindsOnAFullDiskKeepTheirCoinsUntilACommitLands) {
    test::TempDir dir;
    const std::string path = dir.file("store.db");
    test::FullDiskVfs disk;
    {
        Log log;
        auto store = SqliteStore::open(path, log);
        store->setInteger(keys::kMoney, 1000);
        ASSERT_TRUE(store->flush());
    }
    sim::SimOptions options;
    options.storePath = path;
    sim::Simulator sim(options);
    test::Player player(sim);
    player.enterLevel(1);

    disk.failWrite(1, true);
    for (int i = 0; i < 3; ++i) {
        player.findObject(i);
    }
    EXPECT_EQ(MONEY, 1060);
    EXPECT_EQ(sim.level()->coinLabel()->string(), "1060");
    EXPECT_EQ(sim.dump()["store"]["get_Money"], 1060);
    EXPECT_EQ(moneyOnDisk(path), 1000);

    disk.failWrite(0, false);  // room again: the next commit carries the three finds
    ASSERT_TRUE(sim.engine().store().flush());
    EXPECT_EQ(moneyOnDisk(path), 1060);
    player.findObject(3);
    EXPECT_EQ(moneyOnDisk(path), 1080);

    // A find and a purchase on a full disk: the purchase buys nothing, then or later, and the find
    // still saves.
    disk.failWrite(1, true);
    player.findObject(4);
    player.back();
    player.goTo("LevelScene1");
    player.tap(test::houseItem(1).buyButtonAt);
    player.wait(0.5);
    EXPECT_EQ(MONEY, 1100);
    EXPECT_EQ(sim.engine().store().getInteger(keys::itemKey(1)), 0);
    EXPECT_EQ(sim.engine().store().getInteger(keys::kMoney), 1100);
    disk.failWrite(0, false);
    ASSERT_TRUE(sim.engine().store().flush());
    EXPECT_EQ(test::valuesOnDisk(path), (Saved{{std::string(keys::kMoney), 1100}}));
}

}  // namespace
}  // namespace hh
