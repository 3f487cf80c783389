package org.hiddenhome.app;

import android.app.Activity;
import android.content.res.AssetManager;
import android.opengl.GLSurfaceView;
import android.os.Bundle;
import android.util.Log;
import android.view.KeyEvent;
import android.view.MotionEvent;
import java.io.ByteArrayOutputStream;
import java.io.FileNotFoundException;
import java.io.InputStream;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;
import org.hiddenhome.game.GameAudio;
import org.hiddenhome.game.GamePlatform;
import org.hiddenhome.game.GameRenderer;

/**
 * The game's one activity: a GLSurfaceView whose GL thread runs the library. Every call into the
 * library is made on that thread: the renderer's callbacks are on it, and touches, keys, pause,
 * resume and memory warnings are handed to it with queueEvent.
 */
public final class GameActivity extends Activity {
    private static final String TAG = "HiddenHome";
    /** The advertising unit identifier each level hands to the open-URL hook. */
    private static final String AD_UNIT_ID = "hidden-home-ad-unit";
    /** The library refuses a file over 64 MiB; reading stops one byte past that. */
    private static final int MAX_ASSET_BYTES = 64 << 20;

    private GLSurfaceView view;
    private AppAudio audio;

    @Override
    protected void onCreate(Bundle saved) {
        super.onCreate(saved);
        audio = new AppAudio(getAssets());
        GameAudio.setListener(audio);
        final AssetManager assets = getAssets();
        GamePlatform.setAssetReader(name -> readAsset(assets, name));
        GamePlatform.setUrlListener(url -> Log.i(TAG, "advertising unit " + url));
        GameRenderer.nativeSetDataFolder(getFilesDir().getAbsolutePath());
        GameRenderer.nativeSetAdUnitId(AD_UNIT_ID);

        view = new GLSurfaceView(this);
        view.setEGLContextClientVersion(2);
        view.setPreserveEGLContextOnPause(true);
        view.setRenderer(new GLSurfaceView.Renderer() {
            private boolean newContext;

            @Override
            public void onSurfaceCreated(GL10 unused, EGLConfig config) {
                newContext = true; // nativeInit comes with the size, in onSurfaceChanged
            }

            @Override
            public void onSurfaceChanged(GL10 unused, int width, int height) {
                // Once per GL context: a later nativeInit tells the library the old context is gone,
                // and a mere size change keeps it.
                if (newContext) {
                    newContext = false;
                    GameRenderer.nativeInit(width, height);
                }
            }

            @Override
            public void onDrawFrame(GL10 unused) {
                if (!GameRenderer.nativeRender()) {
                    runOnUiThread(GameActivity.this::finish); // the back key on the main menu
                }
            }
        });
        setContentView(view);
    }

    @Override
    protected void onPause() {
        view.queueEvent(GameRenderer::nativePause);
        view.onPause();
        super.onPause();
    }

    @Override
    protected void onResume() {
        super.onResume();
        view.onResume();
        view.queueEvent(GameRenderer::nativeResume);
    }

    @Override
    protected void onDestroy() {
        GameAudio.setListener(null);
        audio.release();
        super.onDestroy();
    }

    @Override
    public void onTrimMemory(final int level) {
        super.onTrimMemory(level);
        view.queueEvent(() -> GameRenderer.nativeTrimMemory(level));
    }

    @Override
    public boolean onKeyDown(int keyCode, KeyEvent event) {
        if (keyCode != KeyEvent.KEYCODE_BACK) {
            return super.onKeyDown(keyCode, event);
        }
        if (event.getRepeatCount() == 0) {
            view.queueEvent(() -> GameRenderer.nativeKeyDown(GameRenderer.KEYCODE_BACK));
        }
        return true; // the game decides; it ends itself from the main menu
    }

    @Override
    public boolean onTouchEvent(MotionEvent event) {
        int action = event.getActionMasked();
        switch (action) {
            case MotionEvent.ACTION_DOWN:
            case MotionEvent.ACTION_POINTER_DOWN:
                queueTouch(0, event, event.getActionIndex());
                return true;
            case MotionEvent.ACTION_MOVE:
                for (int i = 0; i < event.getPointerCount(); ++i) {
                    queueTouch(1, event, i);
                }
                return true;
            case MotionEvent.ACTION_UP:
            case MotionEvent.ACTION_POINTER_UP:
                queueTouch(2, event, event.getActionIndex());
                return true;
            case MotionEvent.ACTION_CANCEL:
                for (int i = 0; i < event.getPointerCount(); ++i) {
                    queueTouch(2, event, i);
                }
                return true;
            default:
                return super.onTouchEvent(event);
        }
    }

    /** Phase 0 began, 1 moved, 2 ended; the values are copied now, as the event is recycled. */
    private void queueTouch(final int phase, MotionEvent event, int index) {
        final int id = event.getPointerId(index);
        final float x = event.getX(index);
        final float y = event.getY(index);
        view.queueEvent(() -> {
            if (phase == 0) {
                GameRenderer.nativeTouchBegan(id, x, y);
            } else if (phase == 1) {
                GameRenderer.nativeTouchMoved(id, x, y);
            } else {
                GameRenderer.nativeTouchEnded(id, x, y);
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
