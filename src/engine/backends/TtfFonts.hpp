// Text in TrueType fonts through SDL_ttf: label sizes for the engine, text pictures for the renderer.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.hpp"
#include "engine/TextStyle.hpp"

namespace hh {

/// Frees an SDL surface; lets a std::unique_ptr own one.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

class TtfFonts final : public TextMeasurer {
  public:
    /// Fonts looked up first in `fontDir` (for example "assets/fonts"; empty for none), then, when
    /// `searchSystem` is set, in the system's usual font folders. Problems are written to `log`, which
    /// must outlive this object.
    explicit TtfFonts(Log& log, std::string fontDir = {}, bool searchSystem = true);
    ~TtfFonts() override;

    TtfFonts(const TtfFonts&) = delete;
    TtfFonts& operator=(const TtfFonts&) = delete;

    /// The pixel size of `text` in `style`; a rough estimate (0.55 x size per character, size tall)
    /// when the font cannot be opened.
    Size measure(const std::string& text, const TextStyle& style) override;

    /// `text` drawn in `style` on a transparent RGBA32 surface of its measured size; empty when the
    /// text is empty or no font can be opened.
    SurfacePtr render(const std::string& text, const TextStyle& style);

    /// The font file that `fontName` opens, or empty when none can be opened.
    std::string fileFor(const std::string& fontName);

    /// The files tried for `fontName`, in order: the font folder, then the system's.
    std::vector<std::string> candidates(const std::string& fontName) const;

    /// The whole-pixel size a style's text is set in (at least 1).
    static int pixelSize(float size);

  private:
    TTF_Font* font(const TextStyle& style);
    std::string resolve(const std::string& fontName, int pixels);
    TTF_Font* open(const std::string& file, int pixels);

    Log& log_;
    std::string fontDir_;
    bool searchSystem_;
    bool ttfReady_ = false;
    std::map<std::string, std::string> resolved_;            ///< font name -> file; empty when none opens
    std::map<std::pair<std::string, int>, TTF_Font*> open_;  ///< (file, pixel size) -> font
};

}  // namespace hh

// Fonts are opened lazily and kept for the whole run, one TTF_Font per file and whole pixel size:
// a game shows a handful of sizes of one font, so the cache stays tiny and nothing is reopened per
// frame. A name is resolved to a file once, by looking at fixed paths rather than asking the system's
// font service, so the result does not depend on what that service happens to prefer. Everything
// degrades to estimates and empty pictures rather than failing, because a missing font must never
// stop the game.
