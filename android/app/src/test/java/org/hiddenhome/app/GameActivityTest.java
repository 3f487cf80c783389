package org.hiddenhome.app;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertFalse;
import static org.junit.Assert.assertNotNull;
import static org.junit.Assert.assertSame;
import static org.junit.Assert.assertTrue;
import static org.robolectric.Shadows.shadowOf;

import android.media.AudioManager;
import android.media.MediaPlayer;
import android.opengl.GLSurfaceView;
import android.os.Build;
import android.os.Looper;
import android.os.SystemClock;
import android.view.KeyEvent;
import android.view.MotionEvent;
import android.view.ViewGroup;
import android.window.OnBackInvokedCallback;
import java.io.File;
import java.time.Duration;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Map;
import javax.xml.parsers.DocumentBuilderFactory;
import org.hiddenhome.game.GameAudio;
import org.junit.After;
import org.junit.Before;
import org.junit.Test;
import org.junit.runner.RunWith;
import org.robolectric.Robolectric;
import org.robolectric.RobolectricTestRunner;
import org.robolectric.RuntimeEnvironment;
import org.robolectric.android.controller.ActivityController;
import org.robolectric.annotation.Config;
import org.robolectric.shadows.ShadowMediaPlayer;
import org.robolectric.shadows.ShadowMediaPlayer.MediaInfo;
import org.robolectric.shadows.ShadowMediaPlayer.State;
import org.robolectric.util.ReflectionHelpers;
import org.w3c.dom.Element;
import org.w3c.dom.NodeList;

/** The activity's lifecycle, input and configuration on the framework, over a recording library. */
@RunWith(RobolectricTestRunner.class)
public class GameActivityTest {
    private final RecordingLibrary library = new RecordingLibrary();
    private ActivityController<GameActivity> controller;

    @Before
    public void setUp() throws Exception {
        GameActivity.library = library;
        GameActivity.soundFiles = new SoundFiles("sound 50.mp3");
        ShadowMediaPlayer.setMediaInfoProvider(source -> new MediaInfo(60_000, 0));
        if (Build.VERSION.SDK_INT >= 33) {
            // What the manifest's enableOnBackInvokedCallback gives the app (Robolectric runs without it).
            ReflectionHelpers.callInstanceMethod(RuntimeEnvironment.getApplication().getApplicationInfo(),
                "setEnableOnBackInvokedCallback", ReflectionHelpers.ClassParameter.from(boolean.class, true));
        }
        // The manifest's theme, a full screen without a title (Robolectric runs without the manifest).
        controller = Robolectric.buildActivity(GameActivity.class);
        controller.get().setTheme(android.R.style.Theme_NoTitleBar_Fullscreen);
        controller.setup();
    }

    @After
    public void tearDown() {
        controller.pause().stop();
        controller.get().finish();
        controller.destroy();
        GameActivity.library = GameLibrary.NATIVE;
        GameActivity.soundFiles = null;
    }

    private GameActivity activity() {
        return controller.get();
    }

    private GLSurfaceView view() {
        ViewGroup content = activity().findViewById(android.R.id.content);
        return (GLSurfaceView) content.getChildAt(0);
    }

    /** The calls the GL thread has made once it has run its queue. */
    private List<String> calls() throws InterruptedException {
        RecordingLibrary.drain(view());
        return library.calls();
    }

    @Test
    public void everyCallReachesTheLibraryOnTheGlThreadInOrder() throws Exception {
        assertEquals(Arrays.asList("setDataFolder", "setAdUnitId hidden-home-ad-unit", "resume"), calls());
        assertEquals(Arrays.asList(), library.offTheGlThread());
        library.clear();

        activity().onTrimMemory(60);
        controller.pause();
        controller.resume();
        assertEquals(Arrays.asList("trim 60", "pause", "resume"), calls());
        assertEquals(Arrays.asList(), library.offTheGlThread());
    }

    @Test
    public void theRendererTellsTheLibraryOfEverySurfaceSize() throws Exception {
        calls();
        library.clear();
        GameSurface surface = new GameSurface(library, () -> {});
        surface.onSurfaceCreated(null, null);
        surface.onSurfaceChanged(null, 1024, 768);
        surface.onDrawFrame(null);
        surface.onSurfaceChanged(null, 1280, 800); // split screen, same context
        surface.onSurfaceChanged(null, 1280, 800);
        surface.onSurfaceCreated(null, null); // the context was lost
        surface.onSurfaceChanged(null, 800, 1280);
        assertEquals(
            Arrays.asList("init 1024x768", "render", "resize 1280x800", "resize 1280x800", "init 800x1280"),
            library.calls());
    }

