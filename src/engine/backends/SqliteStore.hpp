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
    /// Opens the store at `path`, creating the file and its folders when missing. A file that is not
    /// a readable store is moved aside to a fresh name (`path`.bad, `path`.bad.1, ...) and an empty
    /// store is started in its place. When no file can be used at all, the store keeps its values in
    /// memory for this run only (see persistent()). Each of these cases writes one line to `log`.
    /// An integer that does not fit 32 bits (a file edited by hand) reads as 0, with one line naming
    /// its key and value; the file and its other values are kept. Never returns null.
    static std::unique_ptr<SqliteStore> open(const std::string& path, Log& log);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    /// False when no file could be used and values last only as long as the process.
    bool persistent() const { return db_ != nullptr; }

    /// Test hook: SQLite turns the next COMMIT into a rollback, as a failing disk would.
    void failNextCommitForTest() { failNextCommit_ = true; }

  protected:
    /// Writes `staged` in one durable transaction; on failure logs one line and rolls back.
    bool commit(const Values& staged) override;

  private:
    SqliteStore(Log& log, sqlite3* db, sqlite3_stmt* put, Values committed);
    static int onCommit(void* store);

    Log& log_;
    sqlite3* db_;        // null when the store lives in memory only
    sqlite3_stmt* put_;  // INSERT OR REPLACE of one key, prepared once
    bool failNextCommit_ = false;
};

}  // namespace hh

// Why this shape: the game reads its keys on hot paths (every tap), so every committed value is
// cached and reads never touch SQLite. Writes are rare and small, one flush per save, so each flush
// is one BEGIN IMMEDIATE ... COMMIT with synchronous=FULL: durable once flush() returns true.
// The journal is the classic rollback journal (DELETE) rather than WAL: between saves the store is
// exactly one file, so a bad file can be moved aside or copied whole with no -wal file left to
// apply to the wrong database, and WAL's concurrent readers buy nothing for one writer that caches.
// open() never fails: losing the save file must not stop the game from starting.
