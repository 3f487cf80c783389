package org.hiddenhome.game;

/**
 * What the game library calls back on the platform side.
 *
 * <p>Each level, when it is built, calls {@link #openUrl} with the advertising unit identifier set by
 * {@link GameRenderer#nativeSetAdUnitId}, on the renderer's thread. The platform side decides what to
 * do with it by setting a listener; the last identifier is kept either way.
 */
public final class GamePlatform {
    /** Receives the identifiers the game hands to the platform. */
    public interface UrlListener {
        void openUrl(String url);
    }

    private static volatile UrlListener listener;
    private static volatile String lastUrl;

    private GamePlatform() {}

    /** Sets (or, with null, removes) the listener that receives each identifier. */
    public static void setUrlListener(UrlListener newListener) {
        listener = newListener;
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
}
