/*
 * Keeps owned children sorted for drawing and works out world placement by recursing to the root
 * on every call, so a moved parent shows at once with nothing to refresh. The clock passes from
 * parent to child, on attaching or when the parent first gets one. Actions and timed calls go
 * through it, and the destructor cancels them there.
 */
#include "engine/Node.hpp"

#include <algorithm>
#include <cmath>

#include <cassert>

namespace hh {

Node::~Node() {
    // Children go first, so their own clean-up still sees a live parent.
    children_.clear();
    if (clock_) {
        clock_->forget(*this);
    }
}

void Node::setClock(NodeClock& clock) {
    // Stopping here skips no child: a node with a clock has already passed it on, and attach gives
    // it to later arrivals.
    if (clock_) {
        return;
    }
    clock_ = &clock;
    for (const auto& child : children_) {
        child->setClock(clock);
    }
}

void Node::attach(std::unique_ptr<Node> child, int z) {
    if (clock_) {
        child->setClock(*clock_);
    }
    child->parent_ = this;
    child->z_ = z;
    // Insert after every sibling of the same or a lower z-order: stable by arrival.
    auto at = std::upper_bound(children_.begin(), children_.end(), z,
                               [](int value, const std::unique_ptr<Node>& n) { return value < n->z_; });
    // With siblings at z 0, 0 and 5, a new child at z 0 goes in at index 2.
    children_.insert(at, std::move(child));
}

Vec2 Node::worldPosition() const {
    if (!parent_) {
        return position_;
    }
    const Vec2 origin = parent_->worldPosition();
    const Vec2 scale = parent_->worldScale();
    // Under a root at (100, 50) with scale 2, a child at (10, 5) lands at (120, 60).
    return {origin.x + position_.x * scale.x, origin.y + position_.y * scale.y};
}

Vec2 Node::worldScale() const {
    if (!parent_) {
        return {scaleX_, scaleY_};
    }
    const Vec2 s = parent_->worldScale();
    return {s.x * scaleX_, s.y * scaleY_};
}

Rect Node::boundingBox() const {
    const Vec2 scale = worldScale();
    // A negative scale still gives the box a positive size.
    const Size size{contentSize_.width * std::fabs(scale.x), contentSize_.height * std::fabs(scale.y)};
    return Rect::centredAt(worldPosition(), size);
}

void Node::runAction(std::unique_ptr<Action>&& action) {
    assert(clock_ && "a node runs actions once it has a clock");
    // With NDEBUG the assert is gone, and a call without a clock does nothing.
    if (clock_) {
        clock_->runAction(*this, std::move(action));
    }
}

void Node::schedule(std::string_view name, Scheduler::Callback callback, double interval) {
    assert(clock_ && "a node schedules calls once it has a clock");
    if (clock_) {
        clock_->scheduler().schedule(this, name, std::move(callback), interval, true);
    }
}

void Node::scheduleOnce(std::string_view name, Scheduler::Callback callback, double delay) {
    assert(clock_ && "a node schedules calls once it has a clock");
    if (clock_) {
        clock_->scheduler().schedule(this, name, std::move(callback), delay, false);
    }
}

void Node::unschedule(std::string_view name) {
    if (clock_) {
        clock_->scheduler().unschedule(this, name);
    }
}

void Node::visit(Renderer& renderer) const {
    if (!visible_) {
        return;
    }
    draw(renderer);
    for (const auto& child : children_) {
        child->visit(renderer);
    }
}

// Hidden nodes are reported too, unlike in visit.
void Node::forEachDescendant(const std::function<void(const Node&)>& fn) const {
    for (const auto& child : children_) {
        fn(*child);
        child->forEachDescendant(fn);
    }
}

}  // namespace hh
