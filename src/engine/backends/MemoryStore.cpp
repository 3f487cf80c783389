/*
 * Writes wait in a staged map until flush() moves them to the committed one, and reads look in the
 * staged map first, so a new value is visible before it is committed.
 */
#include "engine/backends/MemoryStore.hpp"

#include "engine/Log.hpp"

namespace hh {

std::int32_t MemoryStore::getInteger(std::string_view key) const {
    if (const auto staged = staged_.find(key); staged != staged_.end()) {
        return staged->second;
    }
    const auto committed = committed_.find(key);
    return committed != committed_.end() ? committed->second : 0;
}

void MemoryStore::setInteger(std::string_view key, std::int32_t value) {
    staged_.insert_or_assign(std::string(key), value);
}

bool MemoryStore::flush() {
    if (staged_.empty()) {
        return true;
    }
    if (failCommits_) {
        if (log_ != nullptr) {
            log_->debug("store: commit of %zu values failed; they were not saved", staged_.size());
        }
        // Staged values go on failure too: getInteger falls back to the last committed ones, and a
        // flush right after finds nothing to commit and returns true.
        staged_.clear();
        return false;
    }
    for (auto& [key, value] : staged_) {
        committed_.insert_or_assign(key, value);
    }
    staged_.clear();
    return true;
}

std::map<std::string, std::int32_t> MemoryStore::values() const {
    std::map<std::string, std::int32_t> all(committed_.begin(), committed_.end());
    for (const auto& [key, value] : staged_) {
        all.insert_or_assign(key, value);
    }
    return all;
}

}  // namespace hh
