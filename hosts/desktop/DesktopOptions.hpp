// The desktop game's command line: window size, store and asset folders, and developer switches.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.hpp"

namespace hh::desktop {

/// What draws the window: OpenGL ES 2 (the phone's renderer), or SDL's own renderer.
enum class DesktopRenderer { Gles, Sdl };

struct DesktopOptions {
    /// The window's size in pixels at start; the screens are laid out for it.
    Size window{1024, 768};
    /// The store file.
    std::string storePath;
    /// The folder of pictures, particle files and sounds.
    std::string assetsDir;
    /// The advertising unit identifier, when given.
    std::optional<std::string> adUnit;
    /// Prints the debug log to the terminal.
    bool log = false;
    /// Writes a frame-time summary on exit.
    bool stats = false;
    /// Where to write a recording of this play (replaced); empty, none is written.
    std::string recordPath;
    /// On exit, prints the game's state as the simulator's dump does.
    bool dumpOnExit = false;
    /// The renderer asked for; GLES2 falls back to SDL's when no ES 2 context can be made.
    DesktopRenderer renderer = DesktopRenderer::Gles;
};

/// What the command line asks for: options to run with, the help text, or an error to show.
struct ParsedCommandLine {
    std::optional<DesktopOptions> options;
    bool help = false;
    bool version = false;
    std::string error;  ///< non-empty when the command line cannot be used
};

/// Reads `args` (without the program name) over `defaults`, which carry the store path and asset
/// folder used when no flag overrides them.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& args, const DesktopOptions& defaults);

/// The --help text.
std::string usageText();

/// Looks up an environment variable; null when it is not set.
using Environment = std::function<const char*(const char* name)>;

/// Where the store lives unless --store says otherwise: $XDG_DATA_HOME/hidden-home/store.db when
/// XDG_DATA_HOME is an absolute path, else $HOME/.local/share/hidden-home/store.db, with
/// `accountHome` (the user's home from the account database) standing in for an unset HOME. When
/// there is no home at all, "hidden-home-store.db" in the current folder.
std::string defaultStorePath(const Environment& env, const std::string& accountHome);

/// True when the folder `dir` holds at least one of the files `names` (the game's own list): a
/// folder that does not exist, is not a folder, or holds none of them is no asset pack at all.
bool holdsAnyOf(const std::string& dir, const std::vector<std::string>& names);

}  // namespace hh::desktop

// Why plain data and pure functions: the window host is hard to test, so everything that can be
// decided before a window exists (what the flags mean, where the save file goes) is decided here,
// from arguments and an environment handed in, and tested without a display.
