// The root of one screen's tree; the scene manager runs one at a time.
#pragma once

#include <memory>

#include "engine/Layer.hpp"
#include "engine/Node.hpp"

namespace hh {

class Scene : public Node {
  public:
    static std::unique_ptr<Scene> create() { return std::make_unique<Scene>(); }
    const char* kind() const override { return "Scene"; }

    /// The first layer among the scene's children, or nullptr: the screen it shows.
    Layer* layer() const;
};

}  // namespace hh
