package org.hiddenhome.game;

import java.awt.image.BufferedImage;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import javax.imageio.ImageIO;

/**
 * Drives libhidden-home.so on a desktop JVM the way the phone's platform side does.
 *
 * <pre>
 *   JvmDriver play DATA_FOLDER ASSET_FOLDER PLAY_FILE...
 *   JvmDriver relaunch DATA_FOLDER ASSET_FOLDER KEY=VALUE...
 *   JvmDriver script DATA_FOLDER ASSET_FOLDER SIM_SCRIPT
 *   JvmDriver compare A.png B.png
 * </pre>
 *
 * {@code play} checks the calls that come too early or with bad values, starts the game on a
 * 1024 x 768 surface and plays the first play file whose {@code start} lines match the screen the
 * game starts on. {@code relaunch} starts the game again on the same data folder, as a new process
 * on the phone would, and checks the state against the given values. {@code script} starts the
 * game and runs a simulator script of taps, waits, back, background, foreground and screenshots,
 * so that the same input goes through the simulator and the phone library. {@code compare} tells
 * whether two screenshots are the same picture (at most 0.5% of pixels off by more than 16/255).
 *
 * <p>Every call the library makes into Java is printed as it happens, one line each: {@code audio
 * CALL} or {@code audio CALL FILE} (the simulator's words), {@code url TEXT}, {@code asset NAME}.
 * Assets are read through {@link GamePlatform#readAsset} from ASSET_FOLDER, unless a play file has
 * the line {@code assets folder}: then the library reads the folder itself.
 *
 * <p>A play file has one step a line; {@code #} starts a comment:
 *
 * <pre>
 *   start KEY=VALUE     this play applies when the game starts in this state
 *   expect KEY=VALUE    the host's state (see nativeDebugState) holds this value
 *   log TEXT            the game's debug log holds TEXT
 *   wait SECONDS        frames of 1/60 s
 *   render N            N frames at the real time between them
 *   tap X Y             a finger down and up at design point (X, Y), y up
 *   back                the back key
 *   pause, resume       the activity leaves and comes back
 *   reinit              the GL context is lost and the surface made again: nothing is rebuilt
 *   surface             the GL context is lost, then the drawing surface is made (a new game once
 *                       the old one ended, else only the graphics are restored)
 *   ended               the game has ended: a frame answers false
 *   screenshot FILE     the frame drawn again without stepping, read back as PNG
 *   same A B            the screenshots A and B are the same pixels
 *   down, move, up X Y  one touch phase; background and foreground are pause and resume
 *   cancel X Y          the platform takes the touch back (ACTION_CANCEL) at (X, Y)
 *   trim LEVEL          the platform's memory warning
 *   assets folder       (anywhere) the library reads ASSET_FOLDER itself, not through readAsset
 *   nolog TEXT          the game's debug log does not hold TEXT
 *   trip                to the background as onStop leaves the GL thread (no context current),
 *                       the memory warning there, then back: pixels go at once, GL names at the
 *                       next frame
 *   gltextures keep     remember how many textures live in the GL context now
 *   gltextures no-more  no more textures live in the GL context than when last kept
 *   resize W H          the surface of the same context becomes W x H (nativeResize); taps and
 *                       screenshots follow the size
 *   newcontext W H      the GL context is lost and a new one comes with a W x H surface (nativeInit)
 *   fills               the frame fills the surface: its edges are not black bands
 *   missing NAME        from now on readAsset answers null for NAME, as a package without it
 *   reads NAME N        readAsset was asked for NAME N times so far
 *   lines N TEXT        the game's debug log holds exactly N lines with TEXT
 * </pre>
 */
public final class JvmDriver {
    static final int WIDTH = 1024;
    static final int HEIGHT = 768;
    /** With a character outside the basic plane, so the identifier must cross JNI unchanged. */
    static final String AD_UNIT = "hidden-home/test-unit/\uD83C\uDFE0/caf\u00e9";

