#include "engine/TextureCache.hpp"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/AssetSource.hpp"
#include "engine/Log.hpp"
#include "engine/PngDecoder.hpp"

namespace hh {

namespace {
std::atomic<std::uint64_t> nextTextureId{1};

std::size_t sizeOf(const std::shared_ptr<const Texture>& texture) {
    return texture ? texture->rgba.size() : 0;
}
}  // namespace

std::shared_ptr<const Texture> TextureCache::load(std::string_view file) {
    const std::string name(file);
    if (auto found = entries_.find(name); found != entries_.end()) {
        found->second.lastUse = ++clock_;
        return found->second.texture;
    }
    std::shared_ptr<const Texture> texture = decode(file);
    const std::size_t size = sizeOf(texture);
    // Room first, so the bytes held never pass the budget for unused pictures.
    trim(budget_ > size ? budget_ - size : 0);
    entries_.emplace(name, Entry{texture, ++clock_});
    bytes_ += size;
    peakBytes_ = std::max(peakBytes_, bytes_);
    return texture;
}

std::shared_ptr<const Texture> TextureCache::decode(std::string_view file) {
    std::string why;
    const auto bytes = assets_.read(file, &why);
    std::optional<DecodedPicture> picture;
    if (bytes) {
        picture = decodePng(*bytes, &why);
    }
    if (!picture) {
        log_.debug("missing picture: %s (%s)", std::string(file).c_str(), why.c_str());
        log_.missingFile(file);
        return nullptr;
    }
    auto t = std::make_shared<Texture>();
    t->name = std::string(file);
    t->width = picture->width;
    t->height = picture->height;
    t->rgba = std::move(picture->rgba);
    t->id = nextTextureId++;
    ++decodes_;
    return t;
}

void TextureCache::setBudget(std::size_t bytes) {
    budget_ = bytes;
    fitBudget();
}

void TextureCache::dropUnused() {
    trim(0);
}

void TextureCache::trim(std::size_t keep) {
    if (bytes_ <= keep) {
        return;
    }
    std::vector<decltype(entries_)::iterator> unused;
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (inUse(it->second)) {
            it->second.lastUse = clock_;  // shown now: the most recent use there is
        } else if (it->second.texture) {
            unused.push_back(it);
        }
    }
    std::sort(unused.begin(), unused.end(),
              [](const auto& a, const auto& b) { return a->second.lastUse < b->second.lastUse; });
    for (const auto& it : unused) {
        if (bytes_ <= keep) {
            break;
        }
        const std::uint64_t id = it->second.texture->id;
        bytes_ -= sizeOf(it->second.texture);
        entries_.erase(it);
        if (dropped_) {
            dropped_(id);
        }
    }
}

int TextureCache::count() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [](const auto& e) { return e.second.texture != nullptr; }));
}

std::size_t TextureCache::bytesInUse() const {
    std::size_t total = 0;
    for (const auto& [name, entry] : entries_) {
        total += inUse(entry) ? sizeOf(entry.texture) : 0;
    }
    return total;
}

}  // namespace hh
