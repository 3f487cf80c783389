// The scene tree's element: a position (its centre), a scale per axis, opacity, visibility, a
// z-order among its siblings, and the children it owns.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.hpp"
#include "engine/Scheduler.hpp"

namespace hh {

class Action;
class Node;
class Renderer;

/// Where a node's actions and timed calls run: the scene manager's action list and scheduler. A
/// node takes the clock of the tree it joins (a scene the scene manager runs, a screen made for
/// it), or is handed one; a node that never gets one must run neither.
class NodeClock {
  public:
    /// Starts `action` on `node`.
    virtual void runAction(Node& node, std::unique_ptr<Action>&& action) = 0;
    virtual Scheduler& scheduler() = 0;
    /// Cancels every action and timed call of `node`, which is going.
    virtual void forget(Node& node) = 0;

  protected:
    ~NodeClock() = default;
};

class Node {
  public:
    Node() = default;
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    /// The engine class name, as the simulator's dump shows it ("Sprite", "Label", ...).
    virtual const char* kind() const { return "Node"; }
    /// The name of the node's own class: the engine class unless a game class says otherwise (a
    /// screen's layer says "HelloWorld", "Level", ...).
    virtual const char* className() const { return kind(); }

    // --- the tree --------------------------------------------------------------------------------

    /// Adds `child` with z-order `z` and returns it (non-owning: the tree owns it). Children draw
    /// by z-order, and in the order they were added within one z-order. An empty pointer adds
    /// nothing and returns nullptr.
    template <class T>
    T* addChild(std::unique_ptr<T> child, int z = 0) {
        T* raw = child.get();
        if (raw) {
            attach(std::unique_ptr<Node>(std::move(child)), z);
        }
        return raw;
    }
    Node* parent() const { return parent_; }
    /// The children in drawing order.
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    int zOrder() const { return z_; }

    // --- placement -------------------------------------------------------------------------------

    Vec2 position() const { return position_; }
    void setPosition(Vec2 p) { position_ = p; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    /// The same scale on both axes.
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
    }
    /// 0 (transparent) to 255 (opaque).
    std::uint8_t opacity() const { return opacity_; }
    void setOpacity(std::uint8_t o) { opacity_ = o; }
    bool visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }

    /// The unscaled size of what the node shows (a sprite's picture, a label's text).
    Size contentSize() const { return contentSize_; }

    /// Position in drawing coordinates, with every parent's position and scale composed.
    Vec2 worldPosition() const;
    /// Scale with every parent's scale multiplied in.
    Vec2 worldScale() const;
    /// The box a tap is tested against: content size times world scale, centred on the world
    /// position. A node shrunk to 0 on either axis, or under a parent shrunk to 0, has an empty box.
    Rect boundingBox() const;

    // --- actions and timed calls ------------------------------------------------------------------

    /// From now on this node and every node of its subtree that has no clock yet runs its actions
    /// and timed calls on `clock`, which must outlive them. A node keeps the first clock it gets;
    /// a child added later takes its parent's.
    void setClock(NodeClock& clock);
    /// The node's clock, or nullptr before it has one.
    NodeClock* clock() const { return clock_; }

    /// Runs `action` on this node until it is done or the node is destroyed. Needs a clock.
    void runAction(std::unique_ptr<Action>&& action);
    /// Calls `callback` every `interval` seconds (see Scheduler::schedule). Needs a clock.
    void schedule(std::string_view name, Scheduler::Callback callback, double interval);
    /// Calls `callback` once after `delay` seconds (see Scheduler::schedule). Needs a clock.
    void scheduleOnce(std::string_view name, Scheduler::Callback callback, double delay);
    void unschedule(std::string_view name);

    // --- drawing -----------------------------------------------------------------------------------

    /// Draws this node and then its children, unless it is invisible.
    void visit(Renderer& renderer) const;

    /// Calls `fn` for this node's descendants in drawing order, bottom to top.
    void forEachDescendant(const std::function<void(const Node&)>& fn) const;

  protected:
    /// Draws the node itself; the default draws nothing.
    virtual void draw(Renderer& /*renderer*/) const {}
    void setContentSize(Size size) { contentSize_ = size; }

  private:
    void attach(std::unique_ptr<Node> child, int z);

    Node* parent_ = nullptr;
    NodeClock* clock_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    int z_ = 0;
    Vec2 position_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    std::uint8_t opacity_ = 255;
    bool visible_ = true;
    Size contentSize_;
};

}  // namespace hh

// Why this shape: a node owns its children through unique_ptr, and everything else that refers to
// a node (a screen's fields, the action list, the scheduler) does so without owning it. Nodes are
// never removed while their screen lives; the whole tree goes when the scene does, and each node's
// destructor cancels its own actions and timed calls. The clock is handed down the tree rather
// than reached through the engine, so the engine's lowest types know nothing above them.
