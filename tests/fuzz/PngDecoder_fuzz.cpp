// Fuzzes the game's PNG decoder, which the texture cache and the pack checker both use: whatever
// bytes a pack holds, it gives a picture within the size limit with exactly its pixels, or nothing
// with a reason.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "FuzzCheck.hpp"
#include "engine/PngDecoder.hpp"

using hh::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string why;
    const auto picture = hh::decodePng(std::span<const std::uint8_t>(data, size), &why);
    if (!picture) {
        check(!why.empty());
        return 0;
    }
    check(picture->width > 0 && picture->width <= hh::kMaxPictureSide);
    check(picture->height > 0 && picture->height <= hh::kMaxPictureSide);
    check(picture->rgba.size() ==
          static_cast<std::size_t>(picture->width) * static_cast<std::size_t>(picture->height) * 4);
    return 0;
}