    private static int passed;
    private static int failed;
    private static final List<String> urls = new ArrayList<>();
    private static final List<String> audio = new ArrayList<>();
    private static int assetReads;
    private static final Map<String, Integer> readsByName = new LinkedHashMap<>();
    private static final List<String> missingAssets = new ArrayList<>();
    private static Path assetFolder;
    /** The drawing surface's size now: taps and screenshots follow it. */
    private static int surfaceWidth = WIDTH;
    private static int surfaceHeight = HEIGHT;
    private static int keptGlTextures = -1;

    public static void main(String[] args) throws Exception {
        if (args.length < 3) {
            System.err.println(
                "usage: JvmDriver play DATA ASSETS PLAY... | relaunch DATA ASSETS KEY=VALUE...");
            System.exit(2);
        }
        if (args[0].equals("compare")) {
            compareMode(args);
            return;
        }
        assetFolder = Paths.get(args[2]);
        GamePlatform.setUrlListener(JvmDriver::heardUrl);
        GamePlatform.setAssetReader(JvmDriver::readAsset);
        GameAudio.setListener(new PrintingAudio());
        // The platform's GL thread has its context current before the first nativeInit.
        check(GameTestHooks.nativeMakeContext(WIDTH, HEIGHT), "a windowless GL context is current");
        if (args[0].equals("play")) {
            play(args);
        } else if (args[0].equals("relaunch")) {
            relaunch(args);
        } else if (args[0].equals("script")) {
            script(args);
        } else {
            System.err.println("unknown mode " + args[0]);
            System.exit(2);
        }
        System.out.println(passed + " passed, " + failed + " failed");
        System.exit(failed == 0 ? 0 : 1);
    }

    // --- the two runs ------------------------------------------------------------------------------

    private static void play(String[] args) throws Exception {
        beforeTheSurface();

        GameRenderer.nativeSetDataFolder(null);
        GameRenderer.nativeSetAssetFolder(null);
        GameRenderer.nativeSetAdUnitId(null);
        check(GameTestHooks.nativeLoadAgain() == 0x00010004, "a second load hook reports JNI 1.4");

        boolean folderOption = asksForTheFolder(args);
        GameRenderer.nativeSetDataFolder(args[1]);
        if (folderOption) {
            GameRenderer.nativeSetAssetFolder(args[2]);
        }
        GameRenderer.nativeSetAdUnitId(AD_UNIT);
        GameRenderer.nativeInit(0, 0);
        check(state().get("launches").equals("0"), "a 0 x 0 surface starts nothing");
        GameRenderer.nativeInit(WIDTH, HEIGHT);
        check(state().get("launches").equals("1"), "the first surface starts the game");
        check(GameRenderer.nativeRender(), "the first frame runs");

        List<String> steps = choosePlay(args);
        for (String step : steps) {
            run(step);
        }

        check(!urls.isEmpty(), "the open-URL hook reached Java when a level was built");
        boolean same = true;
        for (String url : urls) {
            same &= url.equals(AD_UNIT);
        }
        check(same, "every open-URL call carried the advertising unit identifier unchanged: " + urls);
        check(AD_UNIT.equals(GamePlatform.lastUrl()), "GamePlatform kept the last identifier");
        if (folderOption) {
            check(assetReads == 0, "with the folder option no asset was read through GamePlatform.readAsset");
        } else {
            check(assetReads > 0, "the assets were read through GamePlatform.readAsset");
        }
        check(!log().contains("gles2:"), "the GLES2 renderer drew every frame without a GL error");
        check(audio.size() > 2 && audio.get(0).equals("resumeAllEffects")
                && audio.get(1).equals("playMusic sound 50.mp3"),
            "the main menu's sound switch and music reached GameAudio first");

        badInput();
        openUrlFailures();
        audioFailures();
        if (!folderOption) {
            assetFailures();
        }
    }

