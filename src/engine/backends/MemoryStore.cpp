#include "engine/backends/MemoryStore.hpp"

namespace hh {

std::int32_t MemoryStore::getInteger(std::string_view key) const {
    if (auto it = staged_.find(key); it != staged_.end()) {
        return it->second;
    }
    auto it = committed_.find(key);
    return it != committed_.end() ? it->second : 0;
}

void MemoryStore::setInteger(std::string_view key, std::int32_t value) {
    staged_[std::string(key)] = value;
}

bool MemoryStore::flush() {
    if (failCommits_) {
        staged_.clear();
        return false;
    }
    for (auto& [key, value] : staged_) {
        committed_[key] = value;
    }
    staged_.clear();
    return true;
}

std::map<std::string, std::int32_t> MemoryStore::values() const {
    std::map<std::string, std::int32_t> all(committed_.begin(), committed_.end());
    for (const auto& [key, value] : staged_) {
        all[key] = value;
    }
    return all;
}

}  // namespace hh
