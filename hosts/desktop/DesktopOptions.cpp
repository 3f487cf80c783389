#include "desktop/DesktopOptions.hpp"

#include <filesystem>
#include <system_error>

#include "app/Launch.hpp"

namespace hh::desktop {

std::string usageText() {
    return "usage: hidden-home [options]\n"
           "Plays Hidden Home in a window: the left mouse button is a finger; Escape or Backspace is\n"
           "the device's back key.\n"
           "\n"
           "options:\n"
           "  --size WxH      window size in pixels at start (default 1024x768); resizing the window\n"
           "                  later scales the picture\n"
           "  --store PATH    the save file (default $XDG_DATA_HOME/hidden-home/store.db, or\n"
           "                  ~/.local/share/hidden-home/store.db)\n"
           "  --assets DIR    the pictures, particle files and sounds (default: the installed pack,\n"
           "                  ../share/hidden-home beside the program, else the build's assets\n"
           "                  folder, else ./assets)\n"
           "  --ad-unit ID    the advertising unit identifier the levels hand to the platform\n"
           "  --renderer R    gles (default: OpenGL ES 2, as on the phone; SDL's renderer when no ES 2\n"
           "                  context can be made) or sdl\n"
           "  --log           print the debug log to the terminal (what a player must know, such as\n"
           "                  progress that cannot be saved, goes to standard error always)\n"
           "  --stats         on exit, write a frame-time summary to the log and the terminal\n"
           "  --version       print the game's version\n"
           "  -h, --help      show this text\n"
           "\n"
           "keys for developers:\n"
           "  F1              outline every node's box (what a tap would hit)\n"
           "  F12             save a screenshot as hidden-home-N.png in the current folder\n"
           "\n"
           "Without a display, run the game headless with hidden-home-sim.\n";
}

ParsedCommandLine parseCommandLine(const std::vector<std::string>& args, const DesktopOptions& defaults) {
    DesktopOptions options = defaults;
    ParsedCommandLine result;
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const std::string* value = i + 1 < args.size() ? &args[i + 1] : nullptr;
        auto takeValue = [&] {
            ++i;
            return *value;
        };
        if (arg == "-h" || arg == "--help") {
            result.help = true;
            return result;
        } else if (arg == "--version") {
            result.version = true;
            return result;
        } else if (arg == "--log") {
            options.log = true;
        } else if (arg == "--stats") {
            options.stats = true;
        } else if (arg == "--size") {
            const std::optional<Size> size = value ? parseWindowSize(*value) : std::nullopt;
            if (!size) {
                return fail("--size takes WxH, for example 1024x768");
            }
            takeValue();
            options.window = *size;
        } else if (arg == "--renderer") {
            if (!value || (*value != "gles" && *value != "sdl")) {
                return fail("--renderer takes gles or sdl");
            }
            options.renderer = takeValue() == "gles" ? DesktopRenderer::Gles : DesktopRenderer::Sdl;
        } else if (arg == "--store" || arg == "--assets" || arg == "--ad-unit") {
            if (!value || value->empty()) {
                return fail(arg + " takes a value");
            }
            const std::string v = takeValue();
            if (arg == "--store") {
                options.storePath = v;
            } else if (arg == "--assets") {
                options.assetsDir = v;
            } else {
                options.adUnit = v;
            }
        } else {
            return fail("unknown argument " + arg);
        }
    }
    result.options = std::move(options);
    return result;
}

std::string defaultStorePath(const Environment& env, const std::string& accountHome) {
    const std::string file = "hidden-home/store.db";
    // A relative XDG_DATA_HOME is not valid and is ignored, as for every program that reads it.
    if (const char* data = env("XDG_DATA_HOME"); data && data[0] == '/') {
        return (std::filesystem::path(data) / file).string();
    }
    const char* home = env("HOME");
    const std::string base = home && home[0] != '\0' ? home : accountHome;
    if (base.empty()) {
        return "hidden-home-store.db";
    }
    return (std::filesystem::path(base) / ".local/share" / file).string();
}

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