    /**
     * A simulator script through the library: only the input, no checks but the VM's. At the end the
     * frame is written as last.png and the state printed, one "state KEY=VALUE" line each, for a
     * replay of the play's recording to be compared with.
     */
    private static void script(String[] args) throws IOException {
        GameRenderer.nativeSetDataFolder(args[1]);
        GameRenderer.nativeInit(WIDTH, HEIGHT);
        for (String step : readPlay(Paths.get(args[3]))) {
            run(step);
        }
        check(!log().contains("gles2:"), "the GLES2 renderer drew every frame without a GL error");
        screenshot(Paths.get("last.png"));
        for (Map.Entry<String, String> entry : state().entrySet()) {
            System.out.println("state " + entry.getKey() + "=" + entry.getValue());
        }
    }

    private static boolean asksForTheFolder(String[] args) throws IOException {
        for (int i = 3; i < args.length; ++i) {
            if (readPlay(Paths.get(args[i])).contains("assets folder")) {
                return true;
            }
        }
        return false;
    }

    private static void relaunch(String[] args) {
        GameRenderer.nativeSetDataFolder(args[1]);
        GameRenderer.nativeSetAdUnitId(AD_UNIT);
        GameRenderer.nativeInit(WIDTH, HEIGHT);
        for (int i = 0; i < 30; ++i) {
            GameTestHooks.nativeStep(1f / 60f);
        }
        for (int i = 3; i < args.length; ++i) {
            expect(args[i]);
        }
        check(
            !log().contains("store: "), "the store file written by the last run opened without a complaint");
    }

    // --- fixed checks ------------------------------------------------------------------------------

    /** Calls that can come before the surface exists: none may crash or start anything. */
    private static void beforeTheSurface() {
        check(GameRenderer.nativeRender(), "a frame before the surface answers true (nothing ended)");
        check(GameTestHooks.nativeStep(1f / 60f), "a test frame before the surface answers true");
        GameRenderer.nativeTouchBegan(0, 10, 10);
        GameRenderer.nativeTouchMoved(0, 12, 10);
        GameRenderer.nativeTouchEnded(0, 12, 10);
        GameRenderer.nativeKeyDown(GameRenderer.KEYCODE_BACK);
        GameRenderer.nativeResume(); // the activity resumes before its surface exists
        Map<String, String> s = state();
        check(s.get("launches").equals("0") && s.get("screen").equals("none"),
            "input before the surface is ignored");
        check(s.get("background").equals("0"), "a resume before the surface leaves the game in front");
    }

    /** Touches, keys and surfaces a phone should never send, and one it may. */
    private static void badInput() {
        Map<String, String> before = state();
        float nan = Float.NaN;
        float[][] outside = {{-5, 10}, {WIDTH + 1, 10}, {10, HEIGHT + 1}, {-1, -1}, {nan, 100}, {100, nan},
            {Float.POSITIVE_INFINITY, 100}};
        for (float[] p : outside) {
            GameRenderer.nativeTouchBegan(3, p[0], p[1]);
            GameRenderer.nativeTouchMoved(3, p[0], p[1]);
            GameRenderer.nativeTouchEnded(3, p[0], p[1]);
        }
        GameRenderer.nativeTouchEnded(7, 500, 300); // a finger that never went down
        GameRenderer.nativeTouchMoved(8, 500, 300);
        for (int key : new int[] {24, 25, 82, 0, -1, Integer.MAX_VALUE}) {
            GameRenderer.nativeKeyDown(key);
        }
        GameRenderer.nativeInit(-1, 100);
        GameRenderer.nativePause();
        GameRenderer.nativePause();
        GameRenderer.nativeResume();
        GameRenderer.nativeResume();
        GameTestHooks.nativeStep(Float.NaN);
        GameTestHooks.nativeStep(-1f);
        GameTestHooks.nativeStep(1e30f);
        GameRenderer.nativeSetAdUnitId(null);
        GameRenderer.nativeSetDataFolder(null);
        Map<String, String> after = state();
        for (String key :
            new String[] {"screen", "level", "scenes", "launches", "money", "paused", "ended"}) {
            check(after.get(key).equals(before.get(key)), "bad input left " + key + " at " + before.get(key));
        }
        String log = log();
        check(
            log.contains("outside the 1024 x 768 surface: ignored"), "a touch outside the surface is logged");
        check(log.contains("not a number: ignored"), "a touch at NaN is logged");
        check(log.contains("key 24: ignored"), "an unknown key is logged");
        check(log.contains("a drawing surface of -1 x 100: ignored"), "a bad surface size is logged");
    }

