// A full-window node that receives touches and the device's back key, each switchable.
#pragma once

#include "engine/Node.hpp"
#include "engine/Touch.hpp"

namespace hh {

class Layer : public Node {
  public:
    const char* kind() const override { return "Layer"; }

    /// The base layer's set-up; a screen's construction starts with it. Always succeeds here.
    [[nodiscard]] virtual bool init() { return true; }

    void setTouchEnabled(bool on) { touchEnabled_ = on; }
    bool touchEnabled() const { return touchEnabled_; }
    void setBackKeyEnabled(bool on) { backKeyEnabled_ = on; }
    bool backKeyEnabled() const { return backKeyEnabled_; }

    /// Touch phases, with the touches in view coordinates. Called only while touch handling is on,
    /// and never with a touch that a menu took.
    virtual void onTouchesBegan(const TouchSet& /*touches*/) {}
    virtual void onTouchesMoved(const TouchSet& /*touches*/) {}
    virtual void onTouchesEnded(const TouchSet& /*touches*/) {}
    /// Touches the platform took back: they end here without ending on anything.
    virtual void onTouchesCancelled(const TouchSet& /*touches*/) {}
    /// The device's back key. Called only while back-key handling is on.
    virtual void onBackKey() {}

  private:
    bool touchEnabled_ = false;
    bool backKeyEnabled_ = false;
};

}  // namespace hh
