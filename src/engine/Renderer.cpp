/*
 * Takes upload pixels from the texture while it has them, otherwise from the attached cache, which
 * is also told of finished uploads.
 */
#include "engine/Renderer.hpp"

#include "engine/TextureCache.hpp"

namespace hh {

std::span<const std::uint8_t> Renderer::pixelsToUpload(const Texture& texture) {
    if (texture.rgba.empty() && pictures_) {
        return pictures_->pixels(texture);
    }
    return texture.rgba;
}

void Renderer::uploaded(const Texture& texture) {
    if (pictures_) {
        pictures_->uploaded(texture);
    }
}

}  // namespace hh
