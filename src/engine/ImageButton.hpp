// A tappable picture inside a Menu: a normal and a pressed picture and the call it makes.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/Sprite.hpp"

namespace hh {

class ImageButton : public Sprite {
  public:
    using Callback = std::function<void()>;

    /// A button showing `normal`, and `pressed` while a finger holds it, that calls `callback` when
    /// a touch that began on it ends on it. Engine::button makes one from the pictures' files.
    ImageButton(std::shared_ptr<const Texture> normal, std::shared_ptr<const Texture> pressed,
                Callback callback);

    const char* kind() const override { return "ImageButton"; }

    /// Shows the pressed or the normal picture.
    void setPressed(bool pressed);
    /// Makes the button's call.
    void activate();

  private:
    std::shared_ptr<const Texture> normal_;
    std::shared_ptr<const Texture> pressed_;
    Callback callback_;
};

}  // namespace hh