    private static MotionEvent event(int action, int flags, float[][] pointers) {
        int count = pointers.length;
        MotionEvent.PointerProperties[] properties = new MotionEvent.PointerProperties[count];
        MotionEvent.PointerCoords[] coords = new MotionEvent.PointerCoords[count];
        for (int i = 0; i < count; ++i) {
            properties[i] = new MotionEvent.PointerProperties();
            properties[i].id = (int) pointers[i][0];
            coords[i] = new MotionEvent.PointerCoords();
            coords[i].x = pointers[i][1];
            coords[i].y = pointers[i][2];
        }
        long now = SystemClock.uptimeMillis();
        return MotionEvent.obtain(now, now, action, count, properties, coords, 0, 0, 1f, 1f, 0, 0, 0, flags);
    }

    @Test
    public void touchesReachTheLibraryAndACancelPressesNothing() throws Exception {
        float[][] one = {{0, 10, 20}};
        float[][] two = {{0, 10, 20}, {1, 30, 40}};
        int secondUp = MotionEvent.ACTION_POINTER_UP | (1 << MotionEvent.ACTION_POINTER_INDEX_SHIFT);
        // {event, what the library hears}
        Object[][] cases = {
            {event(MotionEvent.ACTION_DOWN, 0, one), "began 0 10,20"},
            {event(MotionEvent.ACTION_MOVE, 0, two), "moved 0 10,20|moved 1 30,40"},
            {event(MotionEvent.ACTION_UP, 0, one), "ended 0 10,20"},
            {event(MotionEvent.ACTION_CANCEL, MotionEvent.FLAG_CANCELED, two),
                "cancelled 0 10,20|cancelled 1 30,40"},
            {event(secondUp, 0, two), "ended 1 30,40"},
            {event(secondUp, MotionEvent.FLAG_CANCELED, two), "cancelled 1 30,40"}, // a palm
        };
        calls();
        for (Object[] c : cases) {
            library.clear();
            MotionEvent e = (MotionEvent) c[0];
            assertTrue(activity().onTouchEvent(e));
            assertEquals(MotionEvent.actionToString(e.getAction()),
                Arrays.asList(((String) c[1]).split("\\|")), calls());
            assertEquals(Arrays.asList(), library.offTheGlThread());
        }
    }

    @Test
    @Config(qualifiers = "w800dp-h360dp-land-xxhdpi") // a screen of 2400 x 1080 pixels
    public void onABigScreenTheSurfaceIsAskedForNearTheDesignSizeAndTouchesFollowIt() throws Exception {
        shadowOf(Looper.getMainLooper()).idle();
        GameView view = (GameView) view();
        assertEquals("the view", "2400x1080", view.getWidth() + "x" + view.getHeight());
        DrawingSize size = view.drawingSize();
        assertEquals("the surface asked for", "1707x768", size.width + "x" + size.height);

        calls();
        library.clear();
        float[][] middle = {{0, 1200, 540}};
        float[][] farCorner = {{0, 2400, 1080}};
        float[][] nearCorner = {{0, 0, 0}};
        assertTrue(activity().onTouchEvent(event(MotionEvent.ACTION_DOWN, 0, middle)));
        assertTrue(activity().onTouchEvent(event(MotionEvent.ACTION_MOVE, 0, farCorner)));
        assertTrue(activity().onTouchEvent(event(MotionEvent.ACTION_UP, 0, nearCorner)));
        assertEquals(Arrays.asList("began 0 853,384", "moved 0 1707,768", "ended 0 0,0"), calls());

        // A view moved down and shorter (a cut-out, a split screen): a new size, touches from its origin.
        view.layout(0, 100, 2400, 1080);
        size = view.drawingSize();
        assertEquals("the surface asked for", "1881x768", size.width + "x" + size.height);
        library.clear();
        float[][] newMiddle = {{0, 1200, 100 + 490}};
        assertTrue(activity().onTouchEvent(event(MotionEvent.ACTION_DOWN, 0, newMiddle)));
        assertEquals(Arrays.asList("began 0 940,384"), calls());
    }

