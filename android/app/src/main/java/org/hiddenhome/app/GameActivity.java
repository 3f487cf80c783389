package org.hiddenhome.app;

import android.annotation.TargetApi;
import android.app.Activity;
import android.content.res.AssetManager;
import android.media.AudioManager;
import android.os.Build;
import android.os.Bundle;
import android.util.Log;
import android.view.KeyEvent;
import android.view.MotionEvent;
import android.window.OnBackInvokedDispatcher;
import java.io.ByteArrayOutputStream;
import java.io.FileNotFoundException;
import java.io.InputStream;
import org.hiddenhome.game.GameAudio;
import org.hiddenhome.game.GamePlatform;
import org.hiddenhome.game.GameRenderer;

/**
 * The game's one activity: a GLSurfaceView whose GL thread runs the library. Every call into the
 * library is made on that thread: the renderer's callbacks are on it, and the set-up, touches, the
 * back key, pause, resume and memory warnings are handed to it with queueEvent.
 *
 * <p>The activity takes its configuration changes itself (the manifest lists them all), so a dark
 * mode switch or a new window size only gives the surface a new size. Should the system make the
 * activity again all the same, the audio is the process's and goes on playing: only an activity that
 * finishes releases it.
 */
public final class GameActivity extends Activity {
    private static final String TAG = "HiddenHome";
    /** The advertising unit identifier each level hands to the open-URL hook. */
    private static final String AD_UNIT_ID = "hidden-home-ad-unit";
    /** The library refuses a file over 64 MiB; reading stops one byte past that. */
    private static final int MAX_ASSET_BYTES = 64 << 20;
    /** The phases of a touch, as queued for the GL thread. */
    private static final int BEGAN = 0;
    private static final int MOVED = 1;
    private static final int ENDED = 2;
    private static final int CANCELLED = 3;

    /** The library the activity drives; tests put a recording one in place. */
    static GameLibrary library = GameLibrary.NATIVE;
    /** The sound files; null for the package's assets. Tests put their own in place. */
    static AppAudio.Files soundFiles;

    /** The sound outlives the activity (a recreation keeps its music playing). */
    private static AppAudio audio;

    private GameView view;
    private final int[] viewOrigin = new int[2];
    /** The view's renderer (tests call it on the GL thread, which has no surface there). */
    GameSurface surface;

    @Override
    protected void onCreate(Bundle saved) {
        super.onCreate(saved);
        final AssetManager assets = getAssets();
        if (audio == null) {
            audio = new AppAudio(this, soundFiles != null ? soundFiles : assets::openFd);
        }
        GameAudio.setListener(audio);
        setVolumeControlStream(AudioManager.STREAM_MUSIC);
        GamePlatform.setAssetReader(name -> readAsset(assets, name));
        GamePlatform.setUrlListener(url -> Log.i(TAG, "advertising unit " + url));

        final GameLibrary game = library;
        view = new GameView(this);
        view.setEGLContextClientVersion(2);
        view.setPreserveEGLContextOnPause(true);
        surface = new GameSurface(game, () -> runOnUiThread(this::finish)); // back on the main menu
        view.setRenderer(surface);
        final String dataFolder = getFilesDir().getAbsolutePath();
        view.queueEvent(() -> {
            // Before the first frame: the GL thread takes its queue before it draws.
            game.setDataFolder(dataFolder);
            game.setAdUnitId(AD_UNIT_ID);
        });
        setContentView(view);

        if (Build.VERSION.SDK_INT >= 33) {
            Back33.register(this); // predictive back: the key no longer comes to onKeyDown
        }
    }

    @Override
    protected void onPause() {
        view.queueEvent(library::pause);
        view.onPause();
        super.onPause();
    }

    @Override
    protected void onResume() {
        super.onResume();
        view.onResume();
        view.queueEvent(library::resume);
    }

