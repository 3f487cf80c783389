package org.hiddenhome.game;

/**
 * Entry points for tests on a desktop JVM. The library has them only when built with
 * HH_JNI_TEST_HOOKS (the default off the phone); the app never calls them.
 */
final class GameTestHooks {
    static {
        System.loadLibrary("hidden-home");
    }

    private GameTestHooks() {}

    /** One frame of exactly {@code seconds}, then drawn; the same answer as nativeRender. */
    static native boolean nativeStep(float seconds);

    /** The host's state, one "key=value" a line. */
    static native String nativeDebugState();

    /** The running game's recent debug log, one line each. */
    static native String nativeDebugLog();

    /** Runs the library's load hook once more and returns the JNI version it reports. */
    static native int nativeLoadAgain();

    /** Calls the open-URL hook with {@code url}, as a level does when it is built. */
    static native void nativeOpenUrl(String url);

    /**
     * Makes a windowless OpenGL ES 2 context of {@code width} x {@code height} current on this thread,
     * as the platform's GL thread has one before nativeInit; false when EGL cannot.
     */
    static native boolean nativeMakeContext(int width, int height);

    /** Destroys the context with every GL name made in it and makes a new one current. */
    static native boolean nativeLoseContext();

    /** The running game's frame drawn again without stepping: RGBA, top row first; null without one. */
    static native byte[] nativeReadFrame();

    /** Leaves this thread with no GL context current, as the GL thread is after onStop. */
    static native void nativeReleaseContext();

    /** A new drawing surface of {@code width} x {@code height} for the same context, made current. */
    static native boolean nativeResizeSurface(int width, int height);

    /** How many texture names live in the current context (what the GPU holds). */
    static native int nativeLiveGlTextures();

    /** Loads the picture {@code file} through the running game's texture cache; true when it decoded. */
    static native boolean nativeLoadPicture(String file);
}
