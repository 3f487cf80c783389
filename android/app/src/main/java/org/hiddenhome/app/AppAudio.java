package org.hiddenhome.app;

import android.annotation.TargetApi;
import android.content.BroadcastReceiver;
import android.content.Context;
import android.content.Intent;
import android.content.IntentFilter;
import android.content.res.AssetFileDescriptor;
import android.media.AudioAttributes;
import android.media.AudioFocusRequest;
import android.media.AudioManager;
import android.media.MediaPlayer;
import android.media.SoundPool;
import android.os.Build;
import android.util.Log;
import java.io.IOException;
import java.util.ArrayDeque;
import java.util.HashMap;
import java.util.HashSet;
import java.util.Map;
import java.util.Set;
import org.hiddenhome.game.GameAudio;

/**
 * Plays what the library tells GameAudio: effects on a SoundPool, the music track on a MediaPlayer,
 * both read from the package's files. The library keeps the game's rules (what to resume, the sound
 * switch); this class carries them out and adds the platform's: the music needs audio focus (paused
 * while another app or a call has it, quieter while a notification speaks) and pauses when the
 * headphones are unplugged.
 *
 * <p>A looping track plays without a seam: a player's own looping starts the track again from its
 * beginning with a gap, so the track is played by two players instead, the second prepared and
 * chained to the first ({@link MediaPlayer#setNextMediaPlayer}), which the framework starts the
 * moment the first ends. When it has, the first is let go of and a fresh player is chained behind
 * the one now playing, and so on. The platform's MP3 decoder cuts the encoder delay and padding that
 * the file's LAME tag names, so each turn starts at the music's first sample.
 *
 * <p>The game's calls come on the GL thread; focus changes, the headphones and the player's
 * preparation on the main thread: every method holds this object's lock.
 */
final class AppAudio implements GameAudio.Listener {
    private static final String TAG = "HiddenHome";
    /** The effects that can sound at once; only as many stream ids are kept for stopAllEffects. */
    private static final int EFFECT_STREAMS = 8;
    /** The music's volume while another app's short sound has the focus. */
    private static final float DUCKED_VOLUME = 0.2f;

    /** Opens one of the package's sound files by name, for example "sound 50.mp3". */
    interface Files {
        AssetFileDescriptor open(String name) throws IOException;
    }

    private final Context context;
    private final Files files;
    private final AudioManager manager;
    private final SoundPool effects;

    private final Map<String, Integer> sounds = new HashMap<>();
    private final Map<Integer, String> soundFiles = new HashMap<>();
    private final Set<String> unplayable = new HashSet<>();
    private final Set<Integer> ready = new HashSet<>();
    private final Set<Integer> playOnLoad = new HashSet<>();
    private final ArrayDeque<Integer> streams = new ArrayDeque<>();

    private MediaPlayer music;
    private String musicFile;
    private boolean musicPrepared;
    private boolean musicLoops;
    /** A looping track's next turn: chained to {@link #music} once both are prepared. */
    private MediaPlayer nextMusic;
    private boolean nextPrepared;
    /** The game's rules say the music plays (playMusic or resumeMusic, no stop or pause since). */
    private boolean musicWanted;
    private boolean focusRequested;
    private boolean focusHeld;
    private boolean ducked;
    private Object focusRequest; // an AudioFocusRequest from API level 26

    private final AudioManager.OnAudioFocusChangeListener focusListener = this::focusChanged;
    private final BroadcastReceiver unplugged = new BroadcastReceiver() {
        @Override
        public void onReceive(Context unused, Intent intent) {
            if (AudioManager.ACTION_AUDIO_BECOMING_NOISY.equals(intent.getAction())) {
                headphonesUnplugged();
            }
        }
    };

    AppAudio(Context context, Files files) {
        this.context = context.getApplicationContext();
        this.files = files;
        manager = (AudioManager) this.context.getSystemService(Context.AUDIO_SERVICE);
        effects = new SoundPool.Builder()
                      .setMaxStreams(EFFECT_STREAMS)
                      .setAudioAttributes(attributes(AudioAttributes.CONTENT_TYPE_SONIFICATION))
                      .build();
        effects.setOnLoadCompleteListener((pool, sound, status) -> loaded(sound, status));
        this.context.registerReceiver(unplugged, new IntentFilter(AudioManager.ACTION_AUDIO_BECOMING_NOISY));
    }

    private static AudioAttributes attributes(int contentType) {
        return new AudioAttributes.Builder()
            .setUsage(AudioAttributes.USAGE_GAME)
            .setContentType(contentType)
            .build();
    }

    // --- effects -----------------------------------------------------------------------------------

