#include "engine/backends/SqliteStore.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Format.hpp"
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
    damaged,   // the file is damaged or is not our store: move it aside, keep what can be read
    unusable,  // our store, whole, but holding a value the game cannot use: move it aside
    failed,    // the file could not be used, for a reason other than its content
};

struct Attempt {
    Found found = Found::failed;
    std::string reason;
    sqlite3* db = nullptr;
    sqlite3_stmt* put = nullptr;
    Values values;  ///< every value the game can use that was read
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
    /// The column as text, every byte of it (a key from a file may hold a NUL).
    std::string text(int column) const {
        const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return chars != nullptr
                   ? std::string(chars, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                   : std::string();
    }

  private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

// Only a file SQLite itself calls damaged or foreign is "not a store"; a locked file, an I/O error
// or lack of memory says nothing about its content, so such a file is left where it is.
bool damagedBy(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

Found fromError(int rc) {
    return damagedBy(rc) ? Found::damaged : Found::failed;
}

// SQLite's reports may run over several lines (integrity_check's does): one line for the log.
std::string oneLine(std::string_view text) {
    std::string line;
    for (const char c : text) {
        if (c == '\n') {
            line += "; ";
        } else {
            line += c;
        }
    }
    return printable(line);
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

// The value of column `column` as the game holds it, when it can: an integer that fits 32 bits.
std::optional<std::int32_t> usable(sqlite3_stmt* row, int column) {
    if (sqlite3_column_type(row, column) != SQLITE_INTEGER) {
        return std::nullopt;
    }
    const sqlite3_int64 value = sqlite3_column_int64(row, column);
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

// What a row the game cannot use holds, for the log: "'get_Money' holds 99999999999".
std::string describeUnusable(const Statement& row) {
    sqlite3_stmt* stmt = row.get();
    if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT) {
        return "a key that is not text";
    }
    std::string what;
    switch (sqlite3_column_type(stmt, 1)) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            what = row.text(1);
            break;
        case SQLITE_TEXT:
            what = "the text '" + printable(row.text(1).substr(0, 40)) + "'";
            break;
        case SQLITE_BLOB:
            what = std::to_string(sqlite3_column_bytes(stmt, 1)) + " bytes";
            break;
        default:
            what = "no value";
            break;
    }
    return "'" + printable(row.text(0)) + "' holds " + what;
}

// Every value the game can use that can still be read from the store table of a damaged file: a
// scan from the first row, then, if damage stopped it, one from the last row back. For a key with
// several rows (a save through a damaged index adds one) the later row is the later save.
Values salvage(sqlite3* db) {
    // writable_schema lets SQLite read a file shorter than its header says (a torn write); this
    // connection only reads from here on.
    sqlite3_exec(db, "PRAGMA cell_size_check=ON; PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
    std::map<sqlite3_int64, std::pair<std::string, std::optional<std::int32_t>>> rows;
    for (const char* scan : {"SELECT rowid, key, value FROM store NOT INDEXED",
                             "SELECT rowid, key, value FROM store NOT INDEXED ORDER BY rowid DESC"}) {
        Statement rowsOf(db, scan);
        if (!rowsOf.prepared()) {
            break;  // no table that can be read: nothing to keep
        }
        int rc;
        while ((rc = sqlite3_step(rowsOf.get())) == SQLITE_ROW) {
            // A page cut short can still give rows, made of what is left of it: a key with control
            // characters or bytes that are not UTF-8 is taken for such debris (the file aside has it).
            const std::string key = rowsOf.text(1);
            if (sqlite3_column_type(rowsOf.get(), 1) == SQLITE_TEXT && printable(key) == key) {
                rows.emplace(sqlite3_column_int64(rowsOf.get(), 0), std::pair(key, usable(rowsOf.get(), 2)));
            }
        }
        if (rc == SQLITE_DONE) {
            break;  // read to the end: the second scan has nothing to add
        }
    }
    Values values;
    for (const auto& [rowid, row] : rows) {
        if (row.second) {
            values.insert_or_assign(row.first, *row.second);
        } else {
            values.erase(row.first);  // its latest value is one the game cannot use
        }
    }
    return values;
}

// Checks the file's shape and loads its rows; creates the table in a new, empty file.
Attempt check(Attempt attempt) {
    sqlite3* db = attempt.db;
    {
        Statement integrity(db, "PRAGMA integrity_check(1)");
        if (!integrity.prepared()) {
            return sqliteError(std::move(attempt), integrity.prepareResult());
        }
        const int rc = sqlite3_step(integrity.get());
        if (rc != SQLITE_ROW) {
            return sqliteError(std::move(attempt), rc);
        }
        if (integrity.text(0) != "ok") {
            return give(std::move(attempt), Found::damaged, "damaged: " + oneLine(integrity.text(0)));
        }
    }

    bool hasTable = false;
    {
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
                return give(std::move(attempt), Found::damaged,
                            "it holds " + printable(type) + " '" + printable(name) + "'");
            }
        }
        if (rc != SQLITE_DONE) {
            return sqliteError(std::move(attempt), rc);
        }
    }

    if (hasTable) {
        Statement columns(db, "SELECT name, type, pk FROM pragma_table_info('store') ORDER BY cid");
        if (!columns.prepared()) {
            return sqliteError(std::move(attempt), columns.prepareResult());
        }
        std::string shape;
        int rc;
        while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
            shape += columns.text(0) + " " + columns.text(1) + " " + columns.text(2) + ";";
        }
        if (rc != SQLITE_DONE) {
            return sqliteError(std::move(attempt), rc);
        }
        if (shape != "key TEXT 1;value INTEGER 0;") {
            return give(std::move(attempt), Found::damaged, "its table has another shape");
        }

        Statement rows(db, "SELECT key, value FROM store");
        if (!rows.prepared()) {
            return sqliteError(std::move(attempt), rows.prepareResult());
        }
        std::size_t unusable = 0;
        std::string first;
        while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
            const std::optional<std::int32_t> value = usable(rows.get(), 1);
            if (sqlite3_column_type(rows.get(), 0) == SQLITE_TEXT && value) {
                attempt.values.insert_or_assign(rows.text(0), *value);
            } else if (unusable++ == 0) {
                first = describeUnusable(rows);
            }
        }
        if (rc != SQLITE_DONE) {
            return sqliteError(std::move(attempt), rc);
        }
        if (unusable > 0) {
            // Never overwritten unseen: the file goes aside with the value, the rest is carried.
            return give(std::move(attempt), Found::unusable,
                        first + (unusable > 1 ? format(", and %zu more such values", unusable - 1) : ""));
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
    if (attempt.found == Found::damaged && attempt.db != nullptr) {
        attempt.values = salvage(attempt.db);
    }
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

// Moves the journal of a file put aside along with it, so that SQLite finds it beside that file and
// never applies it to the new store.
void moveJournalAside(const std::string& path, const std::string& aside) {
    const std::string journal = path + "-journal";
    struct stat existing;
    if (::lstat(journal.c_str(), &existing) == 0) {
        std::rename(journal.c_str(), (aside + "-journal").c_str());
    }
}

// "the 5 values that could be read" / "the 5 values the game can use", for the line about a file
// put aside.
std::string kept(std::size_t count, Found found) {
    return format("the %zu value%s %s", count, count == 1 ? "" : "s",
                  found == Found::unusable ? "the game can use" : "that could be read");
}

}  // namespace

SqliteStore::Claim SqliteStore::Claim::take(const std::string& path) {
    Claim claim;
    claim.path_ = path;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ignored;  // a folder that cannot be made is opening's to report
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, ignored);
    }
    const std::string file = path + ".lock";
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);  // one made by another user: flock works read-only
    }
    if (fd < 0) {
        return claim;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        claim.inUse_ = errno == EWOULDBLOCK;
        ::close(fd);
        return claim;
    }
    claim.lock_ = std::shared_ptr<const int>(new int(fd), [](const int* held) {
        ::close(*held);
        delete held;
    });
    return claim;
}

