/*
 * Keeps integer values under text keys in one SQLite file, and in memory when no file can be used.
 * SqliteStore::open() calls openFile(), which checks the content, loads the rows and prepares the
 * write statement; a file with foreign or damaged content goes through moveAside(), and openFile()
 * runs again on the freed path. An Attempt carries the outcome, and on success its handles and
 * values pass to the new SqliteStore. From then on commit() writes staged values in one
 * transaction, and the destructor releases the handles.
 */
#include "engine/backends/SqliteStore.hpp"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <utility>
#include <vector>

#include "engine/Log.hpp"

namespace hh {
namespace {

using Values = KeyValueStore::Values;

// check() compares an existing table with this column layout, so a change here also needs a change
// to the shape string there; otherwise a file created by one run would be moved aside by the next.
constexpr const char* kCreateTable = "CREATE TABLE store (key TEXT PRIMARY KEY, value INTEGER)";
constexpr const char* kPut = "INSERT OR REPLACE INTO store (key, value) VALUES (?1, ?2)";

// What opening a file found out.
enum class Found {
    store,     // our store, opened and loaded
    notStore,  // the file's content is not our store: move it aside
    failed,    // the file could not be used, for a reason other than its content
};

// Holds raw handles and has no destructor, so whoever ends up with an Attempt must release db and
// put or hand them on. openFile() leaves them non-null only when found is store.
struct Attempt {
    Found found = Found::failed;
    std::string reason;
    sqlite3* db = nullptr;
    sqlite3_stmt* put = nullptr;
    Values values;
    std::vector<std::string> notes;  ///< one log line each, for rows read as 0
};

// A prepared statement that finalizes itself.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool prepared() const { return rc_ == SQLITE_OK; }
    int prepareResult() const { return rc_; }
    sqlite3_stmt* get() const { return stmt_; }
    std::string text(int column) const {
        const auto* chars = sqlite3_column_text(stmt_, column);
        return chars != nullptr ? reinterpret_cast<const char*>(chars) : "";
    }

  private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

// Only a file SQLite itself calls damaged or foreign is "not a store"; a locked file, an I/O error
// or lack of memory says nothing about its content, so such a file is left where it is.
Found fromError(int rc) {
    // The low byte of an extended result code is its primary code: 267 (SQLITE_CORRUPT_VTAB) &
    // 0xff is 11, SQLITE_CORRUPT, and gives notStore, while 266 (SQLITE_IOERR_READ) gives 10,
    // SQLITE_IOERR, and so failed.
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Found::notStore : Found::failed;
}

Attempt give(Attempt attempt, Found found, std::string reason) {
    attempt.found = found;
    attempt.reason = std::move(reason);
    return attempt;
}

Attempt sqliteError(Attempt attempt, int rc) {
    // The message belongs to the connection, so it is copied before openFile() closes the handle.
    std::string reason = sqlite3_errmsg(attempt.db);
    return give(std::move(attempt), fromError(rc), std::move(reason));
}

// Checks the file's shape and loads its rows; creates the table in a new, empty file.
Attempt check(Attempt attempt) {
    sqlite3* db = attempt.db;
    {
        // Opening does not read the file, so foreign content shows up here first. The argument 1
        // stops at the first problem; a sound file, or an empty new one, gives the single row
        // "ok".
        Statement quickCheck(db, "PRAGMA quick_check(1)");
        if (!quickCheck.prepared()) {
            return sqliteError(std::move(attempt), quickCheck.prepareResult());
        }
        const int rc = sqlite3_step(quickCheck.get());
        if (rc != SQLITE_ROW) {
            return sqliteError(std::move(attempt), rc);
        }
        if (quickCheck.text(0) != "ok") {
            return give(std::move(attempt), Found::notStore, "damaged: " + quickCheck.text(0));
        }
    }

    bool hasTable = false;
    {
        // A new file has no schema rows and leaves hasTable false. The one index let through is
        // the one SQLite makes itself for the TEXT primary key; another table, a view or a trigger
        // marks the file as not ours.
        Statement schema(db, "SELECT type, name FROM sqlite_master");
        if (!schema.prepared()) {
            return sqliteError(std::move(attempt), schema.prepareResult());
        }
        int rc;
        while ((rc = sqlite3_step(schema.get())) == SQLITE_ROW) {
            const std::string type = schema.text(0), name = schema.text(1);
            if (type == "table" && name == "store") {
                hasTable = true;
            } else if (!(type == "index" && name == "sqlite_autoindex_store_1")) {
                return give(std::move(attempt), Found::notStore, "it holds " + type + " '" + name + "'");
            }
        }
        // The loop also ends on an error, which must not pass for a complete list.
        if (rc != SQLITE_DONE) {
            return sqliteError(std::move(attempt), rc);
        }
    }

    if (hasTable) {
        Statement columns(db, "SELECT name, type, pk FROM pragma_table_info('store') ORDER BY cid");
        if (!columns.prepared()) {
            return sqliteError(std::move(attempt), columns.prepareResult());
        }
        // Collects name, declared type and key position of the columns in declaration order; the 1
        // after key marks it as the primary key, the 0 after value as outside it.
        std::string shape;
        int rc;
        while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
            shape += columns.text(0) + " " + columns.text(1) + " " + columns.text(2) + ";";
        }
        if (rc != SQLITE_DONE) {
            return sqliteError(std::move(attempt), rc);
        }
        if (shape != "key TEXT 1;value INTEGER 0;") {
            return give(std::move(attempt), Found::notStore, "its table has another shape");
        }

        Statement rows(db, "SELECT key, value FROM store");
        if (!rows.prepared()) {
            return sqliteError(std::move(attempt), rows.prepareResult());
        }
        while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
            const sqlite3_int64 value = sqlite3_column_int64(rows.get(), 1);
            // SQLite types the stored value, not the column, so an INTEGER column can still hold
            // text or NULL. One such row rejects the whole file, unlike a number that is merely
            // out of range.
            if (sqlite3_column_type(rows.get(), 0) != SQLITE_TEXT ||
                sqlite3_column_type(rows.get(), 1) != SQLITE_INTEGER) {
                return give(std::move(attempt), Found::notStore, "it holds a value that is not an integer");
            }
            if (value < std::numeric_limits<std::int32_t>::min() ||
                value > std::numeric_limits<std::int32_t>::max()) {
                // An integer, just too large for the game: only this key reads as 0, the rest of
                // the progress stays.
                attempt.notes.push_back("'" + rows.text(0) + "' holds " + std::to_string(value) +
                                        ", which does not fit 32 bits; it reads as 0");
                continue;
            }
            attempt.values.insert_or_assign(rows.text(0), static_cast<std::int32_t>(value));
        }
        if (rc != SQLITE_DONE) {
            return sqliteError(std::move(attempt), rc);
        }
    }

