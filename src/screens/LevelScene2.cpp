#include "screens/LevelScene2.hpp"

#include "content/GameFiles.hpp"
#include "engine/Engine.hpp"
#include "shell/Moves.hpp"
#include "shell/ScreenLayout.hpp"
#include "state/Sound.hpp"

namespace hh {

namespace {

/// The thread picture `i` (0 to 14, in the order they are added) shows.
const char* threadPicture(std::size_t i) {
    const bool above = i >= static_cast<std::size_t>(layout::kThreadsAboveFirst) &&
                       i < static_cast<std::size_t>(layout::kThreadsAboveFirst + layout::kMapButtonsPerRow);
    return above ? files::kThreadAbove : files::kThreadBetween;
}

constexpr int kPerRow = layout::kMapButtonsPerRow;

}  // namespace

std::unique_ptr<Scene> LevelScene2::scene() {
    return sceneWith(create());
}

std::string LevelScene2::buttonPicture(int number, std::int32_t state) {
    return levelButtonPicture(number, state == kDone);
}

bool LevelScene2::init() {
    if (!Layer::init()) {
        return false;
    }
    setTouchEnabled(true);
    setBackKeyEnabled(true);
    readScreenMetrics();

    background_ = addSprite(files::kMapBackground, centre());
    addEmitter(files::kSparkles, 50, design(layout::kMapSparklesCentre));
    backButton_ = addSprite(files::kBackButton, design(layout::kMapBackButtonCentre));
    auto addThreads = [this](std::size_t from, std::size_t count) {
        for (std::size_t i = from; i < from + count; ++i) {
            threads_[i] = addSprite(threadPicture(i), design(layout::kThreadCentres[i]));
        }
    };
    // The art overlaps in this order: the threads between the top and middle rows, the top row, the
    // threads above the top row and between the middle and bottom rows, the middle and bottom rows.
    addThreads(0, kPerRow);
    for (int n = 1; n <= kPerRow; ++n) {
        addLevelButton(n);
    }
    addThreads(kPerRow, 2 * kPerRow);
    for (int n = kPerRow + 1; n <= kLevelCount; ++n) {
        addLevelButton(n);
    }
    return true;
}

void LevelScene2::addLevelButton(int number) {
    const Vec2 at = layout::kLevelButtonCentres[static_cast<std::size_t>(number - 1)];
    levelButtons_[static_cast<std::size_t>(number - 1)] =
        addSprite(buttonPicture(number, levelGlobal(number)), design(at));
}

void LevelScene2::onTouchesBegan(const TouchSet& touches) {
    takeTouch(touches);
    // Each button on its own: no level is locked, completed ones can be played again.
    if (hits(backButton_)) {
        click_sound();
        pulse(*backButton_);
        moveTo(ScreenId::House, kFade);
    }
    for (int n = 1; n <= kLevelCount; ++n) {
        Sprite* button = levelButtons_[static_cast<std::size_t>(n - 1)];
        if (hits(button)) {
            click_sound();
            pulse(*button);
            moveTo(ScreenId::Level, kFade, n);
        }
    }
}

void LevelScene2::click_sound() {
    playClick();
}

void LevelScene2::onBackKey() {
    moveTo(ScreenId::MainMenu, kAtOnce);
}

}  // namespace hh
