/*
 * Owns the running actions and steps them once per tick. Removal only marks an entry while a tick
 * is in progress, and the marked entries are erased once it is over, so the list never shrinks
 * under the loop.
 */
#include "engine/ActionManager.hpp"

#include <algorithm>

namespace hh {

void ActionManager::add(Node& target, std::unique_ptr<Action> action) {
    if (!action) {
        return;
    }
    action->start(target);
    entries_.push_back(std::make_unique<Entry>(Entry{&target, std::move(action), false, holding_}));
}

void ActionManager::removeAllFor(const Node* target) {
    for (auto& e : entries_) {
        if (e->target == target) {
            e->removed = true;
        }
    }
    compact();
}

void ActionManager::tick(float dt) {
    ++ticking_;
    // Actions added during the loop lie beyond this count and wait for the next tick. Entries are
    // held by pointer, so the reference below survives when the vector grows.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.removed) {
            continue;
        }
        if (e.held) {
            e.held = false;
            continue;
        }
        e.action->step(dt);
        if (e.action->done()) {
            e.removed = true;
        }
    }
    --ticking_;
    compact();
}

std::size_t ActionManager::size() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->removed; }));
}

std::size_t ActionManager::countFor(const Node* target) const {
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [&](const auto& e) { return !e->removed && e->target == target; }));
}

void ActionManager::compact() {
    // A removal made from inside a step ends here; the tick compacts when it finishes.
    if (ticking_ > 0) {
        return;
    }
    std::erase_if(entries_, [](const auto& e) { return e->removed; });
}

}  // namespace hh