std::string SqliteStore::Claim::inUseLine() const {
    return "the game is already running with the store " + path_;
}

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& path, Log& log) {
    return open(path, log, Claim::take(path));
}

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& path, Log& log, Claim claim) {
    const auto inMemory = [&log, &path](Values values) {
        return std::unique_ptr<SqliteStore>(
            new SqliteStore(log, path, {}, nullptr, nullptr, std::move(values)));
    };
    const auto stored = [&log, &path, &claim](Attempt& a) {
        return std::unique_ptr<SqliteStore>(
            new SqliteStore(log, path, std::move(claim), a.db, a.put, std::move(a.values)));
    };

    if (claim.inUse()) {
        log.warning("store: %s; progress is kept in memory only and will not be saved",
                    claim.inUseLine().c_str());
        return inMemory({});
    }
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code folderError;
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, folderError);
    }
    if (folderError) {
        log.warning(
            "store: cannot create folder %s (%s); progress is kept in memory only and will not be saved",
            folder.c_str(), folderError.message().c_str());
        return inMemory({});
    }

    Attempt first = openFile(path);
    if (first.found == Found::store) {
        return stored(first);
    }
    if (first.found == Found::failed) {
        log.warning("store: cannot open %s (%s); progress is kept in memory only and will not be saved",
                    path.c_str(), oneLine(first.reason).c_str());
        return inMemory({});
    }

    // Damaged, or holding a value the game cannot use: the file goes aside as it is, and what the
    // game can use of it is carried into a new store.
    const char* what =
        first.found == Found::unusable ? "holds a value the game cannot use" : "is not a readable store";
    const std::string reason = oneLine(first.reason);
    const std::size_t count = first.values.size();
    std::string aside, moveError;
    if (!moveAside(path, aside, moveError)) {
        log.warning(
            "store: %s %s (%s) and cannot be moved aside (%s); %s are kept in memory only and will not "
            "be saved",
            path.c_str(), what, reason.c_str(), moveError.c_str(),
            count == 0 ? "progress is" : kept(count, first.found).c_str());
        return inMemory(std::move(first.values));
    }
    moveJournalAside(path, aside);
    Attempt fresh = openFile(path);
    if (fresh.found != Found::store) {
        log.warning(
            "store: %s %s (%s); moved it to %s, but cannot start a new store there (%s); progress is kept "
            "in memory only and will not be saved",
            path.c_str(), what, reason.c_str(), aside.c_str(), oneLine(fresh.reason).c_str());
        return inMemory(std::move(first.values));
    }
    if (count == 0) {
        log.warning("store: %s %s (%s); moved it to %s and started an empty store", path.c_str(), what,
                    reason.c_str(), aside.c_str());
    } else {
        log.warning("store: %s %s (%s); moved it to %s and started a new store with %s", path.c_str(), what,
                    reason.c_str(), aside.c_str(), kept(count, first.found).c_str());
    }
    std::unique_ptr<SqliteStore> store = stored(fresh);
    for (const auto& [key, value] : first.values) {
        store->setInteger(key, value);
    }
    // A failure says so itself; the values stay staged and go with the next commit that lands.
    [[maybe_unused]] const bool saved = store->flush();
    return store;
}