    // Durable commits; see the header for the journal mode.
    int rc =
        sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && !hasTable) {
        rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) {
        rc = sqlite3_prepare_v2(db, kPut, -1, &attempt.put, nullptr);
    }
    if (rc != SQLITE_OK) {
        return sqliteError(std::move(attempt), rc);
    }
    return give(std::move(attempt), Found::store, "");
}

Attempt openFile(const std::string& path) {
    Attempt attempt;
    // READWRITE falls back to read-only for a write-protected file: its values can still be read,
    // and every flush then fails and says so.
    const int rc =
        sqlite3_open_v2(path.c_str(), &attempt.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        attempt = sqliteError(std::move(attempt), rc);
    } else {
        attempt = check(std::move(attempt));
    }
    // The statement goes before the connection, since sqlite3_close() refuses while a statement is
    // open. Closing here also means that moveAside() does not move a file this code still holds
    // open.
    if (attempt.found != Found::store) {
        sqlite3_finalize(attempt.put);
        sqlite3_close(attempt.db);
        attempt.put = nullptr;
        attempt.db = nullptr;
    }
    return attempt;
}

// Moves `path` to the first free name of path.bad, path.bad.1, path.bad.2, ...; never replaces a file.
bool moveAside(const std::string& path, std::string& aside, std::string& error) {
    for (int n = 0; n < 1000; ++n) {
        aside = path + ".bad";
        if (n > 0) {
            aside += '.';
            aside += std::to_string(n);
        }
        // link() refuses a name that exists, so a file already put aside is never overwritten.
        if (::link(path.c_str(), aside.c_str()) == 0) {
            // For a moment the file has both names; dropping the old one completes the move. If
            // that fails, the new name is removed again, after errno has been turned into text,
            // because the second unlink() may change it.
            if (::unlink(path.c_str()) == 0) {
                return true;
            }
            error = std::strerror(errno);
            ::unlink(aside.c_str());
            return false;
        }
        if (errno == EEXIST) {
            continue;
        }
        // File systems without hard links: rename, after making sure the name is free.
        struct stat existing;
        // rename() would silently replace an existing target. lstat() also sees a symbolic link
        // whose target is gone, which stat() would report as missing.
        if (::lstat(aside.c_str(), &existing) == 0) {
            continue;
        }
        if (std::rename(path.c_str(), aside.c_str()) == 0) {
            return true;
        }
        error = std::strerror(errno);
        return false;
    }
    error = "every name up to " + aside + " is taken";
    return false;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& path, Log& log) {
    const auto inMemory = [&log] {
        return std::unique_ptr<SqliteStore>(new SqliteStore(log, nullptr, nullptr, {}));
    };
    // Ownership of the handles moves to the store here. The constructor is private, so
    // std::make_unique cannot be used.
    const auto stored = [&log](Attempt& a) {
        return std::unique_ptr<SqliteStore>(new SqliteStore(log, a.db, a.put, std::move(a.values)));
    };

    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code folderError;
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, folderError);
    }
    if (folderError) {
        log.warning(
            "store: cannot create folder %s (%s); progress is kept in memory only and will not be saved",
            folder.c_str(), folderError.message().c_str());
        return inMemory();
    }

    Attempt first = openFile(path);
    if (first.found == Found::store) {
        for (const std::string& note : first.notes) {
            log.debug("store: %s: %s", path.c_str(), note.c_str());
        }
        return stored(first);
    }
    if (first.found == Found::failed) {
        log.warning("store: cannot open %s (%s); progress is kept in memory only and will not be saved",
                    path.c_str(), first.reason.c_str());
        return inMemory();
    }

    std::string aside, moveError;
    if (!moveAside(path, aside, moveError)) {
        log.warning(
            "store: %s is not a readable store (%s) and cannot be moved aside (%s); progress is kept "
            "in memory only and will not be saved",
            path.c_str(), first.reason.c_str(), moveError.c_str());
        return inMemory();
    }
    Attempt fresh = openFile(path);
    if (fresh.found != Found::store) {
        log.warning(
            "store: %s is not a readable store (%s); moved it to %s, but cannot start a new store there "
            "(%s); progress is kept in memory only and will not be saved",
            path.c_str(), first.reason.c_str(), aside.c_str(), fresh.reason.c_str());
        return inMemory();
    }
    log.warning("store: %s is not a readable store (%s); moved it to %s and started an empty store",
                path.c_str(), first.reason.c_str(), aside.c_str());
    return stored(fresh);
}

