// One line of a simulator script, parsed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace hh {

struct ScriptCommand {
    enum class Kind { Tap, Down, Move, Up, Wait, Back, Background, Foreground, Dump, Screenshot };
    Kind kind = Kind::Dump;
    float x = 0.0f;  ///< drawing point, for the touch commands
    float y = 0.0f;
    double seconds = 0.0;  ///< for wait
    std::string file;      ///< for screenshot
};

/// What a line says: a command, nothing (blank or comment), or why it is malformed.
struct ParsedLine {
    std::optional<ScriptCommand> command;
    std::string error;  ///< empty unless the line is malformed
};

/// Parses one line. `#` starts a comment; blank lines are nothing.
ParsedLine parseScriptLine(std::string_view line);

/// The longest wait one line may ask for, in simulated seconds (a day).
inline constexpr double kLongestWait = 86400.0;

/// The whole 1/60 s frames a wait of `seconds` runs, the part of a frame left over carried in
/// `owed` to the next wait: a hundred waits of 0.01 s make one second, not a hundred frames.
long long framesFor(double seconds, double& owed);

}  // namespace hh
