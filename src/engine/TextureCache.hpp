// Pictures by file name, read through the asset source, each decoded once (PNG through libpng)
// and shared by every sprite.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Texture.hpp"

namespace hh {

class AssetSource;
class Log;

class TextureCache {
  public:
    /// Reads pictures from `assets`; both must outlive the cache.
    TextureCache(AssetSource& assets, Log& log) : assets_(assets), log_(log) {}

    /// The picture `file` from the asset source, decoded on first use. A missing or unreadable file
    /// writes one log line naming it and gives nullptr (and keeps giving it, without more lines).
    std::shared_ptr<const Texture> load(std::string_view file);

    /// Called with a picture's Texture::id whenever the cache lets go of it for good, so that a
    /// renderer can free what it uploaded for it. The engine forwards it to its renderer.
    void setDropListener(std::function<void(std::uint64_t textureId)> listener) {
        dropped_ = std::move(listener);
    }

    /// How many files have been decoded (each once), for tests.
    int decodes() const { return decodes_; }

  private:
    AssetSource& assets_;
    Log& log_;
    std::unordered_map<std::string, std::shared_ptr<const Texture>> textures_;
    std::function<void(std::uint64_t)> dropped_;
    int decodes_ = 0;
};

}  // namespace hh
