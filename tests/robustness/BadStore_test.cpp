// Starts the game on store files that are unfit to use, and with a disk that refuses writes: the
// game always starts, says once what it found, keeps a bad file aside untouched, goes on playing,
// and keeps what the disk refused for the rest of the visit, written by the next commit that lands.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/MemoryStore.hpp"
#include "engine/backends/SqliteStore.hpp"
#include "play/Player.hpp"
#include "support/FullDiskVfs.hpp"
#include "support/StoreOnDisk.hpp"
#include "support/TempDir.hpp"

namespace hh {
namespace {

namespace fs = std::filesystem;

// Reads the whole file in binary mode, so the bytes can be compared one for one. A file that
// cannot be opened gives an empty string, not an error.
std::string readBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and the bytes
// are in the file on return. Inserting a std::string writes its full length, zero bytes included.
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

/// A store as the game leaves it after some play: coins, two completed levels and a house item.
const std::map<std::string, std::int32_t> kPlayed{{std::string(keys::kMoney), 500},
                                                  {keys::progressKey(2), kDone},
                                                  {keys::progressKey(3), kDone},
                                                  {keys::itemKey(3), kDone}};

void writeGameStore(const std::string& path, const std::map<std::string, std::int32_t>& values = kPlayed) {
    Log log;
    auto store = SqliteStore::open(path, log);
    for (const auto& [key, value] : values) {
        store->setInteger(key, value);
    }
    ASSERT_TRUE(store->flush());
}

/// Runs `sql` on the SQLite file `path` as it is, damaged or not.
void execute(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << sql;
}

/// An SQLite file made by hand, with whatever tables and values `sql` makes.
void writeDatabase(const std::string& path, const std::string& sql) {
    fs::remove(path);
    execute(path, sql);
}

/// Damages the entry of `key` in the store's index, the way one flipped bit on the card would: the
/// type byte of the key in its index record. The table itself stays whole.
void damageIndexEntry(const std::string& path, const std::string& key) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_master "
                       "WHERE name = 'sqlite_autoindex_store_1'",
                       -1, &query, nullptr);
    ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
    const std::size_t page = static_cast<std::size_t>(sqlite3_column_int(query, 0));
    const std::size_t size = static_cast<std::size_t>(sqlite3_column_int(query, 1));
    sqlite3_finalize(query);
    sqlite3_close(db);
    std::string bytes = readBytes(path);
    const std::size_t at = bytes.find(key, (page - 1) * size);
    ASSERT_TRUE(at != std::string::npos && at < page * size) << "no index entry for " << key;
    bytes[at - 2] = static_cast<char>(bytes[at - 2] ^ 0x40);
    writeBytes(path, bytes);
}

// A fixed seed gives the same bytes on every run, because the standard fixes the sequence of
// mt19937. A failure can therefore be repeated. The cast keeps the low eight bits of each number.
std::string noise(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random());
    }
    return bytes;
}

using Saved = std::map<std::string, std::int32_t>;

/// A store file the game may meet, and what the game must make of it.
struct StoreFile {
    const char* name;
    std::function<void(const std::string& path)> write;
    Saved readable;     ///< every value the game can use that the file holds
    bool aside = true;  ///< the file is not one to play on: it is kept aside, untouched
};

const std::string kTable = "CREATE TABLE store (key TEXT PRIMARY KEY, value INTEGER);";
const std::string kNotUtf8 =
    "\xff\xfe"
    "caf\xc3\xa9";

Saved played(std::initializer_list<std::pair<const std::string, std::int32_t>> changes) {
    Saved values = kPlayed;
    for (const auto& [key, value] : changes) {
        values[key] = value;
    }
    return values;
}

