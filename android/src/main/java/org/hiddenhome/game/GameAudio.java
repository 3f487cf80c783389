package org.hiddenhome.game;

/**
 * The game's sound, as the library tells the platform to play it.
 *
 * <p>The library keeps the audio rules (resume never restarts stopped music; the sound switch) and
 * calls these methods only for what should really be heard, on the renderer's thread. Each call
 * goes to the listener the app sets; with no listener nothing plays. File names are the game's
 * (for example "sound 50.mp3"), as they lie in the app's assets.
 */
public final class GameAudio {
    /** Plays what the game asks for: effects once each, and one music track. */
    public interface Listener {
        void playEffect(String file);

        void stopAllEffects();

        void resumeAllEffects();

        void playMusic(String file, boolean loop);

        void stopMusic();

        void pauseMusic();

        void resumeMusic();
    }

    private static volatile Listener listener;

    private GameAudio() {}

    /** Sets (or, with null, removes) the listener that plays the sound. */
    public static void setListener(Listener newListener) {
        listener = newListener;
    }

    // Called by the library. Keep these methods' names and signatures.

    /** Plays the effect {@code file} once. */
    public static void playEffect(String file) {
        Listener current = listener;
        if (current != null) {
            current.playEffect(file);
        }
    }

    /** Stops every effect that is playing. */
    public static void stopAllEffects() {
        Listener current = listener;
        if (current != null) {
            current.stopAllEffects();
        }
    }

    /** Resumes the effects that were paused. */
    public static void resumeAllEffects() {
        Listener current = listener;
        if (current != null) {
            current.resumeAllEffects();
        }
    }

    /** Starts {@code file} as the music track from its beginning. */
    public static void playMusic(String file, boolean loop) {
        Listener current = listener;
        if (current != null) {
            current.playMusic(file, loop);
        }
    }

    /** Stops the music; only playMusic starts it again. */
    public static void stopMusic() {
        Listener current = listener;
        if (current != null) {
            current.stopMusic();
        }
    }

    /** Pauses the music where it is. */
    public static void pauseMusic() {
        Listener current = listener;
        if (current != null) {
            current.pauseMusic();
        }
    }

    /** Continues the paused music. */
    public static void resumeMusic() {
        Listener current = listener;
        if (current != null) {
            current.resumeMusic();
        }
    }
}
