package org.hiddenhome.app;

import android.content.Context;
import android.opengl.GLSurfaceView;

/**
 * The game's GL view: its surface is asked for at the drawing size of every size the view takes
 * (split screen, a fold, a freeform window), and the renderer sees that size.
 */
final class GameView extends GLSurfaceView {
    private DrawingSize drawingSize = DrawingSize.forView(0, 0);

    GameView(Context context) {
        super(context);
    }

    /** The size of the drawing, for the view's current size: touches map through it. */
    DrawingSize drawingSize() {
        return drawingSize;
    }

    @Override
    protected void onSizeChanged(int width, int height, int oldWidth, int oldHeight) {
        super.onSizeChanged(width, height, oldWidth, oldHeight);
        drawingSize = DrawingSize.forView(width, height);
        if (drawingSize.isViewSize(width, height)) {
            getHolder().setSizeFromLayout();
        } else {
            getHolder().setFixedSize(drawingSize.width, drawingSize.height);
        }
    }
}
