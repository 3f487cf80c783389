// The key-value store kept in one SQLite file in the host's data folder.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/KeyValueStore.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace hh {

class Log;

class SqliteStore final : public KeyValueStore {
  public:
    /// One game's hold on a store file: an exclusive lock on the file `path`.lock beside it, held
    /// while any copy of the claim lives (the store it opens keeps one). The system lets go of the
    /// lock when the process ends, however it ends, so a game that was killed never keeps the next
    /// one out; the lock file itself stays.
    class Claim {
      public:
        /// Takes the claim on the store at `path`, making the store's folder when it is missing.
        /// Where no lock file can be made at all (a folder nobody may write), the claim holds no
        /// lock: nothing can be saved there either, and opening the store says so.
        static Claim take(const std::string& path);

        /// True when another game holds the store: it must not be opened for writing.
        bool inUse() const { return inUse_; }
        /// The line that says so: "the game is already running with the store PATH".
        std::string inUseLine() const;

      private:
        std::string path_;
        std::shared_ptr<const int> lock_;  // the lock file's descriptor, closed with the last copy
        bool inUse_ = false;
    };

    /// Opens the store at `path` for this game alone (taking its claim, see the overload), creating
    /// the file and its folders when missing. Never returns null.
    static std::unique_ptr<SqliteStore> open(const std::string& path, Log& log);

    /// Opens the store at `path` under `claim`, taken before (a host that must stop before its
    /// window opens when another game holds the store). Every case but the first writes one line:
    /// - a store that passes SQLite's integrity check and holds only values the game can use (text
    ///   keys, 32-bit integers) is used as it is;
    /// - a store another game holds (`claim` in use) is not touched: values last for this run only;
    /// - a file that is damaged or not a store, or one that holds a value the game cannot use, is
    ///   moved aside to a fresh name (`path`.bad, `path`.bad.1, ...) untouched, and a new store is
    ///   started in its place with every value the game can use that could still be read from it;
    /// - when no file can be used at all, the store keeps its values in memory for this run only
    ///   (see persistent()).
    static std::unique_ptr<SqliteStore> open(const std::string& path, Log& log, Claim claim);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    /// False when no file could be used and values last only as long as the process.
    bool persistent() const { return db_ != nullptr; }

    /// Test hook: SQLite turns the next COMMIT into a rollback, as a failing disk would.
    void failNextCommitForTest() { failNextCommit_ = true; }

  protected:
    /// Writes `staged` in one durable transaction; on failure logs one line and rolls back. A file
    /// found damaged by the write is moved aside and everything the game holds goes into a new one.
    bool commit(const Values& staged) override;

  private:
    SqliteStore(Log& log, std::string path, Claim claim, sqlite3* db, sqlite3_stmt* put, Values committed);
    static int onCommit(void* store);
    /// One transaction writing `values`; false, with SQLite's result and message, when it failed.
    bool write(const Values& values, int& result, std::string& error);
    /// After a write that found the file damaged: moves it aside and saves every value in a new one.
    bool startAfresh(const Values& staged, const std::string& reason);

    Log& log_;
    std::string path_;
    Claim claim_;
    sqlite3* db_;            // null when the store lives in memory only
    sqlite3_stmt* put_;      // INSERT OR REPLACE of one key, prepared once
    bool writeAll_ = false;  // the file is new: the next commit writes every value, not only staged ones
    bool failNextCommit_ = false;
};

}  // namespace hh
