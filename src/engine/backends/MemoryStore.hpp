// A key-value store that lives in memory only: for tests, and for tools that need a store but no file.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/KeyValueStore.hpp"

namespace hh {

class Log;

class MemoryStore final : public KeyValueStore {
  public:
    /// A store with no values. A failed flush writes its line to `log` when one is given.
    explicit MemoryStore(Log* log = nullptr) : log_(log) {}

    /// The staged value, else the committed one, else 0.
    std::int32_t getInteger(std::string_view key) const override;

    /// Stages `value` under `key` until the next flush().
    void setInteger(std::string_view key, std::int32_t value) override;

    /// Commits every staged value, or none of them while failCommits(true) is in force.
    [[nodiscard]] bool flush() override;

    /// Committed values merged with staged ones, sorted by key.
    std::map<std::string, std::int32_t> values() const override;

    /// Test switch: while `fail` is true every flush that has something to commit fails.
    void failCommits(bool fail) { failCommits_ = fail; }

  private:
    using Values = std::map<std::string, std::int32_t, std::less<>>;

    Log* log_;
    Values committed_;
    Values staged_;
    bool failCommits_ = false;
};

}  // namespace hh

// Why this shape: it keeps the same staged/committed split as the file-backed store, so game code
// tested against it sees the same rules, including a failed flush dropping what was staged.
