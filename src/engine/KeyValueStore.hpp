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
    /// after one log line from the backend, when the commit failed (a full disk); the values stay
    /// staged, so reads still give them and the next flush that succeeds writes them.
    [[nodiscard]] bool flush();

    /// Stages `values` and commits them, with whatever else is staged, in one transaction. When the
    /// commit fails, `values` are taken back (reads give what they gave before) while the rest stays
    /// staged: for a change that must be saved now or not happen at all, such as a purchase.
    [[nodiscard]] bool flushOrDiscard(const Values& values);

    /// Every key the store holds (committed and staged), with its value, sorted by key.
    std::map<std::string, std::int32_t> values() const;

  protected:
    /// The values already on disk when the store opens.
    explicit KeyValueStore(Values committed = {}) : committed_(std::move(committed)) {}

    /// Makes `staged` durable in one transaction; false when nothing of it was saved.
    [[nodiscard]] virtual bool commit(const Values& staged) = 0;
    /// Every value made durable so far (what the last successful commits hold together).
    const Values& committed() const { return committed_; }

  private:
    Values committed_;
    Values staged_;
};

}  // namespace hh

// Why this shape: the game writes a key and flushes at once, so one flush is one save. A failed
// flush keeps what it staged: the coins of a find made on a full disk are still there for the next
// find to add to, and the first commit that lands writes them all. A purchase is the exception: it
// spends coins only when its item is saved with them, so flushOrDiscard takes both back when the
// commit fails and no later commit can buy the item behind the player's back.
// The staging lives here, once, so every backend follows the same rules.
