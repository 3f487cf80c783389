// The label textures a renderer keeps. Labels change (the clock every second), so each texture is
// keyed by everything that changes how the label looks (text, font, pixel size, colour) and
// dropped after a few frames without being drawn: a label that keeps its text costs one render,
// and a ticking one never piles up textures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "engine/TextRasterizer.hpp"
#include "engine/TextStyle.hpp"

namespace hh {

/// `Handle` is the renderer's texture (an SDL_Texture*, a GL name); a default one stands for a
/// label that renders to nothing.
template <typename Handle>
class LabelCache {
  public:
    /// Frames a label's texture is kept without being drawn before it is released.
    static constexpr long kKeepFrames = 8;

    /// The texture of `text` in `style`, marked as drawn in `frame`; `make()` makes it when none is
    /// kept for that look.
    template <typename Make>
    Handle get(const std::string& text, const TextStyle& style, long frame, Make&& make) {
        const std::uint32_t colour = (std::uint32_t{style.color.r} << 16) |
                                     (std::uint32_t{style.color.g} << 8) | std::uint32_t{style.color.b};
        Key key{text, style.font, TextRasterizer::pixelSize(style.size), colour};
        auto found = entries_.find(key);
        if (found == entries_.end()) {
            found = entries_.emplace(std::move(key), Entry{make(), frame}).first;
        }
        found->second.lastFrame = frame;
        return found->second.texture;
    }

    /// Hands `release` the texture of every label not drawn in the last kKeepFrames frames
    /// before `frame`, and forgets those labels.
    template <typename Release>
    void dropUnused(long frame, Release&& release) {
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (frame - it->second.lastFrame > kKeepFrames) {
                release(it->second.texture);
                it = entries_.erase(it);
            } else {
                ++it;
            }
        }
    }

    /// Hands `release` every texture and forgets every label.
    template <typename Release>
    void dropAll(Release&& release) {
        for (auto& [key, entry] : entries_) {
            release(entry.texture);
        }
        entries_.clear();
    }

    /// Forgets every label without releasing anything (the textures died with their context).
    void forget() { entries_.clear(); }

    /// Labels kept now.
    std::size_t size() const { return entries_.size(); }

  private:
    using Key = std::tuple<std::string, std::string, int, std::uint32_t>;  ///< text, font, pixel size, colour
    struct Entry {
        Handle texture{};
        long lastFrame = 0;
    };
    std::map<Key, Entry> entries_;
};

}  // namespace hh
