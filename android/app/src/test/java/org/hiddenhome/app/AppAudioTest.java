package org.hiddenhome.app;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertFalse;
import static org.junit.Assert.assertNotNull;
import static org.junit.Assert.assertNull;
import static org.junit.Assert.assertTrue;
import static org.robolectric.Shadows.shadowOf;

import android.content.Context;
import android.content.Intent;
import android.media.AudioAttributes;
import android.media.AudioManager;
import android.media.MediaPlayer;
import android.media.SoundPool;
import android.os.Looper;
import java.time.Duration;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import org.junit.After;
import org.junit.Before;
import org.junit.Test;
import org.junit.runner.RunWith;
import org.robolectric.RobolectricTestRunner;
import org.robolectric.RuntimeEnvironment;
import org.robolectric.annotation.Config;
import org.robolectric.annotation.Implementation;
import org.robolectric.annotation.Implements;
import org.robolectric.shadow.api.Shadow;
import org.robolectric.shadows.ShadowAudioManager;
import org.robolectric.shadows.ShadowLog;
import org.robolectric.shadows.ShadowMediaPlayer;
import org.robolectric.shadows.ShadowMediaPlayer.MediaInfo;
import org.robolectric.shadows.ShadowMediaPlayer.State;
import org.robolectric.util.ReflectionHelpers;

/** AppAudio over the framework's SoundPool, MediaPlayer and AudioManager. */
@RunWith(RobolectricTestRunner.class)
@Config(shadows = {RecordingSoundPool.class, AppAudioTest.ChainedPlayer.class})
public class AppAudioTest {
    private static final String MUSIC = "sound 50.mp3";
    private static final String CLICK = "click.wav";
    /** How long the framework takes to prepare a track here. */
    private static final Duration PREPARING = Duration.ofMillis(200);
    /** How long the track lasts here. */
    private static final Duration TRACK = Duration.ofSeconds(60);

    /** The framework's MediaPlayer with the player it is told to start when it ends written down. */
    @Implements(MediaPlayer.class)
    public static class ChainedPlayer extends ShadowMediaPlayer {
        private MediaPlayer next;

        @Implementation
        protected void setNextMediaPlayer(MediaPlayer player) {
            next = player;
        }
    }

    private static MediaPlayer chainedTo(MediaPlayer player) {
        ChainedPlayer shadow = Shadow.extract(player);
        return shadow.next;
    }

    private final Context context = RuntimeEnvironment.getApplication();
    private final List<MediaPlayer> players = new ArrayList<>();
    private SoundFiles files;
    private AppAudio audio;

    @Before
    public void setUp() throws Exception {
        files = new SoundFiles(MUSIC, CLICK, "find.wav");
        ShadowMediaPlayer.setMediaInfoProvider(
            source -> new MediaInfo((int) TRACK.toMillis(), (int) PREPARING.toMillis()));
        ShadowMediaPlayer.setCreateListener((player, shadow) -> players.add(player));
        audio = new AppAudio(context, files);
    }

    @After
    public void tearDown() {
        audio.release();
    }

    private RecordingSoundPool pool() {
        SoundPool effects = ReflectionHelpers.getField(audio, "effects");
        return Shadow.extract(effects);
    }

    private ShadowAudioManager focus() {
        return shadowOf((AudioManager) context.getSystemService(Context.AUDIO_SERVICE));
    }

    private static void idle(Duration time) {
        shadowOf(Looper.getMainLooper()).idleFor(time);
    }

    /** The player of the music's turn now: the oldest not let go of (else the last one made). */
    private ShadowMediaPlayer music() {
        assertFalse("a player was made", players.isEmpty());
        for (MediaPlayer player : players) {
            if (shadowOf(player).getState() != State.END) {
                return shadowOf(player);
            }
        }
        return shadowOf(players.get(players.size() - 1));
    }

    private static List<String> warnings() {
        List<String> lines = new ArrayList<>();
        for (ShadowLog.LogItem item : ShadowLog.getLogsForTag("HiddenHome")) {
            lines.add(item.msg);
        }
        return lines;
    }

    // --- effects ---------------------------------------------------------------------------------

