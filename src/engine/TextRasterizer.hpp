// The one text rasteriser: a label's text, font, size and colour become an RGBA bitmap here, and
// every renderer (GLES2, SDL, the simulator's canvas) draws labels from it, so every host shows
// the same text pixels.
#pragma once

#include <cstdint>
#include <memory>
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

    /// The file `fontName` is drawn from (an asset name from the pack, or a system font's path), or
    /// empty when no file on its list is a usable font.
    std::string fontFile(const std::string& fontName);

    /// The whole-pixel size a style's text is set in (at least 1, at most 1000): labels whose sizes
    /// round alike share a bitmap.
    static int pixelSize(float size);

    /// Bitmaps made since construction, empty text and text without a font aside (for tests and the
    /// benchmarks).
    long renders() const { return renders_; }

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    long renders_ = 0;
};

}  // namespace hh

// Why one rasteriser owned by the engine: the label's size (measure) and its pixels (render) come
// from the same layout, so a box never disagrees with its text, and every renderer draws the same
// pixels. Advances are rounded to whole pixels as hinted text is set, so the sizes stay those the
// game's layout was made with. A font name resolves to a file once; a file that is not a font is
// said once and skipped. Renderers keep the bitmaps they upload, keyed by text, font, pixel size
// and colour: the rasteriser itself keeps no pixels.
