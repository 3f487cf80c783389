package org.hiddenhome.app;

import org.hiddenhome.game.GameRenderer;

/**
 * The library's entry points as the app calls them, every one on the GL thread. {@link #NATIVE} is
 * libhidden-home.so itself; the app's tests put a recording one in its place.
 */
interface GameLibrary {
    void setDataFolder(String folder);

    void setAdUnitId(String id);

    /** Once per new GL context, with the size of its surface. */
    void init(int width, int height);

    /** A later size of the same context's surface. */
    void resize(int width, int height);

    /** False once the game has ended. */
    boolean render();

    void touchBegan(int pointerId, float x, float y);

    void touchMoved(int pointerId, float x, float y);

    void touchEnded(int pointerId, float x, float y);

    void touchCancelled(int pointerId, float x, float y);

    void keyDown(int keyCode);

    void pause();

    void resume();

    void trimMemory(int level);

    GameLibrary NATIVE = new GameLibrary() {
        @Override
        public void setDataFolder(String folder) {
            GameRenderer.nativeSetDataFolder(folder);
        }

        @Override
        public void setAdUnitId(String id) {
            GameRenderer.nativeSetAdUnitId(id);
        }

        @Override
        public void init(int width, int height) {
            GameRenderer.nativeInit(width, height);
        }

        @Override
        public void resize(int width, int height) {
            GameRenderer.nativeResize(width, height);
        }

        @Override
        public boolean render() {
            return GameRenderer.nativeRender();
        }

        @Override
        public void touchBegan(int pointerId, float x, float y) {
            GameRenderer.nativeTouchBegan(pointerId, x, y);
        }

        @Override
        public void touchMoved(int pointerId, float x, float y) {
            GameRenderer.nativeTouchMoved(pointerId, x, y);
        }

        @Override
        public void touchEnded(int pointerId, float x, float y) {
            GameRenderer.nativeTouchEnded(pointerId, x, y);
        }

        @Override
        public void touchCancelled(int pointerId, float x, float y) {
            GameRenderer.nativeTouchCancelled(pointerId, x, y);
        }

        @Override
        public void keyDown(int keyCode) {
            GameRenderer.nativeKeyDown(keyCode);
        }

        @Override
        public void pause() {
            GameRenderer.nativePause();
        }

        @Override
        public void resume() {
            GameRenderer.nativeResume();
        }

        @Override
        public void trimMemory(int level) {
            GameRenderer.nativeTrimMemory(level);
        }
    };
}
