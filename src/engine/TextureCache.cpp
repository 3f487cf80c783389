#include "engine/TextureCache.hpp"

#include <atomic>
#include <cstdint>
#include <utility>

#include "engine/AssetSource.hpp"
#include "engine/Log.hpp"
#include "engine/PngDecoder.hpp"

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
    std::optional<DecodedPicture> picture;
    if (bytes) {
        picture = decodePng(*bytes, &why);
    }
    if (picture) {
        auto t = std::make_shared<Texture>();
        t->name = std::string(file);
        t->width = picture->width;
        t->height = picture->height;
        t->rgba = std::move(picture->rgba);
        t->id = nextTextureId++;
        ++decodes_;
        texture = std::move(t);
    } else {
        log_.debug("missing picture: %s (%s)", std::string(file).c_str(), why.c_str());
    }
    textures_.emplace(std::string(file), texture);
    return texture;
}

}  // namespace hh
