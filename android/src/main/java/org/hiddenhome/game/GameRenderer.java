package org.hiddenhome.game;

/**
 * The entry points of the game library, libhidden-home.so.
 *
 * <p>The app's platform side calls them as they are: a {@code GLSurfaceView.Renderer} calls
 * {@link #nativeInit} from {@code onSurfaceChanged} and {@link #nativeRender} from {@code onDrawFrame},
 * and the library draws with OpenGL ES 2 in the context current there;
 * the activity hands touches, the back key and its pause and resume to the same thread with
 * {@code GLSurfaceView.queueEvent}. Every method must be called on that one thread: the game runs
 * there and takes no locks.
 *
 * <p>Order: the three setters, then {@link #nativeInit} for every drawing surface, then frames and
 * input. A call that comes too early or with a bad value is ignored, with a line in the log.
 */
public final class GameRenderer {
    static {
        System.loadLibrary("hidden-home");
    }

    /** Android's key code of the back key ({@code KeyEvent.KEYCODE_BACK}). */
    public static final int KEYCODE_BACK = 4;

    private GameRenderer() {}

    /**
     * The folder for the saved progress, before the first {@link #nativeInit}: the app's files
     * folder. Without one, progress lasts only as long as the process.
     */
    public static native void nativeSetDataFolder(String folder);

    /**
     * A folder to read the game's pictures, particle files and fonts from, before the first {@link
     * #nativeInit}, instead of {@link GamePlatform#readAsset}. Optional: the app reads them from its
     * package.
     */
    public static native void nativeSetAssetFolder(String folder);

    /** The advertising unit identifier that each level hands to {@link GamePlatform#openUrl}. */
    public static native void nativeSetAdUnitId(String id);

    /**
     * A GL context with a drawing surface of {@code width} x {@code height} pixels is current on this
     * thread. The first time this starts the game; later (the GL context was lost and made again) it
     * only uploads the graphics again, and every screen keeps its state. After the game has ended it
     * starts a new game. Call it once per new context (from {@code onSurfaceChanged} after {@code
     * onSurfaceCreated}), not for a size change of the same context: that is {@link #nativeResize}.
     */
    public static native void nativeInit(int width, int height);

    /** The drawing surface of the current context changed size (same context). */
    public static native void nativeResize(int width, int height);

    /**
     * Steps the game by the time since the last frame and draws it. Returns false once the game has
     * ended (the back key on the main menu): the activity should then finish.
     */
    public static native boolean nativeRender();

    /** A finger went down, in view coordinates (origin top left, pixels of the surface). */
    public static native void nativeTouchBegan(int pointerId, float x, float y);

    /** A finger moved, in view coordinates. */
    public static native void nativeTouchMoved(int pointerId, float x, float y);

    /** A finger went up, in view coordinates. */
    public static native void nativeTouchEnded(int pointerId, float x, float y);

    /** The platform took a touch back (ACTION_CANCEL): nothing it began is pressed. */
    public static native void nativeTouchCancelled(int pointerId, float x, float y);

    /** A key went down (call it once per press, not for repeats): {@link #KEYCODE_BACK} reaches the game. */
    public static native void nativeKeyDown(int keyCode);

    /** The activity was paused: the game holds its time and its music. */
    public static native void nativePause();

    /** The activity was resumed: the game goes on. */
    public static native void nativeResume();

    /**
     * The platform is short of memory ({@code onTrimMemory}'s level): the game drops every picture
     * the running screen does not use, with its GL texture.
     */
    public static native void nativeTrimMemory(int level);
}
