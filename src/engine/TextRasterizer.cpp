#include "engine/TextRasterizer.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <optional>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

#include "engine/AssetSource.hpp"
#include "engine/Log.hpp"
#include "engine/Utf8.hpp"

namespace hh {

namespace {

/// The folder of the asset pack that fonts are looked up in.
constexpr const char* kPackFontFolder = "fonts/";

/// A bitmap wider or taller than this is not made: no renderer could upload it anyway.
constexpr int kMaxBitmapSide = 8192;

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool isFontFileName(const std::string& name) {
    const std::string low = lower(name);
    return low.ends_with(".ttf") || low.ends_with(".otf") || low.ends_with(".ttc");
}

std::uint32_t readU32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
           std::uint32_t{b[at + 3]};
}

std::uint16_t readU16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>((b[at] << 8) | b[at + 1]);
}

/// Checks what the glyph reader trusts without looking: that every table of the font at `offset`
/// lies inside the file, that the tables it needs are there, and that every glyph's outline lies
/// inside the glyph table. Empty when the font can be read, else why not.
std::string structureProblem(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    const std::size_t size = bytes.size();
    if (offset > size || size - offset < 12) {
        return "too short for a font";
    }
    const std::size_t tables = readU16(bytes, offset + 4);
    if (size - offset - 12 < tables * 16) {
        return "its table directory runs past the end";
    }
    std::map<std::string, std::pair<std::size_t, std::size_t>> found;  // tag -> (offset, length)
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t entry = offset + 12 + i * 16;
        const std::string tag(reinterpret_cast<const char*>(&bytes[entry]), 4);
        const std::size_t at = readU32(bytes, entry + 8);
        const std::size_t length = readU32(bytes, entry + 12);
        if (at > size || length > size - at) {
            return "its table \"" + tag + "\" runs past the end";
        }
        found.emplace(tag, std::make_pair(at, length));
    }
    for (const char* tag : {"cmap", "head", "hhea", "hmtx", "maxp"}) {
        if (!found.contains(tag)) {
            return std::string("it has no \"") + tag + "\" table";
        }
    }
    const auto [cmapAt, cmapLength] = found["cmap"];
    if (cmapLength < 4 || cmapLength - 4 < readU16(bytes, cmapAt + 2) * 8u) {
        return "its character map is too short";
    }
    for (std::size_t i = 0; i < readU16(bytes, cmapAt + 2); ++i) {
        if (std::size_t{readU32(bytes, cmapAt + 4 + i * 8 + 4)} + 4 > cmapLength) {
            return "its character map points past its end";
        }
    }
    const auto [headAt, headLength] = found["head"];
    const auto [maxpAt, maxpLength] = found["maxp"];
    const auto [hheaAt, hheaLength] = found["hhea"];
    if (headLength < 54 || maxpLength < 6 || hheaLength < 36) {
        return "its head, maxp or hhea table is too short";
    }
    const std::size_t glyphs = readU16(bytes, maxpAt + 4);
    const std::size_t metrics = readU16(bytes, hheaAt + 34);
    const std::size_t hmtxLength = found["hmtx"].second;
    if (metrics == 0 || metrics > glyphs || hmtxLength < metrics * 4 + (glyphs - metrics) * 2) {
        return "its horizontal metrics do not cover its glyphs";
    }
    if (found.contains("CFF ")) {
        return {};  // outlines in CFF: read by the rasteriser's own bounded parser
    }
    if (!found.contains("glyf") || !found.contains("loca")) {
        return "it has no glyph outlines";
    }
    const bool longOffsets = readU16(bytes, headAt + 50) != 0;
    const auto [locaAt, locaLength] = found["loca"];
    const std::size_t glyfLength = found["glyf"].second;
    if (locaLength < (glyphs + 1) * (longOffsets ? 4 : 2)) {
        return "its glyph index is too short";
    }
    for (std::size_t g = 0; g <= glyphs; ++g) {
        const std::size_t end =
            longOffsets ? readU32(bytes, locaAt + g * 4) : readU16(bytes, locaAt + g * 2) * 2u;
        if (end > glyfLength) {
            return "a glyph lies outside its glyph table";
        }
    }
    return {};
}

/// One font file, read and checked.
struct LoadedFont {
    std::string file;
    std::vector<std::uint8_t> bytes;  ///< the info below points into these
    stbtt_fontinfo info{};
    int ascent = 0;   ///< font units above the baseline
    int descent = 0;  ///< font units below it (negative)
};

/// Where each glyph of a line goes, in whole pixels of the bitmap.
struct LineLayout {
    struct Glyph {
        int index;
        int x;  ///< the pen position
    };
    std::vector<Glyph> glyphs;
    float scale = 0.0f;
    int width = 0;
    int height = 0;
    int baseline = 0;  ///< rows from the top
};

}  // namespace