    /** A listener that throws, and a second load hook while the game runs. */
    private static void openUrlFailures() {
        GamePlatform.setUrlListener(url -> { throw new IllegalStateException("listener failed on " + url); });
        GameTestHooks.nativeOpenUrl("ad-unit-while-throwing");
        check(log().contains(
                  "threw java.lang.IllegalStateException: listener failed on ad-unit-while-throwing"),
            "an exception from openUrl is cleared and logged");
        check(GameTestHooks.nativeStep(1f / 60f), "the game runs on after openUrl threw");

        GamePlatform.setUrlListener(urls::add);
        check(
            GameTestHooks.nativeLoadAgain() == 0x00010004, "a load hook while the game runs reports JNI 1.4");
        GameTestHooks.nativeOpenUrl("after-second-load");
        check(!urls.isEmpty() && urls.get(urls.size() - 1).equals("after-second-load"),
            "the open-URL hook still reaches Java after a second load hook");
    }

    /** A GameAudio listener that throws: the library clears and logs it, and the game goes on. */
    private static void audioFailures() {
        GameAudio.setListener(new PrintingAudio() {
            @Override
            public void pauseMusic() {
                throw new IllegalStateException("no sound device");
            }
        });
        GameRenderer.nativePause();
        GameRenderer.nativeResume();
        check(log().contains("GameAudio.pauseMusic threw java.lang.IllegalStateException: no sound device"),
            "an exception from GameAudio is cleared and logged");
        check(GameTestHooks.nativeStep(1f / 60f), "the game runs on after GameAudio threw");
        check(audio.get(audio.size() - 1).equals("resumeMusic"), "the next audio call reached Java");

        GameAudio.setListener(null); // as the activity does when it is destroyed
        int heard = audio.size();
        GameRenderer.nativePause();
        GameRenderer.nativeResume();
        check(audio.size() == heard && GameTestHooks.nativeStep(1f / 60f), "with no listener nothing plays");
        GameAudio.setListener(new PrintingAudio());
    }

    /** Files the platform cannot give: each is one log line naming it, and the game goes on. */
    private static void assetFailures() {
        GamePlatform.setAssetReader(name -> {
            switch (name) {
                case "garbage.png":
                    return new byte[] {1, 2, 3, 4, 5, 6, 7, 8};
                case "huge.png":
                    return new byte[(64 << 20) + 1];
                case "throws.png":
                    throw new IOException("the package is damaged");
                default:
                    return null;
            }
        });
        String[] names = {"garbage.png", "huge.png", "throws.png", "none.png", "../outside.png"};
        for (String name : names) {
            check(!GameTestHooks.nativeLoadPicture(name), name + " gives no picture");
            GameTestHooks.nativeLoadPicture(name); // again: the cache remembers, no second line
        }
        String log = log();
        for (String name : names) {
            int lines = 0;
            for (String line : log.split("\n")) {
                lines += line.contains(name) ? 1 : 0;
            }
            check(lines == 1, name + " is one log line (" + lines + ")");
        }
        check(log.contains("huge.png (larger than 64 MiB)"), "a file over 64 MiB is refused");
        check(log.contains(
                  "throws.png (GamePlatform.readAsset threw java.io.IOException: the package is damaged)"),
            "an exception from readAsset is cleared and logged");
        check(GameTestHooks.nativeStep(1f / 60f), "the game runs on after the bad assets");
        GamePlatform.setAssetReader(JvmDriver::readAsset);
    }

    // --- plays -------------------------------------------------------------------------------------

