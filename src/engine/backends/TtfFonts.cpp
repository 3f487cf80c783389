/*
 * Turns a font name and size into an open SDL_ttf font, and uses it to measure text and draw it.
 * measure() and render() both go through font(), which asks resolve() for a file and open() for
 * that file at a pixel size. resolve() tries the paths from candidates() in order, and both it and
 * open() remember failures as well as successes. When no font opens, measuring falls back to an
 * estimate and drawing to an empty result.
 */
#include "engine/backends/TtfFonts.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace hh {

namespace {

// SDL_ttf is one library-wide state: the first TtfFonts starts it, the last one stops it.
std::mutex ttfMutex;
int ttfUsers = 0;

// A failed start is not counted, so the object that got false must not call releaseTtf(); a later
// object tries TTF_Init() again.
bool acquireTtf() {
    std::lock_guard lock(ttfMutex);
    if (ttfUsers == 0 && TTF_Init() != 0) {
        return false;
    }
    ++ttfUsers;
    return true;
}

void releaseTtf() {
    std::lock_guard lock(ttfMutex);
    if (ttfUsers > 0 && --ttfUsers == 0) {
        TTF_Quit();
    }
}

// Where Arial itself lives when the core fonts are installed.
constexpr const char* kArialFiles[] = {
    "/usr/share/fonts/truetype/msttcorefonts/Arial.ttf",
    "/usr/share/fonts/truetype/msttcorefonts/arial.ttf",
    "/usr/share/fonts/msttcore/arial.ttf",
    "/usr/share/fonts/corefonts/arial.ttf",
    "/usr/share/fonts/TTF/arial.ttf",
};

// Liberation Sans has Arial's metrics, so labels keep their sizes where Arial is absent.
constexpr const char* kLiberationSansFiles[] = {
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
    "/usr/share/fonts/liberation-sans/LiberationSans-Regular.ttf",
    "/usr/share/fonts/liberation/LiberationSans-Regular.ttf",
    "/usr/share/fonts/TTF/LiberationSans-Regular.ttf",
};

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool isFontFileName(const std::string& name) {
    const std::string low = lower(name);
    return low.ends_with(".ttf") || low.ends_with(".otf") || low.ends_with(".ttc");
}

bool isFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::size_t codePoints(const std::string& text) {
    // Counts the bytes that do not continue a UTF-8 sequence: "é" is C3 A9, where C3 & C0 is C0
    // and counts, and A9 & C0 is 80 and does not, giving 1.
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

TtfFonts::TtfFonts(Log& log, std::string fontDir, bool searchSystem)
    : log_(log), fontDir_(std::move(fontDir)), searchSystem_(searchSystem) {
    ttfReady_ = acquireTtf();
    if (!ttfReady_) {
        log_.debug("fonts: SDL_ttf does not start (%s); text is measured roughly and not drawn",
                   TTF_GetError());
    }
}

TtfFonts::~TtfFonts() {
    // Fonts must be closed while SDL_ttf is still running, so this comes before releaseTtf(). Null
    // entries are remembered failures.
    for (auto& [key, font] : open_) {
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
    }
    open_.clear();
    if (ttfReady_) {
        releaseTtf();
    }
}

// Rounds to whole pixels within 1 to 1000: 12.5 gives 13, 0.4 gives 1 and 5000 gives 1000.
// Clamping before the rounding keeps infinity out of lround().
int TtfFonts::pixelSize(float size) {
    if (!(size >= 1.0f)) {  // also NaN
        return 1;
    }
    return static_cast<int>(std::lround(std::min(size, 1000.0f)));
}

// For "Arial" with the folder assets/fonts the order is Arial.ttf, arial.ttf and
// LiberationSans-Regular.ttf there, then the system paths. A name with a font extension is tried
// in the folder and then as a path of its own.
std::vector<std::string> TtfFonts::candidates(const std::string& fontName) const {
    std::vector<std::string> files;
    const std::filesystem::path dir(fontDir_);
    if (isFontFileName(fontName)) {
        if (!fontDir_.empty()) {
            files.push_back((dir / fontName).string());
        }
        files.push_back(fontName);
    } else if (!fontDir_.empty() && !fontName.empty()) {
        files.push_back((dir / (fontName + ".ttf")).string());
        if (lower(fontName) != fontName) {
            files.push_back((dir / (lower(fontName) + ".ttf")).string());
        }
        if (lower(fontName) == "arial") {
            files.push_back((dir / "LiberationSans-Regular.ttf").string());
        }
    }
    if (!searchSystem_) {
        return files;
    }
    // Arial, and every name or file not found above, comes from Arial itself or its stand-in.
    for (const char* file : kArialFiles) {
        files.emplace_back(file);
    }
    for (const char* file : kLiberationSansFiles) {
        files.emplace_back(file);
    }
    return files;
}

// The map owns the font and keeps it until the destructor, so callers must not close it.
TTF_Font* TtfFonts::open(const std::string& file, int pixels) {
    const auto key = std::make_pair(file, pixels);
    if (auto found = open_.find(key); found != open_.end()) {
        return found->second;
    }
    TTF_Font* font = isFile(file) ? TTF_OpenFont(file.c_str(), pixels) : nullptr;
    open_.emplace(key, font);  // a failure is kept too, so it is not retried every frame
    return font;
}

std::string TtfFonts::fileFor(const std::string& fontName) {
    return resolve(fontName, 12);
}

// The answer is stored per name, not per size: the size asked for first decides the file. An empty
// answer sticks too, so the log line appears once per name.
std::string TtfFonts::resolve(const std::string& fontName, int pixels) {
    if (auto found = resolved_.find(fontName); found != resolved_.end()) {
        return found->second;
    }
    std::string chosen;
    if (ttfReady_) {
        for (const std::string& file : candidates(fontName)) {
            // Opening proves the file is a font, and the font at this size is wanted anyway.
            if (open(file, pixels) != nullptr) {
                chosen = file;
                break;
            }
        }
        if (chosen.empty()) {
            log_.debug("fonts: no font file opens for \"%s\"; its text is measured roughly and not drawn",
                       fontName.c_str());
        }
    }
    resolved_.emplace(fontName, chosen);
    return chosen;
}

TTF_Font* TtfFonts::font(const TextStyle& style) {
    const int pixels = pixelSize(style.size);
    const std::string file = resolve(style.font, pixels);
    if (file.empty()) {
        return nullptr;
    }
    // If resolve() has just opened this size, the font comes from the map. At a new size the same
    // file is opened again, and a failure gives null without trying other candidates.
    return open(file, pixels);
}

Size TtfFonts::measure(const std::string& text, const TextStyle& style) {
    if (TTF_Font* ttf = font(style)) {
        int width = 0;
        int height = 0;
        if (TTF_SizeUTF8(ttf, text.c_str(), &width, &height) == 0) {
            return {static_cast<float>(width), static_cast<float>(height)};
        }
    }
    // Also reached when SDL_ttf cannot size the text. "Play" at size 20 is estimated at 0.55 x 20
    // x 4 = 44 wide and 20 tall.
    const float size = static_cast<float>(pixelSize(style.size));
    return {0.55f * size * static_cast<float>(codePoints(text)), size};
}

SurfacePtr TtfFonts::render(const std::string& text, const TextStyle& style) {
    if (text.empty()) {
        return nullptr;
    }
    TTF_Font* ttf = font(style);
    if (ttf == nullptr) {
        return nullptr;
    }
    const SDL_Color colour{style.color.r, style.color.g, style.color.b, 255};
    SurfacePtr drawn(TTF_RenderUTF8_Blended(ttf, text.c_str(), colour));
    if (!drawn) {
        return nullptr;
    }
    // The conversion makes a second surface in R, G, B, A byte order; drawn frees the first on
    // return.
    return SurfacePtr(SDL_ConvertSurfaceFormat(drawn.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

}  // namespace hh
