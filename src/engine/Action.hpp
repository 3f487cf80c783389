// Actions: changes to a node spread over time (move, scale, fade, blink), sequences of them and
// easing. An action is run on a node with Node::runAction and belongs to it.
#pragma once

#include <memory>
#include <vector>

#include "engine/Geometry.hpp"

namespace hh {

class Node;

class Action {
  public:
    virtual ~Action() = default;

    /// Binds the action to `target` and takes the target's starting values.
    virtual void start(Node& target) { target_ = &target; }
    /// Advances by `dt` seconds.
    virtual void step(float dt) = 0;
    /// True once the action has reached its end.
    virtual bool done() const = 0;

  protected:
    Node* target_ = nullptr;  ///< the node running this action; owned by the scene tree
};

/// An action of a fixed duration whose effect is a function of its progress t in 0..1.
class IntervalAction : public Action {
  public:
    explicit IntervalAction(float duration) : duration_(duration > 0.0f ? duration : 0.0f) {}

    float duration() const { return duration_; }
    void start(Node& target) override;
    void step(float dt) override;
    bool done() const override { return finished_; }

    /// Applies the effect at progress `t` (0 = start, 1 = end; an ease may pass values outside).
    virtual void update(float t) = 0;

  private:
    float duration_;
    double elapsed_ = 0.0;  ///< summed in double: 120 frames of 1/60 s make 2 s, not 2 s less a frame
    bool finished_ = false;
};

/// Moves the node's position to a point.
class MoveTo final : public IntervalAction {
  public:
    MoveTo(float duration, Vec2 to) : IntervalAction(duration), to_(to) {}
    static std::unique_ptr<MoveTo> create(float duration, Vec2 to) {
        return std::make_unique<MoveTo>(duration, to);
    }
    void start(Node& target) override;
    void update(float t) override;

  private:
    Vec2 from_;
    Vec2 to_;
};

/// Scales the node to a scale per axis.
class ScaleTo final : public IntervalAction {
  public:
    ScaleTo(float duration, float scaleX, float scaleY)
        : IntervalAction(duration), toX_(scaleX), toY_(scaleY) {}
    /// The same scale on both axes.
    static std::unique_ptr<ScaleTo> create(float duration, float scale) {
        return std::make_unique<ScaleTo>(duration, scale, scale);
    }
    static std::unique_ptr<ScaleTo> create(float duration, float scaleX, float scaleY) {
        return std::make_unique<ScaleTo>(duration, scaleX, scaleY);
    }
    void start(Node& target) override;
    void update(float t) override;

  private:
    float fromX_ = 1.0f, fromY_ = 1.0f;
    float toX_, toY_;
};

/// Fades the node's opacity from its current value to 0. A duration of 0 is immediate.
class FadeOut final : public IntervalAction {
  public:
    explicit FadeOut(float duration) : IntervalAction(duration) {}
    static std::unique_ptr<FadeOut> create(float duration) { return std::make_unique<FadeOut>(duration); }
    void start(Node& target) override;
    void update(float t) override;

  private:
    float from_ = 255.0f;
};

/// Blinks the node `times` times over the duration by toggling its visibility; it ends visible.
class Blink final : public IntervalAction {
  public:
    Blink(float duration, int times) : IntervalAction(duration), times_(times > 0 ? times : 1) {}
    static std::unique_ptr<Blink> create(float duration, int times) {
        return std::make_unique<Blink>(duration, times);
    }
    void update(float t) override;

  private:
    int times_;
};

/// Runs the inner action through the elastic ease-in-out curve: it overshoots and springs back at
/// both ends. `period` sets the spring (0.3 in this game).
class EaseElasticInOut final : public IntervalAction {
  public:
    EaseElasticInOut(std::unique_ptr<IntervalAction> inner, float period);
    static std::unique_ptr<EaseElasticInOut> create(std::unique_ptr<IntervalAction> inner,
                                                    float period = 0.3f) {
        return std::make_unique<EaseElasticInOut>(std::move(inner), period);
    }
    void start(Node& target) override;
    void update(float t) override;

    /// The curve itself: 0 at 0, 1 at 1.
    static float curve(float t, float period);

  private:
    std::unique_ptr<IntervalAction> inner_;
    float period_;
};

/// Runs actions one after the other. Actions of zero duration finish in the step that reaches them.
class Sequence final : public Action {
  public:
    explicit Sequence(std::vector<std::unique_ptr<Action>> actions) : actions_(std::move(actions)) {}
    template <class... A>
    static std::unique_ptr<Sequence> create(std::unique_ptr<A>... actions) {
        std::vector<std::unique_ptr<Action>> list;
        (list.push_back(std::move(actions)), ...);
        return std::make_unique<Sequence>(std::move(list));
    }
    void start(Node& target) override;
    void step(float dt) override;
    bool done() const override { return current_ >= actions_.size(); }

  private:
    std::vector<std::unique_ptr<Action>> actions_;
    std::size_t current_ = 0;
};

}  // namespace hh

// Why this shape: actions own no node and no node owns actions directly; the engine's action list
// holds them by target, and a node's destructor drops its own, so an action never outlives its
// node. Interval actions are pure functions of progress, which makes easing a wrapper.
