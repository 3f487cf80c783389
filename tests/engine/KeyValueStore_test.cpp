#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <ostream>
#include <random>
#include <string>

#ifdef __linux__
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#endif

#include "engine/Log.hpp"
#include "engine/MemoryStore.hpp"
#include "engine/backends/SqliteStore.hpp"
#include "support/StoreOnDisk.hpp"

namespace fs = std::filesystem;

namespace hh {
namespace {

// A file that cannot be opened reads as an empty string, so a match with known contents also
// proves that the file is there.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The unnamed stream closes at the end of the statement, so the bytes are in the file before the
// caller goes on.
void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Builds an SQLite file from scratch, bypassing the store, to plant files the store must refuse.
void makeDatabase(const fs::path& file, const std::string& sql) {
    // Without this a second call on the same path would run CREATE TABLE on a file that already
    // has the table.
    fs::remove(file);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // Copied before sqlite3_free releases the text; the pointer stays null when the statements
    // succeed.
    const std::string message = error != nullptr ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    // Checked last, so that a failure does not leave the database open.
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// A fresh folder per test, removed afterwards.
class TempFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string name = (fs::temp_directory_path() / "hh-store-XXXXXX").string();
        // mkdtemp writes the real name over the X's in place, so it needs the string's own buffer.
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        folder_ = name;
    }
    void TearDown() override {
        // With an error code remove_all reports trouble instead of throwing, so leftovers do not
        // fail a test.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    fs::path folder_;
    // Stores are opened with this log, so it has to outlive them. Stores held in a derived fixture
    // or in a test body are destroyed first.
    Log log_;
};

// --- the rules every store keeps -------------------------------------------------------------------

enum class Kind { memory, file };

// googletest finds this by argument-dependent lookup, so it must stay in the same namespace as
// Kind.
void PrintTo(Kind kind, std::ostream* out) {
    *out << (kind == Kind::memory ? "memory" : "sqlite");
}

// Runs each of its tests once per Kind. Tests work through the KeyValueStore interface and look at
// the kind only to make a commit fail or to inspect the file.
class StoreRules : public TempFolder, public ::testing::WithParamInterface<Kind> {
  protected:
    void SetUp() override {
        // The folder has to exist before reopen() can put a store in it.
        TempFolder::SetUp();
        reopen();
    }
    void reopen() {
        // Closes the old store before the same file is opened again. The memory kind gets a new
        // object here, so tests that expect values to survive call this for the file kind only.
        store_.reset();
        if (GetParam() == Kind::memory) {
            auto memory = std::make_unique<MemoryStore>(&log_);
            // Taken before the move, while the concrete type is still known.
            memory_ = memory.get();
            store_ = std::move(memory);
        } else {
            store_ = SqliteStore::open((folder_ / "store.db").string(), log_);
        }
    }
    // One flush made to fail through the store's test switch.
    bool failingFlush() {
        if (memory_ != nullptr) {
            // This switch stays on until it is turned off, while the SQLite one below covers just
            // the next commit.
            memory_->failCommits(true);
            const bool saved = store_->flush();
            memory_->failCommits(false);
            return saved;
        }
        // The cast rests on memory_ being null, which means the store came from SqliteStore::open.
        static_cast<SqliteStore&>(*store_).failNextCommitForTest();
        return store_->flush();
    }