struct TextRasterizer::Impl {
    AssetSource& assets;
    Log& log;
    std::vector<std::string> systemFonts;
    std::map<std::string, std::unique_ptr<LoadedFont>> files;  ///< file -> font; null when unusable
    std::map<std::string, const LoadedFont*> names;            ///< font name -> font; null when none
    bool toldTooLarge = false;

    Impl(AssetSource& a, Log& l, std::vector<std::string> system)
        : assets(a), log(l), systemFonts(std::move(system)) {}

    /// The files tried for `fontName`, in order: the pack's, then the system's.
    std::vector<std::pair<std::string, bool>> candidates(const std::string& fontName) const {
        std::vector<std::pair<std::string, bool>> list;  // (name, in the pack)
        if (isFontFileName(fontName)) {
            list.emplace_back(kPackFontFolder + fontName, true);
            list.emplace_back(fontName, true);
        } else if (!fontName.empty()) {
            list.emplace_back(kPackFontFolder + fontName + ".ttf", true);
            if (lower(fontName) != fontName) {
                list.emplace_back(kPackFontFolder + lower(fontName) + ".ttf", true);
            }
            if (lower(fontName) == "arial") {
                list.emplace_back(std::string(kPackFontFolder) + "LiberationSans-Regular.ttf", true);
            }
        }
        // Arial, and every name or file not in the pack, comes from the system's stand-in.
        for (const std::string& file : systemFonts) {
            list.emplace_back(file, false);
        }
        return list;
    }

    /// The font in `file`, read once; null when it is missing or unusable (said in the log once,
    /// unless the file is simply not there).
    const LoadedFont* open(const std::string& file, bool inPack) {
        const std::string key = (inPack ? "pack:" : "file:") + file;
        if (auto found = files.find(key); found != files.end()) {
            return found->second.get();
        }
        std::unique_ptr<LoadedFont>& slot = files[key];
        std::string why;
        std::optional<std::vector<std::uint8_t>> bytes =
            inPack ? assets.read(file, &why) : AssetSource::readFile(file, &why);
        if (!bytes) {
            if (!why.empty() && !AssetSource::isMissing(why)) {
                log.debug("fonts: %s cannot be read (%s); trying the next font", file.c_str(), why.c_str());
            }
            return nullptr;
        }
        auto font = std::make_unique<LoadedFont>();
        font->file = file;
        font->bytes = std::move(*bytes);
        const int offset = font->bytes.size() >= 16 ? stbtt_GetFontOffsetForIndex(font->bytes.data(), 0) : -1;
        why = offset < 0 ? "not a font" : structureProblem(font->bytes, static_cast<std::size_t>(offset));
        if (why.empty() && stbtt_InitFont(&font->info, font->bytes.data(), offset) == 0) {
            why = "not a font";
        }
        if (!why.empty()) {
            log.debug("fonts: %s is not a usable font (%s); trying the next font", file.c_str(), why.c_str());
            return nullptr;
        }
        int lineGap = 0;
        stbtt_GetFontVMetrics(&font->info, &font->ascent, &font->descent, &lineGap);
        slot = std::move(font);
        return slot.get();
    }

    /// The font `fontName` is drawn in, or null when no file on its list is usable.
    const LoadedFont* font(const std::string& fontName) {
        if (auto found = names.find(fontName); found != names.end()) {
            return found->second;
        }
        const LoadedFont* chosen = nullptr;
        std::string tried;
        for (const auto& [file, inPack] : candidates(fontName)) {
            chosen = open(file, inPack);
            if (chosen) {
                break;
            }
            tried += (tried.empty() ? "" : ", ") + file;
        }
        if (!chosen) {
            log.debug(
                "fonts: no usable font for \"%s\" (tried %s); its labels are measured roughly and not drawn",
                fontName.c_str(), tried.empty() ? "nothing" : tried.c_str());
        }
        names.emplace(fontName, chosen);
        return chosen;
    }

    /// The line `text` set in `font` at `pixels`: advances and kerning rounded to whole pixels, as
    /// hinted text is set, so each glyph sits on the pixel grid.
    static LineLayout layout(const LoadedFont& font, const std::string& text, int pixels) {
        LineLayout line;
        line.scale = stbtt_ScaleForMappingEmToPixels(&font.info, static_cast<float>(pixels));
        line.baseline = static_cast<int>(std::ceil(static_cast<float>(font.ascent) * line.scale));
        line.height =
            line.baseline - static_cast<int>(std::ceil(static_cast<float>(font.descent) * line.scale));
        int pen = 0;
        int left = 0;   // the leftmost ink, when a glyph reaches left of the start
        int right = 0;  // the rightmost ink
        int previous = 0;
        for (const char32_t point : decodeUtf8(text)) {
            const int glyph = stbtt_FindGlyphIndex(&font.info, point);
            if (previous != 0) {
                pen += static_cast<int>(std::lround(
                    static_cast<float>(stbtt_GetGlyphKernAdvance(&font.info, previous, glyph)) * line.scale));
            }
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            stbtt_GetGlyphBitmapBox(&font.info, glyph, line.scale, line.scale, &x0, &y0, &x1, &y1);
            if (x1 > x0) {
                left = std::min(left, pen + x0);
                right = std::max(right, pen + x1);
            }
            line.glyphs.push_back({glyph, pen});
            int advance = 0, bearing = 0;
            stbtt_GetGlyphHMetrics(&font.info, glyph, &advance, &bearing);
            pen += static_cast<int>(std::lround(static_cast<float>(advance) * line.scale));
            previous = glyph;
        }
        for (LineLayout::Glyph& glyph : line.glyphs) {
            glyph.x -= left;
        }
        line.width = std::max(pen, right) - left;
        return line;
    }
};

