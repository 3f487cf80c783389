// The level map: fifteen level buttons in three rows of five, threads between them, a particle
// effect and the back button. A button shows its completed picture when its level is done; every
// button opens its level, completed or not.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "shell/Screen.hpp"
#include "state/Globals.hpp"

namespace hh {

class LevelScene2 final : public Screen {
  public:
    /// A new scene holding a new level map.
    static std::unique_ptr<Scene> scene();
    /// A new level map, built; nothing when the base layer fails.
    static std::unique_ptr<LevelScene2> create() { return Screen::create<LevelScene2>(); }

    LevelScene2() = default;
    ~LevelScene2() override = default;

    /// The class name, as the dump shows the screen.
    const char* className() const override { return "LevelScene2"; }

    /// The construction: background, particle effect, back button, then the threads and the level
    /// buttons row by row, each button's picture chosen from its level's global.
    bool init() override;
    /// Tests the back button, then level buttons 1 to 15, each on its own.
    void onTouchesBegan(const TouchSet& touches) override;
    /// The back key: to the main menu at once.
    void onBackKey() override;

    void click_sound();  ///< every button's click: logs MUSIC, plays the click when it is 1

    /// The picture of level `number`'s button for the level state `state`: the completed one
    /// ("L-2_Level-right-01.png") when `state` is exactly 1000, else the plain one ("L-2_Level-1.png").
    static std::string buttonPicture(int number, std::int32_t state);

    // Read access, for tests.
    const Sprite* levelButton(int number) const {
        return levelButtons_[static_cast<std::size_t>(number - 1)];
    }
    const Sprite* backButton() const { return backButton_; }
    const Sprite* background() const { return background_; }
    const std::array<Sprite*, kLevelCount>& threads() const { return threads_; }

  private:
    void addLevelButton(int number);

    Sprite* background_ = nullptr;
    Sprite* backButton_ = nullptr;
    std::array<Sprite*, kLevelCount> levelButtons_{};
    std::array<Sprite*, kLevelCount> threads_{};  ///< decoration only, in the order they are added
};

}  // namespace hh

// Why the map reads the globals and not the store: the globals are what a level sets when it is
// completed, so the map built right after shows it at once.
