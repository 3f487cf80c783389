// hidden-home-sim: runs the game from a script, with simulated time, JSON state and screenshots.
//
//   hidden-home-sim [--size WxH] [--store PATH] [--assets DIR] [--renderer software|gles]
//                   [--audio game|device] SCRIPT
//   (SCRIPT may be - for stdin). Exit status 3: the renderer asked for cannot run here.

#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "app/Launch.hpp"
#include "sim/Simulator.hpp"

namespace {

int usage(const char* message) {
    std::cerr
        << "hidden-home-sim: " << message << "\n"
        << "usage: hidden-home-sim [--size WxH] [--store PATH] [--assets DIR] [--renderer "
           "software|gles] [--audio game|device] SCRIPT\n"
        << "       hidden-home-sim --version prints the version\n"
        << "       SCRIPT is a file, or - for standard input\n"
        << "       --audio device prints only the audio calls that reach the sound device (what the\n"
        << "       phone's platform side is told); game (the default) prints every call the game makes\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    hh::sim::SimOptions options;
    options.assetsDir =
        hh::defaultAssetsDir(hh::besideProgram(HH_INSTALLED_ASSETS_DIR), HH_DEFAULT_ASSETS_DIR);
    std::string scriptPath;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--size") {
            const char* v = value();
            const std::optional<hh::Size> size = v ? hh::parseWindowSize(v) : std::nullopt;
            if (!size) {
                return usage("--size takes WxH, for example 1024x768");
            }
            options.window = *size;
        } else if (arg == "--store") {
            const char* v = value();
            if (!v) {
                return usage("--store takes a path");
            }
            options.storePath = v;
        } else if (arg == "--assets") {
            const char* v = value();
            if (!v) {
                return usage("--assets takes a folder");
            }
            options.assetsDir = v;
        } else if (arg == "--version") {
            std::cout << "hidden-home-sim " HH_VERSION "\n";
            return 0;
        } else if (arg == "--audio") {
            const char* v = value();
            if (!v || (std::string(v) != "game" && std::string(v) != "device")) {
                return usage("--audio takes game or device");
            }
            options.deviceAudio = std::string(v) == "device";
        } else if (arg == "--renderer") {
            const char* raw = value();
            const std::string v = raw ? raw : "";
            if (v == "software") {
                options.renderer = hh::sim::SimRenderer::Software;
            } else if (v == "gles") {
                options.renderer = hh::sim::SimRenderer::Gles;
            } else {
                return usage("--renderer takes software or gles");
            }
        } else if (arg == "-h" || arg == "--help") {
            usage("runs the game from a script");
            return 0;
        } else if (scriptPath.empty() && (arg == "-" || arg[0] != '-')) {
            scriptPath = arg;
        } else {
            return usage(("unknown argument " + arg).c_str());
        }
    }
    if (scriptPath.empty()) {
        return usage("no script given");
    }
    std::ifstream file;
    if (scriptPath != "-") {
        file.open(scriptPath);
        if (!file) {
            std::cerr << "hidden-home-sim: cannot open the script " << scriptPath << "\n";
            return 2;
        }
    }
    std::istream& script = scriptPath == "-" ? std::cin : file;
    options.events = [](std::string_view line) { std::cout << line << "\n"; };
    hh::sim::Simulator simulator(options);
    if (!simulator.rendererFailure().empty()) {
        std::cerr << "hidden-home-sim: --renderer gles cannot run: " << simulator.rendererFailure() << "\n";
        return 3;
    }
    return simulator.runScript(script, std::cout, std::cerr);
}
