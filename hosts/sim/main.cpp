// hidden-home-sim: runs the game from a script, with simulated time, JSON state and screenshots; or
// plays a recording of a play on any host back to the same states and frames.
//
//   hidden-home-sim [--size WxH] [--store PATH] [--assets DIR] [--renderer software|gles]
//                   [--audio game|device] [--record FILE] SCRIPT
//   hidden-home-sim --replay FILE [--until N] [--dump] [--screenshot FILE.png] [--store NEW-PATH] ...
//   (SCRIPT may be - for stdin; a SCRIPT that is a recording is replayed). Exit status 2: a bad
//   command line, script or recording; 3: the renderer asked for cannot run here; 4: another game
//   is running with the store file.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "app/PlayRecorder.hpp"
#include "app/ReplayReader.hpp"
#include "cli/CommandLine.hpp"
#include "engine/MemoryStore.hpp"
#include "engine/ParseNumber.hpp"
#include "engine/backends/SqliteStore.hpp"
#include "sim/Simulator.hpp"

namespace {

constexpr const char* kProgram = "hidden-home-sim";

// Hands back the exit status so that main can print the reason and leave in one return statement.
int refuse(const std::string& why) {
    return hh::cli::CommandLine::refuse(kProgram, why, std::cerr);
}

/// True when the file at `path` opens and its first line is a recording's.
bool isRecordingFile(const std::string& path) {
    // This stream is separate from the one main opens later, so testing the first line takes
    // nothing away from the script or replay. A file that does not open gives false before any
    // read.
    std::ifstream file(path, std::ios::binary);
    std::string first;
    hh::ReplayReader reader(file);
    return file && reader.next(first) && hh::ReplayReader::isRecording(first);
}

/// The store a replay starts from: `values` in memory, or in a new file at `path` when one is given.
hh::EngineConfig::Maker<hh::KeyValueStore> seededStore(const hh::KeyValueStore::Values& values,
                                                       const std::string& path) {
    // The values and path are captured by copy because the maker runs later, while the Simulator
    // constructor starts the engine.
    return [values, path](hh::Log& log) -> std::unique_ptr<hh::KeyValueStore> {
        std::unique_ptr<hh::KeyValueStore> store;
        if (path.empty()) {
            store = std::make_unique<hh::MemoryStore>(&log);
        } else {
            store = hh::SqliteStore::open(path, log);
        }
        for (const auto& [key, value] : values) {
            store->setInteger(key, value);
        }
        // A failed flush is only logged; the replay goes on with the store it has.
        if (!store->flush()) {
            log.warn("replay: the recorded store could not be written to " + path);
        }
        return store;
    };
}

bool sameFile(const std::string& a, const std::string& b) {
    // Compares the files themselves, not their spelling, so "run.txt" and "./run.txt" match. When
    // a path does not exist the call reports an error and returns false, so a new file never
    // counts as the same.
    std::error_code ignored;
    return std::filesystem::equivalent(a, b, ignored);
}

}  // namespace

