#include "engine/KeyValueStore.hpp"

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
    const bool saved = commit(staged_);
    if (saved) {
        for (auto& [key, value] : staged_) {
            committed_.insert_or_assign(key, value);
        }
    }
    staged_.clear();
    return saved;
}

std::map<std::string, std::int32_t> KeyValueStore::values() const {
    std::map<std::string, std::int32_t> all(committed_.begin(), committed_.end());
    for (const auto& [key, value] : staged_) {
        all.insert_or_assign(key, value);
    }
    return all;
}

}  // namespace hh
