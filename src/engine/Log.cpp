#include "engine/Log.hpp"

#include <algorithm>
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
    recent_.emplace_back(line);
    if (recent_.size() > kKeptLines) {
        recent_.pop_front();
    }
    ++count_;
    if (sink_) {
        sink_(line);
    }
}

bool Log::contains(std::string_view text) const {
    return std::any_of(recent_.begin(), recent_.end(),
                       [text](const std::string& line) { return line.find(text) != std::string::npos; });
}

}  // namespace hh
