/*
 * Filters the text by its first characters, then lets strtod convert it and accepts the result
 * only if the whole text was used.
 */
#include "engine/ParseNumber.hpp"

#include <cerrno>
#include <cstdlib>
#include <string>

namespace hh {

std::optional<double> parseNumber(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    std::string_view digits = text.front() == '-' ? text.substr(1) : text;
    // After one optional minus, "--1" and "- 5" fail here, while 'i' and 'n' let "inf" and "nan"
    // through.
    const bool startsLikeANumber =
        !digits.empty() &&
        ((digits.front() >= '0' && digits.front() <= '9') || digits.front() == '.' || digits.front() == 'i' ||
         digits.front() == 'I' || digits.front() == 'n' || digits.front() == 'N');
    const bool hex = digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
    if (!startsLikeANumber || hex) {
        return std::nullopt;
    }
    const std::string copy(text);  // strtod needs the end of the text marked
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || errno == ERANGE) {
        return std::nullopt;
    }
    return value;
}

}  // namespace hh
