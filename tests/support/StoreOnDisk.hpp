// What a store file holds, read from the file itself: past the store that a running game holds it
// with, and past every check the store makes when it opens.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <string>

namespace hh::test {

/// Every row of the file's store table, its values as 32-bit integers; empty when there is none.
inline std::map<std::string, std::int32_t> valuesOnDisk(const std::string& path) {
    std::map<std::string, std::int32_t> values;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* rows = nullptr;
        sqlite3_prepare_v2(db, "SELECT key, value FROM store", -1, &rows, nullptr);
        while (sqlite3_step(rows) == SQLITE_ROW) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
            values[key != nullptr ? key : ""] = sqlite3_column_int(rows, 1);
        }
        sqlite3_finalize(rows);
    }
    sqlite3_close(db);
    return values;
}

}  // namespace hh::test