    @Override
    public synchronized void playEffect(String file) {
        if (unplayable.contains(file)) {
            return; // told once in the log
        }
        Integer sound = sounds.get(file);
        if (sound == null) {
            int id;
            try (AssetFileDescriptor fd = files.open(file)) {
                id = effects.load(fd, 1);
            } catch (IOException | RuntimeException e) {
                cannotPlay(file, e.toString());
                return;
            }
            if (id == 0) {
                cannotPlay(file, "the sound pool did not take it");
                return;
            }
            sound = id;
            sounds.put(file, sound);
            soundFiles.put(sound, file);
        }
        if (ready.contains(sound)) {
            play(sound);
        } else {
            playOnLoad.add(sound); // loading is asynchronous: it plays as soon as it is ready
        }
    }

    private void play(int sound) {
        int stream = effects.play(sound, 1f, 1f, 1, 0, 1f);
        if (stream != 0) {
            if (streams.size() == EFFECT_STREAMS) {
                streams.removeFirst(); // the pool has ended that one to make room
            }
            streams.addLast(stream);
        }
    }

    private synchronized void loaded(int sound, int status) {
        boolean waiting = playOnLoad.remove(sound);
        if (status != 0) {
            String file = soundFiles.get(sound);
            sounds.remove(file);
            cannotPlay(file, "it did not load (status " + status + ")");
            return;
        }
        ready.add(sound);
        if (waiting) {
            play(sound);
        }
    }

    private void cannotPlay(String file, String why) {
        unplayable.add(file);
        Log.w(TAG, "effect " + file + " cannot be played: " + why);
    }

    @Override
    public synchronized void stopAllEffects() {
        playOnLoad.clear();
        for (int stream : streams) {
            effects.stop(stream);
        }
        streams.clear();
    }

    /** Effects are only ever stopped, never paused, and stopped effects stay stopped. */
    @Override
    public synchronized void resumeAllEffects() {}

    // --- music -------------------------------------------------------------------------------------

    @Override
    public synchronized void playMusic(String file, boolean loop) {
        releaseMusic();
        musicWanted = true;
        MediaPlayer player = newPlayer(file);
        if (player == null) {
            return;
        }
        music = player;
        musicFile = file;
        musicLoops = loop;
        requestFocus();
    }

    /** A player of {@code file} being prepared (never on the GL thread's time), or null, told. */
    private MediaPlayer newPlayer(String file) {
        MediaPlayer player = new MediaPlayer();
        try (AssetFileDescriptor fd = files.open(file)) {
            player.setAudioAttributes(attributes(AudioAttributes.CONTENT_TYPE_MUSIC));
            player.setDataSource(fd.getFileDescriptor(), fd.getStartOffset(), fd.getLength());
            player.setOnPreparedListener(this::prepared);
            player.setOnErrorListener(this::failed);
            player.setOnCompletionListener(this::completed);
            player.prepareAsync();
        } catch (IOException | RuntimeException e) {
            player.release();
            Log.w(TAG, "music " + file + " cannot be played: " + e);
            return null;
        }
        return player;
    }

    private synchronized void prepared(MediaPlayer player) {
        if (player == music) {
            musicPrepared = true;
            prepareNextTurn();
            applyMusic();
        } else if (player == nextMusic) {
            nextPrepared = true;
            chain();
        } // else released since
    }

    /** A looping track gets its next turn ready; without one it loops on its own, with a gap. */
    private void prepareNextTurn() {
        if (!musicLoops || nextMusic != null) {
            return;
        }
        nextMusic = newPlayer(musicFile);
        nextPrepared = false;
        music.setLooping(nextMusic == null);
    }

    /** The next turn follows the playing one; set again after a pause, where it must hold too. */
    private void chain() {
        if (musicPrepared && nextMusic != null && nextPrepared) {
            music.setNextMediaPlayer(nextMusic);
        }
    }

    private synchronized void completed(MediaPlayer player) {
        if (player != music || nextMusic == null) {
            return; // a track played once has ended, or one that loops on its own goes round
        }
        if (!nextPrepared) {
            applyMusic(); // not ready in a whole turn: this one starts again, with a gap, this once
            return;
        }
        // The framework has started the next turn: it becomes the music, and a new one is chained.
        player.release();
        music = nextMusic;
        nextMusic = null;
        nextPrepared = false;
        prepareNextTurn();
        applyMusic();
    }

    private synchronized boolean failed(MediaPlayer player, int what, int extra) {
        if (player == music) {
            Log.w(TAG, "music " + musicFile + " failed (" + what + ", " + extra + ")");
            releaseMusic();
        } else if (player == nextMusic) {
            Log.w(TAG,
                "music " + musicFile + " cannot be chained (" + what + ", " + extra
                    + "): it loops with a gap");
            nextMusic.release();
            nextMusic = null;
            if (musicPrepared) {
                music.setNextMediaPlayer(null);
            }
            music.setLooping(true);
        }
        return true;
    }