    std::unique_ptr<KeyValueStore> store_;
    // Points into the object store_ owns and stays null for the file kind, so the tests also use
    // it to tell the kinds apart.
    MemoryStore* memory_ = nullptr;
};

TEST_P(StoreRules, MissingKeysReadZeroAndStagedValuesReadBack) {
    EXPECT_EQ(store_->getInteger("get_Money"), 0);
    store_->setInteger("get_Money", 40);
    EXPECT_EQ(store_->getInteger("get_Money"), 40);
    EXPECT_TRUE(store_->flush());
    store_->setInteger("level1", 1000);
    // Both values are listed although only get_Money has been flushed: values() includes what is
    // staged.
    EXPECT_EQ(store_->values(), (std::map<std::string, std::int32_t>{{"get_Money", 40}, {"level1", 1000}}));
    EXPECT_TRUE(store_->flush());
    EXPECT_EQ(store_->getInteger("level1"), 1000);
    EXPECT_EQ(store_->getInteger("level2"), 0);
    // Reading a key that does not exist is normal and must not be logged.
    EXPECT_EQ(log_.count(), 0u);
}

// What reached the disk, read from the file itself past the store that holds it (the file kind only).
std::map<std::string, std::int32_t> onDisk(const fs::path& folder) {
    return test::valuesOnDisk((folder / "store.db").string());
}

TEST_P(StoreRules, FailedFlushKeepsItsValuesAndTheNextFlushThatLandsWritesThem) {
    store_->setInteger("get_Money", 1000);
    ASSERT_TRUE(store_->flush());

    // Three finds on a full disk: each reads the balance the one before left.
    for (int find = 1; find <= 3; ++find) {
        // The balance goes 1000, 1020, 1040, 1060. Had a failed flush dropped its value, each
        // round would start from 1000 again and end at 1020.
        store_->setInteger("get_Money", store_->getInteger("get_Money") + 20);
        EXPECT_FALSE(failingFlush());
    }
    // One line for each failed flush; the check at the end shows that the one that succeeds adds
    // none.
    EXPECT_EQ(log_.count(), 3u);
    EXPECT_EQ(store_->getInteger("get_Money"), 1060);
    EXPECT_EQ(store_->values(), (std::map<std::string, std::int32_t>{{"get_Money", 1060}}));
    if (GetParam() == Kind::file) {
        EXPECT_EQ(onDisk(folder_), (std::map<std::string, std::int32_t>{{"get_Money", 1000}}));
    }

    // The disk has room again: a flush with nothing new writes what the failed ones kept.
    EXPECT_TRUE(store_->flush());
    EXPECT_EQ(store_->getInteger("get_Money"), 1060);
    if (GetParam() == Kind::file) {
        EXPECT_EQ(onDisk(folder_), (std::map<std::string, std::int32_t>{{"get_Money", 1060}}));
        // Reads through a new store, so the value must come from the file and not from what the
        // old one held.
        reopen();
        EXPECT_EQ(store_->getInteger("get_Money"), 1060);
    }
    EXPECT_EQ(log_.count(), 3u);
}

TEST_P(StoreRules, FlushOrDiscardTakesItsValuesBackWhenTheCommitFails) {
    store_->setInteger("get_Money", 700);
    store_->setInteger("item2", 0);
    ASSERT_TRUE(store_->flush());
    store_->setInteger("get_Money", 720);  // a find on a full disk, kept for the next commit
    ASSERT_FALSE(failingFlush());

    // A purchase: coins spent and item recorded in one commit, which fails.
    const KeyValueStore::Values purchase{{"get_Money", 20}, {"item2", 1000}};
    // Set by hand, because failingFlush() calls flush and this commit goes through flushOrDiscard.
    if (memory_ != nullptr) {
        memory_->failCommits(true);
    } else {
        static_cast<SqliteStore&>(*store_).failNextCommitForTest();
    }
    EXPECT_FALSE(store_->flushOrDiscard(purchase));
    if (memory_ != nullptr) {
        memory_->failCommits(false);
    }
    // One line from the failed flush and one from the failed purchase.
    EXPECT_EQ(log_.count(), 2u);
    // The balance goes back to 720, not to the 700 that was last committed: only the purchase's
    // own values are taken back, and the find staged earlier stays.
    EXPECT_EQ(store_->values(), (std::map<std::string, std::int32_t>{{"get_Money", 720}, {"item2", 0}}));

    // The next commit that lands writes the find, never the purchase.
    EXPECT_TRUE(store_->flush());
    const std::map<std::string, std::int32_t> found{{"get_Money", 720}, {"item2", 0}};
    EXPECT_EQ(store_->values(), found);
    if (GetParam() == Kind::file) {
        reopen();
        EXPECT_EQ(store_->values(), found);
    }

    // The failure was that one commit: the same purchase goes through on the next try.
    EXPECT_TRUE(store_->flushOrDiscard(purchase));
    if (GetParam() == Kind::file) {
        reopen();
    }
    EXPECT_EQ(store_->values(), (std::map<std::string, std::int32_t>{{"get_Money", 20}, {"item2", 1000}}));
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreRules, ::testing::Values(Kind::memory, Kind::file),
                         [](const auto& test) { return test.param == Kind::memory ? "Memory" : "Sqlite"; });

// --- the SQLite file -------------------------------------------------------------------------------

using SqliteStoreTest = TempFolder;

TEST_F(SqliteStoreTest, FlushedValuesSurviveReopenAndUnflushedOnesDoNot) {
    // None of the three folders exists yet, so open has to create them all.
    const std::string path = (folder_ / "not" / "yet" / "there" / "store.db").string();
    // Besides both ends of the 32-bit range, this holds a key full of quotes and SQL, and an empty
    // key. All must come back exactly as they went in.
    const std::map<std::string, std::int32_t> saved{{"get_Money", 3000},
                                                    {"low", std::numeric_limits<std::int32_t>::min()},
                                                    {"high", std::numeric_limits<std::int32_t>::max()},
                                                    {"it's'); DROP TABLE store; --", 7},
                                                    {"", 1}};
    {
        auto store = SqliteStore::open(path, log_);
        ASSERT_TRUE(store->persistent());
        for (const auto& [key, value] : saved) {
            store->setInteger(key, value);
        }
        ASSERT_TRUE(store->flush());
        // The store is destroyed at the end of this block, and that must not save the value.
        store->setInteger("level3", 1000);  // never flushed
    }
    auto store = SqliteStore::open(path, log_);
    EXPECT_EQ(store->values(), saved);
    EXPECT_EQ(store->getInteger("level3"), 0);
    EXPECT_EQ(log_.count(), 0u);
}

// The player must hear that nothing will be saved, and where the game tried: a warning, not only a
// debug line.
TEST_F(SqliteStoreTest, AFolderThatCannotBeMadeIsAWarningNamingIt) {
    // A plain file stands where a parent folder is needed, which makes the creation fail even for
    // root.
    std::ofstream(folder_ / "a-file") << "in the way of the store's folder";
    const fs::path folder = folder_ / "a-file" / "hidden-home";
    auto store = SqliteStore::open((folder / "store.db").string(), log_);
    EXPECT_FALSE(store->persistent());
    ASSERT_EQ(log_.warnings().size(), 1u);
    const std::string& warning = log_.warnings()[0];
    EXPECT_NE(warning.find("cannot create folder " + folder.string()), std::string::npos) << warning;
    EXPECT_NE(warning.find("will not be saved"), std::string::npos) << warning;
    EXPECT_TRUE(log_.contains(warning));  // among the debug lines too
}

// Must match the table SqliteStore expects. If the two drift apart, files meant to be good are put
// aside as bad and the bad ones no longer test their own fault.
const std::string kOurTable = "CREATE TABLE store (key TEXT PRIMARY KEY, value INTEGER);";

// Files that are not a readable store. Each writes a different file for each `variant`.
struct BadFile {
    const char* name;
    std::function<void(const fs::path& file, int variant)> write;
    std::map<std::string, std::int32_t> readable;  ///< the values it holds that the game can use
    bool damaged = false;                          ///< only some of `readable` may still be read from it
};

const BadFile kBadFiles[] = {
    {"TruncatedStore",
     [](const fs::path& file, int variant) {
         // The rows 'key1' to 'key400' make the file several pages long, so that the cut takes
         // away real content.
         makeDatabase(file,
                      kOurTable +
                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                          "INSERT INTO store SELECT 'key' || i, i FROM n;");
         // Keeps half of the file for variant 1 and a third for variant 2.
         fs::resize_file(file, fs::file_size(file) / (variant + 1));
     },
     [] {
         std::map<std::string, std::int32_t> all;
         for (int i = 1; i <= 400; ++i) {
             all["key" + std::to_string(i)] = i;
         }
         return all;
     }(),
     true},
    {"RandomBytes",
     [](const fs::path& file, int variant) {
         // Seeded with the variant, so the bytes look random but are the same on every run.
         std::mt19937 random(static_cast<unsigned>(variant));
         std::string bytes(5000, '\0');
         for (char& byte : bytes) {
             byte = static_cast<char>(random());
         }
         writeBytes(file, bytes);
     },
     {}},
    {"TableOfAnotherShape",
     [](const fs::path& file, int variant) {
         // The table name is right in both variants. The first has one column too many, the second
         // has other columns.
         makeDatabase(file, variant == 1
                                ? "CREATE TABLE store (key TEXT PRIMARY KEY, value INTEGER, note TEXT);"
                                : "CREATE TABLE store (name TEXT, amount REAL);");
     },
     {}},
    {"AnotherTable",
     [](const fs::path& file, int variant) {
         // Our own table is in order here; the second table alone is enough to have the file
         // refused.
         makeDatabase(file, kOurTable + "CREATE TABLE scores" + std::to_string(variant) + " (who TEXT);");
     },
     {}},
    {"TextValue",
     [](const fs::path& file, int variant) {
         // SQLite keeps text it cannot convert even in an INTEGER column. One such value condemns
         // the whole file, the good level1 included, whereas an integer that is too large costs
         // only its own key.
         makeDatabase(file, kOurTable + "INSERT INTO store VALUES ('level1', 1000), ('get_Money', 'plenty" +
                                std::to_string(variant) + "');");
     },
     {{"level1", 1000}}},
    {"ValuesBeyond32Bits",
     [](const fs::path& file, int variant) {
         makeDatabase(file, kOurTable + "INSERT INTO store VALUES ('get_Money', " +
                                std::to_string(4294967315 + variant) +
                                "), ('item1', -2147483649), ('level1', 1000);");
     },
     {{"level1", 1000}}},
};

void PrintTo(const BadFile& file, std::ostream* out) {
    *out << file.name;
}

class SqliteStoreBadFile : public TempFolder, public ::testing::WithParamInterface<BadFile> {};

TEST_P(SqliteStoreBadFile, IsMovedAsideUntouchedAndWhatCanBeReadOfItIsCarried) {
    const fs::path path = folder_ / "store.db";
    // Two bad files in a row: the second must not replace the first one put aside.
    for (int variant = 1; variant <= 2; ++variant) {
        SCOPED_TRACE(variant);
        GetParam().write(path, variant);
        const std::string bytes = readBytes(path);
        const fs::path aside = path.string() + (variant == 1 ? ".bad" : ".bad.1");
        const std::size_t linesBefore = log_.count();

        auto store = SqliteStore::open(path.string(), log_);
        ASSERT_TRUE(store->persistent());
        const std::map<std::string, std::int32_t> carried = store->values();
        if (GetParam().damaged) {
            // A page cut in half can still give rows, whatever they hold; the whole pages give theirs.
            std::size_t right = 0;
            for (const auto& [key, value] : carried) {
                right += GetParam().readable.contains(key) && GetParam().readable.at(key) == value ? 1 : 0;
            }
            EXPECT_GE(right, variant == 1 ? 100u : 0u) << "half the file is there, and little of it was kept";
        } else {
            EXPECT_EQ(carried, GetParam().readable);
        }
        ASSERT_EQ(log_.count(), linesBefore + 1);
        EXPECT_NE(log_.recent().back().find(path.string() + " "), std::string::npos) << log_.recent().back();
        EXPECT_NE(log_.recent().back().find(aside.string()), std::string::npos) << log_.recent().back();
        EXPECT_EQ(readBytes(aside), bytes);

        store->setInteger("get_Money", 20);
        EXPECT_TRUE(store->flush());
    }
    EXPECT_FALSE(fs::exists(path.string() + ".bad.2"));

    GetParam().write(path, 1);  // the first file is still aside, byte for byte
    EXPECT_EQ(readBytes(path.string() + ".bad"), readBytes(path));
}

INSTANTIATE_TEST_SUITE_P(Files, SqliteStoreBadFile, ::testing::ValuesIn(kBadFiles),
                         [](const auto& test) { return std::string(test.param.name); });

// Makes a file or folder unwritable, even for a privileged user (test runs in containers are often
// root, who ignores permission bits but not the immutable attribute).
class WriteProtected {
  public:
    // Takes the write bits away, then tries the immutable attribute if writing still works. The
    // path must exist. Even so the protection may not hold, so a test has to ask writable() and
    // skip itself if it does.
    explicit WriteProtected(const fs::path& file) : file_(file), folder_(fs::is_directory(file)) {
        using fs::perms;
        // A folder keeps its execute bits, without which the files inside could not be reached at
        // all.
        const perms exec = folder_ ? perms::owner_exec | perms::group_exec | perms::others_exec : perms::none;
        fs::permissions(file, perms::owner_read | perms::group_read | perms::others_read | exec);
        if (writable()) {
            immutable_ = setImmutable(true);
        }
    }
    ~WriteProtected() {
        // The attribute has to go first, because an immutable file refuses a change of its
        // permissions. Both must be undone before TearDown, which could not empty the folder
        // otherwise.
        if (immutable_) {
            setImmutable(false);
        }
        fs::permissions(file_,
                        folder_ ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
    }
    bool writable() const {
        // Tries a real open as well as asking access(). Append mode leaves the contents as they
        // are, and for a folder the open fails, so there access() decides.
        return ::access(file_.c_str(), W_OK) == 0 || std::ofstream(file_, std::ios::app);
    }

  private:
    // Returns true only when the attribute was really changed. Where this is not Linux nothing is
    // tried and the answer is false.
    bool setImmutable([[maybe_unused]] bool on) {
#ifdef __linux__
        // Opening for reading is enough for these calls, and the file has just lost its write
        // permission.
        const int fd = ::open(file_.c_str(), O_RDONLY);
        int flags = 0;
        bool done = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        // Changes the one bit and keeps the other attributes that were read. If that reading
        // failed, the next line writes nothing.
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        if (fd >= 0) {
            ::close(fd);
        }
        return done;
#else
        return false;
#endif
    }

    fs::path file_;
    bool folder_;
    // Set only when the attribute was applied, so the destructor does not clear one it never set.
    bool immutable_ = false;
};

TEST_F(SqliteStoreTest, ReadOnlyFileKeepsItsValuesAndFlushFails) {
    const std::string path = (folder_ / "store.db").string();
    {
        auto store = SqliteStore::open(path, log_);
        store->setInteger("get_Money", 120);
        ASSERT_TRUE(store->flush());
    }
    WriteProtected guard(path);
    if (guard.writable()) {
        GTEST_SKIP() << "cannot write-protect a file here";
    }

    auto store = SqliteStore::open(path, log_);
    EXPECT_EQ(store->getInteger("get_Money"), 120);
    store->setInteger("get_Money", 140);
    EXPECT_FALSE(store->flush());
    EXPECT_EQ(log_.count(), 1u);
    EXPECT_EQ(store->getInteger("get_Money"), 140) << "kept for this run, though the file refused it";

    store.reset();
    store = SqliteStore::open(path, log_);
    EXPECT_EQ(store->getInteger("get_Money"), 120);
    EXPECT_FALSE(fs::exists(path + ".bad"));
}

TEST_F(SqliteStoreTest, BadFileThatCannotBeMovedAsideIsLeftAloneAndMemoryIsUsed) {
    const fs::path path = folder_ / "store.db";
    writeBytes(path, "not a store at all, but somebody's file");
    // It is the folder that gets protected, not the file, because renaming a file needs write
    // access to the folder it is in.
    WriteProtected guard(folder_);
    if (guard.writable()) {
        GTEST_SKIP() << "cannot write-protect a folder here";
    }

    auto store = SqliteStore::open(path.string(), log_);
    EXPECT_FALSE(store->persistent());
    ASSERT_EQ(log_.count(), 1u);
    EXPECT_TRUE(log_.contains("cannot be moved aside"));
    // With no way to keep a copy, the store must not touch the file at all, and it works in memory
    // instead.
    EXPECT_EQ(readBytes(path), "not a store at all, but somebody's file");
    EXPECT_FALSE(fs::exists(path.string() + ".bad"));
}

TEST_F(SqliteStoreTest, UnusableFolderFallsBackToMemory) {
    // Here the store's own folder is a plain file, so no database can be opened inside it.
    writeBytes(folder_ / "plain-file", "not a folder");
    const std::string path = (folder_ / "plain-file" / "store.db").string();

    auto store = SqliteStore::open(path, log_);
    EXPECT_FALSE(store->persistent());
    ASSERT_EQ(log_.count(), 1u);
    EXPECT_TRUE(log_.contains("memory only"));

    EXPECT_EQ(store->getInteger("get_Money"), 0);
    store->setInteger("get_Money", 20);
    // In memory a flush succeeds although nothing reaches the disk, so its result does not show
    // whether progress is kept; persistent() does.
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(store->getInteger("get_Money"), 20);
    // The file in the way must neither be replaced by a folder nor written to.
    EXPECT_EQ(readBytes(folder_ / "plain-file"), "not a folder");
}

// One game per store: a second open of a store in use keeps its values in memory, says so once, and
// never writes the file; once the first has closed it, the store opens as ever.
TEST_F(SqliteStoreTest, AStoreInUseIsNeverWrittenBySecondOpen) {
    const std::string path = (folder_ / "store.db").string();
    auto first = SqliteStore::open(path, log_);
    first->setInteger("get_Money", 500);
    ASSERT_TRUE(first->flush());

    Log secondLog;
    auto second = SqliteStore::open(path, secondLog);
    EXPECT_FALSE(second->persistent());
    ASSERT_EQ(secondLog.warnings().size(), 1u);
    EXPECT_NE(secondLog.warnings()[0].find("already running with the store " + path), std::string::npos)
        << secondLog.warnings()[0];
    EXPECT_NE(secondLog.warnings()[0].find("will not be saved"), std::string::npos)
        << secondLog.warnings()[0];
    second->setInteger("get_Money", 20);  // a stale balance
    EXPECT_TRUE(second->flush());
    second.reset();

    first->setInteger("item3", 1000);
    ASSERT_TRUE(first->flush());
    first.reset();
    EXPECT_EQ(onDisk(folder_), (std::map<std::string, std::int32_t>{{"get_Money", 500}, {"item3", 1000}}));
    EXPECT_EQ(log_.count(), 0u);
}

// Damage that comes while the game runs (a card going bad) is found by the save that meets it: the
// file goes aside, and everything the game holds is saved in a new store, with one line.
TEST_F(SqliteStoreTest, DamageFoundWhileSavingMovesTheFileAsideAndSavesEverythingAfresh) {
    const fs::path path = folder_ / "store.db";
    auto store = SqliteStore::open(path.string(), log_);
    store->setInteger("get_Money", 500);
    store->setInteger("level2", 1000);
    store->setInteger("item3", 1000);
    ASSERT_TRUE(store->flush());

    // Behind the store's back: the type byte of the index entry of "item3" (the one a look-up of
    // "get_Money" passes) flips, and the file's change counter moves on, as after any write, so
    // SQLite reads the pages again.
    std::string bytes = readBytes(path);
    const std::size_t at = bytes.rfind("item3");
    ASSERT_NE(at, std::string::npos);
    bytes[at - 2] = static_cast<char>(bytes[at - 2] ^ 0x40);
    bytes[27] = static_cast<char>(bytes[27] + 1);
    writeBytes(path, bytes);

    store->setInteger("get_Money", 520);
    EXPECT_TRUE(store->flush());
    ASSERT_EQ(log_.warnings().size(), 1u);
    EXPECT_EQ(log_.count(), 1u);
    EXPECT_NE(log_.warnings()[0].find("moved it to " + path.string() + ".bad"), std::string::npos)
        << log_.warnings()[0];
    EXPECT_EQ(readBytes(path.string() + ".bad"), bytes);
    store->setInteger("level3", 1000);
    EXPECT_TRUE(store->flush());
    store.reset();

    EXPECT_EQ(onDisk(folder_), (std::map<std::string, std::int32_t>{
                                   {"get_Money", 520}, {"item3", 1000}, {"level2", 1000}, {"level3", 1000}}));
    EXPECT_EQ(log_.count(), 1u);
}

}  // namespace
}  // namespace hh