    @Test
    public void thePredictiveBackCallbackReachesTheLibrary() throws Exception {
        Object root =
            ReflectionHelpers.callInstanceMethod(activity().getWindow().getDecorView(), "getViewRootImpl");
        Object dispatcher = ReflectionHelpers.callInstanceMethod(root, "getOnBackInvokedDispatcher");
        Map<OnBackInvokedCallback, ?> callbacks = ReflectionHelpers.getField(dispatcher, "mAllCallbacks");
        OnBackInvokedCallback back = null;
        for (OnBackInvokedCallback each : callbacks.keySet()) {
            if (each.getClass().getName().startsWith("org.hiddenhome.app.")) {
                back = each; // not the platform's stand-in, which sends the old back key
            }
        }
        assertNotNull("the activity registers a back callback among " + callbacks.keySet(), back);
        calls();
        library.clear();
        back.onBackInvoked();
        assertEquals(Arrays.asList("key 4"), calls());
        assertEquals(Arrays.asList(), library.offTheGlThread());
    }

    @Test
    @Config(sdk = 25)
    public void belowApiLevel33TheBackKeyReachesTheLibraryOncePerPress() throws Exception {
        calls();
        library.clear();
        KeyEvent down = new KeyEvent(KeyEvent.ACTION_DOWN, KeyEvent.KEYCODE_BACK);
        assertTrue(activity().onKeyDown(KeyEvent.KEYCODE_BACK, down));
        assertTrue(activity().onKeyDown(KeyEvent.KEYCODE_BACK, KeyEvent.changeTimeRepeat(down, 0, 1)));
        assertEquals(Arrays.asList("key 4"), calls());
    }

    /**
     * The app's manifest, as the Android build reads it (Robolectric here runs without its package);
     * Maven names it, Gradle runs the tests in the app's folder.
     */
    private static Element manifestActivity() throws Exception {
        File manifest = new File(System.getProperty("hh.manifest", "src/main/AndroidManifest.xml"));
        NodeList activities =
            DocumentBuilderFactory.newInstance().newDocumentBuilder().parse(manifest).getElementsByTagName(
                "activity");
        assertEquals(1, activities.getLength());
        return (Element) activities.item(0);
    }

    @Test
    public void theManifestKeepsOneTaskAndTakesEveryConfigurationChange() throws Exception {
        Element activity = manifestActivity();
        assertEquals("singleTask", activity.getAttribute("android:launchMode"));
        List<String> taken = Arrays.asList(activity.getAttribute("android:configChanges").split("\\|"));
        List<String> missing = new ArrayList<>();
        for (String change : new String[] {"orientation", "screenSize", "smallestScreenSize", "screenLayout",
                 "keyboard", "keyboardHidden", "navigation", "uiMode", "density", "fontScale",
                 "layoutDirection", "locale", "colorMode"}) {
            if (!taken.contains(change)) {
                missing.add(change);
            }
        }
        assertEquals("configChanges lacks", Arrays.asList(), missing);
        Element application = (Element) activity.getParentNode();
        assertEquals("true", application.getAttribute("android:enableOnBackInvokedCallback"));
    }

    private MediaPlayer lastPlayer() {
        MediaPlayer player = ReflectionHelpers.getField(
            ReflectionHelpers.getStaticField(GameActivity.class, "audio"), "music");
        assertNotNull("music is loaded", player);
        return player;
    }

    @Test
    public void theMusicOutlivesARecreationOfTheActivity() throws Exception {
        GameAudio.playMusic("sound 50.mp3", true);
        shadowOf(Looper.getMainLooper()).idleFor(Duration.ofMillis(10));
        MediaPlayer player = lastPlayer();
        assertEquals(State.STARTED, shadowOf(player).getState());

        controller.recreate();
        assertSame("the same player", player, lastPlayer());
        assertEquals(State.STARTED, shadowOf(player).getState());
        assertEquals(AudioManager.STREAM_MUSIC, activity().getVolumeControlStream());

        calls();
        assertFalse(library.calls().isEmpty());
        assertEquals(Arrays.asList(), library.offTheGlThread());
    }
}
