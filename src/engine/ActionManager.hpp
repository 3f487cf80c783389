// The list of running actions, by target node.
#pragma once

#include <memory>
#include <vector>

#include "engine/Action.hpp"

namespace hh {

class Node;

class ActionManager {
  public:
    /// Starts `action` on `target`; it runs from the next tick until it is done or the node dies.
    /// Added while new actions are held (see holdNew), its first step is the tick after this one.
    void add(Node& target, std::unique_ptr<Action> action);
    /// While on, actions added skip the coming tick: the scene manager holds them during the timed
    /// calls of a frame, whose time has already passed when they are made.
    void holdNew(bool on) { holding_ = on; }
    /// Drops every action of `target`.
    void removeAllFor(const Node* target);
    /// Steps every running action by `dt` and drops the finished ones.
    void tick(float dt);
    /// Running actions, for tests and leak checks.
    std::size_t size() const;
    /// Running actions of one node.
    std::size_t countFor(const Node* target) const;

  private:
    struct Entry {
        Node* target;
        std::unique_ptr<Action> action;
        bool removed = false;
        bool held = false;  ///< made during this frame's timed calls: first step next tick
    };
    void compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    int ticking_ = 0;
    bool holding_ = false;
};

}  // namespace hh
