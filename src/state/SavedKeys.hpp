// The saved keys and the one way the game reads and writes them: every write is flushed at once.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace hh {

namespace keys {
inline constexpr std::string_view kMoney = "get_Money";
inline constexpr std::string_view kDefaultLevel = "DefaultLevel";
/// "level1" ... "level15".
std::string progressKey(int level);
/// "item1" ... "item5".
std::string itemKey(int item);
}  // namespace keys

/// The saved integer under `key`, 0 when it was never written. Used unchanged, without range checks.
std::int32_t savedInteger(std::string_view key);

/// Writes `value` under `key` and flushes the store. Returns whether it reached the disk; when it
/// did not, the value still reads back and goes with the next save that reaches the disk.
bool saveInteger(std::string_view key, std::int32_t value);

/// Writes several keys in one commit: all of them reach the disk or none does, and when none does
/// they are taken back, so reads give what they gave before (a purchase that could not be saved).
bool saveIntegers(std::initializer_list<std::pair<std::string_view, std::int32_t>> values);

/// `balance` plus `coins`, held at the largest 32-bit value instead of overflowing.
std::int32_t addCoins(std::int32_t balance, std::int32_t coins);

}  // namespace hh
