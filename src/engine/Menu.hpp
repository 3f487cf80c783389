// A node holding image buttons that handles their touches itself, whether or not its layer's own
// touch handling is on.
#pragma once

#include <memory>
#include <vector>

#include "engine/ImageButton.hpp"
#include "engine/Node.hpp"

namespace hh {

class Menu : public Node {
  public:
    /// A menu holding `buttons`, in that order.
    static std::unique_ptr<Menu> create(std::vector<std::unique_ptr<ImageButton>> buttons);
    /// A menu holding one button.
    static std::unique_ptr<Menu> create(std::unique_ptr<ImageButton> button);

    const char* kind() const override { return "Menu"; }

    /// A touch began at drawing point `p`: takes it when a visible button's box holds it (the
    /// topmost such button) and returns true. While it holds a touch it takes no other one, and a
    /// touch it does not take leaves the held one alone.
    bool touchBegan(Vec2 p);
    /// The touch taken by touchBegan moved.
    void touchMoved(Vec2 p);
    /// The touch taken by touchBegan ended at `p`: the button fires when `p` is still on it.
    void touchEnded(Vec2 p);
    /// The touch was cancelled: nothing fires.
    void touchCancelled();

  private:
    ImageButton* buttonAt(Vec2 p) const;
    ImageButton* tracked_ = nullptr;  ///< a child of this menu
};

}  // namespace hh
