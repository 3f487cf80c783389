/*
 * Serves pictures by name from one map and keeps unused ones within a byte budget. A miss in
 * load() goes to decode(), or inside a batch to decodeLater(), which takes the size from the
 * file's header and leaves the pixels to a worker until finishDecodes() puts them in. Renderers
 * then read through pixels() and release through uploaded(). Two totals run apart: bytes_ counts
 * held pictures at their decoded size and drives trim(), while decodedBytes_ follows pixel memory,
 * so code that fills or frees pixels must adjust it too.
 */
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
// Starts at 1, so a made picture never carries the 0 of a default Texture. One counter serves
// every cache, which keeps ids distinct between them.
std::atomic<std::uint64_t> nextTextureId{1};

/// A picture's bytes at its decoded size, whether its pixels are in memory or not.
std::size_t sizeOf(const std::shared_ptr<Texture>& texture) {
    return texture ? static_cast<std::size_t>(texture->width) * static_cast<std::size_t>(texture->height) * 4
                   : 0;
}

// The pixels in memory now: zero while a worker decodes and after an upload, when sizeOf() still
// gives the full size.
std::size_t pixelBytes(const std::shared_ptr<Texture>& texture) {
    return texture ? texture->rgba.size() : 0;
}
}  // namespace

std::shared_ptr<const Texture> TextureCache::load(std::string_view file) {
    const std::string name(file);
    if (auto found = entries_.find(name); found != entries_.end()) {
        found->second.lastUse = ++clock_;
        return found->second.texture;
    }
    // A failure gives null, which is still entered below, so the next load of that name finds it
    // and reads nothing.
    std::shared_ptr<Texture> texture = batches_ > 0 ? decodeLater(file) : decode(file);
    // A 1024 x 1024 picture takes 4 MiB, so under a 64 MiB budget the others are trimmed to 60
    // MiB. One larger than the whole budget trims to 0 and is entered all the same.
    const std::size_t size = sizeOf(texture);
    const std::size_t decoded = pixelBytes(texture);  // a picture still decoding is counted already
    // Room first, so the bytes held never pass the budget for unused pictures.
    trim(budget_ > size ? budget_ - size : 0);
    // decodeLater() appends to pending_, so only a picture just queued can be its last. The flag
    // lets inUse() discount the reference that the queue holds.
    const bool decoding = texture && !pending_.empty() && pending_.back().texture == texture;
    entries_.emplace(name, Entry{texture, ++clock_, decoding});
    bytes_ += size;
    decodedBytes_ += decoded;
    peakBytes_ = std::max(peakBytes_, bytes_);
    return texture;
}

void TextureCache::missing(std::string_view file, const std::string& why) {
    log_.debug("missing picture: %s (%s)", std::string(file).c_str(), why.c_str());
    log_.missingFile(file);
}

std::optional<DecodedPicture> TextureCache::readPicture(std::string_view file, std::string& why) {
    const auto bytes = assets_.read(file, &why);
    return bytes ? decodePng(*bytes, &why) : std::nullopt;
}

std::shared_ptr<Texture> TextureCache::decode(std::string_view file) {
    std::string why;
    std::optional<DecodedPicture> picture = readPicture(file, why);
    if (!picture) {
        missing(file, why);
        return nullptr;
    }
    std::shared_ptr<Texture> t = made(file, picture->width, picture->height);
    t->rgba = std::move(picture->rgba);
    return t;
}

std::shared_ptr<Texture> TextureCache::made(std::string_view file, int width, int height) {
    auto t = std::make_shared<Texture>();
    t->name = std::string(file);
    t->width = width;
    t->height = height;
    // A new id on every decode is how holding() tells a reloaded picture from an earlier one of
    // the same name.
    t->id = nextTextureId++;
    ++decodes_;
    return t;
}

