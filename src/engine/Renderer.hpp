// The drawing interface the node tree draws through. Coordinates are drawing coordinates
// (origin bottom left, y up, window pixels); a backend flips them as its device needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/Geometry.hpp"
#include "engine/TextStyle.hpp"
#include "engine/Texture.hpp"

namespace hh {

class TextureCache;

class Renderer {
  public:
    virtual ~Renderer() = default;

    /// Starts a frame for a window of `window` pixels, cleared to black.
    virtual void beginFrame(Size window) = 0;

    /// Draws `texture` stretched over `dest`, multiplied by `tint` (tint.a is the opacity, 0..1).
    virtual void drawImage(const Texture& texture, const Rect& dest, Color4f tint) = 0;

    /// Draws `text` in `style`, stretched over `dest` (the label's box), with `opacity` 0..1.
    virtual void drawText(const std::string& text, const TextStyle& style, const Rect& dest,
                          float opacity) = 0;

    /// Fills `dest` with `colour` (alpha-blended).
    virtual void fillRect(const Rect& dest, Color4f colour) = 0;

    /// Ends the frame (presents it, or leaves it ready to read back).
    virtual void endFrame() = 0;

    /// Forgets every uploaded texture; they are uploaded again as they are drawn. Called when the
    /// graphics context was lost and made anew: what was made in the old one died with it.
    virtual void reloadTextures() {}

    /// The texture cache let go of the picture with this Texture::id: free its upload, if any.
    virtual void dropTexture(std::uint64_t /*textureId*/) {}

    /// Bytes of the pictures this renderer holds its own copy of now (uploaded to the GPU, or into
    /// a canvas's textures).
    virtual std::size_t uploadedBytes() const { return 0; }

  protected:
    /// The pixels to upload for `texture`: its decoded pixels, or, once they were dropped after an
    /// earlier upload, the file read again through the texture cache of the engine this renderer is
    /// attached to. Empty when there are none.
    std::span<const std::uint8_t> pixelsToUpload(const Texture& texture);
    /// Says that this renderer now holds its own copy of `texture`: the cache lets go of the
    /// decoded pixels, so that a picture lives once.
    void uploaded(const Texture& texture);

  private:
    friend class Engine;
    friend class RendererAttachment;
    TextureCache* pictures_ = nullptr;  ///< the attached engine's cache, else nullptr
};

/// Draws nothing: the renderer of tests and benchmarks that measure the engine alone.
class NullRenderer final : public Renderer {
  public:
    void beginFrame(Size) override {}
    void drawImage(const Texture&, const Rect&, Color4f) override { ++draws_; }
    void drawText(const std::string&, const TextStyle&, const Rect&, float) override { ++draws_; }
    void fillRect(const Rect&, Color4f) override { ++draws_; }
    void endFrame() override {}

    /// Draw calls received since construction.
    long draws() const { return draws_; }

  private:
    long draws_ = 0;
};

}  // namespace hh
