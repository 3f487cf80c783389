/*
 * Shows a shared texture as a node: setting the texture also sets the content size, and drawing
 * fills the bounding box.
 */
#include "engine/Sprite.hpp"

#include "engine/Renderer.hpp"

namespace hh {

Sprite::Sprite(std::shared_ptr<const Texture> texture) {
    setTexture(std::move(texture));
}

void Sprite::setTexture(std::shared_ptr<const Texture> texture) {
    texture_ = std::move(texture);
    setContentSize(texture_ ? Size{static_cast<float>(texture_->width), static_cast<float>(texture_->height)}
                            : Size{});
}

std::string_view Sprite::imageName() const {
    // The view borrows the texture's own string, so it dangles once that texture is freed.
    return texture_ ? std::string_view(texture_->name) : "";
}

void Sprite::draw(Renderer& renderer) const {
    if (!texture_ || opacity() == 0) {
        return;
    }
    const Rect box = boundingBox();
    if (box.empty()) {
        return;
    }
    // Opacity 51 gives a fourth component of 0.2.
    renderer.drawImage(*texture_, box, {1.0f, 1.0f, 1.0f, static_cast<float>(opacity()) / 255.0f});
}

}  // namespace hh
