// The key-value store kept by the platform as one piece of text (the browser's localStorage): the
// whole table is written at once on every commit, so each commit is one atomic write.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/KeyValueStore.hpp"

namespace hh {

class Log;

class PlatformStore final : public KeyValueStore {
  public:
    /// Where the text lives. Every callback may be called on the engine's thread only.
    struct Storage {
        /// Reads the saved text into `text` (left empty when nothing was saved yet); false when the
        /// storage cannot be read at all.
        std::function<bool(std::string& text)> read;
        /// Replaces the saved text with `text` in one write; false when it was not written.
        std::function<bool(const std::string& text)> write;
        /// Keeps `text` (a store that could not be read) under another name; false when it could not.
        std::function<bool(const std::string& text)> keepAside;
    };

    /// Opens the store. Text that is not a store is kept aside (keepAside) with one line to `log` and
    /// an empty store starts; when it cannot be kept aside, or the storage cannot be read, the store
    /// lives in memory for this run and never writes over what is there (one line). A value beyond
    /// 32 bits reads 0, with one line naming its key. Never returns null.
    static std::unique_ptr<PlatformStore> open(Storage storage, Log& log);

    /// False when the store lives in memory for this run only.
    bool persistent() const { return persistent_; }

    /// The text of a table, as it is saved: a first line naming the format, then "key=value" lines.
    static std::string text(const Values& values);

  protected:
    /// Writes the whole table with `staged` in it. A write that fails says so once (until one
    /// succeeds again) and answers false: the values stay staged, readable, and go with the next
    /// write that succeeds, so the game goes on; a purchase is not made.
    bool commit(const Values& staged) override;

  private:
    PlatformStore(Storage storage, Log& log, Values saved, bool persistent);

    Storage storage_;
    Log& log_;
    bool persistent_;
    bool failing_ = false;  ///< the last write failed (said once until one succeeds)
};

}  // namespace hh

// Why the whole table as one text: it holds about twenty integers, and a single write of the storage
// is the only atomic step a browser's localStorage offers, so a purchase that spends coins and
// records the item is saved together or not at all. A write that fails (storage full, or switched
// off by the player) must not stop the game: the values stay readable and are written by the next
// commit that succeeds, since every commit carries the whole table.
