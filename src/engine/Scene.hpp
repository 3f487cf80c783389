// The root of one screen's tree; the scene manager runs one at a time.
#pragma once

#include <memory>

#include "engine/Geometry.hpp"
#include "engine/Layer.hpp"
#include "engine/Node.hpp"

namespace hh {

class Scene : public Node {
  public:
    static std::unique_ptr<Scene> create() { return std::make_unique<Scene>(); }
    Scene() { ++alive_; }
    ~Scene() override { --alive_; }
    const char* kind() const override { return "Scene"; }

    /// Scenes that exist now, in the whole process: tests check with it that a screen that was left
    /// is gone (one scene outside a fade, two during one).
    static int alive() { return alive_; }

    /// The first layer among the scene's children, or nullptr: the screen it shows.
    Layer* layer() const;

    /// The window size the scene was laid out for: the scene manager's when it was handed over.
    /// When the drawing surface changes size later, the scene is drawn stretched to it.
    Size layoutSize() const { return layoutSize_; }
    void setLayoutSize(Size size) { layoutSize_ = size; }

  private:
    Size layoutSize_;
    static inline int alive_ = 0;
};

}  // namespace hh