const StoreFile kStoreFiles[] = {
    {"TruncatedInsideItsHeader",
     [](const std::string& path) {
         writeGameStore(path);
         // An SQLite header is 100 bytes long, so 60 bytes cut it short.
         fs::resize_file(path, 60);
     },
     {}},
    {"TruncatedToItsFirstPage",
     [](const std::string& path) {
         writeGameStore(path);
         // 4096 bytes is SQLite's default page size. The header and the schema on page one
         // survive, while the pages after it are gone.
         fs::resize_file(path, 4096);
     },
     {}},
    // A torn last write: the index loses its last byte, the table is whole.
    {"TruncatedByOneByte",
     [](const std::string& path) {
         writeGameStore(path);
         fs::resize_file(path, fs::file_size(path) - 1);
     },
     kPlayed},
    // What a save through that damaged index left: a second row for the coins, the newer one last.
    {"TwoRowsForOneKey",
     [](const std::string& path) {
         writeGameStore(path);
         fs::resize_file(path, fs::file_size(path) - 1);
         execute(path, "INSERT OR REPLACE INTO store VALUES ('get_Money', 520)");
     },
     played({{"get_Money", 520}})},
    // Every save through this index fails.
    {"IndexEntryDamaged",
     [](const std::string& path) {
         writeGameStore(path);
         damageIndexEntry(path, "item3");
     },
     kPlayed},
    {"RandomBytes", [](const std::string& path) { writeBytes(path, noise(8192, 7)); }, {}},
    {"SqliteHeaderThenNoise",
     [](const std::string& path) { writeBytes(path, std::string("SQLite format 3", 16) + noise(8176, 8)); },
     {}},
    {"AnotherTable",
     [](const std::string& path) { writeDatabase(path, "CREATE TABLE scores (who TEXT);"); },
     {}},
    {"OursAndAnotherTable",
     [](const std::string& path) {
         writeDatabase(
             path, kTable + "INSERT INTO store VALUES ('get_Money', 40); CREATE TABLE scores (who TEXT);");
     },
     {{"get_Money", 40}}},
    // Values the game cannot use: never overwritten unseen.
    {"TextValue",
     [](const std::string& path) {
         writeDatabase(path, kTable + "INSERT INTO store VALUES ('get_Money', 'plenty'), ('level1', 1000);");
     },
     {{"level1", kDone}}},
    {"RealValue",
     [](const std::string& path) {
         writeDatabase(path, kTable + "INSERT INTO store VALUES ('get_Money', 12.5), ('level2', 1000);");
     },
     {{"level2", kDone}}},
    {"ValueBeyond32Bits",
     [](const std::string& path) {
         writeDatabase(path,
                       kTable + "INSERT INTO store VALUES ('get_Money', 99999999999), ('item3', 1000);");
     },
     {{"item3", kDone}}},
    // A key that is not UTF-8 is a key like any other.
    {"KeyNotUtf8",
     [](const std::string& path) {
         writeDatabase(path, kTable + "INSERT INTO store VALUES (CAST(x'fffe636166c3a9' AS TEXT), 7);");
     },
     {{kNotUtf8, 7}},
     false},
};

void PrintTo(const StoreFile& file, std::ostream* out) {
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
    player.enterLevel(1);
    player.findObject(0);
}

/// The store in the dump, as the dump's own text says it.
nlohmann::json dumpedStore(const sim::Simulator& sim) {
    std::string text;
    EXPECT_NO_THROW(text = sim.dump().dump());
    return nlohmann::json::parse(text)["store"];
}

class GameOnStoreFile : public ::testing::TestWithParam<StoreFile> {};

// A launch, a find and a second launch: everything the file held that the game can use is in play
// and on disk after the find, a file that is not fit to play on is kept aside byte for byte, and
// the player hears of it in one line, once.
TEST_P(GameOnStoreFile, KeepsEveryReadableValueAndNeverOverwritesWhatItCannotUse) {
    const StoreFile& file = GetParam();
    test::TempDir dir;
    const std::string path = dir.file("store.db");
    file.write(path);
    const std::string bytes = readBytes(path);
    Saved afterFind = file.readable;
    afterFind[std::string(keys::kMoney)] += file.readable.contains(keys::progressKey(1)) ? 0 : 20;
    {
        sim::Simulator sim(onFile(path));
        ASSERT_NE(sim.screen(), nullptr);
        const std::vector<std::string> lines = storeLines(sim.engine().log());
        ASSERT_EQ(lines.size(), file.aside ? 1u : 0u) << ::testing::PrintToString(lines);
        if (file.aside) {
            EXPECT_EQ(lines[0].find('\n'), std::string::npos) << lines[0];
            EXPECT_NE(lines[0].find(path + " "), std::string::npos) << lines[0];
            EXPECT_NE(lines[0].find("moved it to " + path + ".bad"), std::string::npos) << lines[0];
            const std::string kept =
                file.readable.empty() ? "an empty store" : std::to_string(file.readable.size()) + " value";
            EXPECT_NE(lines[0].find(kept), std::string::npos) << lines[0];
            EXPECT_EQ(sim.engine().log().warnings(), lines);  // the player is told, too
        }
        EXPECT_EQ(sim.engine().store().values(), file.readable);
        EXPECT_EQ(dumpedStore(sim).size(), file.readable.size());

        findFirstObject(sim);
        EXPECT_EQ(sim.engine().store().values(), afterFind);
        EXPECT_EQ(storeLines(sim.engine().log()), lines) << "the save said more";
    }
    if (file.aside) {
        EXPECT_EQ(readBytes(path + ".bad"), bytes);
    } else {
        EXPECT_FALSE(fs::exists(path + ".bad"));
    }
    {
        sim::Simulator sim(onFile(path));
        EXPECT_TRUE(storeLines(sim.engine().log()).empty());
        EXPECT_EQ(sim.engine().store().values(), afterFind);
    }
    EXPECT_FALSE(fs::exists(path + ".bad.1"));
}

