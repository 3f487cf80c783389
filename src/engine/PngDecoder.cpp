#include "engine/PngDecoder.hpp"

#include <climits>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO_WRAPPERS
#define STBI_MAX_DIMENSIONS 8192
#include <stb/stb_image.h>

namespace hh {

static_assert(STBI_MAX_DIMENSIONS == kMaxPictureSide);

std::optional<DecodedPicture> decodePng(std::span<const std::uint8_t> bytes, std::string* why) {
    const auto fail = [why](const char* reason) -> std::optional<DecodedPicture> {
        if (why) {
            *why = reason;
        }
        return std::nullopt;
    };
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return fail("file too large");
    }
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!pixels) {
        return fail(stbi_failure_reason());
    }
    DecodedPicture picture;
    picture.width = width;
    picture.height = height;
    picture.rgba.assign(pixels,
                        pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(pixels);
    return picture;
}

}  // namespace hh
