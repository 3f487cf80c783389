// Fuzzes the simulator's script reader: the input is split into lines as a script file is, and each
// line must give a command, nothing, or an error, never two of them. What it accepts must keep the
// promises the simulator relies on (finite coordinates, waits within a day, a file name without
// blanks) and read back the same when written out again.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "FuzzCheck.hpp"
#include "app/ScriptCommand.hpp"

namespace {

using hh::ScriptCommand;
using Kind = ScriptCommand::Kind;

using hh::fuzz::check;

bool isTouch(Kind k) {
    return k == Kind::Tap || k == Kind::Down || k == Kind::Move || k == Kind::Up || k == Kind::Cancel;
}

const char* nameOf(Kind k) {
    switch (k) {
        case Kind::Tap:
            return "tap";
        case Kind::Down:
            return "down";
        case Kind::Move:
            return "move";
        case Kind::Up:
            return "up";
        case Kind::Cancel:
            return "cancel";
        case Kind::Wait:
            return "wait";
        case Kind::Frame:
            return "frame";
        case Kind::Surface:
            return "surface";
        case Kind::ContextLost:
            return "context-lost";
        case Kind::MemoryWarning:
            return "memory-warning";
        case Kind::Back:
            return "back";
        case Kind::Background:
            return "background";
        case Kind::Foreground:
            return "foreground";
        case Kind::Dump:
            return "dump";
        case Kind::Screenshot:
            return "screenshot";
    }
    __builtin_trap();
}

/// The command written out as a script line.
std::string lineOf(const ScriptCommand& c) {
    char numbers[96] = "";
    if (isTouch(c.kind)) {
        std::snprintf(numbers, sizeof numbers, " %.17g %.17g %d", c.x, c.y, c.finger);
    } else if (c.kind == Kind::Surface) {
        std::snprintf(numbers, sizeof numbers, " %.0f %.0f", c.x, c.y);
    } else if (c.kind == Kind::Wait || c.kind == Kind::Frame) {
        std::snprintf(numbers, sizeof numbers, " %.17g", c.seconds);
    }
    std::string line = std::string(nameOf(c.kind)) + numbers;
    if (c.kind == Kind::Screenshot) {
        line += " " + c.file;
    }
    return line;
}

void checkCommand(const ScriptCommand& c) {
    if (isTouch(c.kind)) {
        check(std::isfinite(c.x) && std::isfinite(c.y));
        check(std::fabs(c.x) <= 1e7 && std::fabs(c.y) <= 1e7);
        check(c.finger >= 0 && c.finger <= hh::kHighestFinger);
    } else if (c.kind == Kind::Surface) {
        check(c.x >= 1 && c.x <= hh::kLargestSurface && c.x == std::floor(c.x));
        check(c.y >= 1 && c.y <= hh::kLargestSurface && c.y == std::floor(c.y));
    } else {
        check(c.x == 0.0 && c.y == 0.0 && c.finger == 0);
    }
    if (c.kind == Kind::Wait) {
        check(std::isfinite(c.seconds) && c.seconds >= 0.0 && c.seconds <= hh::kLongestWait);
    } else if (c.kind == Kind::Frame) {
        check(std::isfinite(c.seconds) && c.seconds >= 0.0 && c.seconds <= hh::kLongestFrame);
    } else {
        check(c.seconds == 0.0);
    }
    if (c.kind == Kind::Screenshot) {
        check(!c.file.empty() && c.file.find_first_of(" \t\r\n#") == std::string::npos);
    } else {
        check(c.file.empty());
    }
}

void checkLine(std::string_view line) {
    const hh::ParsedLine parsed = hh::parseScriptLine(line);
    if (!parsed.error.empty()) {
        check(!parsed.command);
        // It is printed after "line N: " as one line of its own.
        check(parsed.error.find('\n') == std::string::npos);
        return;
    }
    if (!parsed.command) {
        return;
    }
    const ScriptCommand& c = *parsed.command;
    checkCommand(c);

    const hh::ParsedLine again = hh::parseScriptLine(lineOf(c));
    check(again.error.empty() && again.command);
    const ScriptCommand& d = *again.command;
    check(d.kind == c.kind && d.x == c.x && d.y == c.y && d.finger == c.finger && d.seconds == c.seconds &&
          d.file == c.file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        checkLine(text.substr(0, end));
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
    return 0;
}
