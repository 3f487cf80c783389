#include "engine/TextureCache.hpp"

#include <atomic>
#include <cstdint>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO_WRAPPERS
#include <stb/stb_image.h>

#include "engine/AssetSource.hpp"
#include "engine/Log.hpp"

namespace hh {

namespace {
std::atomic<std::uint64_t> nextTextureId{1};
}

std::shared_ptr<const Texture> TextureCache::load(std::string_view file) {
    auto found = textures_.find(std::string(file));
    if (found != textures_.end()) {
        return found->second;
    }
    std::shared_ptr<const Texture> texture;
    std::string why;
    const auto bytes = assets_.read(file, &why);
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = nullptr;
    if (bytes && bytes->size() <= static_cast<std::size_t>(INT32_MAX)) {
        pixels = stbi_load_from_memory(bytes->data(), static_cast<int>(bytes->size()), &width, &height,
                                       &channels, 4);
        if (!pixels) {
            why = stbi_failure_reason();
        }
    }
    if (pixels) {
        auto t = std::make_shared<Texture>();
        t->name = std::string(file);
        t->width = width;
        t->height = height;
        t->rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
        t->id = nextTextureId++;
        stbi_image_free(pixels);
        ++decodes_;
        texture = std::move(t);
    } else {
        log_.debug("missing picture: %s (%s)", std::string(file).c_str(), why.c_str());
    }
    textures_.emplace(std::string(file), texture);
    return texture;
}

}  // namespace hh
