// The persistent key-value store: integers under text keys, staged by setInteger and made durable
// by flush.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace hh {

class KeyValueStore {
  public:
    virtual ~KeyValueStore() = default;

    /// The value under `key`: the staged one if any, else the committed one, else 0.
    virtual std::int32_t getInteger(std::string_view key) const = 0;

    /// Stages `value` under `key`; it is durable only after the next successful flush().
    virtual void setInteger(std::string_view key, std::int32_t value) = 0;

    /// Commits every staged value in one durable transaction: all of them or none. Returns false,
    /// after one log line, when the commit failed; the staged values are then dropped and reads go
    /// back to the committed values, so nothing unsaved is reported as saved.
    [[nodiscard]] virtual bool flush() = 0;

    /// Every key the store holds (committed and staged), with its value, sorted by key.
    virtual std::map<std::string, std::int32_t> values() const = 0;
};

}  // namespace hh

// Why this shape: the game writes a key and flushes at once, so one flush is one save. A purchase
// stages two keys and flushes once, which is what makes it atomic. A failed flush drops the staged
// values rather than keeping them in memory, so a later read never shows a value the disk lacks.
