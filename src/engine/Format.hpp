// printf-style formatting into a std::string.
#pragma once

#include <cstdarg>
#include <string>

namespace hh {

/// Formats like printf and returns the text.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

/// The va_list form of `format`.
std::string formatv(const char* fmt, std::va_list args);

}  // namespace hh
