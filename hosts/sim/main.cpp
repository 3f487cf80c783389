// hidden-home-sim: runs the game from a script, with simulated time, JSON state and screenshots.
//
//   hidden-home-sim [--size WxH] [--store PATH] [--assets DIR] [--renderer software|gles]
//                   [--audio game|device] SCRIPT
//   (SCRIPT may be - for stdin). Exit status 2: a bad command line or script; 3: the renderer asked
//   for cannot run here; 4: another game is running with the store file.

#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "cli/CommandLine.hpp"
#include "sim/Simulator.hpp"

int main(int argc, char** argv) {
    hh::sim::SimOptions options;
    options.assetsDir =
        hh::cli::defaultAssetsDir(hh::cli::besideProgram(HH_INSTALLED_ASSETS_DIR), HH_DEFAULT_ASSETS_DIR);
    std::string scriptPath;
    hh::cli::CommandLine commandLine(
        "hidden-home-sim", HH_VERSION,
        "Runs Hidden Home from a script: simulated time in 1/60 s frames, input from the\n"
        "script, state as JSON, frames as PNG.");
    commandLine.windowSize("--size", options.window, "window size in pixels (default 1024x768)");
    commandLine.option("--store", options.storePath, "PATH", "the store file (default: a store in memory)");
    commandLine.option("--assets", options.assetsDir, "DIR", "the pictures, particle files and sounds");
    commandLine.choice(
        "--renderer", {"software", "gles"},
        [&options](const std::string& r) {
            options.renderer = r == "gles" ? hh::sim::SimRenderer::Gles : hh::sim::SimRenderer::Software;
        },
        "software (default), or gles: OpenGL ES 2 without a window (exit 3 if it cannot run)");
    commandLine.choice(
        "--audio", {"game", "device"},
        [&options](const std::string& a) { options.deviceAudio = a == "device"; },
        "game (default): every audio call; device: those that reach the device");
    commandLine.positional("SCRIPT", scriptPath, "the script: a file, or - for standard input");
    if (const std::optional<int> status = commandLine.run(argc, argv, std::cout, std::cerr)) {
        return *status;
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
    if (!simulator.storeInUse().empty()) {
        std::cerr << "hidden-home-sim: " << simulator.storeInUse() << "\n";
        return 4;
    }
    if (!simulator.rendererFailure().empty()) {
        std::cerr << "hidden-home-sim: --renderer gles cannot run: " << simulator.rendererFailure() << "\n";
        return 3;
    }
    return simulator.runScript(script, std::cout, std::cerr);
}
