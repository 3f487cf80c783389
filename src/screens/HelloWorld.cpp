/*
 * Builds the main menu and answers its taps through delayed, named calls. init() places the title
 * and both buttons kMenuSlideIn design units away from home, and three staggered timers slide them
 * in. A tap clicks and pulses at once, while its effect waits for a timer: newGame() opens the
 * start popup, whose button runs cmplte() to reach the house screen, and Sound_Clicked() changes
 * the button's picture and then the switch.
 */
#include "screens/HelloWorld.hpp"

#include "content/GameFiles.hpp"
#include "engine/Engine.hpp"
#include "engine/SceneManager.hpp"
#include "shell/Moves.hpp"
#include "shell/ScreenLayout.hpp"
#include "state/Globals.hpp"
#include "state/Sound.hpp"

namespace hh {

std::unique_ptr<Scene> HelloWorld::scene() {
    return sceneWith(create());
}

bool HelloWorld::init() {
    if (!Layer::init()) {
        return false;
    }
    setTouchEnabled(true);
    setBackKeyEnabled(true);
    readScreenMetrics();

    background_ = addSprite(files::kMainBackground, centre());
    addEmitter(files::kSparkles, 0, design(layout::kMenuSparklesCentre));
    // The title starts above the screen and the buttons below it.
    title_ = addSprite(files::kTitle, design(layout::kMenuTitleCentre + Vec2{0, layout::kMenuSlideIn}));
    playButton_ =
        addSprite(files::kMainPlay, design(layout::kMenuPlayButtonCentre - Vec2{0, layout::kMenuSlideIn}));
    applySoundSwitch();
    // Exactly 1 counts as on; any other value of MUSIC gives the off picture.
    soundButton_ = addSprite(MUSIC == 1 ? files::kMusicOn : files::kMusicOff,
                             design(layout::kMenuSoundButtonCentre - Vec2{0, layout::kMenuSlideIn}));
    soundButton_->setScale(meanScale());

    // Each slide lasts 1.5 s, so starts at 0.5, 1.0 and 1.5 s overlap and end at about 2.0, 2.5
    // and 3.0 s. The callbacks dereference the sprite pointers, which are all set by now.
    scheduleOnce(
        "title_animation", [this] { title_animation(); }, 0.5);
    scheduleOnce(
        "play_animation", [this] { play_animation(); }, 1.0);
    scheduleOnce(
        "btn_animation", [this] { btn_animation(); }, 1.5);
    return true;
}

// --- entry animation -------------------------------------------------------------------------------

void HelloWorld::slideIn(Node& node, Vec2 home) {
    node.runAction(Sequence::create(EaseElasticInOut::create(MoveTo::create(1.5f, design(home)), 0.3f)));
}

void HelloWorld::title_animation() {
    slideIn(*title_, layout::kMenuTitleCentre);
}

void HelloWorld::play_animation() {
    slideIn(*playButton_, layout::kMenuPlayButtonCentre);
}

void HelloWorld::btn_animation() {
    slideIn(*soundButton_, layout::kMenuSoundButtonCentre);
}

// --- taps ------------------------------------------------------------------------------------------

void HelloWorld::onTouchesBegan(const TouchSet& touches) {
    takeTouch(touches);
    // Each button on its own: a touch inside both boxes serves both.
    if (hits(playButton_)) {
        click_sound();
        pulse(*playButton_);
        scheduleOnce(
            "newGame", [this] { newGame(); }, 0.5);
    }
    if (hits(soundButton_)) {
        click_sound();
        pulse(*soundButton_);
        scheduleOnce(
            "Sound_Clicked", [this] { Sound_Clicked(); }, 0.3);
    }
}

void HelloWorld::click_sound() {
    playClick();
}

void HelloWorld::Sound_Clicked() {
    // Read before flipSoundSwitch() runs, so it describes the old state: with MUSIC at 1 the off
    // picture is loaded, and only then is the switch flipped.
    const bool turningOff = MUSIC == 1;
    soundButton_->setTexture(
        Engine::current().textures().load(turningOff ? files::kMusicOff : files::kMusicOn));
    flipSoundSwitch();
}

// --- the start popup -------------------------------------------------------------------------------

void HelloWorld::newGame() {
    auto skip = button(files::kStartSkip, layout::kStartSkipButtonCentre, [this] { cmplte(); });
    // The pointer is taken before std::move hands the button on, because skip no longer holds it
    // afterwards.
    popupButton_ = skip.get();
    popup_ = openPopup(files::kStartBox, layout::kStartBoxCentre, buttons(std::move(skip)));
}

void HelloWorld::cmplte() {
    moveTo(ScreenId::House, kFade);
}

void HelloWorld::onBackKey() {
    Engine::current().scenes().end();
}

}  // namespace hh
