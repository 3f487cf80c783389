/*
 * Tests MUSIC at each call, so a change of the switch governs the next effect by itself. Music or
 * effects already playing do not follow it until applySoundSwitch runs, which is why
 * flipSoundSwitch calls it right after the change.
 */
#include "state/Sound.hpp"

#include "engine/Engine.hpp"
#include "state/Globals.hpp"

namespace hh {

void playClick() {
    Engine& engine = Engine::current();
    engine.log().debug("%d", MUSIC);
    if (MUSIC == 1) {
        engine.audio().playEffect(sounds::kClick);
    }
}

void playCoinClick() {
    if (MUSIC == 1) {
        Engine::current().audio().playEffect(sounds::kClick);
    }
}

void playWrongTap() {
    if (MUSIC == 1) {
        Engine::current().audio().playEffect(sounds::kWrongTap);
    }
}

void applySoundSwitch() {
    Audio& audio = Engine::current().audio();
    if (MUSIC == 1) {
        audio.resumeAllEffects();
        audio.resumeMusic();
        audio.playMusic(sounds::kMusic, true);
    } else {
        audio.stopAllEffects();
        audio.stopMusic();
    }
}

int flipSoundSwitch() {
    // A stray value such as 5 counts as off and therefore becomes 1.
    MUSIC = MUSIC == 1 ? 0 : 1;
    applySoundSwitch();
    return MUSIC;
}

}  // namespace hh
