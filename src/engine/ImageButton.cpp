/*
 * A sprite that swaps between two shared textures and runs a stored callback; both textures are
 * loaded through the current engine's cache.
 */
#include "engine/ImageButton.hpp"

#include "engine/Engine.hpp"

namespace hh {

std::unique_ptr<ImageButton> ImageButton::create(std::string_view normal, std::string_view pressed,
                                                 Callback callback) {
    TextureCache& textures = Engine::current().textures();
    return std::make_unique<ImageButton>(textures.load(normal), textures.load(pressed), std::move(callback));
}

// The base is built first and gets a copy of normal; moving it there would leave normal_ empty.
ImageButton::ImageButton(std::shared_ptr<const Texture> normal, std::shared_ptr<const Texture> pressed,
                         Callback callback)
    : Sprite(normal),
      normal_(std::move(normal)),
      pressed_(std::move(pressed)),
      callback_(std::move(callback)) {}

void ImageButton::setPressed(bool pressed) {
    // Without a pressed texture the button keeps showing its normal one.
    setTexture(pressed && pressed_ ? pressed_ : normal_);
}

void ImageButton::activate() {
    if (callback_) {
        // Copy: the call may rebuild the screen that owns this button.
        Callback call = callback_;
        call();
    }
}

}  // namespace hh