SqliteStore::SqliteStore(Log& log, sqlite3* db, sqlite3_stmt* put, Values committed)
    : KeyValueStore(std::move(committed)), log_(log), db_(db), put_(put) {
    // The hook keeps this pointer, which stays valid because the store cannot be copied and its
    // destructor closes the connection.
    if (db_ != nullptr) {
        sqlite3_commit_hook(db_, &SqliteStore::onCommit, this);
    }
}

SqliteStore::~SqliteStore() {
    sqlite3_finalize(put_);
    sqlite3_close(db_);
}

int SqliteStore::onCommit(void* store) {
    auto* self = static_cast<SqliteStore*>(store);
    // The exchange clears the flag as it reads it, so one failNextCommitForTest() call spoils one
    // commit and the following one goes through.
    return std::exchange(self->failNextCommit_, false) ? 1 : 0;  // non-zero makes SQLite roll back
}

bool SqliteStore::commit(const Values& staged) {
    if (db_ != nullptr) {
        std::string error;
        // Copies the message at the failing call, because the reset and the rollback further down
        // can replace it. Later writes and the COMMIT are then skipped, so the first error is the
        // one logged.
        const auto ok = [&](int rc, int expected) {
            if (rc != expected) {
                error = sqlite3_errmsg(db_);
            }
            return rc == expected;
        };
        // IMMEDIATE takes the write lock at once, so a file locked by another process fails here,
        // before a row is written.
        bool written = ok(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        for (auto it = staged.begin(); written && it != staged.end(); ++it) {
            // SQLITE_STATIC makes SQLite use the key's bytes in place without a copy. That holds
            // while staged lives, and the bindings are cleared after the loop so that put_ keeps
            // no pointer into it.
            sqlite3_bind_text(put_, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_STATIC);
            sqlite3_bind_int(put_, 2, it->second);
            written = ok(sqlite3_step(put_), SQLITE_DONE);
            // Needed after a failed step too: a statement must be reset before it can be bound
            // again.
            sqlite3_reset(put_);
        }
        sqlite3_clear_bindings(put_);
        written = written && ok(sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        if (!written) {
            // Some failures, such as a refusing commit hook, make SQLite roll back by itself.
            // Autocommit is then on again, and a second ROLLBACK would be an error.
            if (sqlite3_get_autocommit(db_) == 0) {
                sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            }
            log_.warning("store: saving %zu values failed (%s); they were not saved", staged.size(),
                         error.c_str());
            return false;
        }
    }
    // A store without a file has nothing to write and reports success as well.
    return true;
}

}  // namespace hh
