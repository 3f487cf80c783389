/*
 * Builds the main menu and turns its taps into delayed reactions. init() places the title and both
 * buttons outside the 768-unit-high design space and schedules three calls, which slide them in
 * one after another. A tap clicks and pulses at once, while its effect, the start popup or the
 * sound flip, runs a fraction of a second later through scheduleOnce. From the popup, cmplte()
 * leads to the house screen.
 */
#include "screens/HelloWorld.hpp"

#include "content/GameFiles.hpp"
#include "engine/Engine.hpp"
#include "engine/SceneManager.hpp"
#include "shell/Moves.hpp"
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
    addEmitter(files::kSparkles, 0, design(784, 744));
    // The title starts above the screen and the buttons below it, 1000 design units from home.
    title_ = addSprite(files::kTitle, design(259, 1436));
    playButton_ = addSprite(files::kMainPlay, design(256, -835));
    applySoundSwitch();
    soundButton_ = addSprite(MUSIC == 1 ? files::kMusicOn : files::kMusicOff, design(776, -270));
    soundButton_->setScale(meanScale());

    // Each slide lasts 1.5 s and the starts are 0.5 s apart, so the three overlap: the title
    // settles at 2.0 s, the play button at 2.5 s, the sound button at 3.0 s.
    scheduleOnce(
        "title_animation", [this] { title_animation(); }, 0.5);
    scheduleOnce(
        "play_animation", [this] { play_animation(); }, 1.0);
    scheduleOnce(
        "btn_animation", [this] { btn_animation(); }, 1.5);
    return true;
}

// --- entry animation -------------------------------------------------------------------------------

void HelloWorld::slideIn(Node& node, float x, float y) {
    node.runAction(Sequence::create(EaseElasticInOut::create(MoveTo::create(1.5f, design(x, y)), 0.3f)));
}

void HelloWorld::title_animation() {
    slideIn(*title_, 259, 436);
}

void HelloWorld::play_animation() {
    slideIn(*playButton_, 256, 165);
}

void HelloWorld::btn_animation() {
    slideIn(*soundButton_, 776, 730);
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
    // MUSIC is read before flipSoundSwitch() runs, so the new picture shows the state about to
    // begin: with MUSIC at 1 the off picture is loaded.
    const bool turningOff = MUSIC == 1;
    soundButton_->setTexture(
        Engine::current().textures().load(turningOff ? files::kMusicOff : files::kMusicOn));
    flipSoundSwitch();
}

// --- the start popup -------------------------------------------------------------------------------

void HelloWorld::newGame() {
    auto skip = button(files::kStartSkip, 493, 168, [this] { cmplte(); });
    // The raw pointer is taken before std::move empties `skip`; afterwards it is a non-owning view
    // of the button.
    popupButton_ = skip.get();
    popup_ = openPopup(files::kStartBox, {497, 419}, buttons(std::move(skip)));
}

void HelloWorld::cmplte() {
    moveTo(ScreenId::House, kFade);
}

void HelloWorld::onBackKey() {
    Engine::current().scenes().end();
}

}  // namespace hh
