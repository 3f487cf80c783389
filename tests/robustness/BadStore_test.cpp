// Starts the game on store files that are unfit to use, and with a disk that refuses writes: the
// game always starts, says once what it found, keeps a bad file aside untouched, goes on playing,
// and keeps what the disk refused for the rest of the visit, written by the next commit that lands.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <string>

#include "engine/MemoryStore.hpp"
#include "engine/backends/SqliteStore.hpp"
#include "support/FullDiskVfs.hpp"
#include "support/Play.hpp"
#include "support/TempDir.hpp"

namespace hh {
namespace {

namespace fs = std::filesystem;

std::string readBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

/// The store lines of the log ("store: ...").
std::vector<std::string> storeLines(const Log& log) {
    std::vector<std::string> lines;
    for (const std::string& line : log.recent()) {
        if (line.starts_with("store:")) {
            lines.push_back(line);
        }
    }
    return lines;
}

/// A store file as the game leaves it after some play: coins and a completed level.
void writeGameStore(const std::string& path) {
    Log log;
    auto store = SqliteStore::open(path, log);
    store->setInteger(keys::kMoney, 100);
    store->setInteger(keys::progressKey(1), kDone);
    store->setInteger(keys::kDefaultLevel, 1);
    ASSERT_TRUE(store->flush());
}

/// An SQLite file made by hand, with whatever tables and values `sql` makes.
void writeDatabase(const std::string& path, const std::string& sql) {
    fs::remove(path);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << sql;
}

std::string noise(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random());
    }
    return bytes;
}

struct BadFile {
    const char* name;
    std::function<void(const std::string& path)> write;
};

const std::string kTable = "CREATE TABLE store (key TEXT PRIMARY KEY, value INTEGER);";

const BadFile kBadFiles[] = {
    {"TruncatedInsideItsHeader",
     [](const std::string& path) {
         writeGameStore(path);
         fs::resize_file(path, 60);
     }},
    {"TruncatedToItsFirstPage",
     [](const std::string& path) {
         writeGameStore(path);
         fs::resize_file(path, 4096);
     }},
    {"RandomBytes", [](const std::string& path) { writeBytes(path, noise(8192, 7)); }},
    {"SqliteHeaderThenNoise",
     [](const std::string& path) { writeBytes(path, std::string("SQLite format 3", 16) + noise(8176, 8)); }},
    {"AnotherTable", [](const std::string& path) { writeDatabase(path, "CREATE TABLE scores (who TEXT);"); }},
    {"OursAndAnotherTable",
     [](const std::string& path) { writeDatabase(path, kTable + "CREATE TABLE scores (who TEXT);"); }},
    {"TextValue",
     [](const std::string& path) {
         writeDatabase(path, kTable + "INSERT INTO store VALUES ('get_Money', 'plenty'), ('level1', 1000);");
     }},
};

void PrintTo(const BadFile& file, std::ostream* out) {
    *out << file.name;
}

/// A game on the store file `path`.
sim::SimOptions onFile(const std::string& path) {
    sim::SimOptions options;
    options.storePath = path;
    return options;
}

/// Walks to level 1 and finds its first object, which pays 20 coins and saves them.
void findFirstObject(sim::Simulator& sim) {
    test::Player player(sim);
    ASSERT_TRUE(player.enterLevel(1));
    player.findObject(0);
}

class GameOnBadStore : public ::testing::TestWithParam<BadFile> {};

