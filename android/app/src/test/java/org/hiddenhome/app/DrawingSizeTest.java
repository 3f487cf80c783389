package org.hiddenhome.app;

import static org.junit.Assert.assertEquals;

import org.junit.Test;

public class DrawingSizeTest {
    @Test
    public void aBigViewIsDrawnAboutTheDesignHeightWithItsOwnAspect() {
        // {view width, view height, drawing width, drawing height}
        int[][] cases = {
            {2400, 1080, 1707, 768}, // a phone
            {1080, 2400, 768, 1707}, // the same phone upright, for a moment
            {2560, 1600, 1229, 768}, // a tablet
            {769, 769, 768, 768}, {1280, 720, 1280, 720}, // no bigger than the design: its own size
            {768, 1024, 768, 1024}, {0, 0, 0, 0}, // before the first layout
        };
        for (int[] c : cases) {
            DrawingSize size = DrawingSize.forView(c[0], c[1]);
            String view = c[0] + "x" + c[1];
            assertEquals(view, c[2] + "x" + c[3], size.width + "x" + size.height);
            assertEquals(view, c[0] == c[2] && c[1] == c[3], size.isViewSize(c[0], c[1]));
        }
    }

    @Test
    public void aPointOfTheViewMapsToThePointOfTheDrawingItShows() {
        DrawingSize size = DrawingSize.forView(2400, 1080);
        // {view x, view y, drawing x, drawing y}
        float[][] cases = {{0, 0, 0, 0}, {1200, 540, 853.5f, 384}, {2400, 1080, 1707, 768}};
        for (float[] c : cases) {
            assertEquals(c[2], size.x(c[0]), 0.01f);
            assertEquals(c[3], size.y(c[1]), 0.01f);
        }
        DrawingSize own = DrawingSize.forView(1280, 720);
        assertEquals(640.5f, own.x(640.5f), 0);
        assertEquals(99.25f, own.y(99.25f), 0);
    }
}
