// Timed calls: repeat every N seconds, or once after N seconds, keyed by (target, name).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hh {

class Scheduler {
  public:
    using Callback = std::function<void()>;

    /// Calls `callback` every `interval` seconds (the first time after one interval; an interval of
    /// 0 calls it every frame) when `repeat` is set, else once after `interval` seconds. Scheduling
    /// a call that is still pending under the same (target, name) only updates its interval: it is
    /// neither restarted nor doubled.
    void schedule(const void* target, std::string_view name, Callback callback, double interval, bool repeat);

    /// Cancels the pending call (target, name), if any.
    void unschedule(const void* target, std::string_view name);

    /// Cancels every call of `target`; a destroyed node does this so no call outlives it.
    void unscheduleAll(const void* target);

    /// True while (target, name) is pending.
    bool isScheduled(const void* target, std::string_view name) const;

    /// Advances time by `dt` seconds and makes the calls that came due, in the order they were
    /// first scheduled. Calls scheduled during a tick start counting on the next tick.
    void tick(double dt);

    /// The length of the tick in progress (or the last one), for calls that run every frame.
    double tickLength() const { return tickLength_; }

    /// Pending calls, for tests and the leak checks of long runs.
    std::size_t size() const;

    /// Due times are compared with this slack, so that sixty frames of 1/60 s make one second
    /// however the sum rounds.
    static constexpr double kSlack = 1e-6;

  private:
    struct Entry {
        const void* target;
        std::string name;
        Callback callback;
        double interval;
        double elapsed = 0.0;
        bool repeat;
        bool cancelled = false;
    };

    Entry* find(const void* target, std::string_view name) const;
    void compact();

    std::vector<std::unique_ptr<Entry>> entries_;  // stable addresses while a call runs
    int ticking_ = 0;
    double tickLength_ = 0.0;
};

}  // namespace hh
