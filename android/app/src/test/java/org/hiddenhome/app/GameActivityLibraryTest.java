package org.hiddenhome.app;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertTrue;
import static org.junit.Assume.assumeTrue;

import android.opengl.GLSurfaceView;
import android.os.SystemClock;
import android.view.MotionEvent;
import android.view.ViewGroup;
import java.util.Map;
import java.util.concurrent.Callable;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.atomic.AtomicReference;
import org.hiddenhome.game.GameRenderer;
import org.hiddenhome.game.LibraryHooks;
import org.junit.After;
import org.junit.Before;
import org.junit.Test;
import org.junit.runner.RunWith;
import org.robolectric.Robolectric;
import org.robolectric.RobolectricTestRunner;
import org.robolectric.android.controller.ActivityController;

/**
 * The activity over the real libhidden-home.so, on its GLSurfaceView's own GL thread. The framework
 * gives that thread no surface here: the test makes a windowless GL context on it and calls the
 * activity's renderer there, as the thread does on a device; touches, pause, resume and memory
 * warnings go through the activity.
 */
@RunWith(RobolectricTestRunner.class)
public class GameActivityLibraryTest {
    private static final int WIDTH = 1024;
    private static final int HEIGHT = 768;
    private ActivityController<GameActivity> controller;
    private GLSurfaceView view;

    @Before
    public void setUp() throws Exception {
        assumeTrue("libhidden-home.so is given with -Dhh.library.dir",
            !System.getProperty("hh.library.dir", "").isEmpty());
        GameActivity.soundFiles = new SoundFiles();
        // The manifest's theme: the view fills the window, so a touch's window point is the view's.
        controller = Robolectric.buildActivity(GameActivity.class);
        controller.get().setTheme(android.R.style.Theme_NoTitleBar_Fullscreen);
        controller.setup();
        ViewGroup content = controller.get().findViewById(android.R.id.content);
        view = (GLSurfaceView) content.getChildAt(0);
    }

    @After
    public void tearDown() {
        if (controller != null) {
            controller.pause().stop();
            controller.get().finish();
            controller.destroy();
        }
        GameActivity.soundFiles = null;
    }

    /** Runs {@code work} on the view's GL thread, after everything queued before it. */
    private <T> T onGlThread(Callable<T> work) throws Exception {
        AtomicReference<T> result = new AtomicReference<>();
        AtomicReference<Exception> failure = new AtomicReference<>();
        CountDownLatch done = new CountDownLatch(1);
        view.queueEvent(() -> {
            try {
                result.set(work.call());
            } catch (Exception e) {
                failure.set(e);
            } finally {
                done.countDown();
            }
        });
        assertTrue("the GL thread runs its queue", done.await(60, TimeUnit.SECONDS));
        if (failure.get() != null) {
            throw failure.get();
        }
        return result.get();
    }

    private Map<String, String> play(float seconds) throws Exception {
        return onGlThread(() -> {
            LibraryHooks.play(seconds);
            return LibraryHooks.state();
        });
    }

    /** The surface's size now: touches are given in its pixels. */
    private int width = WIDTH;
    private int height = HEIGHT;

    /** A finger at design point (x, y) of the 1024 x 768 game (y up), stretched to the surface. */
    private void touch(int action, float x, float y) {
        long now = SystemClock.uptimeMillis();
        MotionEvent event =
            MotionEvent.obtain(now, now, action, x * width / WIDTH, (HEIGHT - y) * height / HEIGHT, 0);
        controller.get().onTouchEvent(event);
        event.recycle();
    }

    private void tap(float x, float y) {
        touch(MotionEvent.ACTION_DOWN, x, y);
        touch(MotionEvent.ACTION_UP, x, y);
    }

    @Test
    public void theGameRunsOnTheActivitysGlThread() throws Exception {
        String assets = System.getProperty("hh.assets.dir");
        onGlThread(() -> {
            GameRenderer.nativeSetAssetFolder(assets); // the package's assets are not here
            assertTrue("a GL context", LibraryHooks.makeContext(WIDTH, HEIGHT));
            GameSurface surface = controller.get().surface;
            surface.onSurfaceCreated(null, null);
            surface.onSurfaceChanged(null, WIDTH, HEIGHT);
            surface.onDrawFrame(null);
            return null;
        });
        assertEquals("HelloWorld", play(3.5f).get("screen"));
        tap(256, 165); // the play button opens the start popup
        play(0.5f);
        // A back swipe from the edge that began on a button: the platform takes the touch back.
        touch(MotionEvent.ACTION_DOWN, 493, 168); // "Start_Skip.png"
        touch(MotionEvent.ACTION_CANCEL, 493, 168);
        assertEquals("the cancelled touch pressed nothing", "HelloWorld", play(1.5f).get("screen"));
        tap(493, 168); // the same button, lifted: to the house screen
        assertEquals("LevelScene1", play(1.5f).get("screen"));

        // Background and foreground, with a memory warning between: the game goes on where it was.
        controller.pause();
        controller.get().onTrimMemory(80);
        controller.resume();
        assertEquals("LevelScene1", play(0.5f).get("screen"));

        // Split screen: the same context's surface becomes 1280 x 800, and taps follow it.
        onGlThread(() -> {
            assertTrue(LibraryHooks.resizeSurface(1280, 800));
            controller.get().surface.onSurfaceChanged(null, 1280, 800);
            return null;
        });
        width = 1280;
        height = 800;
        tap(755, 167); // "Level_Earn_Money.png": to the level map
        assertEquals("LevelScene2", play(1.5f).get("screen"));
    }
}