    @Test
    public void effectsAreGameSoundsOfAPoolMadeByItsBuilder() {
        AudioAttributes attributes =
            ReflectionHelpers.getField(ReflectionHelpers.getField(audio, "effects"), "mAttributes");
        assertEquals(AudioAttributes.USAGE_GAME, attributes.getUsage());
        assertEquals(AudioAttributes.CONTENT_TYPE_SONIFICATION, attributes.getContentType());
    }

    @Test
    public void anEffectAskedForWhileItLoadsPlaysOnceLoaded() {
        audio.playEffect(CLICK);
        assertEquals(Arrays.asList("load 1"), pool().calls());
        pool().finishLoading(1, 0);
        audio.playEffect(CLICK);
        assertEquals(Arrays.asList("load 1", "play 1 -> 101", "play 1 -> 102"), pool().calls());
    }

    @Test
    public void stoppedEffectsStayStopped() {
        audio.playEffect(CLICK);
        audio.playEffect("find.wav");
        pool().finishLoading(1, 0);
        pool().finishLoading(2, 0);
        audio.playEffect(CLICK);
        pool().calls().clear();

        audio.stopAllEffects();
        audio.resumeAllEffects(); // the sound switch: nothing that was stopped comes back
        assertEquals(Arrays.asList("stop 101", "stop 102", "stop 103"), pool().calls());

        pool().calls().clear();
        audio.stopAllEffects();
        assertEquals("streams stopped once are forgotten", Arrays.asList(), pool().calls());
    }

    @Test
    public void anEffectStoppedWhileItLoadsDoesNotPlayWhenLoaded() {
        audio.playEffect(CLICK);
        audio.stopAllEffects();
        pool().finishLoading(1, 0);
        assertEquals(Arrays.asList("load 1"), pool().calls());
    }

    @Test
    public void anEffectThatCannotBePlayedIsToldOnceAndNotTriedAgain() {
        // A file the package lacks, and one the pool fails to decode.
        for (int i = 0; i < 3; ++i) {
            audio.playEffect("missing.wav");
        }
        assertEquals(1, files.opens("missing.wav"));

        audio.playEffect(CLICK);
        pool().finishLoading(1, 5);
        audio.playEffect(CLICK);
        audio.playEffect(CLICK);
        assertEquals(1, files.opens(CLICK));
        assertEquals(Arrays.asList("load 1"), pool().calls());

        List<String> told = warnings();
        assertEquals(told.toString(), 2, told.size());
        assertTrue(told.get(0), told.get(0).contains("missing.wav"));
        assertTrue(told.get(1), told.get(1).contains(CLICK) && told.get(1).contains("status 5"));
    }

    // --- music -----------------------------------------------------------------------------------

    @Test
    public void musicIsAGameTrackPreparedOffTheCallersThread() {
        audio.playMusic(MUSIC, true);
        assertEquals("prepareAsync, not prepare", State.PREPARING, music().getState());
        assertEquals(AudioAttributes.USAGE_GAME, music().getAudioAttributes().getUsage());
        assertEquals(AudioAttributes.CONTENT_TYPE_MUSIC, music().getAudioAttributes().getContentType());
        idle(PREPARING);
        assertEquals(State.STARTED, shadowOf(players.get(0)).getState());
    }

    @Test
    public void aLoopingTrackHasItsNextTurnChainedBeforeEachTurnEndsAndAfterAPause() {
        audio.playMusic(MUSIC, true);
        idle(PREPARING.multipliedBy(2)); // the first turn, then the next one behind it
        MediaPlayer first = players.get(0);
        MediaPlayer second = players.get(1);
        assertEquals(State.STARTED, shadowOf(first).getState());
        assertFalse("no gap of the player's own looping", first.isLooping());
        assertEquals(second, chainedTo(first));
        assertEquals(State.PREPARED, shadowOf(second).getState());
        assertEquals("the next turn starts at the music's first sample", 0, second.getCurrentPosition());

        // Paused half way and resumed, the first turn still has the second behind it.
        idle(TRACK.dividedBy(2));
        audio.pauseMusic();
        idle(Duration.ofSeconds(5));
        audio.resumeMusic();
        assertEquals(State.STARTED, shadowOf(first).getState());
        assertEquals(second, chainedTo(first));

        // The first turn ends: the second plays, the first is let go of, and a third is chained.
        idle(TRACK.dividedBy(2).plusMillis(10));
        assertEquals(State.END, shadowOf(first).getState());
        assertEquals(State.STARTED, shadowOf(second).getState());
        assertEquals(3, players.size());
        idle(PREPARING);
        assertEquals(players.get(2), chainedTo(second));
        assertEquals(State.PREPARED, shadowOf(players.get(2)).getState());

        // Stopped and played again, as the sound button does: one chain again, from the start.
        audio.stopMusic();
        audio.playMusic(MUSIC, true);
        idle(PREPARING.multipliedBy(2));
        assertEquals(State.END, shadowOf(second).getState());
        assertEquals(State.END, shadowOf(players.get(2)).getState());
        assertEquals(players.get(4), chainedTo(players.get(3)));
    }

