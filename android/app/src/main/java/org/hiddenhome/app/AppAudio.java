package org.hiddenhome.app;

import android.content.res.AssetFileDescriptor;
import android.content.res.AssetManager;
import android.media.AudioManager;
import android.media.MediaPlayer;
import android.media.SoundPool;
import android.util.Log;
import java.util.HashMap;
import java.util.HashSet;
import java.util.Map;
import java.util.Set;
import org.hiddenhome.game.GameAudio;

/**
 * Plays what the library tells GameAudio: effects on a SoundPool, the music track on a MediaPlayer,
 * both read from the package's assets. The library keeps the rules (what to resume, the sound
 * switch); this class only carries them out. Called on the GL thread.
 */
final class AppAudio implements GameAudio.Listener {
    private static final String TAG = "HiddenHome";

    private final AssetManager assets;
    @SuppressWarnings("deprecation")
    private final SoundPool effects = new SoundPool(8, AudioManager.STREAM_MUSIC, 0);
    private final Map<String, Integer> loaded = new HashMap<>();
    private final Set<Integer> ready = new HashSet<>();
    private final Set<Integer> playOnLoad = new HashSet<>();
    private final Set<Integer> streams = new HashSet<>();
    private MediaPlayer music;

    AppAudio(AssetManager assets) {
        this.assets = assets;
        effects.setOnLoadCompleteListener((pool, sound, status) -> {
            synchronized (AppAudio.this) {
                if (status == 0) {
                    ready.add(sound);
                    if (playOnLoad.remove(sound)) {
            pool.play(sound, 1f, 1f, 1, 0, 1f);
                    }
    }
}
});
}

@Override
public synchronized void playEffect(String file) {
    Integer sound = loaded.get(file);
    if (sound == null) {
        try (AssetFileDescriptor fd = assets.openFd(file)) {
            sound = effects.load(fd, 1);
        } catch (Exception e) {
            Log.w(TAG, "effect " + file + " cannot be played: " + e);
            return;
        }
        loaded.put(file, sound);
    }
    if (ready.contains(sound)) {
        effects.play(sound, 1f, 1f, 1, 0, 1f);
    } else {
        playOnLoad.add(sound); // loading is asynchronous: it plays as soon as it is ready
    }
}

@Override
public synchronized void stopAllEffects() {
    playOnLoad.clear();
    effects.autoPause();
}

@Override
public synchronized void resumeAllEffects() {
    effects.autoResume();
}

@Override
public synchronized void playMusic(String file, boolean loop) {
    releaseMusic();
    try (AssetFileDescriptor fd = assets.openFd(file)) {
        MediaPlayer player = new MediaPlayer();
        player.setDataSource(fd.getFileDescriptor(), fd.getStartOffset(), fd.getLength());
        player.setLooping(loop);
        player.prepare();
        player.start();
        music = player;
    } catch (Exception e) {
        Log.w(TAG, "music " + file + " cannot be played: " + e);
    }
}

@Override
public synchronized void stopMusic() {
    if (music != null) {
        music.pause();
        music.seekTo(0); // kept loaded; only playMusic starts it again
    }
}

@Override
public synchronized void pauseMusic() {
    if (music != null) {
        music.pause();
    }
}

@Override
public synchronized void resumeMusic() {
    if (music != null) {
        music.start();
    }
}

synchronized void release() {
    releaseMusic();
    effects.release();
}

private void releaseMusic() {
    if (music != null) {
        music.release();
        music = null;
    }
}
}
