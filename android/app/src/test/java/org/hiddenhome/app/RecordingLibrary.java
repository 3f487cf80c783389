package org.hiddenhome.app;

import static org.junit.Assert.assertTrue;

import android.opengl.GLSurfaceView;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;

/** A library that only writes down each call and whether it came on a GL thread. */
final class RecordingLibrary implements GameLibrary {
    private final List<String> calls = new ArrayList<>();
    private final List<String> offTheGlThread = new ArrayList<>();

    /** The calls so far, in order. */
    synchronized List<String> calls() {
        return new ArrayList<>(calls);
    }

    /** The calls that came on another thread than a GLSurfaceView's. */
    synchronized List<String> offTheGlThread() {
        return new ArrayList<>(offTheGlThread);
    }

    synchronized void clear() {
        calls.clear();
        offTheGlThread.clear();
    }

    /** Waits until the GL thread of {@code view} has run everything queued on it so far. */
    static void drain(GLSurfaceView view) throws InterruptedException {
        CountDownLatch done = new CountDownLatch(1);
        view.queueEvent(done::countDown);
        assertTrue("the GL thread runs its queue", done.await(10, TimeUnit.SECONDS));
    }

    private synchronized void heard(String call) {
        calls.add(call);
        if (!Thread.currentThread().getName().startsWith("GLThread")) {
            offTheGlThread.add(call + " on " + Thread.currentThread().getName());
        }
    }

    @Override
    public void setDataFolder(String folder) {
        heard("setDataFolder");
    }

    @Override
    public void setAdUnitId(String id) {
        heard("setAdUnitId " + id);
    }

    @Override
    public void init(int width, int height) {
        heard("init " + width + "x" + height);
    }

    @Override
    public void resize(int width, int height) {
        heard("resize " + width + "x" + height);
    }

    @Override
    public boolean render() {
        heard("render");
        return true;
    }

    @Override
    public void touchBegan(int pointerId, float x, float y) {
        heard("began " + pointerId + " " + (int) x + "," + (int) y);
    }

    @Override
    public void touchMoved(int pointerId, float x, float y) {
        heard("moved " + pointerId + " " + (int) x + "," + (int) y);
    }

    @Override
    public void touchEnded(int pointerId, float x, float y) {
        heard("ended " + pointerId + " " + (int) x + "," + (int) y);
    }

    @Override
    public void touchCancelled(int pointerId, float x, float y) {
        heard("cancelled " + pointerId + " " + (int) x + "," + (int) y);
    }

    @Override
    public void keyDown(int keyCode) {
        heard("key " + keyCode);
    }

    @Override
    public void pause() {
        heard("pause");
    }

    @Override
    public void resume() {
        heard("resume");
    }

    @Override
    public void trimMemory(int level) {
        heard("trim " + level);
    }
}
