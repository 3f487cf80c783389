/*
 * Every line, warnings included, passes through write, which counts it, keeps it and hands it to
 * the sink. Warnings are also remembered by their finished text, so the same format with different
 * numbers gives separate warnings.
 */
#include "engine/Log.hpp"

#include <algorithm>
#include <cstdarg>

#include "engine/Format.hpp"

namespace hh {

void Log::debug(const char* fmt, ...) {
    std::va_list args;
    va_start(args, fmt);
    std::string line = formatv(fmt, args);
    va_end(args);
    write(line);
}

void Log::write(std::string_view line) {
    ++count_;
    recent_.emplace_back(line);
    // One line is added per call, so removing one is enough to hold the limit.
    if (recent_.size() > kKeptLines) {
        recent_.pop_front();
    }
    if (sink_) {
        sink_(line);
    }
}

void Log::warning(const char* fmt, ...) {
    std::va_list args;
    va_start(args, fmt);
    std::string line = formatv(fmt, args);
    va_end(args);
    warn(line);
}

void Log::warn(std::string_view line) {
    // Written before the duplicate check, so a repeated warning still appears among the lines.
    write(line);
    if (std::find(warnings_.begin(), warnings_.end(), line) != warnings_.end()) {
        return;
    }
    warnings_.emplace_back(line);
    if (warningSink_) {
        warningSink_(line);
    }
}

void Log::setWarningSink(Sink sink) {
    warningSink_ = std::move(sink);
    if (warningSink_) {
        for (const std::string& line : warnings_) {
            warningSink_(line);
        }
    }
}

void Log::missingFile(std::string_view name) {
    // Both tests hold only for the first distinct name; a repeat fails the insertion.
    if (missing_.emplace(name).second && missing_.size() == 1) {
        firstMissing_ = std::string(name);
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
