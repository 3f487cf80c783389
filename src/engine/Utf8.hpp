// UTF-8 in and out: the one decoder for labels and for strings from the platform side.
#pragma once

#include <string>
#include <string_view>

namespace hh {

/// The code points of UTF-8 `text`. A byte that does not start or continue a valid sequence, an
/// overlong or surrogate form, and a cut-off sequence each become one U+FFFD; what follows a bad
/// sequence is read afresh.
std::u32string decodeUtf8(std::string_view text);

/// Appends the UTF-8 form of code point `c` (at most U+10FFFF) to `out`.
void appendUtf8(std::string& out, char32_t c);

}  // namespace hh