    private static List<String> choosePlay(String[] args) throws IOException {
        Map<String, String> s = state();
        for (int i = 3; i < args.length; ++i) {
            List<String> steps = readPlay(Paths.get(args[i]));
            boolean applies = true;
            for (String step : steps) {
                if (step.startsWith("start ")) {
                    String[] kv = step.substring(6).trim().split("=", 2);
                    applies &= kv[1].equals(s.get(kv[0]));
                }
            }
            if (applies) {
                System.out.println("play " + args[i]);
                return steps;
            }
        }
        check(false, "a play that starts on " + s.get("screen"));
        return new ArrayList<>();
    }

    private static List<String> readPlay(Path file) throws IOException {
        List<String> steps = new ArrayList<>();
        for (String line : Files.readAllLines(file, StandardCharsets.UTF_8)) {
            int hash = line.indexOf('#');
            String step = (hash >= 0 ? line.substring(0, hash) : line).trim();
            if (!step.isEmpty()) {
                steps.add(step);
            }
        }
        return steps;
    }

    private static void run(String step) throws IOException {
        String[] w = step.split("\\s+");
        switch (w[0]) {
            case "start":
            case "assets":
                break;
            case "expect":
                expect(w[1]);
                break;
            case "log":
                String text = step.substring(3).trim();
                check(log().contains(text), "the log holds " + text);
                break;
            case "wait":
                long frames = Math.round(Double.parseDouble(w[1]) * 60);
                for (long i = 0; i < frames; ++i) {
                    GameTestHooks.nativeStep(1f / 60f);
                }
                break;
            case "render":
                for (int i = Integer.parseInt(w[1]); i > 0; --i) {
                    GameRenderer.nativeRender();
                }
                break;
            case "tap":
                touch("down", w);
                touch("up", w);
                break;
            case "down":
            case "move":
            case "up":
            case "cancel":
                touch(w[0], w);
                break;
            case "back":
                GameRenderer.nativeKeyDown(GameRenderer.KEYCODE_BACK);
                break;
            case "pause":
            case "background": // the simulator's word
                GameRenderer.nativePause();
                break;
            case "resume":
            case "foreground":
                GameRenderer.nativeResume();
                break;
            case "trim":
                trim(Integer.parseInt(w[1]));
                break;
            case "surface":
                check(GameTestHooks.nativeLoseContext(), "the GL context was lost and made again");
                GameRenderer.nativeInit(surfaceWidth, surfaceHeight);
                break;
            case "screenshot":
                screenshot(Paths.get(w[1]));
                break;
            case "same":
                check(offPixels(Paths.get(w[1]), Paths.get(w[2])) == 0.0 && samePixels(w[1], w[2]),
                    w[1] + " and " + w[2] + " are the same pixels");
                break;
            case "reinit":
                reinit();
                break;
            case "ended":
                check(!GameRenderer.nativeRender(), "a frame after the end answers false");
                expect("ended=1");
                break;
            case "nolog":
            case "trip":
            case "gltextures":
            case "resize":
            case "newcontext":
            case "fills":
                surfaceStep(step, w);
                break;
            case "missing":
            case "reads":
            case "lines":
                assetStep(w, step);
                break;
            default:
                check(false, "a known step: " + step);
        }
    }

    /** The steps about the files readAsset gives and the lines the log writes about them. */
    private static void assetStep(String[] w, String step) {
        if (w[0].equals("missing")) {
            missingAssets.add(w[1]);
        } else if (w[0].equals("reads")) {
            int n = readsByName.getOrDefault(w[1], 0);
            check(n == Integer.parseInt(w[2]),
                w[1] + " was read through readAsset " + w[2] + " times (" + n + ")");
        } else {
            String text = step.split("\\s+", 3)[2];
            int lines = 0;
            for (String line : log().split("\n")) {
                lines += line.contains(text) ? 1 : 0;
            }
            check(lines == Integer.parseInt(w[1]),
                "the log names " + text + " in " + w[1] + " lines (" + lines + ")");
        }
    }

