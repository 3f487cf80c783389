#include "engine/PngDecoder.hpp"

#include <png.h>

namespace hh {

namespace {

/// Reads the header into `image`; false, with `why` set and the image freed, when it is not a PNG of
/// a size the game decodes.
bool beginRead(png_image& image, std::span<const std::uint8_t> bytes, std::string* why) {
    const auto fail = [why](const char* reason) {
        if (why) {
            *why = reason && *reason ? reason : "corrupt PNG";
        }
        return false;
    };
    // libpng's simplified reader: it reads every PNG kind into 8-bit RGBA and reports errors in
    // the image's message, never by jumping out of this function.
    image = png_image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        return fail(image.message);
    }
    if (image.width == 0 || image.height == 0 || image.width > static_cast<png_uint_32>(kMaxPictureSide) ||
        image.height > static_cast<png_uint_32>(kMaxPictureSide)) {
        png_image_free(&image);
        return fail("picture larger than 4096 pixels on a side");
    }
    return true;
}

}  // namespace

std::optional<PictureSize> pngSize(std::span<const std::uint8_t> bytes, std::string* why) {
    png_image image;
    if (!beginRead(image, bytes, why)) {
        return std::nullopt;
    }
    const PictureSize size{static_cast<int>(image.width), static_cast<int>(image.height)};
    png_image_free(&image);
    return size;
}

std::optional<DecodedPicture> decodePng(std::span<const std::uint8_t> bytes, std::string* why) {
    const auto fail = [why](const char* reason) -> std::optional<DecodedPicture> {
        if (why) {
            *why = reason && *reason ? reason : "corrupt PNG";
        }
        return std::nullopt;
    };
    png_image image;
    if (!beginRead(image, bytes, why)) {
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    DecodedPicture picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) {
        const std::string reason = image.message;
        png_image_free(&image);
        return fail(reason.c_str());
    }
    return picture;
}

}  // namespace hh
