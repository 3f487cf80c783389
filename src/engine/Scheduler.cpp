/*
 * Keeps timed calls in one list, ages them on each tick and runs those that came due. Cancelling
 * only marks an entry, and find() skips marked ones. compact() erases them once no tick is
 * running, so the indices and pointers tick() uses stay valid while callbacks schedule or cancel.
 */
#include "engine/Scheduler.hpp"

#include <algorithm>

namespace hh {

Scheduler::Entry* Scheduler::find(const void* target, std::string_view name) const {
    for (const auto& e : entries_) {
        if (!e->cancelled && e->target == target && e->name == name) {
            return e.get();
        }
    }
    return nullptr;
}

void Scheduler::schedule(const void* target, std::string_view name, Callback callback, double interval,
                         bool repeat) {
    if (Entry* pending = find(target, name)) {
        // The new callback and repeat flag are dropped and elapsed time is kept: going from 5 s to
        // 2 s with 3 s elapsed makes the call due on the next tick.
        pending->interval = interval;
        return;
    }
    entries_.push_back(std::make_unique<Entry>(
        Entry{target, std::string(name), std::move(callback), interval, 0.0, repeat, false}));
}

void Scheduler::unschedule(const void* target, std::string_view name) {
    if (Entry* e = find(target, name)) {
        e->cancelled = true;
    }
    compact();
}

void Scheduler::unscheduleAll(const void* target) {
    for (auto& e : entries_) {
        if (e->target == target) {
            e->cancelled = true;
        }
    }
    compact();
}

bool Scheduler::isScheduled(const void* target, std::string_view name) const {
    return find(target, name) != nullptr;
}

std::size_t Scheduler::size() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->cancelled; }));
}

void Scheduler::tick(double dt) {
    ++ticking_;
    tickLength_ = dt;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry* e = entries_[i].get();
        if (e->cancelled) {
            continue;
        }
        e->elapsed += dt;
        if (e->interval <= 0.0) {
            if (!e->repeat) {
                e->cancelled = true;
            }
            e->callback();
            continue;
        }
        // A long frame may owe several calls of a repeating timer; a few at most are made up.
        for (int owed = 0; owed < 8 && !e->cancelled && e->elapsed + kSlack >= e->interval; ++owed) {
            // Subtracting keeps the remainder: interval 1 with 2.5 elapsed makes two calls and
            // leaves 0.5.
            e->elapsed -= e->interval;
            if (!e->repeat) {
                // Marked before the call, so the callback can schedule the same key afresh.
                e->cancelled = true;
            }
            // Copy: the call may reschedule or cancel itself while it runs.
            Callback call = e->callback;
            call();
        }
    }
    --ticking_;
    compact();
}

void Scheduler::compact() {
    if (ticking_ > 0) {
        return;
    }
    std::erase_if(entries_, [](const auto& e) { return e->cancelled; });
}

}  // namespace hh