    /** The platform's memory warning: the cache keeps only what the running screen shows. */
    private static void trim(int level) {
        Map<String, String> before = state();
        GameRenderer.nativeTrimMemory(level);
        Map<String, String> after = state();
        check(Long.parseLong(before.get("textureBytes")) > Long.parseLong(before.get("textureBytesInUse")),
            "before the memory warning the cache held pictures no node shows");
        check(after.get("textureBytes").equals(after.get("textureBytesInUse"))
                && after.get("textureBytesInUse").equals(before.get("textureBytesInUse")),
            "after it the cache holds only the running screen's pictures (" + after.get("textureBytes")
                + " bytes)");
    }

    /** The steps about the GL context and the drawing surface. */
    private static void surfaceStep(String step, String[] w) {
        switch (w[0]) {
            case "nolog":
                String text = step.substring(5).trim();
                check(!log().contains(text), "the log does not hold " + text);
                break;
            case "trip":
                trip();
                break;
            case "gltextures":
                int live = GameTestHooks.nativeLiveGlTextures();
                if (w[1].equals("keep")) {
                    keptGlTextures = live;
                    System.out.println("note " + live + " textures live in the GL context");
                } else {
                    check(keptGlTextures >= 0 && live <= keptGlTextures,
                        live + " textures live in the GL context, no more than the " + keptGlTextures
                            + " kept");
                }
                break;
            case "resize":
                surfaceWidth = Integer.parseInt(w[1]);
                surfaceHeight = Integer.parseInt(w[2]);
                check(GameTestHooks.nativeResizeSurface(surfaceWidth, surfaceHeight),
                    "the surface of the same context is now " + surfaceWidth + " x " + surfaceHeight);
                GameRenderer.nativeResize(surfaceWidth, surfaceHeight);
                GameTestHooks.nativeStep(1f / 60f);
                break;
            case "newcontext":
                surfaceWidth = Integer.parseInt(w[1]);
                surfaceHeight = Integer.parseInt(w[2]);
                check(GameTestHooks.nativeLoseContext()
                        && GameTestHooks.nativeResizeSurface(surfaceWidth, surfaceHeight),
                    "a new GL context with a " + surfaceWidth + " x " + surfaceHeight + " surface");
                GameRenderer.nativeInit(surfaceWidth, surfaceHeight);
                GameTestHooks.nativeStep(1f / 60f);
                break;
            case "fills":
                fills();
                break;
            default:
                check(false, "a known step: " + step);
        }
    }

    /**
     * A trip to the background as a phone makes it: onPause, then onStop leaves the GL thread with
     * no context current, the memory warning comes there, then the context is current again and the
     * activity resumes. The unused pictures' pixels go at once; their GL textures at the next frame.
     */
    private static void trip() {
        int liveBefore = GameTestHooks.nativeLiveGlTextures();
        long uploadedBefore = Long.parseLong(state().get("uploadedBytes"));
        GameRenderer.nativePause();
        GameTestHooks.nativeReleaseContext();
        GameRenderer.nativeTrimMemory(80);
        Map<String, String> trimmed = state();
        check(trimmed.get("textureBytes").equals(trimmed.get("textureBytesInUse")),
            "with no context current the memory warning let go of the unused pictures at once");
        check(
            GameTestHooks.nativeMakeContext(surfaceWidth, surfaceHeight), "the GL context is current again");
        GameRenderer.nativeResume();
        GameTestHooks.nativeStep(1f / 60f);
        int liveAfter = GameTestHooks.nativeLiveGlTextures();
        boolean dropped = Long.parseLong(state().get("uploadedBytes")) < uploadedBefore;
        check(dropped ? liveAfter < liveBefore : liveAfter <= liveBefore,
            "after the next frame the GL context holds " + liveAfter + " textures (" + liveBefore
                + " before the trip" + (dropped ? ", and uploaded pictures were let go of)" : ")"));
    }