    @Override
    public synchronized void stopMusic() {
        musicWanted = false;
        if (music != null && musicPrepared) {
            music.pause();
            music.seekTo(0); // kept loaded; only playMusic starts it again
        }
        abandonFocus();
    }

    @Override
    public synchronized void pauseMusic() {
        musicWanted = false;
        applyMusic();
        abandonFocus();
    }

    @Override
    public synchronized void resumeMusic() {
        if (music == null) {
            return;
        }
        musicWanted = true;
        requestFocus();
        applyMusic();
    }

    /** Plays or pauses the prepared music as the game's rules and the focus say, at its volume. */
    private void applyMusic() {
        if (music == null || !musicPrepared) {
            return; // prepared() comes back here
        }
        float volume = ducked ? DUCKED_VOLUME : 1f;
        music.setVolume(volume, volume);
        if (nextMusic != null && nextPrepared) {
            nextMusic.setVolume(volume, volume); // the next turn starts at the same volume
        }
        boolean play = musicWanted && focusHeld;
        if (play && !music.isPlaying()) {
            chain();
            music.start();
        } else if (!play && music.isPlaying()) {
            music.pause();
        }
    }

    private void headphonesUnplugged() {
        synchronized (this) {
            musicWanted = false; // until the game plays or resumes it again
            applyMusic();
        }
    }

    // --- audio focus -------------------------------------------------------------------------------

    private void requestFocus() {
        if (focusRequested) {
            applyMusic();
            return;
        }
        int result;
        if (Build.VERSION.SDK_INT >= 26) {
            if (focusRequest == null) {
                focusRequest = Focus26.request(attributes(AudioAttributes.CONTENT_TYPE_MUSIC), focusListener);
            }
            result = Focus26.request(manager, focusRequest);
        } else {
            result = requestFocusBefore26();
        }
        focusRequested = result != AudioManager.AUDIOFOCUS_REQUEST_FAILED;
        focusHeld = result == AudioManager.AUDIOFOCUS_REQUEST_GRANTED; // delayed: granted by a callback
    }

    @SuppressWarnings("deprecation")
    private int requestFocusBefore26() {
        return manager.requestAudioFocus(
            focusListener, AudioManager.STREAM_MUSIC, AudioManager.AUDIOFOCUS_GAIN);
    }

    @SuppressWarnings("deprecation")
    private void abandonFocus() {
        if (!focusRequested) {
            return;
        }
        if (Build.VERSION.SDK_INT >= 26) {
            Focus26.abandon(manager, focusRequest);
        } else {
            manager.abandonAudioFocus(focusListener);
        }
        focusRequested = false;
        focusHeld = false;
        ducked = false;
    }

    private synchronized void focusChanged(int change) {
        switch (change) {
            case AudioManager.AUDIOFOCUS_GAIN:
                focusHeld = true;
                ducked = false;
                break;
            case AudioManager.AUDIOFOCUS_LOSS_TRANSIENT_CAN_DUCK:
                ducked = true;
                break;
            case AudioManager.AUDIOFOCUS_LOSS_TRANSIENT: // a call: back with AUDIOFOCUS_GAIN
                focusHeld = false;
                break;
            case AudioManager.AUDIOFOCUS_LOSS: // another app's music: the focus is gone for good
                focusHeld = false;
                focusRequested = false;
                break;
            default:
                return;
        }
        applyMusic();
    }

    /** The focus request of API level 26 and later, apart so older systems never load its classes. */
    @TargetApi(26)
    private static final class Focus26 {
        static Object request(AudioAttributes attributes, AudioManager.OnAudioFocusChangeListener listener) {
            return new AudioFocusRequest.Builder(AudioManager.AUDIOFOCUS_GAIN)
                .setAudioAttributes(attributes)
                .setAcceptsDelayedFocusGain(true)
                .setWillPauseWhenDucked(false)
                .setOnAudioFocusChangeListener(listener)
                .build();
        }

        static int request(AudioManager manager, Object request) {
            return manager.requestAudioFocus((AudioFocusRequest) request);
        }

        static void abandon(AudioManager manager, Object request) {
            manager.abandonAudioFocusRequest((AudioFocusRequest) request);
        }
    }

    // --- the end -----------------------------------------------------------------------------------

    /** Stops everything and lets go of the players; the object is not used again. */
    synchronized void release() {
        releaseMusic();
        abandonFocus();
        effects.release();
        context.unregisterReceiver(unplugged);
    }

    private void releaseMusic() {
        if (nextMusic != null) {
            nextMusic.release();
            nextMusic = null;
            nextPrepared = false;
        }
        if (music != null) {
            music.release();
            music = null;
            musicFile = null;
            musicPrepared = false;
        }
    }
}
