// The one text rasteriser: a label's text, font, size and colour become an RGBA bitmap here, and
// every renderer (GLES2, SDL, the simulator's canvas) draws labels from it, so every host shows
// the same text pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Geometry.hpp"
#include "engine/TextStyle.hpp"

namespace hh {

class AssetSource;
class Log;

/// A label's text as pixels: straight (not premultiplied) RGBA, top row first; the colour is the
/// style's, the alpha is the glyphs' coverage.
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  ///< width * height * 4 bytes

    bool empty() const { return width <= 0 || height <= 0; }
};

class TextRasterizer final : public TextMeasurer {
  public:
    /// Fonts are looked up in the asset pack first, then in `systemFonts` in order (paths). `assets`
    /// and `log` must outlive the rasteriser.
    TextRasterizer(AssetSource& assets, Log& log,
                   std::vector<std::string> systemFonts = defaultSystemFonts());
    ~TextRasterizer() override;

    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    /// The system font files tried, in order, on this platform: Liberation Sans on Linux;
    /// "/system/fonts/Roboto-Regular.ttf" then "/system/fonts/DroidSans.ttf" on Android.
    static std::vector<std::string> defaultSystemFonts();

    /// The pixel size of `text` in `style` (the label's content size).
    Size measure(const std::string& text, const TextStyle& style) override;

    /// `text` in `style` as a bitmap of its measured size; empty for empty text or when no font
    /// can be used (that is said once in the log, and the game goes on).
    TextBitmap render(const std::string& text, const TextStyle& style);

    /// Bitmaps made since construction (for tests and the benchmarks).
    long renders() const { return renders_; }

  private:
    struct Impl;
    Impl* impl_;
    long renders_ = 0;
};

}  // namespace hh
