// Text between Java's strings (UTF-16) and ours (UTF-8).
#pragma once

#include <string>
#include <string_view>

namespace hh::phone {

/// The UTF-8 form of UTF-16 `text`. An unpaired surrogate becomes U+FFFD.
std::string toUtf8(std::u16string_view text);

/// The UTF-16 form of UTF-8 `text`. A byte that does not start or continue a valid sequence, an
/// overlong or surrogate form, and a cut-off sequence each become one U+FFFD.
std::u16string toUtf16(std::string_view text);

}  // namespace hh::phone

// Why not the JNI's own UTF calls: they speak "modified UTF-8", which writes a NUL as two bytes and a
// character outside the basic plane as two three-byte halves, so a folder or identifier with such a
// character would reach the game (or come back to Java) spelt differently. Going through UTF-16
// keeps every string exactly as the platform side wrote it.
