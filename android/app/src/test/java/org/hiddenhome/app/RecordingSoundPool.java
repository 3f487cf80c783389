package org.hiddenhome.app;

import android.content.res.AssetFileDescriptor;
import android.media.SoundPool;
import java.util.ArrayList;
import java.util.List;
import org.robolectric.annotation.Implementation;
import org.robolectric.annotation.Implements;
import org.robolectric.annotation.RealObject;
import org.robolectric.shadows.ShadowSoundPool;

/**
 * The framework's SoundPool with its native half written down: each load of a file, play, stop,
 * pause and resume is one line; loads finish when the test says so. Play hands out stream ids
 * 101, 102, ...
 */
@Implements(SoundPool.class)
public class RecordingSoundPool extends ShadowSoundPool {
    @RealObject private SoundPool pool;
    private final List<String> calls = new ArrayList<>();
    private SoundPool.OnLoadCompleteListener loaded;
    private int lastSound;
    private int lastStream = 100;

    List<String> calls() {
        return calls;
    }

    /** The pool tells its listener that {@code sound} is loaded (status 0) or failed. */
    void finishLoading(int sound, int status) {
        loaded.onLoadComplete(pool, sound, status);
    }

    @Implementation
    protected int load(AssetFileDescriptor fd, int priority) {
        calls.add("load " + (lastSound + 1));
        return ++lastSound;
    }

    @Override
    @Implementation
    protected void setOnLoadCompleteListener(SoundPool.OnLoadCompleteListener listener) {
        loaded = listener;
    }

    @Override
    @Implementation
    protected int play(int sound, float left, float right, int priority, int loop, float rate) {
        calls.add("play " + sound + " -> " + (lastStream + 1));
        return ++lastStream;
    }

    @Implementation
    protected void stop(int stream) {
        calls.add("stop " + stream);
    }

    @Implementation
    protected void pause(int stream) {
        calls.add("pause " + stream);
    }

    @Implementation
    protected void resume(int stream) {
        calls.add("resume " + stream);
    }

    @Implementation
    protected void autoPause() {
        calls.add("autoPause");
    }

    @Implementation
    protected void autoResume() {
        calls.add("autoResume");
    }
}
