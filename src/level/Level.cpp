/*
 * Runs one hidden-object level from its first sprite to the move to the next screen. init() builds
 * the nodes and starts two one-second timers, one for the clock and one for the hint meter. A tap
 * is sorted by tapTarget() and acted on in onTouchesBegan(); a tapped object goes through
 * findObject() and isScore(), and levelComplt() follows 1.3 seconds later to see whether all ten
 * are found. Coins and progress go to both globals and saved keys, and the popups share popup_.
 * Every way out passes through leave().
 */
#include "level/Level.hpp"

#include <utility>

#include "content/GameFiles.hpp"
#include "engine/Engine.hpp"
#include "engine/Format.hpp"
#include "engine/SceneManager.hpp"
#include "shell/Moves.hpp"
#include "shell/ScreenLayout.hpp"
#include "shell/Settings.hpp"
#include "state/Globals.hpp"
#include "state/SavedKeys.hpp"
#include "state/Sound.hpp"

namespace hh {

namespace {

// Coins asked for per find, so ten finds in an unfinished level ask for 200. The "+20" label in
// isScore() is separate text and must be changed along with this number.
constexpr std::int32_t kReward = 20;

/// The z-order of the star burst of each object.
constexpr std::array<int, kObjectsPerLevel> kStarZOrder{2, 3, 4, 5, 2, 2, 2, 2, 2, 2};

}  // namespace

std::unique_ptr<Scene> Level::scene(int number) {
    return sceneWith(create(number));
}

bool Level::init() {
    if (!Layer::init()) {
        return false;
    }
    Engine& engine = Engine::current();
    if (engine.platform().openUrl) {
        engine.platform().openUrl(adUnitId());
    }
    elapsedSeconds_ = 0;
    hintTicks_ = 0;
    // The array starts as zeros, which is neither state. getHint() looks for kHidden, so without
    // this fill it would never find an object to mark.
    objectState_.fill(kHidden);
    setTouchEnabled(true);
    setBackKeyEnabled(true);
    readScreenMetrics();

    backgroundSprite_ = addSprite(definition_.backgroundImage, centre());
    addEmitter(files::kLevelParticles, 0, backgroundSprite_->position());
    pauseButton_ = addSprite(files::kPauseButton, design(layout::kPauseButtonCentre));
    homeButton_ = addSprite(files::kHomeButton, design(layout::kHomeButtonCentre));
    hintMeter_ = addSprite(kHintMeterPictures.front().second, design(layout::kHintMeterCentre));
    for (int i = 0; i < kObjectsPerLevel; ++i) {
        const PlacedPicture& object = definition_.objects[static_cast<std::size_t>(i)];
        objectSprites_[static_cast<std::size_t>(i)] =
            addSprite(object.image, design(static_cast<float>(object.x), static_cast<float>(object.y)));
    }
    for (int i = 0; i < kObjectsPerLevel; ++i) {
        const PlacedPicture& thumb = definition_.thumbnails[static_cast<std::size_t>(i)];
        thumbnailSprites_[static_cast<std::size_t>(i)] =
            addSprite(thumb.image, design(static_cast<float>(thumb.x), static_cast<float>(thumb.y)));
    }
    clockLabel_ = addLabel("00:00", 30, design(layout::kClockLabelCentre));
    clockLabel_->setColor({255, 255, 255});
    clockLabel_->setFontSize(30);
    coinLabel_ = addLabel("0", 30, design(layout::kCoinLabelCentre));
    coinLabel_->setColor({255, 255, 255});
    coinLabel_->setFontSize(40);

    MONEY = savedInteger(keys::kMoney);
    coinLabel_->setString(format("%d", MONEY));

    // The two names differ only in case: "Timer" advances the hint meter, "timer" the clock.
    schedule(
        "Timer", [this] { Timer(); }, 1.0);
    schedule(
        "timer", [this] { timer(); }, 1.0);
    return true;
}

// --- taps ------------------------------------------------------------------------------------------

Level::TapTarget Level::tapTarget(Vec2 p) const {
    using Kind = TapTarget::Kind;
    // A node pointer that is still null counts as not hit, so the lookup also works before the
    // nodes exist.
    const auto under = [p](const Node* node) { return node && node->boundingBox().contains(p); };
    if (under(homeButton_)) {
        return {Kind::HomeButton};
    }
    if (under(pauseButton_)) {
        return {Kind::PauseButton};
    }
    if (under(hintMeter_)) {
        return {Kind::HintMeter};
    }
    // The thumbnail strip along the bottom ignores taps.
    const Vec2 stripTop = design(0, layout::kThumbnailStripTop);
    // Heights grow upwards, so "at or below" the strip's top is a smaller or equal y. This test
    // comes before the objects: a part of an object that reaches into the strip cannot be tapped
    // there.
    if (p.x >= stripTop.x && p.y <= stripTop.y) {
        return {Kind::ThumbnailStrip};
    }
    // Where the boxes of two objects overlap, the lower index takes the tap. Once it is found its
    // box is empty, and the next tap there reaches the other one.
    for (int i = 0; i < kObjectsPerLevel; ++i) {
        if (under(objectSprites_[static_cast<std::size_t>(i)])) {
            return {Kind::Object, i};
        }
    }
    return {Kind::Nothing};
}

Rect Level::thumbnailStrip() const {
    const Vec2 stripTop = design(0, layout::kThumbnailStripTop);
    return {stripTop.x, 0.0f, windowSize().width - stripTop.x, stripTop.y};
}

void Level::onTouchesBegan(const TouchSet& touches) {
    using Kind = TapTarget::Kind;
    const TapTarget target = tapTarget(takeTouch(touches));
    switch (target.kind) {
        case Kind::HomeButton:
            click_Sound();
            openBackPopup();
            break;
        case Kind::PauseButton:
            // This case holds the scene manager itself; clickedContinue() lets it go again, and so
            // does leave() when the level is left under the popup.
            Engine::current().scenes().pause();
            click_Sound();
            openPausePopup();
            break;
        case Kind::HintMeter:
            click_Sound();
            // A hint is ready from the 28th tick after the start or the last hint. At 27 ticks the
            // tap only makes the click sound.
            if (hintTicks_ > 27) {
                getHint();
            }
            break;
        case Kind::ThumbnailStrip:
            break;
        case Kind::Object:
            findObject(target.object);
            break;
        case Kind::Nothing:
            playWrongTap();
            break;
    }
}

// Takes an index from 0 to 9 and does not look at objectState_. That an object is counted once
// rests on tapTarget() no longer reaching it after its box has shrunk.
void Level::findObject(int index) {
    const auto i = static_cast<std::size_t>(index);
    // Shrunk to nothing, the object's box is empty and it can never be found again.
    objectSprites_[i]->setScale(0.0f);
    thumbnailSprites_[i]->setScale(0.0f);
    // A hint that marked it has done its work: left shining, it would point at nothing.
    for (ParticleEmitter* sparkle : hintSparkles_[i]) {
        sparkle->setScale(0.0f);
        sparkle->stopEmitting();  // nothing of it shows any more: nothing to step
    }
    ++foundCount_;
    // Scheduled after every find, not only the last: levelComplt() checks the count itself and
    // returns while objects remain.
    scheduleOnce(
        "levelComplt", [this] { levelComplt(); }, 1.3);
    click_Sound();
    addEmitter(files::kFoundStars, kStarZOrder[i], objectSprites_[i]->position());
    objectState_[i] = kFound;
    isScore();
}

void Level::isScore() {
    // A reference, so the next line refreshes the global level state from the saved one as well.
    std::int32_t& levelState = levelGlobal(number());
    levelState = savedInteger(definition_.progressKey);
    // A level already saved as done pays nothing when it is replayed. In the first play all ten
    // finds are paid, because levelComplt() writes kDone only after the last of them.
    if (levelState != kDone) {
        MONEY = addCoins(savedInteger(keys::kMoney), kReward);
    }
    playCoinClick();
    const Vec2 from = touchPoint();
    rewardLabel_ = addLabel("+20", 30, from);
    rewardLabel_->setColor({255, 255, 0});
    // The label rises by 50 plus sy (not 50 times sy), then vanishes at once.
    rewardLabel_->runAction(
        Sequence::create(MoveTo::create(0.5f, {from.x, from.y + sy() + 50.0f}), FadeOut::create(0.0f)));
    coinLabel_->setString(format("%d", MONEY));
    // Saved at each find, so coins earned stay even when the level is left unfinished.
    saveInteger(keys::kMoney, MONEY);
}

void Level::click_Sound() {
    playClick();
}

// --- clock and hint meter --------------------------------------------------------------------------

void Level::timer() {
    ++elapsedSeconds_;
    // Minutes wrap after an hour: 3725 seconds are 62 minutes and 5 seconds, shown as 02:05.
    const int minutes = (elapsedSeconds_ / 60) % 60;
    const int seconds = elapsedSeconds_ % 60;
    clockLabel_->setString(format("%02d:%02d", minutes, seconds));
}

void Level::Timer() {
    ++hintTicks_;
    // Not every count has a picture of its own; on a null result the meter keeps the one it shows.
    if (const char* picture = hintMeterPicture(hintTicks_)) {
        hintMeter_->setTexture(Engine::current().textures().load(picture));
    }
}

void Level::getHint() {
    hintTicks_ = 0;  // the picture stays full until the count reaches 2 again
    // Marks the first object still hidden, in index order, and stops. A second hint before that
    // object is found marks it again, which is why each object keeps a list of sparkles.
    for (int i = 0; i < kObjectsPerLevel; ++i) {
        if (objectState_[static_cast<std::size_t>(i)] == kHidden) {
            const auto at = static_cast<std::size_t>(i);
            hintSparkles_[at].push_back(addEmitter(files::kHintMarker, 2, objectSprites_[at]->position()));
            return;
        }
    }
}

// --- completion ------------------------------------------------------------------------------------

void Level::levelComplt() {
    if (foundCount_ != kObjectsPerLevel) {
        return;
    }
    popup_.backdrop = addBackdrop();
    popup_.box = addSprite(files::kCompletionBox, design(layout::kCompletionBoxCentre));
    completionCoinLabel_ = addLabel("+20", 40, design(layout::kCompletionCoinLabelCentre));
    completionCoinLabel_->setColor({255, 255, 255});
    completionCoinLabel_->setFontSize(50);
    levelGlobal(number()) = kDone;
    saveInteger(definition_.progressKey, kDone);
    completionTimeLabel_ = addLabel("+20", 40, design(layout::kCompletionTimeLabelCentre));
    completionTimeLabel_->setColor({255, 255, 255});
    MONEY = savedInteger(keys::kMoney);
    completionCoinLabel_->setString(format("%d", MONEY));
    completionTimeLabel_->setString(clockLabel_->string());  // a snapshot: the clock runs on
    auto next = button(files::kCompletionNext, layout::kCompletionNextButtonCentre, [this] { nextstg(); });
    auto reload = button(files::kCompletionReload, layout::kCompletionReloadButtonCentre,
                         [this] { continuecomplted(); });
    // The plain pointers are taken before the buttons are moved into the menu; afterwards next and
    // reload no longer hold them.
    nextItem_ = next.get();
    reloadItem_ = reload.get();
    popup_.menu = addMenu(buttons(std::move(next), std::move(reload)));
    // Levels without this value leave COMPLTEDLEVEL and its saved key as they were.
    if (definition_.completedLevelValue) {
        COMPLTEDLEVEL = *definition_.completedLevelValue;
        saveInteger(keys::kDefaultLevel, COMPLTEDLEVEL);
    }
    // Where touches stay on, the home and pause buttons still answer while the completion box is
    // open, and their popups then replace it in popup_.
    if (definition_.locksTapsOnCompletion) {
        setTouchEnabled(false);
    }
    saveInteger(definition_.progressKey, kDone);
}

void Level::nextstg() {
    // The chapter's last level stays on screen and opens the finale over it; cmplte() then does
    // the leaving.
    if (definition_.nextTarget == NextTarget::ChapterEnd) {
        openFinale();
        return;
    }
    if (definition_.pulsesNextButton) {
        click_Sound();
        pulse(*nextItem_);
    }
    leave(ScreenId::LevelMap, kFade);
}

void Level::continuecomplted() {
    // The same level is built anew, so its number must be passed: leave() would otherwise take 0.
    leave(ScreenId::Level, kFade, number());
}

// --- popups and the back key -----------------------------------------------------------------------

void Level::openBackPopup() {
    auto yes = button(files::kBackYes, layout::kBackYesButtonCentre, [this] { clickedHomePopup(); });
    auto no = button(files::kBackNo, layout::kBackNoButtonCentre, [this] { clickedResumePopup(); });
    popupYesItem_ = yes.get();
    popupItem_ = no.get();
    popup_ = openPopup(files::kBackBox, layout::kBackBoxCentre, buttons(std::move(yes), std::move(no)));
}

void Level::openPausePopup() {
    auto play = button(files::kPlay, layout::kPlayButtonCentre, [this] { clickedContinue(); });
    popupItem_ = play.get();
    popup_ = openPopup(files::kPauseBox, layout::kPauseBoxCentre, buttons(std::move(play)));
}

void Level::clickedHomePopup() {
    leave(ScreenId::MainMenu, kHomeFade);
}

void Level::clickedResumePopup() {
    Engine::current().scenes().resume();
    closePopup({popup_.menu, popup_.box, popup_.backdrop});
}

void Level::clickedContinue() {
    Engine::current().scenes().resume();
    closePopup({popup_.backdrop, popup_.box, popup_.menu});
}

// Found objects are not saved, so entering the level again starts with all ten hidden.
void Level::onBackKey() {
    leave(ScreenId::LevelMap, kAtOnce);
}

void Level::leave(ScreenId to, float fadeSeconds, int level) {
    // The level may be left while its pause popup holds the scene manager: by the back key, or by
    // level 5's completion buttons, which stay live under the pause popup. The next screen must not
    // start frozen, and a fade started under a held scene manager would never finish.
    Engine::current().scenes().resume();
    moveTo(to, fadeSeconds, level);
}

// --- the finale after the last level ---------------------------------------------------------------

void Level::openFinale() {
    // A popup that is never closed, over the completion box; this layer's touches are already off.
    auto skip = button(files::kFinaleSkip, layout::kFinaleSkipButtonCentre, [this] { cmplte(); });
    // From here nextItem_ means the finale's button, no longer the one in the completion box.
    nextItem_ = skip.get();
    popup_ = openPopup(files::kFinaleBox, layout::kFinaleBoxCentre, buttons(std::move(skip)));
}

void Level::cmplte() {
    leave(ScreenId::House, kFade);
}

}  // namespace hh
