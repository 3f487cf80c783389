// Reading a decimal number from text, the same on every host: the desktop's standard library reads
// floating-point numbers with std::from_chars, the browser's does not have it.
#pragma once

#include <optional>
#include <string_view>

namespace hh {

/// The number `text` holds, all of it, in the C locale ("12", "-0.5", "1e3", "inf", "nan"): no
/// spaces, no leading '+', no hexadecimal. Empty for anything else and for a value beyond a double's
/// range (as std::from_chars reports it).
std::optional<double> parseNumber(std::string_view text);

}  // namespace hh

// Why not std::from_chars: the browser build's C++ library lacks its floating-point overloads. strtod
// reads the same numbers once the forms it takes beyond from_chars (leading spaces, '+', "0x") are
// refused here, and the game never changes the C locale, so '.' is always the decimal point.
