// The renderer over an SDL_Renderer: a window on the desktop, a software surface in the simulator.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/LabelCache.hpp"
#include "engine/Renderer.hpp"
#include "engine/TextRasterizer.hpp"

namespace hh {

class SdlRenderer final : public Renderer {
  public:
    /// Draws through `renderer` (not owned; it must outlive this object) with label bitmaps from
    /// `text` (the engine's; it must outlive this object too).
    SdlRenderer(SDL_Renderer* renderer, TextRasterizer& text);
    ~SdlRenderer() override;

    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    /// Clears to black; drawing coordinates are flipped against `window`'s height until the next frame.
    void beginFrame(Size window) override;
    /// Draws `texture` over `dest`, uploading it on first use; nothing for an empty box or zero alpha.
    void drawImage(const Texture& texture, const Rect& dest, Color4f tint) override;
    /// Draws `text` stretched over `dest`; its texture is made again only when the text, font, pixel
    /// size or colour changes, and `opacity` is applied as it is drawn.
    void drawText(const std::string& text, const TextStyle& style, const Rect& dest, float opacity) override;
    /// Fills `dest` with `colour`, alpha-blended.
    void fillRect(const Rect& dest, Color4f colour) override;
    /// Presents the frame.
    void endFrame() override;
    /// Destroys every SDL texture, images and text alike; they are made again when next drawn.
    void reloadTextures() override;
    /// Destroys the SDL texture uploaded for that picture, if any.
    void dropTexture(std::uint64_t textureId) override;
    /// Pictures uploaded now.
    std::size_t uploadedImages() const { return images_.size(); }
    /// Bytes of the pictures' SDL textures.
    std::size_t uploadedBytes() const override { return uploadedBytes_; }

    /// Image uploads tried since construction (one per Texture::id while the context lives).
    long textureUploads() const { return textureUploads_; }
    /// Text textures made since construction.
    long textRenders() const { return textRenders_; }
    /// Text pictures currently kept.
    std::size_t cachedTexts() const { return texts_.size(); }

    /// Frames a text picture is kept without being drawn before it is destroyed.
    static constexpr long kTextKeepFrames = LabelCache<SDL_Texture*>::kKeepFrames;

  private:
    SDL_Texture* imageTexture(const Texture& texture);
    SDL_Texture* textTexture(const std::string& text, const TextStyle& style);
    SDL_FRect toSdl(const Rect& dest) const;

    SDL_Renderer* renderer_;
    TextRasterizer& text_;
    float windowHeight_ = 0.0f;
    long frame_ = 0;
    struct Image {
        SDL_Texture* texture = nullptr;  ///< null: the upload failed
        std::size_t bytes = 0;
    };
    std::unordered_map<std::uint64_t, Image> images_;  ///< Texture::id -> upload
    LabelCache<SDL_Texture*> texts_;                   ///< null when the text renders to nothing
    long textureUploads_ = 0;
    long textRenders_ = 0;
    std::size_t uploadedBytes_ = 0;
};

}  // namespace hh

// Pictures are uploaded once per decode (Texture::id) and kept until the texture cache lets go of the
// picture or the context is lost; labels' textures are kept as LabelCache keeps them.
