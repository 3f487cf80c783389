// A node that shows a picture at its content size.
#pragma once

#include <memory>
#include <string_view>

#include "engine/Node.hpp"
#include "engine/Texture.hpp"

namespace hh {

class Sprite : public Node {
  public:
    /// A sprite showing `texture` (nullptr shows nothing: a missing picture gives a sprite with a
    /// zero-size box). Engine::sprite makes one from a picture's file.
    explicit Sprite(std::shared_ptr<const Texture> texture);

    const char* kind() const override { return "Sprite"; }

    /// Shows another picture; the content size follows it.
    void setTexture(std::shared_ptr<const Texture> texture);
    const std::shared_ptr<const Texture>& texture() const { return texture_; }
    /// The picture's file name, or empty.
    std::string_view imageName() const;

  protected:
    void draw(Renderer& renderer) const override;

  private:
    std::shared_ptr<const Texture> texture_;
};

}  // namespace hh
