/*
 * Keeps staged values apart from committed ones and lets the staged ones win in every read. A
 * flush moves them across only after the backend's commit succeeds.
 */
#include "engine/KeyValueStore.hpp"

#include <utility>

namespace hh {

std::int32_t KeyValueStore::getInteger(std::string_view key) const {
    if (const auto staged = staged_.find(key); staged != staged_.end()) {
        return staged->second;
    }
    const auto committed = committed_.find(key);
    return committed != committed_.end() ? committed->second : 0;
}

void KeyValueStore::setInteger(std::string_view key, std::int32_t value) {
    staged_.insert_or_assign(std::string(key), value);
}

bool KeyValueStore::flush() {
    if (staged_.empty()) {
        return true;
    }
    // On failure both maps stay as they were, so a later flush retries the same values.
    if (!commit(staged_)) {
        return false;
    }
    for (auto& [key, value] : staged_) {
        committed_.insert_or_assign(key, value);
    }
    staged_.clear();
    return true;
}

bool KeyValueStore::flushOrDiscard(const Values& values) {
    // The whole map is saved because values may overwrite a staged key: with 50 staged and 20
    // passed in, a failed commit brings back 50.
    Values before = staged_;
    for (const auto& [key, value] : values) {
        staged_.insert_or_assign(key, value);
    }
    if (flush()) {
        return true;
    }
    staged_ = std::move(before);
    return false;
}

std::map<std::string, std::int32_t> KeyValueStore::values() const {
    std::map<std::string, std::int32_t> all(committed_.begin(), committed_.end());
    for (const auto& [key, value] : staged_) {
        all.insert_or_assign(key, value);
    }
    return all;
}

}  // namespace hh
