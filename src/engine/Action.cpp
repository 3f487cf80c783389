/*
 * Turns frame time into gradual changes of a node. An interval action adds up the time, converts
 * it to progress and passes that to update, where each kind computes its effect from values taken
 * at start; start must therefore come before the first step. The elastic ease bends the progress
 * on its way to an inner action, and a sequence starts each action only when the one before it is
 * done.
 */
#include "engine/Action.hpp"

#include <cmath>
#include <numbers>

#include "engine/Node.hpp"

namespace hh {

// Resetting the clock here lets the same action be run again from the beginning.
void IntervalAction::start(Node& target) {
    Action::start(target);
    elapsed_ = 0.0;
    finished_ = false;
}

void IntervalAction::step(float dt) {
    if (finished_) {
        return;
    }
    elapsed_ += dt;
    // A microsecond of slack: twelve frames of 1/60 s finish a 0.2 s action however the sum rounds.
    if (duration_ <= 0.0f || elapsed_ + 1e-6 >= duration_) {
        finished_ = true;
        update(1.0f);
        return;
    }
    update(static_cast<float>(elapsed_ / duration_));
}

void MoveTo::start(Node& target) {
    IntervalAction::start(target);
    from_ = target.position();
}

void MoveTo::update(float t) {
    if (t == 1.0f) {
        target_->setPosition(to_);  // land exactly on the target point; an ease may pass beyond it
        return;
    }
    target_->setPosition({from_.x + (to_.x - from_.x) * t, from_.y + (to_.y - from_.y) * t});
}

void ScaleTo::start(Node& target) {
    IntervalAction::start(target);
    fromX_ = target.scaleX();
    fromY_ = target.scaleY();
}

void ScaleTo::update(float t) {
    if (t == 1.0f) {
        target_->setScale(toX_, toY_);  // land exactly on the target scale; an ease may pass beyond it
        return;
    }
    target_->setScale(fromX_ + (toX_ - fromX_) * t, fromY_ + (toY_ - fromY_) * t);
}

void FadeOut::start(Node& target) {
    IntervalAction::start(target);
    from_ = static_cast<float>(target.opacity());
}

void FadeOut::update(float t) {
    // The clamp matters under an ease: progress of 1.05 would make the value negative, which does
    // not fit the unsigned opacity.
    const float value = from_ * (1.0f - std::fmin(std::fmax(t, 0.0f), 1.0f));
    target_->setOpacity(static_cast<std::uint8_t>(std::lround(value)));
}

void Blink::update(float t) {
    if (t >= 1.0f) {
        target_->setVisible(true);
        return;
    }
    // Each slice is hidden in its first half and shown in its second. With times_ = 2 a slice is
    // 0.5, so the node is hidden up to t = 0.25 and again from 0.5 to 0.75.
    const float slice = 1.0f / static_cast<float>(times_);
    const float within = std::fmod(t, slice);
    target_->setVisible(within > slice / 2.0f);
}

// The base is initialised before the members, so the duration is read before inner is moved from.
EaseElasticInOut::EaseElasticInOut(std::unique_ptr<IntervalAction> inner, float period)
    : IntervalAction(inner ? inner->duration() : 0.0f), inner_(std::move(inner)), period_(period) {}

void EaseElasticInOut::start(Node& target) {
    IntervalAction::start(target);
    if (inner_) {
        inner_->start(target);
    }
}

void EaseElasticInOut::update(float t) {
    if (inner_) {
        // The inner action is never stepped; its own clock stays unused and only this wrapper's
        // progress drives it.
        inner_->update(curve(t, period_));
    }
}

float EaseElasticInOut::curve(float t, float period) {
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    if (period <= 0.0f) {
        period = 0.3f * 1.5f;
    }
    const double p = period;
    const double s = p / 4.0;
    // Maps t from 0..1 to -1..1, one sign for each half. Both halves meet at t = 0.5, where the
    // sine is -1 and the result is 0.5.
    const double u = static_cast<double>(t) * 2.0 - 1.0;
    const double w = 2.0 * std::numbers::pi / p;
    if (u < 0.0) {
        return static_cast<float>(-0.5 * std::pow(2.0, 10.0 * u) * std::sin((u - s) * w));
    }
    return static_cast<float>(std::pow(2.0, -10.0 * u) * std::sin((u - s) * w) * 0.5 + 1.0);
}

void Sequence::start(Node& target) {
    Action::start(target);
    current_ = 0;
    if (!actions_.empty()) {
        // Later actions are not started yet, so that they take their starting values from what
        // their predecessors leave behind.
        actions_.front()->start(target);
    }
}

void Sequence::step(float dt) {
    while (current_ < actions_.size()) {
        Action& action = *actions_[current_];
        action.step(dt);
        if (!action.done()) {
            return;
        }
        dt = 0.0f;  // the rest of this frame's time is not carried over
        if (++current_ < actions_.size()) {
            actions_[current_]->start(*target_);
        }
    }
}

}  // namespace hh