TextRasterizer::TextRasterizer(AssetSource& assets, Log& log, std::vector<std::string> systemFonts)
    : impl_(std::make_unique<Impl>(assets, log, std::move(systemFonts))) {}

TextRasterizer::~TextRasterizer() = default;

std::vector<std::string> TextRasterizer::defaultSystemFonts() {
#ifdef __ANDROID__
    return {"/system/fonts/Roboto-Regular.ttf", "/system/fonts/DroidSans.ttf"};
#else
    // Liberation Sans has Arial's metrics; its folder differs between distributions.
    return {
        "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
        "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
        "/usr/share/fonts/liberation-sans/LiberationSans-Regular.ttf",
        "/usr/share/fonts/liberation/LiberationSans-Regular.ttf",
        "/usr/share/fonts/TTF/LiberationSans-Regular.ttf",
    };
#endif
}

int TextRasterizer::pixelSize(float size) {
    if (!(size >= 1.0f)) {  // also NaN
        return 1;
    }
    return static_cast<int>(std::lround(std::min(size, 1000.0f)));
}

std::string TextRasterizer::fontFile(const std::string& fontName) {
    const LoadedFont* font = impl_->font(fontName);
    return font ? font->file : std::string();
}

Size TextRasterizer::measure(const std::string& text, const TextStyle& style) {
    if (const LoadedFont* font = impl_->font(style.font)) {
        const LineLayout line = Impl::layout(*font, text, pixelSize(style.size));
        return {static_cast<float>(line.width), static_cast<float>(line.height)};
    }
    // No font: about half the size per character, a little more than the size high.
    const float size = std::isfinite(style.size) ? std::clamp(style.size, 0.0f, 1000.0f) : 1.0f;
    return {0.55f * size * static_cast<float>(decodeUtf8(text).size()), 1.15f * size};
}

TextBitmap TextRasterizer::render(const std::string& text, const TextStyle& style) {
    TextBitmap bitmap;
    const LoadedFont* font = text.empty() ? nullptr : impl_->font(style.font);
    if (!font) {
        return bitmap;
    }
    ++renders_;
    const LineLayout line = Impl::layout(*font, text, pixelSize(style.size));
    if (line.width <= 0 || line.height <= 0) {
        return bitmap;
    }
    if (line.width > kMaxBitmapSide || line.height > kMaxBitmapSide) {
        if (!impl_->toldTooLarge) {
            impl_->toldTooLarge = true;
            impl_->log.debug("fonts: a label of %d x %d pixels is larger than %d on a side and is not drawn",
                             line.width, line.height, kMaxBitmapSide);
        }
        return bitmap;
    }
    const auto width = static_cast<std::size_t>(line.width);
    std::vector<std::uint8_t> coverage(width * static_cast<std::size_t>(line.height), 0);
    std::vector<std::uint8_t> glyphPixels;
    for (const LineLayout::Glyph& glyph : line.glyphs) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(&font->info, glyph.index, line.scale, line.scale, &x0, &y0, &x1, &y1);
        const int w = x1 - x0;
        const int h = y1 - y0;
        if (w <= 0 || h <= 0) {
            continue;
        }
        glyphPixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
        stbtt_MakeGlyphBitmap(&font->info, glyphPixels.data(), w, h, w, line.scale, line.scale, glyph.index);
        // Overlapping glyphs keep the stronger coverage, so a kerned pair shows no darker seam.
        for (int row = 0; row < h; ++row) {
            const int y = line.baseline + y0 + row;
            if (y < 0 || y >= line.height) {
                continue;
            }
            for (int col = 0; col < w; ++col) {
                const int x = glyph.x + x0 + col;
                if (x < 0 || x >= line.width) {
                    continue;
                }
                std::uint8_t& to =
                    coverage[static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)];
                to = std::max(to, glyphPixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(w) +
                                              static_cast<std::size_t>(col)]);
            }
        }
    }
    bitmap.width = line.width;
    bitmap.height = line.height;
    bitmap.rgba.resize(coverage.size() * 4);
    for (std::size_t i = 0; i < coverage.size(); ++i) {
        bitmap.rgba[i * 4 + 0] = style.color.r;
        bitmap.rgba[i * 4 + 1] = style.color.g;
        bitmap.rgba[i * 4 + 2] = style.color.b;
        bitmap.rgba[i * 4 + 3] = coverage[i];
    }
    return bitmap;
}

}  // namespace hh