    /**
     * The frame fills the surface: of the pixels along its four edges (four pixels deep) at most 2%
     * are black, so no black band stands beside or above the picture.
     */
    private static void fills() {
        byte[] rgba = GameTestHooks.nativeReadFrame();
        if (rgba == null || rgba.length != surfaceWidth * surfaceHeight * 4) {
            check(false, "a " + surfaceWidth + " x " + surfaceHeight + " frame to read back");
            return;
        }
        long edge = 0;
        long black = 0;
        for (int row = 0; row < surfaceHeight; ++row) {
            for (int col = 0; col < surfaceWidth; ++col) {
                boolean onEdge = row < 4 || col < 4 || row >= surfaceHeight - 4 || col >= surfaceWidth - 4;
                if (!onEdge) {
                    continue;
                }
                int i = (row * surfaceWidth + col) * 4;
                ++edge;
                black += (rgba[i] | rgba[i + 1] | rgba[i + 2]) == 0 ? 1 : 0;
            }
        }
        check(black * 50 <= edge,
            String.format("the frame fills the %d x %d surface (%d of %d edge pixels black)", surfaceWidth,
                surfaceHeight, black, edge));
    }

    /** A second surface while the game runs: the graphics are restored, the game is not rebuilt. */
    private static void reinit() {
        Map<String, String> before = state();
        check(GameTestHooks.nativeLoseContext(), "the GL context was lost and made again");
        GameRenderer.nativeInit(surfaceWidth, surfaceHeight);
        GameTestHooks.nativeStep(1f / 60f);
        Map<String, String> after = state();
        for (String key : new String[] {"launches", "scenes", "screen", "level", "money", "urls"}) {
            check(after.get(key).equals(before.get(key)),
                "a second surface kept " + key + " at " + before.get(key));
        }
        check(Long.parseLong(after.get("restores")) == Long.parseLong(before.get("restores")) + 1,
            "a second surface restored the graphics once");
        check(Long.parseLong(after.get("frames")) == Long.parseLong(before.get("frames")) + 1,
            "frames go on after a second surface");
    }

    /** A finger of the play, at design point (X, Y) with y up; the phone sends view points, y down. */
    /** Two pictures are the same to a player: same size, at most 0.5% of pixels off by more than 16/255. */
    private static void compareMode(String[] args) throws IOException {
        double off = offPixels(Paths.get(args[1]), Paths.get(args[2]));
        check(
            off <= 0.005, String.format("%s and %s differ in %.3f%% of pixels", args[1], args[2], off * 100));
        System.out.println(passed + " passed, " + failed + " failed");
        System.exit(failed == 0 ? 0 : 1);
    }

    /** The share of pixels off by more than 16/255 in some channel; 1 for pictures of different sizes. */
    static double offPixels(Path a, Path b) throws IOException {
        BufferedImage x = ImageIO.read(a.toFile());
        BufferedImage y = ImageIO.read(b.toFile());
        if (x == null || y == null || x.getWidth() != y.getWidth() || x.getHeight() != y.getHeight()) {
            return 1.0;
        }
        long off = 0;
        for (int row = 0; row < x.getHeight(); ++row) {
            for (int col = 0; col < x.getWidth(); ++col) {
                int p = x.getRGB(col, row);
                int q = y.getRGB(col, row);
                for (int shift = 0; shift < 32; shift += 8) {
                    if (Math.abs(((p >>> shift) & 0xff) - ((q >>> shift) & 0xff)) > 16) {
                        ++off;
                        break;
                    }
                }
            }
        }
        return (double) off / ((long) x.getWidth() * x.getHeight());
    }

    /** The frame the player sees, read back from the GL context, as PNG. */
    private static void screenshot(Path file) {
        byte[] rgba = GameTestHooks.nativeReadFrame();
        if (rgba == null || rgba.length != surfaceWidth * surfaceHeight * 4) {
            check(false, "a frame to read back for " + file);
            return;
        }
        BufferedImage image = new BufferedImage(surfaceWidth, surfaceHeight, BufferedImage.TYPE_INT_ARGB);
        for (int i = 0; i < surfaceWidth * surfaceHeight; ++i) {
            int r = rgba[4 * i] & 0xff;
            int g = rgba[4 * i + 1] & 0xff;
            int b = rgba[4 * i + 2] & 0xff;
            int a = rgba[4 * i + 3] & 0xff;
            image.setRGB(i % surfaceWidth, i / surfaceWidth, (a << 24) | (r << 16) | (g << 8) | b);
        }
        try {
            ImageIO.write(image, "png", file.toFile());
        } catch (IOException e) {
            check(false, "the screenshot " + file + " was written: " + e);
        }
    }

