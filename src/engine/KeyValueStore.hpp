// The persistent key-value store: integers under text keys, staged by setInteger and made durable
// by flush. Every value is kept in memory, so reads never touch the disk; a backend only makes a
// commit durable.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace hh {

class KeyValueStore {
  public:
    using Values = std::map<std::string, std::int32_t, std::less<>>;

    virtual ~KeyValueStore() = default;

    /// The value under `key`: the staged one if any, else the committed one, else 0.
    std::int32_t getInteger(std::string_view key) const;

    /// Stages `value` under `key`; it is durable only after the next successful flush().
    void setInteger(std::string_view key, std::int32_t value);

    /// Commits every staged value in one durable transaction: all of them or none. Returns false,
    /// after one log line from the backend, when the commit failed; the staged values are then
    /// dropped and reads go back to the committed values, so nothing unsaved is reported as saved.
    [[nodiscard]] bool flush();

    /// Every key the store holds (committed and staged), with its value, sorted by key.
    std::map<std::string, std::int32_t> values() const;

  protected:
    /// The values already on disk when the store opens.
    explicit KeyValueStore(Values committed = {}) : committed_(std::move(committed)) {}

    /// Makes `staged` durable in one transaction; false when nothing of it was saved.
    [[nodiscard]] virtual bool commit(const Values& staged) = 0;

  private:
    Values committed_;
    Values staged_;
};

}  // namespace hh

// Why this shape: the game writes a key and flushes at once, so one flush is one save. A purchase
// stages two keys and flushes once, which is what makes it atomic. A failed flush drops the staged
// values rather than keeping them in memory, so a later read never shows a value the disk lacks.
// The staging lives here, once, so every backend follows the same rules.