INSTANTIATE_TEST_SUITE_P(Files, GameOnStoreFile, ::testing::ValuesIn(kStoreFiles),
                         [](const auto& test) { return std::string(test.param.name); });

// The dump names a key that is not UTF-8 with its odd bytes escaped; the rest of it as it is.
TEST(GameOnStore, DumpEscapesTheBytesOfAKeyThatAreNotUtf8) {
    test::TempDir dir;
    const std::string path = dir.file("store.db");
    writeDatabase(
        path, kTable + "INSERT INTO store VALUES (CAST(x'fffe636166c3a9' AS TEXT), 7), ('level1', 1000);");
    sim::Simulator sim(onFile(path));
    EXPECT_EQ(dumpedStore(sim), nlohmann::json::parse(R"({"\\xff\\xfecafé": 7, "level1": 1000})"));
}

TEST(GameOnStore, EmptyFileIsANewStore) {
    test::TempDir dir;
    const std::string path = dir.file("store.db");
    // SQLite treats a file of zero bytes as a new, empty database, so there is nothing to report
    // and nothing to move aside.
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

/// Makes a file unwritable for as long as it lives: the immutable attribute where it can be set
/// (a privileged user ignores permission bits), else read-only permission bits.
class WriteProtect {
  public:
    explicit WriteProtect(std::string path) : path_(std::move(path)) {
        immutable_ = setImmutable(true);
        if (!immutable_) {
            fs::permissions(path_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        }
    }
    ~WriteProtect() {
        if (immutable_) {
            setImmutable(false);
        }
        fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write);
    }
    WriteProtect(const WriteProtect&) = delete;
    WriteProtect& operator=(const WriteProtect&) = delete;

    // Asks the system instead of trusting the steps above, since a privileged user can write in
    // spite of read-only bits. The test skips itself in that case.
    bool holds() const { return ::access(path_.c_str(), W_OK) != 0; }

  private:
    /// Sets or clears the file's immutable attribute; false where the file system or the user's
    /// rights do not allow it.
    bool setImmutable(bool on) const {
        const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            return false;
        }
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    std::string path_;
    bool immutable_ = false;
};

TEST(GameOnStore, ReadOnlyFileIsReadAndTheVisitKeepsWhatItCouldNotSave) {
    test::TempDir dir;
    const std::string path = dir.file("store.db");
    writeGameStore(path, {{std::string(keys::kMoney), 100}, {keys::progressKey(1), kDone}});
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
        player.enterLevel(2);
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
        player.enterLevel(1);
        player.findObject(0);
        ASSERT_EQ(sim.engine().store().getInteger(keys::kMoney), 20);

        file->failNextCommitForTest();  // the disk is full for one write
        player.findObject(1);
        EXPECT_EQ(sim.engine().store().getInteger(keys::kMoney), 40);
        EXPECT_EQ(sim.dump()["store"]["get_Money"], 40);
        EXPECT_EQ(storeLines(sim.engine().log()).size(), 1u);
        EXPECT_EQ(test::valuesOnDisk(path)[std::string(keys::kMoney)], 20);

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
        player.enterLevel(1);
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
        player.enterLevel(1);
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
    player.tap(test::houseItem(1).buyButtonAt);
    player.wait(0.5);
    EXPECT_EQ(sim.engine().store().getInteger(keys::itemKey(1)), 0);
    EXPECT_EQ(sim.engine().store().getInteger(keys::kMoney), 3000);
    EXPECT_EQ(MONEY, 3000) << "coins were spent on an item that was not saved";

    memory->failCommits(false);
    player.tap(test::houseItem(1).buyButtonAt);
    player.wait(0.5);
    EXPECT_EQ(sim.engine().store().getInteger(keys::itemKey(1)), kDone);
    EXPECT_EQ(sim.engine().store().getInteger(keys::kMoney), 3000 - test::houseItem(1).price);
}

}  // namespace
}  // namespace hh
