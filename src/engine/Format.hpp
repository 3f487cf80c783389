// printf-style formatting into a std::string.
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

namespace hh {

/// Formats like printf and returns the text.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

/// The va_list form of `format`.
std::string formatv(const char* fmt, std::va_list args);

/// `text` from outside (a store's keys, a library's message) made fit for one log line or a JSON
/// string: valid UTF-8 as it is, and every byte that is not part of a valid UTF-8 character, and
/// every control character, written as \xNN (two lower-case hex digits).
std::string printable(std::string_view text);

}  // namespace hh