    @Override
    protected void onDestroy() {
        if (isFinishing()) {
            GameAudio.setListener(null);
            audio.release();
            audio = null;
        }
        super.onDestroy();
    }

    @Override
    public void onTrimMemory(final int level) {
        super.onTrimMemory(level);
        view.queueEvent(() -> library.trimMemory(level));
    }

    @Override
    public boolean onKeyDown(int keyCode, KeyEvent event) {
        if (keyCode != KeyEvent.KEYCODE_BACK) {
            return super.onKeyDown(keyCode, event);
        }
        if (event.getRepeatCount() == 0) {
            back();
        }
        return true; // the game decides; it ends itself from the main menu
    }

    private void back() {
        view.queueEvent(() -> library.keyDown(GameRenderer.KEYCODE_BACK));
    }

    /** Predictive back, from API level 33: the game takes every back gesture and key itself. */
    @TargetApi(33)
    private static final class Back33 {
        static void register(GameActivity activity) {
            activity.getOnBackInvokedDispatcher().registerOnBackInvokedCallback(
                OnBackInvokedDispatcher.PRIORITY_DEFAULT, activity::back);
        }
    }

    @Override
    public boolean onTouchEvent(MotionEvent event) {
        boolean cancelled = (event.getFlags() & MotionEvent.FLAG_CANCELED) != 0;
        switch (event.getActionMasked()) {
            case MotionEvent.ACTION_DOWN:
            case MotionEvent.ACTION_POINTER_DOWN:
                queueTouch(BEGAN, event, event.getActionIndex());
                return true;
            case MotionEvent.ACTION_MOVE:
                for (int i = 0; i < event.getPointerCount(); ++i) {
                    queueTouch(MOVED, event, i);
                }
                return true;
            case MotionEvent.ACTION_UP:
            case MotionEvent.ACTION_POINTER_UP:
                // A pointer the system took back (a palm) ends cancelled, as a whole gesture does.
                queueTouch(cancelled ? CANCELLED : ENDED, event, event.getActionIndex());
                return true;
            case MotionEvent.ACTION_CANCEL:
                for (int i = 0; i < event.getPointerCount(); ++i) {
                    queueTouch(CANCELLED, event, i);
                }
                return true;
            default:
                return super.onTouchEvent(event);
        }
    }

    /**
     * The values are copied now, as the event is recycled. The window's point becomes the view's, and
     * that the drawing's (the surface is smaller than the view on a big screen).
     */
    private void queueTouch(final int phase, MotionEvent event, int index) {
        final int id = event.getPointerId(index);
        final DrawingSize size = view.drawingSize();
        view.getLocationInWindow(viewOrigin);
        final float x = size.x(event.getX(index) - viewOrigin[0]);
        final float y = size.y(event.getY(index) - viewOrigin[1]);
        final GameLibrary game = library;
        view.queueEvent(() -> {
            switch (phase) {
                case BEGAN:
                    game.touchBegan(id, x, y);
                    break;
                case MOVED:
                    game.touchMoved(id, x, y);
                    break;
                case ENDED:
                    game.touchEnded(id, x, y);
                    break;
                default:
                    game.touchCancelled(id, x, y);
                    break;
            }
        });
    }

    /** An asset of the package, or null when there is none; at most one byte past the limit is read. */
    private static byte[] readAsset(AssetManager assets, String name) throws Exception {
        InputStream in;
        try {
            in = assets.open(name, AssetManager.ACCESS_STREAMING);
        } catch (FileNotFoundException e) {
            return null;
        }
        try {
            ByteArrayOutputStream out = new ByteArrayOutputStream(Math.max(in.available(), 0));
            byte[] chunk = new byte[64 * 1024];
            int read;
            while (out.size() <= MAX_ASSET_BYTES && (read = in.read(chunk)) > 0) {
                out.write(chunk, 0, read);
            }
            return out.toByteArray();
        } finally {
            in.close();
        }
    }
}
