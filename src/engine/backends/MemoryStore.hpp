// A key-value store in memory: the same rules as the file store, nothing durable.
#pragma once

#include "engine/KeyValueStore.hpp"

namespace hh {

class MemoryStore final : public KeyValueStore {
  public:
    std::int32_t getInteger(std::string_view key) const override;
    void setInteger(std::string_view key, std::int32_t value) override;
    [[nodiscard]] bool flush() override;
    std::map<std::string, std::int32_t> values() const override;

    /// Makes every commit fail (for tests of what a failed save leaves behind).
    void failCommits(bool fail) { failCommits_ = fail; }

  private:
    std::map<std::string, std::int32_t, std::less<>> committed_;
    std::map<std::string, std::int32_t, std::less<>> staged_;
    bool failCommits_ = false;
};

}  // namespace hh
