/*
 * Turns boxes whose y counts up from the bottom into SDL copies and fills whose y counts down.
 * Pictures are uploaded when first drawn and then found by id; labels go through a cache that
 * works by frame number. beginFrame must come before any drawing, since it sets the height that
 * boxes are flipped against and advances that number.
 */
#include "engine/backends/SdlRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <span>

namespace hh {

namespace {

// Clamps to 0..1 and rounds to the nearest step: 0.5 gives 127.5, which becomes 128, and 1.7 gives
// 255 instead of overflowing the byte.
std::uint8_t toByte(float unit) {
    if (!(unit > 0.0f)) {  // also NaN
        return 0;
    }
    return static_cast<std::uint8_t>(std::lround(std::min(unit, 1.0f) * 255.0f));
}

void destroy(SDL_Texture* texture) {
    if (texture != nullptr) {
        SDL_DestroyTexture(texture);
    }
}

/// A texture of `width` x `height` straight RGBA bytes, alpha-blended and scaled linearly; null when
/// SDL cannot make it.
SDL_Texture* upload(SDL_Renderer* renderer, int width, int height, const std::uint8_t* rgba) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (texture != nullptr && SDL_UpdateTexture(texture, nullptr, rgba, width * 4) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return texture;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, TextRasterizer& text) : renderer_(renderer), text_(text) {}

SdlRenderer::~SdlRenderer() {
    // The SDL renderer must still exist here, as the textures are destroyed through it.
    reloadTextures();
}

SDL_FRect SdlRenderer::toSdl(const Rect& dest) const {
    // SDL places a box by its top edge, so that edge is measured down from the window's top: in a
    // window 600 high, a box at y 100 with height 50 lands at 450.
    return {dest.x, windowHeight_ - (dest.y + dest.height), dest.width, dest.height};
}

void SdlRenderer::beginFrame(Size window) {
    ++frame_;
    windowHeight_ = window.height;
    texts_.dropUnused(frame_, destroy);
    // The clear uses the current draw colour, which the last fillRect may have changed.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

SDL_Texture* SdlRenderer::imageTexture(const Texture& texture) {
    // A null found here is an earlier failed upload; callers then draw nothing.
    if (auto found = images_.find(texture.id); found != images_.end()) {
        return found->second.texture;
    }
    Image image;
    const std::size_t bytes =
        static_cast<std::size_t>(texture.width) * static_cast<std::size_t>(texture.height) * 4;
    const std::span<const std::uint8_t> rgba =
        texture.width > 0 && texture.height > 0 ? pixelsToUpload(texture) : std::span<const std::uint8_t>{};
    // SDL reads width * height * 4 bytes from the pointer, so a shorter buffer would be read past
    // its end. A picture without pixels takes the failure path.
    if (!rgba.empty() && rgba.size() >= bytes) {
        image.texture = upload(renderer_, texture.width, texture.height, rgba.data());
    }
    if (image.texture != nullptr) {
        image.bytes = bytes;
        uploadedBytes_ += bytes;
        uploaded(texture);  // the SDL texture is a copy of its own
    }
    ++textureUploads_;
    images_.emplace(texture.id, image);  // a failed upload is kept too, so it is not retried per frame
    return image.texture;
}

void SdlRenderer::drawImage(const Texture& texture, const Rect& dest, Color4f tint) {
    const std::uint8_t alpha = toByte(tint.a);
    if (dest.empty() || alpha == 0) {
        return;
    }
    SDL_Texture* sdlTexture = imageTexture(texture);
    if (sdlTexture == nullptr) {
        return;
    }
    // Colour and alpha mods stay on the texture between draws, so both are set each time;
    // otherwise one sprite's tint would show on the next that shares the picture.
    SDL_SetTextureColorMod(sdlTexture, toByte(tint.r), toByte(tint.g), toByte(tint.b));
    SDL_SetTextureAlphaMod(sdlTexture, alpha);
    const SDL_FRect rect = toSdl(dest);
    SDL_RenderCopyF(renderer_, sdlTexture, nullptr, &rect);
}

SDL_Texture* SdlRenderer::textTexture(const std::string& text, const TextStyle& style) {
    return texts_.get(text, style, frame_, [&] {
        const TextBitmap bitmap = text_.render(text, style);
        ++textRenders_;
        return bitmap.empty() ? nullptr : upload(renderer_, bitmap.width, bitmap.height, bitmap.rgba.data());
    });
}

void SdlRenderer::drawText(const std::string& text, const TextStyle& style, const Rect& dest, float opacity) {
    const std::uint8_t alpha = toByte(opacity);
    if (dest.empty() || alpha == 0 || text.empty()) {
        return;
    }
    SDL_Texture* sdlTexture = textTexture(text, style);
    if (sdlTexture == nullptr) {
        return;
    }
    SDL_SetTextureAlphaMod(sdlTexture, alpha);
    const SDL_FRect rect = toSdl(dest);
    SDL_RenderCopyF(renderer_, sdlTexture, nullptr, &rect);
}

void SdlRenderer::fillRect(const Rect& dest, Color4f colour) {
    const std::uint8_t alpha = toByte(colour.a);
    if (dest.empty() || alpha == 0) {
        return;
    }
    // SDL's default for fills is no blending, which would write a translucent colour straight over
    // the picture below.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, toByte(colour.r), toByte(colour.g), toByte(colour.b), alpha);
    const SDL_FRect rect = toSdl(dest);
    SDL_RenderFillRectF(renderer_, &rect);
}

void SdlRenderer::endFrame() {
    SDL_RenderPresent(renderer_);
}

void SdlRenderer::reloadTextures() {
    for (auto& [id, image] : images_) {
        destroy(image.texture);
    }
    images_.clear();
    uploadedBytes_ = 0;
    texts_.dropAll(destroy);
}

void SdlRenderer::dropTexture(std::uint64_t textureId) {
    if (auto found = images_.find(textureId); found != images_.end()) {
        destroy(found->second.texture);
        // A failed upload has 0 bytes here, so the total stays right. Erasing the entry also lets
        // that id be uploaded again.
        uploadedBytes_ -= found->second.bytes;
        images_.erase(found);
    }
}

}  // namespace hh
