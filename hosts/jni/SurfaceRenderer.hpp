// The renderer of the phone's drawing surface, as far as the library goes: the frame is walked and
// counted; the pixels are the platform's GL work.
#pragma once

#include "engine/Renderer.hpp"

namespace hh::phone {

class SurfaceRenderer final : public Renderer {
  public:
    void beginFrame(Size window) override;
    void drawImage(const Texture& texture, const Rect& dest, Color4f tint) override;
    void drawText(const std::string& text, const TextStyle& style, const Rect& dest, float opacity) override;
    void fillRect(const Rect& dest, Color4f colour) override;
    void endFrame() override;
    /// The graphics context was made anew; counted, so a test can see that a second surface only
    /// restored the graphics.
    void reloadTextures() override;

    /// Frames finished since the renderer was made.
    long frames() const { return frames_; }
    /// Draw calls in the last finished frame.
    long drawsInLastFrame() const { return lastFrameDraws_; }
    /// Times the graphics were restored.
    long restores() const { return restores_; }

  private:
    long frames_ = 0;
    long draws_ = 0;
    long lastFrameDraws_ = 0;
    long restores_ = 0;
};

}  // namespace hh::phone

// Why a renderer of its own rather than the engine's NullRenderer: the phone host needs to tell a
// restored context from a rebuilt game, and this is where a GL backend will take over the drawing.
