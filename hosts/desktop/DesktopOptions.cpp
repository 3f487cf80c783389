/*
 * Defines the desktop game's command line and works out where its save file goes. One builder
 * declares the options for both the help text and the parsing, so the two cannot drift apart.
 * parseCommandLine fills a copy of the defaults and returns either those options or a note of
 * help, version or error. The remaining functions choose the store path from the environment and
 * test whether a folder holds any of the named files.
 */
#include "desktop/DesktopOptions.hpp"

#include <filesystem>
#include <memory>
#include <system_error>

#include "cli/CommandLine.hpp"

namespace hh::desktop {

namespace {

/// The desktop game's options, bound to `options`.
std::unique_ptr<cli::CommandLine> commandLine(DesktopOptions& options) {
    // The parser writes straight into `options`, by reference and through callbacks, so that
    // object must outlive the returned parser's use.
    auto line = std::make_unique<cli::CommandLine>(
        "hidden-home", HH_VERSION,
        "Plays Hidden Home in a window: the left mouse button is a finger; Escape or Backspace is the\n"
        "device's back key.");
    line->windowSize("--size", options.window,
                     "window size at start (default 1024x768); a resize scales the picture");
    line->option("--store", options.storePath, "PATH",
                 "the save file (default $XDG_DATA_HOME/hidden-home/store.db)");
    line->option("--assets", options.assetsDir, "DIR",
                 "the pictures, particle files and sounds (default: the installed pack)");
    line->option(
        "--ad-unit", [&options](const std::string& id) { options.adUnit = id; }, "ID",
        "the advertising unit identifier the levels hand on");
    line->choice(
        "--renderer", {"gles", "sdl"},
        [&options](const std::string& r) {
            // choice lets only the two listed words through, so anything other than "gles" here is
            // "sdl".
            options.renderer = r == "gles" ? DesktopRenderer::Gles : DesktopRenderer::Sdl;
        },
        "gles (default; SDL's when no ES 2 context can be made) or sdl");
    line->flag("--log", options.log,
               "print the debug log to the terminal (what a player must know goes to standard error always)");
    line->flag("--stats", options.stats, "on exit, write a frame-time summary");
    line->option("--record", options.recordPath, "FILE",
                 "write a recording of this play to FILE, for hidden-home-sim --replay (replaced)");
    line->flag("--dump-on-exit", options.dumpOnExit,
               "on exit, print the game's state as one line of JSON, as the simulator's dump");
    line->footer(
        "Keys for developers:\n"
        "  F1   outline every node's box (what a tap would hit)\n"
        "  F12  save a screenshot as hidden-home-N.png in the current folder\n"
        "\n"
        "Without a display, run the game headless with hidden-home-sim.");
    return line;
}

}  // namespace

std::string usageText() {
    // Nothing is parsed here; the object only gives the options something to bind to while the
    // help is built.
    DesktopOptions ignored;
    return commandLine(ignored)->help();
}

ParsedCommandLine parseCommandLine(const std::vector<std::string>& args, const DesktopOptions& defaults) {
    // Options that are not given keep the caller's defaults, and `defaults` itself stays
    // untouched.
    DesktopOptions options = defaults;
    const cli::Parsed parsed = commandLine(options)->read(args);
    ParsedCommandLine result;
    switch (parsed.what) {
        case cli::Parsed::What::Run:
            // Only a usable command line hands its options on. In the other cases a partly filled
            // copy is dropped and result.options stays as constructed.
            result.options = std::move(options);
            break;
        case cli::Parsed::What::Help:
            result.help = true;
            break;
        case cli::Parsed::What::Version:
            result.version = true;
            break;
        case cli::Parsed::What::Error:
            result.error = parsed.text;
            break;
    }
    return result;
}

std::string defaultStorePath(const Environment& env, const std::string& accountHome) {
    const std::string file = "hidden-home/store.db";
    // A relative XDG_DATA_HOME is not valid and is ignored, as for every program that reads it.
    if (const char* data = env("XDG_DATA_HOME"); data && data[0] == '/') {
        // An XDG_DATA_HOME of /data gives /data/hidden-home/store.db.
        return (std::filesystem::path(data) / file).string();
    }
    const char* home = env("HOME");
    // An empty HOME counts as unset, and accountHome takes its place.
    const std::string base = home && home[0] != '\0' ? home : accountHome;
    // With no home at all the store is a bare file name, which lands in the current folder.
    if (base.empty()) {
        return "hidden-home-store.db";
    }
    // A home of /home/player gives /home/player/.local/share/hidden-home/store.db. Only the path
    // is built; no folder is created here.
    return (std::filesystem::path(base) / ".local/share" / file).string();
}

// One match is enough, and an empty list gives false. The error_code forms make a missing or
// unreadable path count as not there instead of throwing.
bool holdsAnyOf(const std::string& dir, const std::vector<std::string>& names) {
    std::error_code error;
    if (!std::filesystem::is_directory(dir, error)) {
        return false;
    }
    for (const std::string& name : names) {
        if (std::filesystem::is_regular_file(std::filesystem::path(dir) / name, error)) {
            return true;
        }
    }
    return false;
}

}  // namespace hh::desktop
