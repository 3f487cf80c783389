// The house screen, where coins are spent: five house items, each bought once with a buy button,
// a coins popup when the balance is short, the earn-coins button to the level map and the back
// button to the main menu.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "content/HouseItems.hpp"
#include "shell/Screen.hpp"

namespace hh {

class LevelScene1 final : public Screen {
  public:
    /// A new scene holding a new house screen.
    static std::unique_ptr<Scene> scene();
    /// A new house screen, built; nothing when the base layer fails.
    static std::unique_ptr<LevelScene1> create() { return Screen::create<LevelScene1>(); }

    LevelScene1() = default;
    ~LevelScene1() override = default;

    /// The class name, as the dump shows the screen.
    const char* className() const override { return "LevelScene1"; }

    /// The construction: every node, the coin label from MONEY, the blink scheduled, then the
    /// items saved as bought are shown in the house.
    bool init() override;
    /// Tests the back button, the earn-coins button and buy buttons 1 to 5, each on its own.
    void onTouchesBegan(const TouchSet& touches) override;
    /// The back key: to the main menu at once, popup open or not.
    void onBackKey() override;

    // The screen's reactions, by their names in the game.
    void money_animatin();  ///< 1 s after construction: the earn-coins button blinks
    void click_sound();     ///< every button's click: logs MUSIC, plays the click when it is 1
    void popup();           ///< the coins popup, when the balance is short
    void skip();            ///< the coins popup's button: closes it

    // Read access, for tests.
    std::int32_t itemValue(int item) const { return itemValues_[index(item)]; }
    const Sprite* housePicture(int item) const { return pictures_[index(item)]; }
    const Sprite* buyButton(int item) const { return buyButtons_[index(item)]; }
    const Sprite* caption(int item) const { return captions_[index(item)]; }
    const Sprite* earnButton() const { return earnButton_; }
    const Sprite* backButton() const { return backButton_; }
    const Sprite* coinBoard() const { return coinBoard_; }
    const Sprite* background() const { return background_; }
    const Label* coinLabel() const { return coinLabel_; }
    Popup coinsPopup() const { return popup_; }

  private:
    static std::size_t index(int item) { return static_cast<std::size_t>(item - 1); }
    /// Item `item` (1..5) is bought: the price leaves MONEY, and the balance and the item are saved
    /// in one commit. Nothing changes when that commit fails.
    void buy(int item);
    void showBought(int item);

    std::array<std::int32_t, kHouseItems> itemValues_{};
    std::array<bool, kHouseItems> boughtThisVisit_{};
    Sprite* background_ = nullptr;
    Sprite* backButton_ = nullptr;
    Sprite* earnButton_ = nullptr;
    Sprite* coinBoard_ = nullptr;
    Label* coinLabel_ = nullptr;
    std::array<Sprite*, kHouseItems> pictures_{};
    std::array<Sprite*, kHouseItems> buyButtons_{};
    std::array<Sprite*, kHouseItems> captions_{};
    Popup popup_;  ///< the backdrop, box and menu of the popup opened last
    ImageButton* popupButton_ = nullptr;
};

}  // namespace hh

// Why a purchase is one commit: the balance and the item key are written together, so the coins
// are spent exactly when the item is recorded, and a failed save leaves both the disk and the screen
// as they were. A button bought during this visit stays in place but transparent, so it is skipped
// by a flag; on later visits it has scale 0 and an empty box.
