// The move table: one factory per target screen, filled by GameApp at launch. A screen names a
// move ("to the house screen, fade 1 s"), never another screen's class.
#pragma once

#include <functional>
#include <memory>

#include "engine/Scene.hpp"

namespace hh {

enum class ScreenId { MainMenu, House, LevelMap, Level };

/// Builds the scene of a screen; `level` is the level number for ScreenId::Level, else unused.
using SceneFactory = std::function<std::unique_ptr<Scene>(int level)>;

/// The fades of the game's moves.
inline constexpr float kFade = 1.0f;
inline constexpr float kHomeFade = 0.5f;  ///< from a level's back popup to the main menu
inline constexpr float kAtOnce = 0.0f;

/// Sets the factory of `screen`.
void setSceneFactory(ScreenId screen, SceneFactory factory);
/// The factory of `screen`: empty when none is set (a host may wrap it and set the wrapper).
const SceneFactory& sceneFactory(ScreenId screen);
/// Forgets every factory (a fresh launch).
void clearSceneFactories();
/// A new scene of `screen`, or nullptr when no factory is set.
std::unique_ptr<Scene> buildScene(ScreenId screen, int level = 0);

/// Replaces the running scene with a new `screen`: at once when `fadeSeconds` is 0, else through a
/// fade through black of that length.
void moveTo(ScreenId screen, float fadeSeconds, int level = 0);

}  // namespace hh
