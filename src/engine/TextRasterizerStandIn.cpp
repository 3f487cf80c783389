// Stand-in until the text rasteriser lands: measures roughly and draws no text.
#include "engine/TextRasterizer.hpp"

namespace hh {

struct TextRasterizer::Impl {};

TextRasterizer::TextRasterizer(AssetSource&, Log&, std::vector<std::string>) : impl_(nullptr) {}
TextRasterizer::~TextRasterizer() = default;
std::vector<std::string> TextRasterizer::defaultSystemFonts() {
    return {};
}
Size TextRasterizer::measure(const std::string& text, const TextStyle& style) {
    return {static_cast<float>(text.size()) * style.size * 0.5f, style.size};
}
TextBitmap TextRasterizer::render(const std::string&, const TextStyle&) {
    ++renders_;
    return {};
}

}  // namespace hh
