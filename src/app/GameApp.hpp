// The application object of the game: registers the screens, runs the first one, and pauses and
// resumes time and music around trips to the background.
#pragma once

#include "engine/Application.hpp"

namespace hh {

class GameApp final : public Application {
  public:
    /// Fills the move table and runs the main menu as the first scene.
    bool launchFinished() override;
    /// Pauses the scene manager, then the music.
    void enteredBackground() override;
    /// Resumes the scene manager, unless the game had paused it itself (the level's pause popup),
    /// then the music.
    void enteringForeground() override;
};

/// Fills the move table with the game's four screens.
void registerScreens();

}  // namespace hh
