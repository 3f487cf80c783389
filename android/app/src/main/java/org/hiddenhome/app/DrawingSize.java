package org.hiddenhome.app;

/**
 * The size the game draws at in a view of a given size: about the game's design height (768) with
 * the view's own aspect, so a phone's hardware scaler stretches the picture over the screen and the
 * popups keep their share of it, while the GPU fills (768 / the shorter side) squared of the
 * screen's pixels: half on a phone 1080 pixels high, a quarter on a tablet 1536 high. A view no
 * bigger than that is drawn at its own size. A touch at a point of the view maps to the point
 * of the drawing it shows.
 */
final class DrawingSize {
    /** The game's design space is 1024 x 768: its height, on the view's shorter side. */
    static final int DESIGN_HEIGHT = 768;

    final int width;
    final int height;
    private final float xScale;
    private final float yScale;

    private DrawingSize(int viewWidth, int viewHeight, int width, int height) {
        this.width = width;
        this.height = height;
        xScale = viewWidth > 0 ? (float) width / viewWidth : 1;
        yScale = viewHeight > 0 ? (float) height / viewHeight : 1;
    }

    static DrawingSize forView(int viewWidth, int viewHeight) {
        int shorter = Math.min(viewWidth, viewHeight);
        if (shorter <= DESIGN_HEIGHT) {
            return new DrawingSize(viewWidth, viewHeight, viewWidth, viewHeight);
        }
        int width = Math.max(1, Math.round((float) viewWidth * DESIGN_HEIGHT / shorter));
        int height = Math.max(1, Math.round((float) viewHeight * DESIGN_HEIGHT / shorter));
        return new DrawingSize(viewWidth, viewHeight, width, height);
    }

    /** True when the view is drawn at its own size. */
    boolean isViewSize(int viewWidth, int viewHeight) {
        return width == viewWidth && height == viewHeight;
    }

    float x(float viewX) {
        return viewX * xScale;
    }

    float y(float viewY) {
        return viewY * yScale;
    }
}
