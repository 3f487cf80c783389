#include "engine/ImageButton.hpp"

namespace hh {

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