    @Test
    public void aNextTurnThatFailsLeavesTheTrackLoopingOnItsOwn() {
        audio.playMusic(MUSIC, true);
        idle(PREPARING.multipliedBy(2));
        MediaPlayer first = players.get(0);
        shadowOf(players.get(1)).invokeErrorListener(MediaPlayer.MEDIA_ERROR_UNKNOWN, 0);
        assertEquals(State.END, shadowOf(players.get(1)).getState());
        assertNull(chainedTo(first));
        assertTrue("with a gap, but round again", first.isLooping());
        assertEquals(State.STARTED, shadowOf(first).getState());
        assertTrue(warnings().toString(), warnings().get(0).contains("cannot be chained"));
    }

    @Test
    public void aTrackPlayedOnceHasNoNextTurn() {
        audio.playMusic(MUSIC, false);
        idle(PREPARING.multipliedBy(2));
        assertEquals(1, players.size());
        assertNull(chainedTo(players.get(0)));
        assertFalse(players.get(0).isLooping());
    }

    @Test
    public void whatTheGameSaysBeforeTheTrackIsPreparedHoldsOnceItIs() {
        // {call after playMusic, state once prepared}
        Object[][] cases = {
            {"none", State.STARTED},
            {"pause", State.PREPARED},
            {"stop", State.PREPARED},
            {"pause resume", State.STARTED},
            {"stop resume", State.STARTED},
        };
        for (Object[] c : cases) {
            audio.playMusic(MUSIC, true);
            for (String call : ((String) c[0]).split(" ")) {
                if (call.equals("pause")) {
                    audio.pauseMusic();
                } else if (call.equals("stop")) {
                    audio.stopMusic();
                } else if (call.equals("resume")) {
                    audio.resumeMusic();
                }
            }
            idle(PREPARING);
            assertEquals((String) c[0], c[1], music().getState());
            assertEquals((String) c[0], 0, music().getCurrentPositionRaw());
        }
    }

    @Test
    public void aPlayerIsReleasedOnEveryPath() {
        audio.playMusic(MUSIC, true);
        MediaPlayer first = players.get(0);
        audio.playMusic(MUSIC, true); // a new track lets go of the old player
        assertEquals(State.END, shadowOf(first).getState());

        // A set-up that throws (the framework cannot read the file) lets go of its player too.
        ShadowMediaPlayer.setMediaInfoProvider(source -> null);
        audio.playMusic(MUSIC, true);
        assertEquals(3, players.size());
        assertEquals(State.END, shadowOf(players.get(1)).getState());
        assertEquals(State.END, shadowOf(players.get(2)).getState());
        assertTrue(warnings().toString(), warnings().get(0).contains("music " + MUSIC + " cannot be played"));

        // So does a file the package lacks, and release() the last one.
        ShadowMediaPlayer.setMediaInfoProvider(source -> new MediaInfo(60_000, 0));
        audio.playMusic("missing.mp3", true);
        assertEquals(State.END, shadowOf(players.get(3)).getState());
        audio.playMusic(MUSIC, true);
        audio.release();
        assertEquals(State.END, music().getState());
        audio = new AppAudio(context, files); // for tearDown
    }

    // --- audio focus and the headphones ----------------------------------------------------------

    private AudioManager.OnAudioFocusChangeListener playingWithFocus() {
        audio.playMusic(MUSIC, true);
        idle(PREPARING);
        assertEquals(State.STARTED, music().getState());
        ShadowAudioManager.AudioFocusRequest request = focus().getLastAudioFocusRequest();
        assertNotNull("the music asks for the audio focus", request);
        return request.listener;
    }

