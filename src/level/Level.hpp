// A hidden-object level: ten objects hidden in a picture, a clock, a hint meter, the completion box,
// the pause and back popups, and after level 15 the finale.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "content/LevelDefinition.hpp"
#include "shell/Moves.hpp"
#include "shell/Screen.hpp"

namespace hh {

class Level final : public Screen {
  public:
    /// Object states.
    static constexpr int kHidden = 100;
    static constexpr int kFound = 101;

    /// A new scene holding a new level `number` (1..15).
    static std::unique_ptr<Scene> scene(int number);
    /// A new level `number`, built; nothing when the base layer fails.
    static std::unique_ptr<Level> create(int number) { return Screen::create<Level>(number); }

    /// What a tap reaches first, in the order the level tests: the home button, the pause button,
    /// the hint meter, the thumbnail strip, then objects 1 to 10 by their current boxes.
    struct TapTarget {
        enum class Kind { HomeButton, PauseButton, HintMeter, ThumbnailStrip, Object, Nothing };
        Kind kind = Kind::Nothing;
        int object = -1;  ///< 0 to 9 when kind is Object
    };

    explicit Level(int number) : definition_(levelDefinition(number)) {}
    ~Level() override = default;

    const char* className() const override { return "Level"; }

    /// The construction: every node of the level, the advertising hook, the two timers.
    bool init() override;
    /// Tests the tap against the home button, the pause button, the hint meter, the thumbnail strip
    /// and objects 1 to 10, in that order, and reacts to the first that holds it.
    void onTouchesBegan(const TouchSet& touches) override;
    /// What a tap at drawing point `p` would reach now; onTouchesBegan reacts to exactly this.
    TapTarget tapTarget(Vec2 p) const;
    /// The band along the bottom whose taps are ignored: from the left edge rightwards, at or below
    /// design height layout::kThumbnailStripTop (its box spans the window's width).
    Rect thumbnailStrip() const;
    /// The back key: to the level map at once, from every state.
    void onBackKey() override;

    // The level's own reactions, by their names in the game.
    void Timer();  ///< the hint meter, every second
    void timer();  ///< the clock, every second
    void getHint();
    void isScore();
    void click_Sound();
    void levelComplt();
    void nextstg();
    void continuecomplted();
    void clickedHomePopup();
    void clickedResumePopup();
    void clickedContinue();
    void cmplte();  ///< the finale's button: to the house screen

    // Read access, for the hosts' state dumps and for tests.
    const LevelDefinition& definition() const { return definition_; }
    int number() const { return definition_.number; }
    int foundCount() const { return foundCount_; }
    int hintTicks() const { return hintTicks_; }
    int elapsedSeconds() const { return elapsedSeconds_; }
    int objectState(int index) const { return objectState_[static_cast<std::size_t>(index)]; }
    const Sprite* objectSprite(int index) const { return objectSprites_[static_cast<std::size_t>(index)]; }
    const Sprite* thumbnailSprite(int index) const {
        return thumbnailSprites_[static_cast<std::size_t>(index)];
    }
    const Sprite* hintMeter() const { return hintMeter_; }
    const Sprite* homeButton() const { return homeButton_; }
    const Sprite* pauseButton() const { return pauseButton_; }
    const Sprite* backgroundSprite() const { return backgroundSprite_; }
    const Label* clockLabel() const { return clockLabel_; }
    const Label* coinLabel() const { return coinLabel_; }
    const Label* completionCoinLabel() const { return completionCoinLabel_; }
    const Label* completionTimeLabel() const { return completionTimeLabel_; }
    Popup lastPopup() const { return popup_; }

  private:
    void findObject(int index);
    void openBackPopup();
    void openPausePopup();
    void openFinale();
    /// Every way out of the level: resumes the scene manager, then moves to `to`.
    void leave(ScreenId to, float fadeSeconds, int level = 0);

    const LevelDefinition& definition_;

    // The level's fields; the screen metrics and the touch point live in Screen. Node fields are
    // non-owning: the level's layer owns every node.
    int foundCount_ = 0;
    int hintTicks_ = 0;
    std::array<int, kObjectsPerLevel> objectState_{};
    int elapsedSeconds_ = 0;
    Sprite* backgroundSprite_ = nullptr;
    Sprite* homeButton_ = nullptr;
    Sprite* pauseButton_ = nullptr;
    Sprite* hintMeter_ = nullptr;
    std::array<Sprite*, kObjectsPerLevel> objectSprites_{};
    std::array<Sprite*, kObjectsPerLevel> thumbnailSprites_{};
    /// The hint sparkles put on each object; they shrink to nothing when it is found.
    std::array<std::vector<ParticleEmitter*>, kObjectsPerLevel> hintSparkles_{};
    Label* clockLabel_ = nullptr;
    Label* coinLabel_ = nullptr;
    Label* rewardLabel_ = nullptr;
    ImageButton* popupItem_ = nullptr;
    Label* completionCoinLabel_ = nullptr;
    Label* completionTimeLabel_ = nullptr;
    Popup popup_;  ///< the backdrop, box and menu of the popup opened last
    ImageButton* popupYesItem_ = nullptr;
    ImageButton* nextItem_ = nullptr;
    ImageButton* reloadItem_ = nullptr;
};

}  // namespace hh

// Why the popup fields are shared: the back popup, the pause popup, the completion box and the
// finale all point the same three fields at their nodes, so the last one opened is the one a
// closing button shrinks. That is how the game behaves, including when the completion box opens
// over an open back popup. Every way out of a level goes through leave(), which resumes the scene
// manager first: a level can be left while its pause popup holds time, and the next screen must run.