int main(int argc, char** argv) {
    hh::sim::SimOptions options;
    // Set before the options are registered, so that --assets replaces it.
    options.assetsDir =
        hh::cli::defaultAssetsDir(hh::cli::besideProgram(HH_INSTALLED_ASSETS_DIR), HH_DEFAULT_ASSETS_DIR);
    std::string scriptPath;
    std::string replayPath;
    std::string recordPath;
    std::string untilText;
    std::string screenshotPath;
    bool dumpAtStop = false;
    hh::Size givenSize;  // stays 0 x 0 without --size: a size given is at least 1 x 1
    hh::cli::CommandLine commandLine(
        kProgram, HH_VERSION,
        "Runs Hidden Home from a script: simulated time in 1/60 s frames, input from the\n"
        "script, state as JSON, frames as PNG. Or plays a recording made on any host again.");
    commandLine.windowSize("--size", givenSize, "window size in pixels (default 1024x768)");
    commandLine.option("--store", options.storePath, "PATH",
                       "the store file (default: a store in memory); with --replay, a new file to write");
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
    commandLine.option("--record", recordPath, "FILE", "write a recording of this run to FILE (replaced)");
    commandLine.option("--replay", replayPath, "FILE",
                       "play the recording FILE from the store and size it recorded");
    commandLine.option("--until", untilText, "N", "with --replay: stop after frame N");
    commandLine.flag("--dump", dumpAtStop, "with --replay: print the state where the replay stops");
    commandLine.option("--screenshot", screenshotPath, "FILE.png",
                       "with --replay: write the frame where the replay stops");
    commandLine.positional("SCRIPT", scriptPath,
                           "the script: a file, or - for standard input (a recording is replayed)", false);
    // A status means that the program is finished and returns it; without one, the variables
    // registered above hold the parsed values.
    if (const std::optional<int> status = commandLine.run(argc, argv, std::cout, std::cerr)) {
        return *status;
    }
    // Kept apart from options.window, whose default of 1024x768 could not show whether --size was
    // typed. A replay has to know, because it refuses the option.
    const bool sizeGiven = givenSize != hh::Size{};
    if (sizeGiven) {
        options.window = givenSize;
    }
    if (replayPath.empty() && scriptPath.empty()) {
        return refuse("give a SCRIPT or --replay FILE");
    }
    if (!replayPath.empty() && !scriptPath.empty()) {
        return refuse("give a SCRIPT or --replay FILE, not both");
    }
    // Standard input is not probed, since reading its first line would take it from the script.
    // Moving the name over leaves exactly one of the two paths filled, which the code below relies
    // on.
    if (replayPath.empty() && scriptPath != "-" && isRecordingFile(scriptPath)) {
        replayPath = std::exchange(scriptPath, "");
    }
    const bool replay = !replayPath.empty();
    // Negative means no limit, so --until 0 remains a real request: stop before the first line
    // after the header.
    long long untilFrame = -1;
    if (!untilText.empty()) {
        const std::optional<double> n = hh::parseNumber(untilText);
        // The range is tested before the cast, because converting a double too large for long long
        // is undefined. The cast then exposes fractions: 2.5 becomes 2, which differs and is
        // refused, while 120 passes.
        if (!n || *n < 0 || *n > 1e12 || *n != static_cast<double>(static_cast<long long>(*n))) {
            return refuse("--until takes a whole number of frames");
        }
        untilFrame = static_cast<long long>(*n);
    }
    // Tested only after the recording check above, so a recording given as SCRIPT may use these
    // options too.
    if (!replay && (untilFrame >= 0 || dumpAtStop || !screenshotPath.empty())) {
        return refuse("--until, --dump and --screenshot go with --replay");
    }
    if (replay && sizeGiven) {
        return refuse("a replay takes the size its recording names: no --size");
    }

    // Declared at this level because the input reference and the reader go on using it until main
    // returns.
    std::ifstream file;
    const std::string& inputPath = replay ? replayPath : scriptPath;
    if (inputPath != "-") {
        file.open(inputPath, std::ios::binary);
        if (!file) {
            std::cerr << kProgram << ": cannot open " << (replay ? "the recording " : "the script ")
                      << inputPath << "\n";
            return 2;
        }
    }
    std::istream& input = inputPath == "-" ? std::cin : file;

    std::optional<hh::ReplayReader> reader;
    std::optional<hh::RecordingHeader> header;
    if (replay) {
        reader.emplace(input);
        // Read before the simulator exists, as the window size and starting store come from it.
        // This also leaves the reader just past the header, where runReplay takes over.
        header = reader->header();
        if (!header) {
            std::cerr << kProgram << ": " << replayPath << " line " << reader->lineNumber() << ": "
                      << reader->error() << "\n";
            return 2;
        }
        std::error_code error;
        // seededStore sets the recorded values in whatever file it opens. In an existing store
        // that would overwrite some keys and leave others behind, so the replay would not start
        // from the recorded state.
        if (!options.storePath.empty() && std::filesystem::exists(options.storePath, error)) {
            return refuse("a replay writes its store only to a new file: " + options.storePath + " exists");
        }
        options.window = header->size;
        // A maker takes precedence over storePath in the simulator, so the path is opened by
        // seededStore.
        options.makeStore = seededStore(header->store, options.storePath);
    }
    if (!recordPath.empty()) {
        // Has to come before create, which replaces the file: recording onto the input would
        // destroy it before it is played. Standard input has no path to compare.
        if (inputPath != "-" && sameFile(recordPath, inputPath)) {
            return refuse("--record names the file being read");
        }
        std::string why;
        std::shared_ptr<hh::RecordingFile> recording =
            hh::RecordingFile::create(recordPath, hh::RecordingFile::kNoLimit, &why);
        if (!recording) {
            std::cerr << kProgram << ": cannot write the recording " << recordPath << ": " << why << "\n";
            return 2;
        }
        options.record = hh::RecordingFile::sink(std::move(recording));
    }

    options.events = [](std::string_view line) { std::cout << line << "\n"; };
    // The options are copied, not moved, because the pack warnings below still read assetsDir.
    hh::sim::Simulator simulator(options);
    // At most one of the two reasons is set: the constructor returns on a busy store before it
    // tries the renderer.
    if (!simulator.storeInUse().empty()) {
        std::cerr << "hidden-home-sim: " << simulator.storeInUse() << "\n";
        return 4;
    }
    if (!simulator.rendererFailure().empty()) {
        std::cerr << kProgram << ": --renderer gles cannot run: " << simulator.rendererFailure() << "\n";
        return 3;
    }
    if (!replay) {
        return simulator.runScript(input, std::cout, std::cerr);
    }

    // The digest needs the engine's assets, so it can only be compared now. A different or unknown
    // pack gives only a warning, on stderr, which keeps stdout to events and dumps.
    const std::string digest = hh::packDigest(simulator.engine().assets());
    if (header->packDigest.empty() || header->packDigest == hh::kUnknownPackDigest) {
        std::cerr << kProgram << ": warning: the recording does not say which pack it was played on "
                  << "(pack unknown): the replay goes on with the pack in " << options.assetsDir << " ("
                  << digest << "), and may differ\n";
    } else if (digest != header->packDigest) {
        std::cerr << kProgram << ": warning: the pack in " << options.assetsDir << " (" << digest
                  << ") is not the one recorded (" << hh::ReplayReader::printable(header->packDigest)
                  << "): the replay goes on, and may differ\n";
    }
    // A non-zero status returns before the dump and screenshot, so neither is made from a replay
    // that stopped on an error.
    const int status = simulator.runReplay(*reader, untilFrame, std::cout, std::cerr);
    if (status != 0) {
        std::cerr << kProgram << ": " << replayPath << ": the replay stopped at that line\n";
        return status;
    }
    // A cut last line is reported but is not a failure: the dump and screenshot still follow.
    if (reader->cutShort()) {
        std::cerr << kProgram << ": line " << reader->lineNumber()
                  << " is cut short: the replay ends at the line before it\n";
    }
    // Without --until the value is -1 and this stays silent. With --until 600 and a replay that
    // stops after 480 frames it prints the message, and the state at frame 480 is what gets
    // dumped.
    if (untilFrame > simulator.frames()) {
        std::cerr << kProgram << ": the recording ends after frame " << simulator.frames()
                  << ", before frame " << untilFrame << "\n";
    }
    // Printed before the screenshot is tried, so a picture that cannot be written still leaves the
    // state on stdout.
    if (dumpAtStop) {
        std::cout << simulator.dump().dump() << "\n";
    }
    if (!screenshotPath.empty() && !simulator.screenshot(screenshotPath)) {
        std::cerr << kProgram << ": could not write the screenshot " << screenshotPath << "\n";
        return 1;
    }
    return 0;
}
