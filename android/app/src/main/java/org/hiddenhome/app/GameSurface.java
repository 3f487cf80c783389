package org.hiddenhome.app;

import android.opengl.GLSurfaceView;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/**
 * The GLSurfaceView's renderer: it tells the library of every drawing surface, on the GL thread.
 * A new GL context (onSurfaceCreated) is announced with nativeInit at its first size; every later
 * size of the same context (split screen, a freeform window, a fold, the navigation bar) with
 * nativeResize.
 */
final class GameSurface implements GLSurfaceView.Renderer {
    private final GameLibrary library;
    private final Runnable onEnded;
    private boolean newContext;
    private boolean ended;

    /** {@code onEnded} runs once, on the GL thread, when the game has ended. */
    GameSurface(GameLibrary library, Runnable onEnded) {
        this.library = library;
        this.onEnded = onEnded;
    }

    @Override
    public void onSurfaceCreated(GL10 unused, EGLConfig config) {
        newContext = true; // nativeInit comes with the size, in onSurfaceChanged
    }

    @Override
    public void onSurfaceChanged(GL10 unused, int width, int height) {
        if (newContext) {
            newContext = false;
            library.init(width, height);
        } else {
            library.resize(width, height);
        }
    }

    @Override
    public void onDrawFrame(GL10 unused) {
        if (!library.render() && !ended) {
            ended = true;
            onEnded.run();
        }
    }
}
