/*
 * Turns printf-style arguments into strings and makes outside text fit to print. The variadic form
 * only wraps the va_list form, which tries a stack buffer before it allocates.
 */
#include "engine/Format.hpp"

#include <cstdio>

namespace hh {

std::string formatv(const char* fmt, std::va_list args) {
    std::va_list copy;
    // vsnprintf uses up the list it is given, so the first pass works on a copy and leaves `args`
    // whole for the second.
    va_copy(copy, args);
    char small[128];
    const int needed = std::vsnprintf(small, sizeof small, fmt, copy);
    va_end(copy);
    if (needed < 0) {
        return {};
    }
    // `needed` leaves out the terminating zero: 127 characters still fit the buffer, 128 take the
    // second pass.
    if (static_cast<std::size_t>(needed) < sizeof small) {
        return std::string(small, static_cast<std::size_t>(needed));
    }
    std::string text(static_cast<std::size_t>(needed), '\0');
    // The extra byte lets vsnprintf write its zero over the string's own terminator; without it
    // the last character would be cut off.
    std::vsnprintf(text.data(), text.size() + 1, fmt, args);
    return text;
}

std::string format(const char* fmt, ...) {
    std::va_list args;
    va_start(args, fmt);
    std::string text = formatv(fmt, args);
    va_end(args);
    return text;
}

std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const auto escape = [&out](unsigned char byte) {
        static constexpr char kHex[] = "0123456789abcdef";
        out += "\\x";
        out += kHex[byte >> 4];
        out += kHex[byte & 0xf];
    };
    const auto at = [text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = at(i);
        if (lead < 0x80) {
            if (lead < 0x20 || lead == 0x7f) {
                escape(lead);
            } else {
                out += static_cast<char>(lead);
            }
            ++i;
            continue;
        }
        // The length a lead byte announces; 0 for bytes no shortest form starts with.
        const std::size_t length = lead >= 0xc2 && lead <= 0xdf   ? 2
                                   : lead >= 0xe0 && lead <= 0xef ? 3
                                   : lead >= 0xf0 && lead <= 0xf4 ? 4
                                                                  : 0;
        // The length test comes first, so a character cut off at the end of the text is never read
        // past its end.
        bool valid = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            valid = (at(i + k) & 0xc0) == 0x80;
        }
        if (valid) {
            // Overlong three- and four-byte forms, UTF-16 surrogates and code points past U+10FFFF.
            const unsigned char second = at(i + 1);
            valid = !(lead == 0xe0 && second < 0xa0) && !(lead == 0xed && second > 0x9f) &&
                    !(lead == 0xf0 && second < 0x90) && !(lead == 0xf4 && second > 0x8f);
        }
        // Only the lead byte is escaped, and the scan resumes at the very next byte. The bytes e2
        // 82 41 thus give \xe2, then \x82 (no valid lead), then a plain A.
        if (!valid) {
            escape(lead);
            ++i;
            continue;
        }
        out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

}  // namespace hh
