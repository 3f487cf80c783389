// A full disk at every moment of a play: level 1 played to completion, then one purchase in the
// house. One run per write the play makes (to the store or its journal), that write answered as a
// full disk does; then the game starts again on the same file, which must hold exactly the commits
// the store reported as saved: no purchase half done, coins that match the finds and the purchase
// that landed, and level 1 completed only if its commit landed.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backends/SqliteStore.hpp"
#include "support/FullDiskVfs.hpp"
#include "support/Play.hpp"
#include "support/TempDir.hpp"

namespace hh {
namespace {

namespace fs = std::filesystem;
using Saved = std::map<std::string, std::int32_t>;

constexpr std::int32_t kSeedCoins = 500;  // enough for item 3 however many finds are saved
constexpr int kItem = 3;
constexpr std::int32_t kItemPrice = 500;

/// One flush of the play: what it staged, and whether the store reported it saved.
struct Commit {
    Saved staged;
    bool landed;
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
        const bool landed = file_->flush();
        commits_.push_back({Saved(staged.begin(), staged.end()), landed});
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

void seed(const std::string& path) {
    fs::remove(path);
    fs::remove(path + "-journal");
    Log log;
    auto store = SqliteStore::open(path, log);
    store->setInteger(keys::kMoney, kSeedCoins);
    ASSERT_TRUE(store->flush());
}

/// Plays level 1 to its end and buys item 3 on `path`; returns the commits the game made.
std::vector<Commit> play(const std::string& path) {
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
    player.tap(test::kHouse[kItem - 1].buyButton);
    player.wait(0.5);
    return commits;
}

std::int32_t valueOf(const Saved& values, std::string_view key) {
    const auto found = values.find(std::string(key));
    return found != values.end() ? found->second : 0;
}

/// Checks the file after a run whose commits were `commits`, and that the game starts on it.
void checkRelaunch(const std::string& path, const std::vector<Commit>& commits) {
    Saved expected{{std::string(keys::kMoney), kSeedCoins}};
    int paidFinds = 0;
    bool bought = false, completed = false;
    for (const Commit& c : commits) {
        if (!c.landed) {
            continue;
        }
        for (const auto& [key, value] : c.staged) {
            expected[key] = value;
        }
        paidFinds += c.staged.size() == 1 && c.staged.contains(std::string(keys::kMoney)) ? 1 : 0;
        bought = bought || c.staged.contains(keys::itemKey(kItem));
        completed = completed || c.staged.contains(keys::progressKey(1));
    }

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
    const std::vector<Commit> clean = play(path);
    const long writes = disk.writes();
    ASSERT_GT(writes, 0);
    for (const Commit& c : clean) {
        ASSERT_TRUE(c.landed);
    }
    checkRelaunch(path, clean);
    std::cout << "the play makes " << clean.size() << " commits and " << writes << " writes; the commits:";
    for (const Commit& c : clean) {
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
        const std::vector<Commit> commits = play(path);
        disk.failWrite(0, false);
        int failed = 0;
        for (const Commit& c : commits) {
            failed += c.landed ? 0 : 1;
        }
        EXPECT_EQ(commits.size(), clean.size());
        EXPECT_GE(failed, 1) << "the failing write is one of a commit";
        if (!staysFull) {
            EXPECT_EQ(failed, 1);
        }
        checkRelaunch(path, commits);
        if (HasFailure()) {
            break;  // one failing write tells the story
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Disk, FullDisk, ::testing::Values(false, true),
                         [](const auto& test) { return test.param ? "StaysFull" : "FullForOneWrite"; });

}  // namespace
}  // namespace hh