    private static boolean samePixels(String a, String b) {
        try {
            BufferedImage x = ImageIO.read(Paths.get(a).toFile());
            BufferedImage y = ImageIO.read(Paths.get(b).toFile());
            for (int row = 0; row < x.getHeight(); ++row) {
                for (int col = 0; col < x.getWidth(); ++col) {
                    if (x.getRGB(col, row) != y.getRGB(col, row)) {
                        return false;
                    }
                }
            }
            return true;
        } catch (IOException e) {
            return false;
        }
    }

    private static void touch(String phase, String[] w) {
        // A design point of the 1024 x 768 space, on the surface as the game stretches it.
        float x = Float.parseFloat(w[1]) * surfaceWidth / WIDTH;
        float y = surfaceHeight - Float.parseFloat(w[2]) * surfaceHeight / HEIGHT;
        if (phase.equals("down")) {
            GameRenderer.nativeTouchBegan(0, x, y);
        } else if (phase.equals("move")) {
            GameRenderer.nativeTouchMoved(0, x, y);
        } else if (phase.equals("cancel")) {
            GameRenderer.nativeTouchCancelled(0, x, y);
        } else {
            GameRenderer.nativeTouchEnded(0, x, y);
        }
    }

    // --- the Java side the library calls -----------------------------------------------------------

    private static void heardUrl(String url) {
        System.out.println("url " + url);
        urls.add(url);
    }

    private static byte[] readAsset(String name) throws IOException {
        System.out.println("asset " + name);
        ++assetReads;
        readsByName.merge(name, 1, Integer::sum);
        if (missingAssets.contains(name)) {
            return null;
        }
        Path file = assetFolder.resolve(name);
        return Files.isRegularFile(file) ? Files.readAllBytes(file) : null;
    }

    /** Prints each call as the simulator prints its audio lines, and keeps it. */
    private static class PrintingAudio implements GameAudio.Listener {
        private static void heard(String line) {
            System.out.println("audio " + line);
            audio.add(line);
        }

        @Override
        public void playEffect(String file) {
            heard("playEffect " + file);
        }

        @Override
        public void stopAllEffects() {
            heard("stopAllEffects");
        }

        @Override
        public void resumeAllEffects() {
            heard("resumeAllEffects");
        }

        @Override
        public void playMusic(String file, boolean loop) {
            heard("playMusic " + file);
        }

        @Override
        public void stopMusic() {
            heard("stopMusic");
        }

        @Override
        public void pauseMusic() {
            heard("pauseMusic");
        }

        @Override
        public void resumeMusic() {
            heard("resumeMusic");
        }
    }

    // --- helpers -----------------------------------------------------------------------------------

    private static void expect(String keyValue) {
        String[] kv = keyValue.split("=", 2);
        String got = state().get(kv[0]);
        check(kv[1].equals(got), kv[0] + " is " + kv[1] + (kv[1].equals(got) ? "" : " (got " + got + ")"));
    }

    private static Map<String, String> state() {
        Map<String, String> s = new LinkedHashMap<>();
        for (String line : GameTestHooks.nativeDebugState().split("\n")) {
            String[] kv = line.split("=", 2);
            if (kv.length == 2) {
                s.put(kv[0], kv[1]);
            }
        }
        return s;
    }

    private static String log() {
        return GameTestHooks.nativeDebugLog();
    }

    private static void check(boolean ok, String what) {
        if (ok) {
            ++passed;
            System.out.println("ok   " + what);
        } else {
            ++failed;
            System.out.println("FAIL " + what);
        }
    }
}
