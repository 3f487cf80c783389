/*
 * Brings the game up and follows it in and out of the background. Launch loads the saved progress,
 * fills the move table and runs level 1, while the two background hooks act as a pair: what one
 * pauses, scenes and music, the other resumes.
 */
#include "shell/GameApp.hpp"

#include "engine/Engine.hpp"
#include "level/Level.hpp"
#include "shell/Moves.hpp"
#include "state/Globals.hpp"

namespace hh {

void registerScreens() {
    setSceneFactory(ScreenId::Level, [](int level) { return Level::scene(level); });
    // Until the menus exist every move leads to level 1.
    setSceneFactory(ScreenId::MainMenu, [](int) { return Level::scene(1); });
    setSceneFactory(ScreenId::House, [](int) { return Level::scene(1); });
    setSceneFactory(ScreenId::LevelMap, [](int) { return Level::scene(1); });
}

bool GameApp::launchFinished() {
    loadSavedProgress();
    // The factories must be set before buildScene runs, because it returns nullptr for a screen
    // without one.
    registerScreens();
    Engine::current().scenes().runWithScene(buildScene(ScreenId::Level, 1));
    return true;
}

void GameApp::enteredBackground() {
    Engine& engine = Engine::current();
    engine.scenes().pause();
    engine.audio().pauseMusic();
}

void GameApp::enteringForeground() {
    Engine& engine = Engine::current();
    engine.scenes().resume();
    engine.audio().resumeMusic();
}

}  // namespace hh
