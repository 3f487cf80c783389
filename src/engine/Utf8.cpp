/*
 * Turns UTF-8 bytes into code points and appends code points as UTF-8. Decoding does not fail:
 * malformed input becomes replacement characters and reading goes on after it.
 */
#include "engine/Utf8.hpp"

#include <cstdint>

namespace hh {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

std::u32string decodeUtf8(std::string_view text) {
    std::u32string points;
    // Every code point uses at least one byte, so this is always enough room.
    points.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        std::size_t length;
        char32_t c;
        // The least value that needs this length; E0 80 80 gives 0, below 0x800, and is refused as
        // overlong.
        char32_t smallest;
        if (lead < 0x80) {
            points += lead;
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, c = lead & 0x1F, smallest = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, c = lead & 0x0F, smallest = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, c = lead & 0x07, smallest = 0x10000;
        } else {
            points += kReplacement;
            ++i;
            continue;
        }
        // E2 82 AC builds 0x2, 0x82, then 0x20AC. In E2 82 41 the loop stops at 41, so the two
        // bytes taken give one replacement and 41 is then read as a lead of its own.
        std::size_t taken = 1;
        while (taken < length && i + taken < text.size() &&
               (static_cast<std::uint8_t>(text[i + taken]) & 0xC0) == 0x80) {
            c = (c << 6) | (static_cast<std::uint8_t>(text[i + taken]) & 0x3F);
            ++taken;
        }
        const bool whole = taken == length && c >= smallest && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
        points += whole ? c : kReplacement;
        i += taken;
    }
    return points;
}

// The lead byte's high bits tell the length and each later byte carries six bits: 0x20AC becomes
// E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace hh
