#include "app/GameApp.hpp"

#include "engine/Engine.hpp"
#include "engine/SceneManager.hpp"
#include "level/Level.hpp"
#include "screens/HelloWorld.hpp"
#include "screens/LevelScene1.hpp"
#include "screens/LevelScene2.hpp"
#include "shell/Moves.hpp"
#include "state/Globals.hpp"

namespace hh {

void registerScreens() {
    setSceneFactory(ScreenId::MainMenu, [](int) { return HelloWorld::scene(); });
    setSceneFactory(ScreenId::House, [](int) { return LevelScene1::scene(); });
    setSceneFactory(ScreenId::LevelMap, [](int) { return LevelScene2::scene(); });
    setSceneFactory(ScreenId::Level, [](int level) { return Level::scene(level); });
}

bool GameApp::launchFinished() {
    loadSavedProgress();
    registerScreens();
    Engine::current().scenes().runWithScene(buildScene(ScreenId::MainMenu));
    return true;
}

void GameApp::enteredBackground() {
    Engine& engine = Engine::current();
    engine.scenes().pauseForBackground();
    engine.audio().pauseMusic();
}

void GameApp::enteringForeground() {
    Engine& engine = Engine::current();
    // Only the background's hold is lifted: a level whose pause popup is open stays paused until
    // its play button, so nothing (the completion box) can open over the popup.
    engine.scenes().resumeFromBackground();
    engine.audio().resumeMusic();
}

}  // namespace hh
