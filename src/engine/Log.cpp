#include "engine/Log.hpp"

#include <cstdarg>

#include "engine/Format.hpp"

namespace hh {

void Log::debug(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    const std::string line = formatv(format, args);
    va_end(args);
    write(line);
}

void Log::write(std::string_view line) {
    ++count_;
    recent_.emplace_back(line);
    while (recent_.size() > kKeptLines) {
        recent_.pop_front();
    }
    if (sink_) {
        sink_(line);
    }
}

bool Log::contains(std::string_view text) const {
    for (const std::string& line : recent_) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace hh
