// The main menu: a background with a particle effect, a title that drops in from above, a play
// button and a sound button that rise in from below. The play button opens the start popup, whose
// one button leads to the house screen; the sound button flips the sound switch; the back key ends
// the application.
#pragma once

#include <memory>

#include "shell/Screen.hpp"

namespace hh {

class HelloWorld final : public Screen {
  public:
    /// A new scene holding a new main menu.
    static std::unique_ptr<Scene> scene();
    /// A new main menu, built; nothing when the base layer fails.
    static std::unique_ptr<HelloWorld> create() { return Screen::create<HelloWorld>(); }

    HelloWorld() = default;
    ~HelloWorld() override = default;

    /// The class name, as the dump shows the screen.
    const char* className() const override { return "HelloWorld"; }

    /// The construction: background, particle effect, title, play button, the music step, sound
    /// button, then the three entry animations are scheduled.
    bool init() override;
    /// Tests the play button, then the sound button, each on its own.
    void onTouchesBegan(const TouchSet& touches) override;
    /// The back key ends the application, popup open or not.
    void onBackKey() override;

    // The menu's reactions, by their names in the game.
    void title_animation();  ///< 0.5 s after construction: the title drops in
    void play_animation();   ///< 1.0 s after construction: the play button rises in
    void btn_animation();    ///< 1.5 s after construction: the sound button rises in
    void click_sound();      ///< every button's click: logs MUSIC, plays the click when it is 1
    void newGame();          ///< 0.5 s after a play tap: the start popup
    void Sound_Clicked();    ///< 0.3 s after a sound tap: flips the sound switch
    void cmplte();           ///< the start popup's button: to the house screen

    // Read access, for tests.
    const Sprite* background() const { return background_; }
    const Sprite* title() const { return title_; }
    const Sprite* playButton() const { return playButton_; }
    const Sprite* soundButton() const { return soundButton_; }
    Popup startPopup() const { return popup_; }

  private:
    /// Moves `node` to design point `home` over 1.5 s through the elastic ease.
    void slideIn(Node& node, Vec2 home);

    Sprite* background_ = nullptr;
    Sprite* title_ = nullptr;
    Sprite* playButton_ = nullptr;
    Sprite* soundButton_ = nullptr;
    Popup popup_;  ///< the backdrop, box and menu of the popup opened last
    ImageButton* popupButton_ = nullptr;
};

}  // namespace hh

// Why the animations are three named calls rather than one timeline: each one is its own scheduled
// call on the layer, so rebuilding the menu replays them from the start and leaving it cancels them.