SqliteStore::SqliteStore(Log& log, std::string path, Claim claim, sqlite3* db, sqlite3_stmt* put,
                         Values committed)
    : KeyValueStore(std::move(committed)),
      log_(log),
      path_(std::move(path)),
      claim_(std::move(claim)),
      db_(db),
      put_(put) {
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

bool SqliteStore::write(const Values& values, int& result, std::string& error) {
    const auto ok = [&](int rc, int expected) {
        if (rc != expected) {
            result = rc;
            error = sqlite3_errmsg(db_);
        }
        return rc == expected;
    };
    bool written = ok(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    for (auto it = values.begin(); written && it != values.end(); ++it) {
        sqlite3_bind_text(put_, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_STATIC);
        sqlite3_bind_int(put_, 2, it->second);
        written = ok(sqlite3_step(put_), SQLITE_DONE);
        sqlite3_reset(put_);
    }
    sqlite3_clear_bindings(put_);
    written = written && ok(sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    if (!written && sqlite3_get_autocommit(db_) == 0) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return written;
}

bool SqliteStore::commit(const Values& staged) {
    if (db_ == nullptr) {
        return true;
    }
    Values all;
    if (writeAll_) {
        all = committed();
        for (const auto& [key, value] : staged) {
            all.insert_or_assign(key, value);
        }
    }
    const Values& values = writeAll_ ? all : staged;
    int result = SQLITE_OK;
    std::string error;
    if (write(values, result, error)) {
        writeAll_ = false;
        return true;
    }
    if (damagedBy(result)) {
        return startAfresh(staged, oneLine(error));
    }
    log_.warning("store: saving %zu values failed (%s); they were not saved", values.size(),
                 oneLine(error).c_str());
    return false;
}

bool SqliteStore::startAfresh(const Values& staged, const std::string& reason) {
    sqlite3_finalize(put_);
    sqlite3_close(db_);
    put_ = nullptr;
    db_ = nullptr;
    Values all = committed();
    for (const auto& [key, value] : staged) {
        all.insert_or_assign(key, value);
    }
    std::string aside, moveError;
    if (!moveAside(path_, aside, moveError)) {
        log_.warning(
            "store: %s was found damaged while saving (%s) and cannot be moved aside (%s); progress is "
            "kept in memory only and will not be saved",
            path_.c_str(), reason.c_str(), moveError.c_str());
        return true;
    }
    moveJournalAside(path_, aside);
    Attempt fresh = openFile(path_);
    if (fresh.found != Found::store) {
        log_.warning(
            "store: %s was found damaged while saving (%s); moved it to %s, but cannot start a new store "
            "there (%s); progress is kept in memory only and will not be saved",
            path_.c_str(), reason.c_str(), aside.c_str(), oneLine(fresh.reason).c_str());
        return true;
    }
    db_ = fresh.db;
    put_ = fresh.put;
    sqlite3_commit_hook(db_, &SqliteStore::onCommit, this);
    log_.warning(
        "store: %s was found damaged while saving (%s); moved it to %s and saved the %zu values "
        "the game holds in a new store",
        path_.c_str(), reason.c_str(), aside.c_str(), all.size());
    int result = SQLITE_OK;
    std::string error;
    if (write(all, result, error)) {
        return true;
    }
    writeAll_ = true;  // the next commit tries every value again
    log_.warning("store: saving %zu values failed (%s); they were not saved", all.size(),
                 oneLine(error).c_str());
    return false;
}

}  // namespace hh
