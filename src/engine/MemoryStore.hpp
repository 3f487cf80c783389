// A key-value store that lives in memory only: for tests, and for tools that need a store but no file.
#pragma once

#include "engine/KeyValueStore.hpp"

namespace hh {

class Log;

class MemoryStore final : public KeyValueStore {
  public:
    /// A store with no values. A failed flush writes its line to `log` when one is given.
    explicit MemoryStore(Log* log = nullptr) : log_(log) {}

    /// Test switch: while `fail` is true every flush that has something to commit fails.
    void failCommits(bool fail) { failCommits_ = fail; }

  protected:
    bool commit(const Values& staged) override;

  private:
    Log* log_;
    bool failCommits_ = false;
};

}  // namespace hh

// Why this shape: it keeps the same staged/committed rules as the file-backed store (both come
// from KeyValueStore), so game code tested against it sees the same behaviour, including a failed
// flush keeping what was staged for the next one.
