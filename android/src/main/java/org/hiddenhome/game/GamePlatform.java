package org.hiddenhome.game;

/**
 * What the game library calls back on the platform side, on the renderer's thread.
 *
 * <p>Each level, when it is built, calls {@link #openUrl} with the advertising unit identifier set by
 * {@link GameRenderer#nativeSetAdUnitId}. The platform side decides what to do with it by setting a
 * listener; the last identifier is kept either way.
 *
 * <p>Every picture, particle file and font the game reads comes through {@link #readAsset} (unless
 * {@link GameRenderer#nativeSetAssetFolder} named a folder): the app sets a reader on its package's
 * assets. Without a reader every asset is missing.
 */
public final class GamePlatform {
    /** Receives the identifiers the game hands to the platform. */
    public interface UrlListener {
        void openUrl(String url);
    }

    /** Reads the game's files by name, for example "Home.png" or "fonts/Arial.ttf". */
    public interface AssetReader {
        /** The file's bytes, or null when there is no such file. */
        byte[] readAsset(String name) throws Exception;
    }

    private static volatile UrlListener listener;
    private static volatile AssetReader reader;
    private static volatile String lastUrl;

    private GamePlatform() {}

    /** Sets (or, with null, removes) the listener that receives each identifier. */
    public static void setUrlListener(UrlListener newListener) {
        listener = newListener;
    }

    /** Sets (or, with null, removes) the reader of the game's files. */
    public static void setAssetReader(AssetReader newReader) {
        reader = newReader;
    }

    /** The last identifier the game handed over, or null. */
    public static String lastUrl() {
        return lastUrl;
    }

    /** Called by the library (the open-URL hook). Keep this method's name and signature. */
    public static void openUrl(String url) {
        lastUrl = url;
        UrlListener current = listener;
        if (current != null) {
            current.openUrl(url);
        }
    }

    /**
     * Called by the library for each file it reads: the bytes, or null for a missing file. A file
     * over 64 MiB is refused by the library. Keep this method's name and signature.
     */
    public static byte[] readAsset(String name) throws Exception {
        AssetReader current = reader;
        return current == null ? null : current.readAsset(name);
    }
}