std::shared_ptr<Texture> TextureCache::decodeLater(std::string_view file) {
    std::string why;
    auto bytes = assets_.read(file, &why);
    std::optional<PictureSize> size;
    if (bytes) {
        size = pngSize(*bytes, &why);
    }
    if (!size) {
        missing(file, why);
        return nullptr;
    }
    if (!pool_) {
        pool_ = std::make_unique<DecodePool>(DecodePool::defaultWorkers());
    }
    std::shared_ptr<Texture> t = made(file, size->width, size->height);
    // This second reference keeps the picture alive for finishDecodes() even if trim() erases its
    // entry first.
    pending_.push_back({t, pool_->submit(std::move(*bytes))});
    decodedBytes_ += sizeOf(t);  // the worker's buffer, counted from now
    return t;
}

void TextureCache::finishDecodes() {
    std::vector<Pending> pending = std::move(pending_);
    pending_.clear();
    for (Pending& p : pending) {
        DecodePool::Result result = p.pixels.get();
        Texture& texture = *p.texture;
        // Takes back what decodeLater() added, also for a picture dropped meanwhile: trim()
        // subtracts only pixels in memory, which were none then.
        decodedBytes_ -= sizeOf(p.texture);
        if (Entry* entry = holding(texture)) {
            entry->decoding = false;
        }
        if (!result.picture || result.picture->width != texture.width ||
            result.picture->height != texture.height) {
            texture.rereadFailed = true;  // nothing to read again either
            missing(texture.name, result.why);
            continue;
        }
        if (p.texture.use_count() > 1) {  // the cache (or a load under way) still holds it
            texture.rgba = std::move(result.picture->rgba);
            decodedBytes_ += texture.rgba.size();
        }
    }
}

void TextureCache::setBudget(std::size_t bytes) {
    budget_ = bytes;
    fitBudget();
}

void TextureCache::dropUnused() {
    trim(0);
}

// Pictures in use are passed over, so more than `keep` bytes can remain. Null entries are passed
// over too, which keeps failed files remembered.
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
    // Erasing from an unordered_map invalidates only the erased iterator, so the rest of the
    // sorted list stays good.
    for (const auto& it : unused) {
        if (bytes_ <= keep) {
            break;
        }
        // Copied first, because the erase below may destroy the texture, and the listener runs
        // only once the totals and the map agree.
        const std::uint64_t id = it->second.texture->id;
        bytes_ -= sizeOf(it->second.texture);
        decodedBytes_ -= pixelBytes(it->second.texture);
        entries_.erase(it);
        if (dropped_) {
            dropped_(id);
        }
    }
}

TextureCache::Entry* TextureCache::holding(const Texture& texture) {
    const auto found = entries_.find(texture.name);
    if (found == entries_.end() || !found->second.texture || found->second.texture->id != texture.id) {
        return nullptr;
    }
    return &found->second;
}

std::span<const std::uint8_t> TextureCache::pixels(const Texture& texture) {
    if (!pending_.empty()) {
        finishDecodes();  // the pixels asked for may be among those still decoding
    }
    // The caller's picture may have been dropped or replaced under its name; then only the pixels
    // it still carries itself are returned.
    Entry* entry = holding(texture);
    if (!entry) {
        return texture.rgba;
    }
    Texture& held = *entry->texture;
    if (!held.rgba.empty() || held.rereadFailed) {
        return held.rgba;
    }
    std::string why;
    std::optional<DecodedPicture> picture = readPicture(held.name, why);
    // The size was fixed when the picture was first loaded, so a file that now decodes to other
    // dimensions counts as a failure.
    if (!picture || picture->width != held.width || picture->height != held.height) {
        held.rereadFailed = true;  // said once: not tried again
        log_.debug("picture %s could not be read again (%s)", held.name.c_str(),
                   picture ? "its size changed" : why.c_str());
        return {};
    }
    held.rgba = std::move(picture->rgba);
    // bytes_ stays as it is, since it counted this picture all along.
    decodedBytes_ += held.rgba.size();
    ++rereads_;
    return held.rgba;
}

void TextureCache::uploaded(const Texture& texture) {
    Entry* entry = holding(texture);
    if (!entry || entry->texture->rgba.empty()) {
        return;
    }
    decodedBytes_ -= entry->texture->rgba.size();
    // Swapping with an empty vector frees the memory, where clear() would keep the capacity.
    std::vector<std::uint8_t>().swap(entry->texture->rgba);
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
