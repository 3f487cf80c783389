/*
 * Guides one touch at a time through a set of buttons. touchBegan picks the button and keeps it in
 * tracked_, touchMoved updates its pressed look, and touchEnded or touchCancelled lets it go.
 * tracked_ does not own the button, so it relies on that child staying in the menu.
 */
#include "engine/Menu.hpp"

namespace hh {

std::unique_ptr<Menu> Menu::create(std::vector<std::unique_ptr<ImageButton>> buttons) {
    auto menu = std::make_unique<Menu>();
    for (auto& button : buttons) {
        menu->addChild(std::move(button));
    }
    return menu;
}

std::unique_ptr<Menu> Menu::create(std::unique_ptr<ImageButton> button) {
    std::vector<std::unique_ptr<ImageButton>> buttons;
    buttons.push_back(std::move(button));
    return create(std::move(buttons));
}

ImageButton* Menu::buttonAt(Vec2 p) const {
    const auto& kids = children();
    // Children are kept in drawing order, so going backwards meets the topmost button first.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* button = dynamic_cast<ImageButton*>(it->get());
        if (button && button->visible() && button->boundingBox().contains(p)) {
            return button;
        }
    }
    return nullptr;
}

bool Menu::touchBegan(Vec2 p) {
    // One finger per menu: while a button is held, other fingers pass on (and never drop the held one).
    if (!visible() || tracked_) {
        return false;
    }
    ImageButton* hit = buttonAt(p);
    if (!hit) {
        return false;
    }
    tracked_ = hit;
    tracked_->setPressed(true);
    return true;
}

void Menu::touchMoved(Vec2 p) {
    if (tracked_) {
        // Sliding off only lifts the button; it stays held, so sliding back presses it again.
        tracked_->setPressed(tracked_->boundingBox().contains(p));
    }
}

void Menu::touchEnded(Vec2 p) {
    ImageButton* button = tracked_;
    // Let go before activate runs, so the button's action finds the menu ready for a new touch.
    tracked_ = nullptr;
    if (!button) {
        return;
    }
    button->setPressed(false);
    if (button->boundingBox().contains(p)) {
        button->activate();
    }
}

void Menu::touchCancelled() {
    if (tracked_) {
        tracked_->setPressed(false);
        tracked_ = nullptr;
    }
}

}  // namespace hh
