/*
 * Tallies draw calls between beginFrame and endFrame without producing any pixels. Only endFrame
 * publishes the tally, so drawsInLastFrame never shows a half-counted frame.
 */
#include "jni/SurfaceRenderer.hpp"

namespace hh::phone {

void SurfaceRenderer::beginFrame(Size) {
    draws_ = 0;
}

void SurfaceRenderer::drawImage(const Texture&, const Rect&, Color4f) {
    ++draws_;
}

void SurfaceRenderer::drawText(const std::string&, const TextStyle&, const Rect&, float) {
    ++draws_;
}

void SurfaceRenderer::fillRect(const Rect&, Color4f) {
    ++draws_;
}

void SurfaceRenderer::endFrame() {
    lastFrameDraws_ = draws_;
    ++frames_;
}

void SurfaceRenderer::reloadTextures() {
    ++restores_;
}

}  // namespace hh::phone
