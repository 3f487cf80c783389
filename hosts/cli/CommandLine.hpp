// The command line of the game's programs (the window, the simulator, the pack checker): one parser
// with the same conventions for all three. -h and --help print the options, --version prints the
// program's name and version, and a bad or unknown argument is named in one line followed by a
// pointer to --help, with exit status 2.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Geometry.hpp"

namespace CLI {
class App;
}

namespace hh::cli {

/// Exit status of a command line that cannot be used.
inline constexpr int kBadCommandLine = 2;

/// What a command line asks for.
struct Parsed {
    enum class What { Run, Help, Version, Error };
    What what = What::Run;
    /// The help text, the version line or the error line (without the program's name).
    std::string text;
};

class CommandLine {
  public:
    /// `program` is the name the user types; `summary` opens the help text.
    CommandLine(std::string program, const std::string& version, const std::string& summary);
    ~CommandLine();
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    /// A switch that sets `value` when given.
    void flag(const std::string& names, bool& value, const std::string& help);
    /// An option with a value, written as `valueName` in the help; an empty value is refused.
    void option(const std::string& names, std::string& value, const std::string& valueName,
                const std::string& help);
    /// An option with a value handed to `taken`; an empty value is refused.
    void option(const std::string& names, std::function<void(const std::string&)> taken,
                const std::string& valueName, const std::string& help);
    /// An option whose value is one of `choices` (written "a|b" in the help); `chosen` gets it.
    void choice(const std::string& names, const std::vector<std::string>& choices,
                std::function<void(const std::string&)> chosen, const std::string& help);
    /// A window size written WxH (see parseWindowSize).
    void windowSize(const std::string& names, Size& size, const std::string& help);
    /// The one argument without a name; `-` counts as one (standard input). Without `required`,
    /// `value` stays as it is when none is given.
    void positional(const std::string& name, std::string& value, const std::string& help,
                    bool required = true);
    /// Text after the options in the help.
    void footer(const std::string& text);

    /// Reads `args` (without the program's name).
    Parsed read(std::vector<std::string> args);
    /// Reads the process's arguments; prints what --help, --version or an error asks for. Returns
    /// the status to exit with, or nothing when the program should run.
    std::optional<int> run(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

    /// The help text.
    std::string help() const;

    /// Writes the one line for a command line `program` cannot use, and where to look; returns the
    /// exit status for it.
    static int refuse(const std::string& program, const std::string& error, std::ostream& err);

  private:
    std::string program_;
    std::unique_ptr<CLI::App> app_;
};

/// Reads a window size written "WxH" (for example "1024x768"): whole pixels, each 1 to 8192,
/// nothing before or after. Empty for anything else.
std::optional<Size> parseWindowSize(std::string_view text);

/// The largest window side parseWindowSize accepts.
inline constexpr int kMaxWindowSide = 8192;

/// `relative` taken from the folder of the running program ("../share/hidden-home" from
/// /opt/hh/bin gives /opt/hh/share/hidden-home); empty when the system cannot say where it runs from.
std::string besideProgram(const std::string& relative);

/// The asset folder a command-line program uses unless --assets names one: `installed` (the pack an
/// install puts beside the program, found from the program's own folder, so a moved install still
/// finds it) when it is a folder, else `built` (the build's own folder) when it is one, else "assets"
/// in the current folder.
std::string defaultAssetsDir(const std::string& installed, const std::string& built);

}  // namespace hh::cli

// Why a wrapper and not the parser itself in each program: the conventions (what --help and
// --version print, how a bad value is named, the exit status) are written once, and the parser's
// large header stays inside one file.
