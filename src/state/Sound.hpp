// The game's sound rules: every sound follows the switch MUSIC; the music is started and stopped
// only from the main menu.
#pragma once

namespace hh {

namespace sounds {
inline constexpr const char* kMusic = "sound 50.mp3";
inline constexpr const char* kClick = "sound 53.mp3";
inline constexpr const char* kWrongTap = "Wrong_tap.wav";
}  // namespace sounds

/// The click of every button: logs MUSIC with "%d", then plays the click when MUSIC is 1.
void playClick();

/// The coin step's second click after a find, when MUSIC is 1. Nothing is logged.
void playCoinClick();

/// A tap that hit nothing in a level: "Wrong_tap.wav" when MUSIC is 1. Nothing is logged.
void playWrongTap();

/// The main menu's music step: with MUSIC 1 resume effects and music and play the music looping;
/// otherwise stop effects and music (the music stays loaded).
void applySoundSwitch();

/// The sound button's flip, 0.3 s after the tap: MUSIC 1 becomes 0 with everything stopped, any
/// other value becomes 1 with the music playing. Returns the new value.
int flipSoundSwitch();

}  // namespace hh
