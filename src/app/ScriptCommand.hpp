// One line of a simulator script, parsed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace hh {

struct ScriptCommand {
    enum class Kind {
        Tap,
        Down,
        Move,
        Up,
        Cancel,
        Wait,
        Frame,
        Back,
        Background,
        Foreground,
        Surface,
        ContextLost,
        MemoryWarning,
        Dump,
        Screenshot
    };
    Kind kind = Kind::Dump;
    double x = 0.0;  ///< drawing point, for the touch commands; the window size, for surface
    double y = 0.0;
    int finger = 0;        ///< for the touch commands
    double seconds = 0.0;  ///< for wait and frame
    std::string file;      ///< for screenshot
};

/// What a line says: a command, nothing (blank or comment), or why it is malformed.
struct ParsedLine {
    std::optional<ScriptCommand> command;
    std::string error;  ///< empty unless the line is malformed
};

/// The words of one line: what spaces, tabs and carriage returns separate, up to a `#`, which
/// starts a comment. A script's lines and a recording's header are read through it.
std::vector<std::string_view> scriptWords(std::string_view line);

/// Parses one line. `#` starts a comment; blank lines are nothing.
ParsedLine parseScriptLine(std::string_view line);

/// The longest wait one line may ask for, in simulated seconds (a day).
inline constexpr double kLongestWait = 86400.0;
/// The longest step one frame line may take, in seconds (the hosts clamp theirs to a tenth).
inline constexpr double kLongestFrame = 1.0;
/// The highest finger number a touch may name.
inline constexpr int kHighestFinger = 1000;
/// The largest window side a surface line may name, in pixels.
inline constexpr int kLargestSurface = 8192;

/// The whole 1/60 s frames a wait of `seconds` runs, the part of a frame left over carried in
/// `owed` to the next wait: a hundred waits of 0.01 s make one second, not a hundred frames.
long long framesFor(double seconds, double& owed);

}  // namespace hh
