#include "screens/LevelScene2.hpp"

#include "content/GameFiles.hpp"
#include "engine/Engine.hpp"
#include "shell/Moves.hpp"
#include "state/Sound.hpp"

namespace hh {

namespace {

struct Placed {
    const char* picture;
    Vec2 at;
};

/// The threads in the order they are added: five between the top and middle rows, five above the
/// top row, five between the middle and bottom rows.
// clang-format off
constexpr std::array<Placed, kLevelCount> kThreads{{
    {files::kThreadBetween, {125, 465}}, {files::kThreadBetween, {311, 464}}, {files::kThreadBetween, {497, 466}},
    {files::kThreadBetween, {689, 465}}, {files::kThreadBetween, {896, 465}},
    {files::kThreadAbove, {125, 672}}, {files::kThreadAbove, {311, 672}}, {files::kThreadAbove, {495, 669}},
    {files::kThreadAbove, {688, 665}}, {files::kThreadAbove, {892, 669}},
    {files::kThreadBetween, {125, 259}}, {files::kThreadBetween, {309, 258}}, {files::kThreadBetween, {494, 258}},
    {files::kThreadBetween, {688, 258}}, {files::kThreadBetween, {886, 258}},
}};

/// Level buttons 1 to 15: the top row, the middle row, the bottom row.
constexpr std::array<Vec2, kLevelCount> kButtons{{
    {126, 560}, {310, 561}, {496, 562}, {689, 561}, {886, 561},
    {128, 343}, {310, 346}, {497, 345}, {690, 346}, {890, 345},
    {124, 140}, {308, 137}, {492, 141}, {685, 140}, {886, 140},
}};
// clang-format on

constexpr int kPerRow = 5;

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
    addEmitter(files::kSparkles, 50, design(845, 736));
    backButton_ = addSprite(files::kBackButton, design(84, 719));
    auto addThreads = [this](std::size_t from, std::size_t count) {
        for (std::size_t i = from; i < from + count; ++i) {
            threads_[i] = addSprite(kThreads[i].picture, design(kThreads[i].at.x, kThreads[i].at.y));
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
    const Vec2 at = kButtons[static_cast<std::size_t>(number - 1)];
    levelButtons_[static_cast<std::size_t>(number - 1)] =
        addSprite(buttonPicture(number, levelGlobal(number)), design(at.x, at.y));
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