TEST_P(GameOnBadStore, StartsFromAnEmptyStoreAndKeepsTheFileAside) {
    test::TempDir dir;
    const std::string path = dir.file("store.db");
    GetParam().write(path);
    const std::string bytes = readBytes(path);
    {
        sim::Simulator sim(onFile(path));
        ASSERT_NE(sim.screen(), nullptr);
        const std::vector<std::string> lines = storeLines(sim.engine().log());
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(path + " is not a readable store"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("moved it to " + path + ".bad"), std::string::npos) << lines[0];
        EXPECT_EQ(sim.engine().log().warnings(), lines);  // the player is told, too
        EXPECT_EQ(MONEY, 0);

        findFirstObject(sim);
        EXPECT_EQ(sim.engine().store().getInteger(keys::kMoney), 20);
        EXPECT_EQ(sim.dump()["store"]["get_Money"], 20);
        EXPECT_EQ(storeLines(sim.engine().log()).size(), 1u);
    }
    EXPECT_EQ(readBytes(path + ".bad"), bytes);
    Log log;
    EXPECT_EQ(SqliteStore::open(path, log)->getInteger(keys::kMoney), 20);
    EXPECT_EQ(log.count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Files, GameOnBadStore, ::testing::ValuesIn(kBadFiles),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(GameOnStore, EmptyFileIsANewStore) {
    test::TempDir dir;
    const std::string path = dir.file("store.db");
    writeBytes(path, "");
    {
        sim::Simulator sim(onFile(path));
        EXPECT_TRUE(storeLines(sim.engine().log()).empty());
        findFirstObject(sim);
    }
    EXPECT_FALSE(fs::exists(path + ".bad"));
    Log log;
    EXPECT_EQ(SqliteStore::open(path, log)->getInteger(keys::kMoney), 20);
}

// A value too large for the game reads as 0 with one line; the rest of the progress stays, and so
// does the file.
TEST(GameOnStore, ValueBeyond32BitsReadsAsZeroAndTheFileStays) {
    test::TempDir dir;
    const std::string path = dir.file("store.db");
    writeDatabase(path, kTable + "INSERT INTO store VALUES ('get_Money', 4294967316), ('level2', 1000);");
    {
        sim::Simulator sim(onFile(path));
        ASSERT_NE(sim.screen(), nullptr);
        const std::vector<std::string> lines = storeLines(sim.engine().log());
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("'get_Money' holds 4294967316"), std::string::npos) << lines[0];
        EXPECT_EQ(MONEY, 0);
        EXPECT_EQ(LEVEL2, kDone);

        findFirstObject(sim);
        EXPECT_EQ(sim.engine().store().getInteger(keys::kMoney), 20);
        EXPECT_EQ(storeLines(sim.engine().log()).size(), 1u);
    }
    EXPECT_FALSE(fs::exists(path + ".bad"));
    Log log;
    auto store = SqliteStore::open(path, log);
    EXPECT_EQ(store->getInteger(keys::kMoney), 20);
    EXPECT_EQ(store->getInteger(keys::progressKey(2)), kDone);
    EXPECT_EQ(log.count(), 0u);
}

/// Makes a file unwritable for as long as it lives: the immutable attribute where it can be set
/// (a privileged user ignores permission bits), else read-only permission bits.
class WriteProtect {
  public:
    explicit WriteProtect(std::string path) : path_(std::move(path)) {
        immutable_ = std::system(("chattr +i '" + path_ + "' 2>/dev/null").c_str()) == 0;
        if (!immutable_) {
            fs::permissions(path_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        }
    }
    ~WriteProtect() {
        if (immutable_) {
            [[maybe_unused]] const int rc = std::system(("chattr -i '" + path_ + "'").c_str());
        }
        fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write);
    }
    WriteProtect(const WriteProtect&) = delete;
    WriteProtect& operator=(const WriteProtect&) = delete;

    bool holds() const { return ::access(path_.c_str(), W_OK) != 0; }

  private:
    std::string path_;
    bool immutable_ = false;
};

TEST(GameOnStore, ReadOnlyFileIsReadAndTheVisitKeepsWhatItCouldNotSave) {
    test::TempDir dir;
    const std::string path = dir.file("store.db");
    writeGameStore(path);
    const std::string bytes = readBytes(path);
    WriteProtect guard(path);
    if (!guard.holds()) {
        GTEST_SKIP() << "cannot write-protect a file here";
    }
    {
        sim::Simulator sim(onFile(path));
        ASSERT_NE(sim.screen(), nullptr);
        EXPECT_EQ(MONEY, 100);
        EXPECT_EQ(LEVEL1, kDone);

        // Level 1 is completed, so its finds pay nothing: play level 2.
        test::Player player(sim);
        ASSERT_TRUE(player.enterLevel(2));
        player.findObject(0);
        const std::vector<std::string> lines = storeLines(sim.engine().log());
        ASSERT_FALSE(lines.empty());
        for (const std::string& line : lines) {
            EXPECT_NE(line.find("they were not saved"), std::string::npos) << line;
        }
        const int paid = 20;  // a find in a level not yet completed
        EXPECT_EQ(sim.engine().store().getInteger(keys::kMoney), 100 + paid);
        EXPECT_EQ(sim.dump()["store"]["get_Money"], 100 + paid);
        EXPECT_EQ(sim.engine().store().getInteger(keys::progressKey(2)), 0);
        player.findObject(1);  // the game plays on, and the balance with it
        EXPECT_EQ(MONEY, 100 + 2 * paid);
        // Every failed save is a debug line; the player is told once.
        const std::vector<std::string>& warnings = sim.engine().log().warnings();
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("they were not saved"), std::string::npos) << warnings[0];
    }
    EXPECT_EQ(readBytes(path), bytes);
    EXPECT_FALSE(fs::exists(path + ".bad"));
}

