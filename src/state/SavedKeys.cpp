/*
 * Passes reads and writes straight to the current engine's store, so an engine must exist first
 * and nothing is cached here. A single save sets its value before flushing, while a group is
 * collected and handed over in one call.
 */
#include "state/SavedKeys.hpp"

#include <limits>

#include "engine/Engine.hpp"

namespace hh {

std::string keys::progressKey(int level) {
    return "level" + std::to_string(level);
}

std::string keys::itemKey(int item) {
    return "item" + std::to_string(item);
}

std::int32_t savedInteger(std::string_view key) {
    return Engine::current().store().getInteger(key);
}

bool saveInteger(std::string_view key, std::int32_t value) {
    KeyValueStore& store = Engine::current().store();
    store.setInteger(key, value);
    return store.flush();
}

bool saveIntegers(std::initializer_list<std::pair<std::string_view, std::int32_t>> values) {
    KeyValueStore::Values together;
    for (const auto& [key, value] : values) {
        // When a key appears twice in the list, the later value wins.
        together.insert_or_assign(std::string(key), value);
    }
    return Engine::current().store().flushOrDiscard(together);
}

std::int32_t addCoins(std::int32_t balance, std::int32_t coins) {
    // Summed in 64 bits so the limits can be tested before narrowing: 2147483600 + 100 gives
    // 2147483700, which is returned as 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(balance) + coins;
    if (sum > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (sum < std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(sum);
}

}  // namespace hh
