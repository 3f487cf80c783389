// hidden-home: the game in a window. Run with --help for the flags.

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/PackFiles.hpp"
#include "cli/CommandLine.hpp"
#include "desktop/DesktopOptions.hpp"
#include "desktop/WindowHost.hpp"
#include "engine/backends/SqliteStore.hpp"

namespace {

/// Exit status when there is no display to open a window on.
constexpr int kNoDisplay = 3;
/// Exit status for an asset folder with no pack in it, as for a command line that cannot be used.
constexpr int kUnusable = hh::cli::kBadCommandLine;
/// Exit status when another game is running with the store.
constexpr int kStoreInUse = 4;

int noDisplay() {
    std::fprintf(stderr,
                 "hidden-home: no display found; run the game headless with hidden-home-sim (see "
                 "hidden-home-sim --help)\n");
    return kNoDisplay;
}

bool set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

std::string accountHome() {
    const passwd* entry = getpwuid(getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

}  // namespace

int main(int argc, char** argv) {
    using namespace hh::desktop;
    DesktopOptions defaults;
    defaults.storePath = defaultStorePath([](const char* name) { return std::getenv(name); }, accountHome());
    defaults.assetsDir =
        hh::cli::defaultAssetsDir(hh::cli::besideProgram(HH_INSTALLED_ASSETS_DIR), HH_DEFAULT_ASSETS_DIR);

    const ParsedCommandLine parsed =
        parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), defaults);
    if (parsed.help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (parsed.version) {
        std::puts("hidden-home " HH_VERSION);
        return 0;
    }
    if (!parsed.options) {
        return hh::cli::CommandLine::refuse("hidden-home", parsed.error, std::cerr);
    }
    const DesktopOptions& options = *parsed.options;
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
        return noDisplay();
    }
    if (!holdsAnyOf(options.assetsDir, hh::packFileNames())) {
        // A window over a pack that is not there would stay black: say where the game looked.
        std::fprintf(stderr,
                     "hidden-home: %s holds none of the game's pictures or sounds; name the folder of the "
                     "asset pack with --assets DIR\n",
                     options.assetsDir.c_str());
        return kUnusable;
    }
    if (options.log) {
        // One log line at a time, so a terminal or a test reading along sees each as it happens.
        std::setvbuf(stdout, nullptr, _IOLBF, 0);
    }

    // One game per store, told before any window opens. The claim is held until the game ends.
    const hh::SqliteStore::Claim claim = hh::SqliteStore::Claim::take(options.storePath);
    if (claim.inUse()) {
        std::fprintf(stderr, "hidden-home: %s\n", claim.inUseLine().c_str());
        return kStoreInUse;
    }

    WindowHost::Opened opened = WindowHost::open(options, claim);
    if (!opened.host) {
        SDL_Quit();
        if (opened.noDisplay) {
            return noDisplay();
        }
        std::fprintf(stderr, "hidden-home: %s\n", opened.error.c_str());
        return 1;
    }
    const int status = opened.host->run();
    opened.host.reset();
    SDL_Quit();
    return status;
}
