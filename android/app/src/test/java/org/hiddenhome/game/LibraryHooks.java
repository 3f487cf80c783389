package org.hiddenhome.game;

import java.util.HashMap;
import java.util.Map;

/** The library's test entry points, for the app's tests in another package; GL thread only. */
public final class LibraryHooks {
    private LibraryHooks() {}

    /** A windowless OpenGL ES 2 context of that size made current on this thread. */
    public static boolean makeContext(int width, int height) {
        return GameTestHooks.nativeMakeContext(width, height);
    }

    /** A new drawing surface of that size for the same context, made current. */
    public static boolean resizeSurface(int width, int height) {
        return GameTestHooks.nativeResizeSurface(width, height);
    }

    /** Steps the game by {@code seconds} in frames of 1/60 s, each drawn. */
    public static void play(float seconds) {
        for (int frame = 0; frame < Math.round(seconds * 60); ++frame) {
            GameTestHooks.nativeStep(1f / 60f);
        }
    }

    /** The host's state: screen, level, money, ... */
    public static Map<String, String> state() {
        Map<String, String> state = new HashMap<>();
        for (String line : GameTestHooks.nativeDebugState().split("\n")) {
            int equals = line.indexOf('=');
            if (equals > 0) {
                state.put(line.substring(0, equals), line.substring(equals + 1));
            }
        }
        return state;
    }
}
