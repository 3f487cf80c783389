// Pictures by file name, each decoded once (PNG through stb_image) and shared by every sprite.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Texture.hpp"

namespace hh {

class Log;

class TextureCache {
  public:
    TextureCache(std::string assetsDir, Log& log) : assetsDir_(std::move(assetsDir)), log_(log) {}

    /// The picture `file` from the asset folder, decoded on first use. A missing or unreadable file
    /// writes one log line naming it and gives nullptr (and keeps giving it, without more lines).
    std::shared_ptr<const Texture> load(std::string_view file);

    /// How many files have been decoded (each once), for tests.
    int decodes() const { return decodes_; }

  private:
    std::string assetsDir_;
    Log& log_;
    std::unordered_map<std::string, std::shared_ptr<const Texture>> textures_;
    int decodes_ = 0;
};

}  // namespace hh
