// The game's picture decoder: PNG bytes to RGBA pixels, through libpng. The texture cache decodes
// every picture with it, and the pack checker tests a pack's pictures with the same code.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace hh {

/// Pixels of a decoded picture, top row first, four bytes a pixel.
struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// The widest and tallest picture the game decodes, in pixels; a larger one is refused before any
/// pixel memory is taken, so a picture header cannot make the game allocate gigabytes.
inline constexpr int kMaxPictureSide = 4096;

/// A picture's pixel size.
struct PictureSize {
    int width = 0;
    int height = 0;
};

/// The size of the PNG in `bytes`, from its header alone (no pixel is decoded): what decodePng
/// would give, or nothing (and `why`) where decodePng refuses the header. Safe on any thread.
std::optional<PictureSize> pngSize(std::span<const std::uint8_t> bytes, std::string* why = nullptr);

/// Decodes PNG `bytes` into RGBA (safe on any thread: every call has its own decoder). Nothing when they are
/// not a PNG the decoder reads, or the picture is larger than kMaxPictureSide on a side; then `why` (when
/// given) gets the reason.
std::optional<DecodedPicture> decodePng(std::span<const std::uint8_t> bytes, std::string* why = nullptr);

}  // namespace hh

// Why libpng: packs come from anyone, so the decoder is fuzzed, and stb_image failed that: a PNG of a
// few bytes claiming a huge data chunk made it allocate gigabytes. libpng streams the data through
// zlib and has kept up with hostile files for decades.
