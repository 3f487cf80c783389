/*
 * Formats in two passes: one measures the text, the next writes it into a string of that length.
 */
#include "engine/Format.hpp"

#include <cstdio>

namespace hh {

std::string format(const char* fmt, ...) {
    std::va_list args;
    va_start(args, fmt);
    std::string text = formatv(fmt, args);
    va_end(args);
    return text;
}

std::string formatv(const char* fmt, std::va_list args) {
    // A pass uses up its list, so measuring works on a copy.
    std::va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (length <= 0) {
        return {};
    }
    std::string text(static_cast<std::size_t>(length), '\0');
    // The extra byte is for the terminator: "abc" has length 3 and needs 4.
    std::vsnprintf(text.data(), text.size() + 1, fmt, args);
    return text;
}

}  // namespace hh