TEST(GameOnStore, FailedCommitKeepsItsCoinsAndTheNextOneSavesThem) {
    test::TempDir dir;
    const std::string path = dir.file("store.db");
    SqliteStore* file = nullptr;
    sim::SimOptions options;
    options.makeStore = [&](Log& log) {
        auto store = SqliteStore::open(path, log);
        file = store.get();
        return store;
    };
    {
        sim::Simulator sim(options);
        test::Player player(sim);
        ASSERT_TRUE(player.enterLevel(1));
        player.findObject(0);
        ASSERT_EQ(sim.engine().store().getInteger(keys::kMoney), 20);

        file->failNextCommitForTest();  // the disk is full for one write
        player.findObject(1);
        EXPECT_EQ(sim.engine().store().getInteger(keys::kMoney), 40);
        EXPECT_EQ(sim.dump()["store"]["get_Money"], 40);
        EXPECT_EQ(storeLines(sim.engine().log()).size(), 1u);
        Log before;
        EXPECT_EQ(SqliteStore::open(path, before)->getInteger(keys::kMoney), 20);

        player.findObject(2);
        EXPECT_EQ(sim.engine().store().getInteger(keys::kMoney), 60);
        EXPECT_EQ(storeLines(sim.engine().log()).size(), 1u);
    }
    Log log;
    EXPECT_EQ(SqliteStore::open(path, log)->getInteger(keys::kMoney), 60);
}

TEST(GameOnStore, LevelPlayedOnAFullDiskKeepsItsProgressAndTheNextCommitThatLandsSavesIt) {
    test::TempDir dir;
    const std::string path = dir.file("store.db");
    test::FullDiskVfs disk;
    const std::map<std::string, std::int32_t> played{{std::string(keys::kMoney), 200},
                                                     {keys::progressKey(1), kDone},
                                                     {std::string(keys::kDefaultLevel), 1}};
    {
        sim::Simulator sim(onFile(path));
        test::Player player(sim);
        ASSERT_TRUE(player.enterLevel(1));
        disk.failWrite(1, true);
        player.findAll(0.1);
        player.awaitCompletion();
        EXPECT_EQ(sim.engine().store().values(), played);
        EXPECT_EQ(sim.dump()["store"]["get_Money"], 200);
        EXPECT_EQ(LEVEL1, kDone);
        EXPECT_GE(storeLines(sim.engine().log()).size(), 10u);
        Log log;
        EXPECT_TRUE(SqliteStore::open(path, log)->values().empty()) << "nothing reached the disk";

        disk.failWrite(0, false);  // the disk has room again
        player.tap(test::spot::kCompletReload);
        player.wait(1.1);
        ASSERT_TRUE(player.enterLevel(1));
        player.findObject(0);  // a completed level: no coins, but a commit
        EXPECT_EQ(sim.engine().store().getInteger(keys::kMoney), 200);
    }
    Log log;
    EXPECT_EQ(SqliteStore::open(path, log)->values(), played);
}

TEST(GameOnStore, PurchaseOnAFullDiskBuysNothing) {
    MemoryStore* memory = nullptr;
    sim::SimOptions options;
    options.makeStore = [&](Log& log) {
        auto store = std::make_unique<MemoryStore>(&log);
        store->setInteger(keys::kMoney, 3000);
        EXPECT_TRUE(store->flush());
        memory = store.get();
        return store;
    };
    sim::Simulator sim(options);
    test::Player player(sim);
    player.goTo("LevelScene1");
    memory->failCommits(true);
    player.tap(test::kHouse[0].buyButton);
    player.wait(0.5);
    EXPECT_EQ(sim.engine().store().getInteger(keys::itemKey(1)), 0);
    EXPECT_EQ(sim.engine().store().getInteger(keys::kMoney), 3000);
    EXPECT_EQ(MONEY, 3000) << "coins were spent on an item that was not saved";

    memory->failCommits(false);
    player.tap(test::kHouse[0].buyButton);
    player.wait(0.5);
    EXPECT_EQ(sim.engine().store().getInteger(keys::itemKey(1)), kDone);
    EXPECT_EQ(sim.engine().store().getInteger(keys::kMoney), 3000 - test::kHouse[0].price);
}

}  // namespace
}  // namespace hh