    @Test
    public void theMusicAsksForTheFocusAsAGame() {
        playingWithFocus();
        ShadowAudioManager.AudioFocusRequest request = focus().getLastAudioFocusRequest();
        assertNotNull("an AudioFocusRequest from API level 26", request.audioFocusRequest);
        assertEquals(AudioManager.AUDIOFOCUS_GAIN, request.audioFocusRequest.getFocusGain());
        assertEquals(AudioAttributes.USAGE_GAME, request.audioFocusRequest.getAudioAttributes().getUsage());
    }

    @Test
    public void theMusicFollowsTheFocus() {
        // {what happens, the player's state after it, its volume}
        Object[][] cases = {
            {"loss", State.PAUSED, 1f},
            {"loss gain", State.STARTED, 1f},
            {"transient", State.PAUSED, 1f},
            {"transient gain", State.STARTED, 1f},
            {"duck", State.STARTED, 0.2f},
            {"duck gain", State.STARTED, 1f},
            {"pause gain", State.PAUSED, 1f}, // the game paused it: the focus does not start it
            {"stop gain", State.PAUSED, 1f},
            {"transient pause gain", State.PAUSED, 1f},
            {"transient resume gain", State.STARTED, 1f},
        };
        for (Object[] c : cases) {
            audio.release(); // each case from the start: the focus not yet asked for
            audio = new AppAudio(context, files);
            AudioManager.OnAudioFocusChangeListener listener = playingWithFocus();
            for (String step : ((String) c[0]).split(" ")) {
                switch (step) {
                    case "loss":
                        listener.onAudioFocusChange(AudioManager.AUDIOFOCUS_LOSS);
                        break;
                    case "transient":
                        listener.onAudioFocusChange(AudioManager.AUDIOFOCUS_LOSS_TRANSIENT);
                        break;
                    case "duck":
                        listener.onAudioFocusChange(AudioManager.AUDIOFOCUS_LOSS_TRANSIENT_CAN_DUCK);
                        break;
                    case "gain":
                        listener.onAudioFocusChange(AudioManager.AUDIOFOCUS_GAIN);
                        break;
                    case "pause":
                        audio.pauseMusic();
                        break;
                    case "stop":
                        audio.stopMusic();
                        break;
                    default:
                        audio.resumeMusic();
                        break;
                }
            }
            assertEquals((String) c[0], c[1], music().getState());
            assertEquals((String) c[0], (float) c[2], music().getLeftVolume(), 0.001f);
        }
    }

    @Test
    public void theMusicWaitsForAFocusThatComesLater() {
        focus().setNextFocusRequestResponse(AudioManager.AUDIOFOCUS_REQUEST_DELAYED);
        audio.playMusic(MUSIC, true);
        idle(PREPARING);
        assertEquals("prepared, not playing over the call", State.PREPARED, music().getState());
        focus().getLastAudioFocusRequest().listener.onAudioFocusChange(AudioManager.AUDIOFOCUS_GAIN);
        assertEquals(State.STARTED, music().getState());
    }

    @Test
    public void unpluggedHeadphonesPauseTheMusicUntilTheGameResumesIt() {
        AudioManager.OnAudioFocusChangeListener listener = playingWithFocus();
        context.sendBroadcast(new Intent(AudioManager.ACTION_AUDIO_BECOMING_NOISY));
        idle(Duration.ZERO);
        assertEquals(State.PAUSED, music().getState());
        listener.onAudioFocusChange(AudioManager.AUDIOFOCUS_GAIN);
        assertEquals(State.PAUSED, music().getState());
        audio.resumeMusic();
        assertEquals(State.STARTED, music().getState());
    }

    @Test
    @Config(sdk = 25)
    public void belowApiLevel26TheOldFocusCallIsMade() {
        playingWithFocus();
        ShadowAudioManager.AudioFocusRequest request = focus().getLastAudioFocusRequest();
        assertNull(request.audioFocusRequest);
        assertEquals(AudioManager.STREAM_MUSIC, request.streamType);
        assertEquals(AudioManager.AUDIOFOCUS_GAIN, request.durationHint);
        audio.pauseMusic();
        assertEquals(request.listener, focus().getLastAbandonedAudioFocusListener());
    }
}
