/*
 * Checks the simulator from two sides: as a separate program run on script files, and as a library
 * object driven directly in the test's process. The program tests write a script to a temporary
 * folder, run the binary on it, and judge the exit status, the error text, the printed event and
 * dump lines, and any PNG it saved. Across them the status tells failures apart: 1 for a
 * screenshot that cannot be written, 2 for a bad script or bad arguments, 3 for missing EGL and 4
 * for a store already in use. The library tests collect event lines through a callback and read
 * the dump as JSON, so they can change the scene by hand between frames.
 */
#include "sim/Simulator.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

// The test reads the simulator's screenshots back with its own copy of the reader.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Label.hpp"
#include "engine/Log.hpp"
#include "engine/SceneManager.hpp"
#include "engine/Sprite.hpp"
#include "engine/backends/SqliteStore.hpp"
#include "shell/Moves.hpp"
#include "support/RunProgram.hpp"
#include "support/TempDir.hpp"

namespace hh::sim {
namespace {

using nlohmann::json;

// Splits at newlines. A final newline adds no empty last line, and an empty text gives an empty
// list, so a test can compare counts of lines directly.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

using test::readFile;

/// The dump lines of a run's output, parsed.
std::vector<json> dumpsOf(const std::vector<std::string>& lines) {
    std::vector<json> dumps;
    for (const std::string& line : lines) {
        // Event lines open with "[", so a leading brace marks a dump. The check for an empty line
        // comes first because front() must not be called on an empty string.
        if (!line.empty() && line.front() == '{') {
            dumps.push_back(json::parse(line));
        }
    }
    return dumps;
}

/// The name in the last "[T] scene NAME" line.
std::string lastScene(const std::vector<std::string>& lines) {
    // Static, so the pattern is compiled once and not on each call. The whole line must match, and
    // the group takes the rest of it, so a name with a space such as "Level 2" stays whole.
    static const std::regex scene(R"(^\[[0-9]+\.[0-9]{3}\] scene (.+)$)");
    std::string name;
    // Runs through all the lines and overwrites the name at each match, so the last one wins.
    // Without any scene line the name stays empty, which expectDescribes reports as a failure.
    for (const std::string& line : lines) {
        std::smatch m;
        if (std::regex_match(line, m, scene)) {
            name = m[1];
        }
    }
    return name;
}

/// Checks that a dump describes the screen a "scene NAME" line announced: "Level N" is class Level
/// with level N, anything else is a class name with no level.
void expectDescribes(const json& dump, const std::string& scene) {
    // A failed ASSERT leaves only this helper, not the test that called it. It still keeps an
    // empty name from being compared below.
    ASSERT_FALSE(scene.empty());
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix.
    if (scene.rfind("Level ", 0) == 0) {
        EXPECT_EQ(dump["screen"], "Level");
        // The prefix is 6 characters long, so "Level 12" leaves "12", which is compared as a
        // number.
        EXPECT_EQ(dump["level"], std::stoi(scene.substr(6)));
    } else {
        EXPECT_EQ(dump["screen"], scene);
        EXPECT_TRUE(dump["level"].is_null());
    }
}

// --- the program
// ---------------------------------------------------------------------------------------------

struct ProgramRun {
    // Stays -1 unless a run fills it in, so an unused result cannot be taken for a success.
    int status = -1;
    std::vector<std::string> out;
    std::string err;
    long peakKib = 0;  ///< the most memory the run held at once (resident)
};

// Runs the real hidden-home-sim on a script, as QA and bug reports do.
class SimProgram : public ::testing::Test {
  protected:
    /// Runs the program with `args` (each quoted for the shell) on `script`, written to a file.
    ProgramRun run(const std::string& script, const std::vector<std::string>& args = {}) {
        // The counter gives each run in a test its own file, script-1.txt, script-2.txt and so on,
        // so a later run does not overwrite an earlier script.
        const std::string scriptFile = dir.file("script-" + std::to_string(++runs) + ".txt");
        // The temporary stream closes at the end of this statement, so the script is complete
        // before the program opens it.
        std::ofstream(scriptFile) << script;
        std::vector<std::string> all{"--assets", HH_ASSETS_DIR};
        all.insert(all.end(), args.begin(), args.end());
        // The script's path goes last, after the options and their values. A test that needs
        // another order, or no script at all, calls runRaw.
        all.push_back(scriptFile);
        return runRaw(all);
    }
    /// Runs the program with exactly `args`.
    ProgramRun runRaw(const std::vector<std::string>& args, const std::string& stdinText = "") {
        const test::ProgramOutput o = test::runProgram(dir, HH_SIM_BINARY, args, stdinText, environment);
        return {o.status, linesOf(o.out), o.err, o.peakKib};
    }

    test::TempDir dir;
    int runs = 0;
    // Each setting ends with a space to keep it apart from what follows. GoogleTest makes a new
    // fixture for each test, so a setting does not carry over to the next one.
    std::string environment;  ///< "NAME=value " settings for the program's run
};

struct Malformed {
    const char* name;
    const char* script;
    const char* message;  ///< the start of the error output
    // Shows that the lines before the bad one really ran, and that nothing after it did.
    int dumpsBefore;      ///< dumps printed before the bad line
};

class SimMalformedLine : public SimProgram, public ::testing::WithParamInterface<Malformed> {};

TEST_P(SimMalformedLine, StopsTheRunWithItsLineNumberAClearMessageAndStatus2) {
    const Malformed& m = GetParam();
    const ProgramRun r = run(m.script);
    EXPECT_EQ(r.status, 2);
    // Zero means the error output starts with the message, so no other warning may come before it.
    EXPECT_EQ(r.err.rfind(m.message, 0), 0u) << r.err;
    EXPECT_EQ(dumpsOf(r.out).size(), static_cast<std::size_t>(m.dumpsBefore));
}

INSTANTIATE_TEST_SUITE_P(Scripts, SimMalformedLine,
                         ::testing::Values(Malformed{"UnknownCommand",
                                                     "wait 0.5\n\n# a comment\ndump\njump 1 2\ndump\n",
                                                     "line 5: unknown command 'jump'", 1},
                                           Malformed{"FirstLine", "wait soon\ndump\n",
                                                     "line 1: wait: seconds must be a number", 0},
                                           Malformed{"AfterCommentsAndBlanks", "# taps\n\n   \ntap 10\n",
                                                     "line 4: tap takes two numbers", 0},
                                           Malformed{"WindowsLineEnds", "dump\r\ndump\r\nwait -3\r\n",
                                                     "line 3: wait: seconds must be a number", 2}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(SimProgram, PrintsEventLinesWithTheTimeInThreeDecimalsAndDumpsWithExactlyTheDesignedKeys) {
    const ProgramRun r = run("wait 2\ndump\nbackground\nwait 1\ndump\nforeground\nwait 0.5\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // The optional group at the end lets "end" stand alone while the other kinds carry their text.
    // Requiring three decimals keeps the lines easy to compare between runs.
    static const std::regex event(R"(^\[[0-9]+\.[0-9]{3}\] (scene|log|audio|url|end)( .*)?$)");
    for (const std::string& line : r.out) {
        if (line.front() != '{') {
            EXPECT_TRUE(std::regex_match(line, event)) << line;
        }
    }
    ASSERT_FALSE(r.out.empty());
    EXPECT_EQ(r.out.front().rfind("[0.000] ", 0), 0u);
    EXPECT_NE(std::find_if(r.out.begin(), r.out.end(),
                           [](const std::string& l) { return l.rfind("[0.000] scene ", 0) == 0; }),
              r.out.end());
    // The trip to the background pauses the music, the way back resumes it.
    EXPECT_NE(std::find(r.out.begin(), r.out.end(), "[2.000] audio pauseMusic"), r.out.end());
    // The clock runs on in the background: 2 seconds before it and 1 second in it put the return
    // at 3.000.
    EXPECT_NE(std::find(r.out.begin(), r.out.end(), "[3.000] audio resumeMusic"), r.out.end());

    const std::vector<json> dumps = dumpsOf(r.out);
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(dumps[0]["time"], 2.0);
    EXPECT_EQ(dumps[1]["time"], 3.0);
    EXPECT_EQ(dumps[2]["time"], 3.5);
    EXPECT_EQ(dumps[0]["paused"], false);
    EXPECT_EQ(dumps[1]["paused"], true);
    EXPECT_EQ(dumps[2]["paused"], false);
    // lastScene looks at the whole run, while this dump was taken at 2 seconds. The two agree as
    // long as the screen does not change later, and the script has no taps.
    expectDescribes(dumps[0], lastScene(r.out));

    // Comparing sets of keys finds both a key that is missing and one that was added, so a change
    // to the dump's format has to be made here too.
    auto keys = [](const json& object) {
        std::set<std::string> k;
        for (const auto& [key, value] : object.items()) {
            k.insert(key);
        }
        return k;
    };
    const std::set<std::string> top{"time",    "screen", "level", "paused",  "fading",
                                    "globals", "store",  "nodes", "textures"};
    // Three names and LEVEL1 to LEVEL15, 18 in all, spelled as the dump spells them.
    std::set<std::string> globals{"MONEY", "MUSIC", "COMPLTEDLEVEL"};
    for (int n = 1; n <= 15; ++n) {
        globals.insert("LEVEL" + std::to_string(n));
    }
    const std::set<std::string> node{"kind", "image",  "text",   "x",       "y", "w",
                                     "h",    "scaleX", "scaleY", "opacity", "z", "visible"};
    // A label has the 12 keys of any node and three more. The loop below picks the set by kind, so
    // a sprite that carried a font would fail.
    std::set<std::string> label = node;
    label.insert({"font", "fontSize", "color"});
    for (const json& d : dumps) {
        EXPECT_EQ(keys(d), top);
        EXPECT_EQ(keys(d["globals"]), globals);
        EXPECT_EQ(keys(d["textures"]),
                  (std::set<std::string>{"count", "bytes", "decodedBytes", "uploadedBytes"}));
        EXPECT_GT(d["textures"]["bytes"].get<std::size_t>(), 0u);
        EXPECT_TRUE(d["store"].is_object());
        ASSERT_TRUE(d["nodes"].is_array());
        ASSERT_FALSE(d["nodes"].empty());
        for (const json& n : d["nodes"]) {
            EXPECT_EQ(keys(n), n["kind"] == "Label" ? label : node) << n.dump();
            if (n["kind"] == "Label") {
                EXPECT_EQ(n["color"].size(), 3u);
                EXPECT_TRUE(n["text"].is_string());
            }
        }
    }
}

TEST_F(SimProgram, TheSameScriptGivesTheSameOutputEveryRun) {
    std::string script = "wait 1.5\ndump\n";
    for (int i = 0; i < 12; ++i) {
        // The taps run down a diagonal, from 40, 60 to 975, 665, with a wait after each. Whatever
        // they hit, the result must be the same in both runs.
        script += "tap " + std::to_string(40 + 85 * i) + " " + std::to_string(60 + 55 * i) + "\nwait 0.7\n";
    }
    script += "dump\nwait 3\ndump\n";
    const ProgramRun first = run(script);
    const ProgramRun second = run(script);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(first.out, second.out);
    // Equal outputs could also be equally short. Three dumps show that the script ran to its end.
    EXPECT_EQ(dumpsOf(first.out).size(), 3u);
}

TEST_F(SimProgram, ReadsTheScriptFromStandardInput) {
    // The "-" stands in the script's place, so this goes through runRaw; run would add a script
    // file of its own.
    const ProgramRun r = runRaw({"--assets", HH_ASSETS_DIR, "-"}, "wait 0.5\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<json> dumps = dumpsOf(r.out);
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0]["time"], 0.5);
}

struct BadArguments {
    const char* name;
    // The complete command line after the program's name. No pack is added, unlike in the runs
    // made from a script.
    std::vector<std::string> args;
};

class SimBadArguments : public SimProgram, public ::testing::WithParamInterface<BadArguments> {};

TEST_P(SimBadArguments, ExitWithStatus2AndSayHowToCallIt) {
    const ProgramRun r = runRaw(GetParam().args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("hidden-home-sim"), std::string::npos) << r.err;
    // Nothing may be printed as an event or a dump, so the arguments are refused before the game
    // shows anything.
    EXPECT_TRUE(r.out.empty());
}

// Most cases end with "-", so a script is named and the option is all there is to refuse. Standard
// input is empty in these runs, so a program that wrongly went on would end and not wait for a
// script.
INSTANTIATE_TEST_SUITE_P(
    Arguments, SimBadArguments,
    ::testing::Values(BadArguments{"NoScript", {}}, BadArguments{"ZeroWidth", {"--size", "0x768", "-"}},
                      BadArguments{"SizeNotNumbers", {"--size", "wide", "-"}},
                      BadArguments{"SizeWithoutValue", {"--size"}},
                      BadArguments{"UnknownOption", {"--volume", "3", "-"}},
                      BadArguments{"UnknownRenderer", {"--renderer", "vulkan", "-"}},
                      BadArguments{"AudioNeitherGameNorDevice", {"--audio", "loud", "-"}},
                      BadArguments{"MissingScriptFile", {"/no/such/script.txt"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(SimProgram, AudioDeviceLinesAreOnlyTheCallsThatReachTheDevice) {
    auto audioLines = [](const ProgramRun& r) {
        std::vector<std::string> lines;
        for (const std::string& line : r.out) {
            // The marker is 8 characters long, so adding 8 leaves just the call and its argument.
            // The time is dropped, and only the order of the calls is compared.
            if (const auto at = line.find("] audio "); at != std::string::npos) {
                lines.push_back(line.substr(at + 8));
            }
        }
        return lines;
    };
    // The main menu applies the sound switch: resume what was paused (nothing), then the music.
    const std::string script = "wait 0.5\nbackground\nbackground\nforeground\n";
    const ProgramRun game = run(script);
    const ProgramRun device = run(script, {"--audio", "device"});
    ASSERT_EQ(device.status, 0) << device.err;
    // The game's own calls include repeats: a second trip to the background pauses music that is
    // already paused.
    EXPECT_EQ(audioLines(game),
              (std::vector<std::string>{"resumeAllEffects", "resumeMusic", "playMusic sound 50.mp3",
                                        "pauseMusic", "pauseMusic", "resumeMusic"}));
    // Two of the six calls are gone: the first resumeMusic, when nothing was paused, and the
    // second pauseMusic. The last resumeMusic stays because the music really was paused.
    EXPECT_EQ(audioLines(device), (std::vector<std::string>{"resumeAllEffects", "playMusic sound 50.mp3",
                                                            "pauseMusic", "resumeMusic"}));
}

TEST_F(SimProgram, AScreenshotThatCannotBeWrittenIsAFailure) {
    const ProgramRun r = run("screenshot /no/such/folder/frame.png\ndump\n");
    // A failure while running gives 1, not the 2 of a malformed line, though the message names the
    // line in the same way. The dump on the next line is not reached.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("line 1"), std::string::npos) << r.err;
    EXPECT_TRUE(dumpsOf(r.out).empty());
}

TEST_F(SimProgram, GlesScreenshotsAreTheFramesItDrew) {
    const std::string shot = dir.file("gles.png");
    const ProgramRun r =
        run("wait 2\nscreenshot " + shot + "\ndump\n", {"--size", "640x480", "--renderer", "gles"});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(dumpsOf(r.out).size(), 1u);
    int w = 0, h = 0, channels = 0;
    // The deleter gives the pixels back to stb_image at the end of the test, also when an ASSERT
    // returns early. Asking for 4 channels makes each pixel 4 bytes long, whatever the file holds,
    // and the index below relies on that.
    std::unique_ptr<unsigned char, void (*)(void*)> pixels(stbi_load(shot.c_str(), &w, &h, &channels, 4),
                                                           stbi_image_free);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    std::set<int> colours;
    // Reading each 97th pixel takes 3168 samples of the 307200. As 640 is not a multiple of 97,
    // the samples move to other columns from row to row and do not stay on a few vertical lines.
    for (int i = 0; i < w * h; i += 97) {
        const unsigned char* p = pixels.get() + i * 4;
        // Packs red, green and blue into one number so that a set can count the different colours;
        // alpha is left out. A blank frame would give a single colour.
        colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
    }
    EXPECT_GE(colours.size(), 10u) << "the frame should show the main menu";
}

// The GL driver draws on as many threads as it is told (one a core by default): however many there
// are, the program ends with them gone, so the leak check at exit finds a quiet process.
TEST_F(SimProgram, GlesEndsCleanlyWithAnyNumberOfDrawingThreads) {
    const std::string shot = dir.file("threads.png");
    for (int threads = 1; threads <= 16; ++threads) {
        // LP_NUM_THREADS is read by Mesa's software driver, llvmpipe. The assignment replaces the
        // value of the round before.
        environment = "LP_NUM_THREADS=" + std::to_string(threads) + " ";
        const ProgramRun r =
            run("wait 0.5\nscreenshot " + shot + "\n", {"--size", "320x240", "--renderer", "gles"});
        EXPECT_EQ(r.status, 0) << threads << " threads: " << r.err;
        // Looks for a sanitizer report by its name as well, since the text shows one even if the
        // exit status does not.
        EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << threads << " threads: " << r.err;
    }
}

// Frames nobody looks at are finished as shown ones are, so the GL driver lets go of what each held:
// two minutes of drawing take the memory two seconds take. (The sanitizer's quarantine of freed
// memory, which alone grows to 256 MiB, is turned off for the comparison.)
TEST_F(SimProgram, GlesMemoryStaysFlatOverALongRun) {
    // The shell expands this: if ASAN_OPTIONS is already set, its value and a colon come first,
    // otherwise nothing does. An inherited detect_leaks=1 becomes
    // detect_leaks=1:quarantine_size_mb=0, so the caller's settings are kept.
    environment = "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=0 ";
    const std::vector<std::string> args{"--size", "320x240", "--renderer", "gles"};
    // The brief run is the measure for the long one: both pay the same cost of starting up, and
    // only the number of frames differs, about 120 against 7200.
    const ProgramRun brief = run("wait 2\n", args);
    const ProgramRun lengthy = run("wait 120\ndump\n", args);
    ASSERT_EQ(brief.status, 0) << brief.err;
    ASSERT_EQ(lengthy.status, 0) << lengthy.err;
    // Shows that the long run really played its two minutes. One that stopped early would use
    // little memory and pass the comparison below.
    ASSERT_EQ(dumpsOf(lengthy.out).at(0)["time"], 120.0);
    // Allows a quarter more than the brief run, so 100000 KiB there permits 125000 here.
    // Multiplying before dividing keeps the integer result from being rounded down to no allowance
    // at all.
    EXPECT_LE(lengthy.peakKib, brief.peakKib * 5 / 4)
        << "2 s: " << brief.peakKib << " KiB, 120 s: " << lengthy.peakKib << " KiB";
}

TEST_F(SimProgram, GlesWithoutEglExitsWith3AndOneLineSayingWhatIsMissing) {
    environment = "__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent ";  // EGL finds no driver
    const ProgramRun r = run("wait 1\ndump\n", {"--renderer", "gles"});
    EXPECT_EQ(r.status, 3);
    // The script asks for a dump, so an empty output shows that the game was not started with some
    // other renderer in its place.
    EXPECT_TRUE(r.out.empty());
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("EGL"), std::string::npos) << r.err;
}

// Two games never write one store: the second says so in one line and plays nothing.
TEST_F(SimProgram, AStoreAnotherGamePlaysOnIsAnErrorAndStaysAsItWas) {
    const std::string path = dir.file("store.db");
    Log log;
    auto playing = SqliteStore::open(path, log);
    playing->setInteger("get_Money", 500);
    // The value has to be in the file before its bytes are read for the later comparison.
    ASSERT_TRUE(playing->flush());
    const std::string bytes = readFile(path);

    const ProgramRun r = run("dump\n", {"--store", path});
    EXPECT_EQ(r.status, 4);
    EXPECT_TRUE(r.out.empty());
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("already running with the store " + path), std::string::npos) << r.err;
    // The refused run must not alter a single byte, so the whole file is compared and not just the
    // value in it.
    EXPECT_EQ(readFile(path), bytes);

    playing.reset();  // the first game ends: the store is free
    const ProgramRun next = run("dump\n", {"--store", path});
    EXPECT_EQ(next.status, 0) << next.err;
    ASSERT_EQ(dumpsOf(next.out).size(), 1u);
    // The value set by the first game is read by the next one, so the store was released in a
    // usable state and not merely unlocked.
    EXPECT_EQ(dumpsOf(next.out)[0]["store"]["get_Money"], 500);
}

TEST_F(SimProgram, ScreenshotsAtTwiceTheWindowSizeShowTheSameLayoutAtTwiceTheSize) {
    const std::string small = dir.file("small.png"), large = dir.file("large.png");
    const ProgramRun a = run("wait 2\nscreenshot " + small + "\ndump\n", {"--size", "1024x768"});
    const ProgramRun b = run("wait 2\nscreenshot " + large + "\ndump\n", {"--size", "2048x1536"});
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(b.status, 0) << b.err;

    // The layout: the same nodes, every box twice as far from the origin and twice as large.
    const json na = dumpsOf(a.out).at(0)["nodes"], nb = dumpsOf(b.out).at(0)["nodes"];
    // Stops here if the counts differ, because the loop indexes both lists with the same i.
    ASSERT_EQ(na.size(), nb.size());
    for (std::size_t i = 0; i < na.size(); ++i) {
        EXPECT_EQ(na[i]["kind"], nb[i]["kind"]);
        EXPECT_EQ(na[i]["image"], nb[i]["image"]);
        for (const char* k : {"x", "y", "w", "h"}) {
            // A node at x 100 in the small window must be at 200 in the large one. The tolerance
            // takes up the rounding of the layout's numbers.
            EXPECT_NEAR(2.0 * na[i][k].get<double>(), nb[i][k].get<double>(), 0.01)
                << k << " of node " << i << " " << na[i].dump();
        }
    }

    // The pixels: each pixel of the small frame has the colour of the large frame's 2 x 2 block there
    // (read at the block's lower right pixel, whose centre is nearest the small pixel's centre).
    int wa = 0, ha = 0, wb = 0, hb = 0, channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pa(stbi_load(small.c_str(), &wa, &ha, &channels, 4),
                                                       stbi_image_free);
    std::unique_ptr<unsigned char, void (*)(void*)> pb(stbi_load(large.c_str(), &wb, &hb, &channels, 4),
                                                       stbi_image_free);
    ASSERT_TRUE(pa && pb);
    ASSERT_EQ(wa, 1024);
    ASSERT_EQ(ha, 768);
    ASSERT_EQ(wb, 2048);
    ASSERT_EQ(hb, 1536);
    int same = 0, total = 0;
    std::set<int> colours;
    // Starting at 8 with steps of 16 gives 48 rows of 64 samples, 3072 in all, spread evenly over
    // the frame.
    for (int y = 8; y < 768; y += 16) {
        for (int x = 8; x < 1024; x += 16) {
            const unsigned char* p = pa.get() + (y * 1024 + x) * 4;
            // Sample 8, 8 of the small frame is compared with 17, 17 of the large one: its block
            // covers 16 and 17 in both directions, and the + 1 takes the lower right pixel. Rows
            // are 2048 pixels long here and 1024 above.
            const unsigned char* q = pb.get() + ((2 * y + 1) * 2048 + 2 * x + 1) * 4;
            bool near = true;
            for (int c = 0; c < 3; ++c) {
                // A channel may differ by up to 24 of 255, and one channel beyond that makes the
                // whole sample count as different.
                near = near && std::abs(int(p[c]) - int(q[c])) <= 24;
            }
            same += near;
            ++total;
            colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
        }
    }
    EXPECT_GE(colours.size(), 3u) << "the frame should show something";
    // The placeholders' written names and borders are filtered differently at each size, so a few
    // samples on them differ; a frame drawn at the wrong size or place would differ almost everywhere.
    EXPECT_GE(same, total * 9 / 10) << same << " of " << total;
}

// --- the library API
// ---------------------------------------------------------------------------------------------

class SimulatorTest : public ::testing::Test {
  protected:
    SimOptions options() {
        SimOptions o;
        o.assetsDir = HH_ASSETS_DIR;
        // The callback gets a view of the line, and emplace_back makes a string of its own from
        // it. It also holds a pointer to the fixture, which outlives the simulators because each
        // test makes its own as a local variable.
        o.events = [this](std::string_view line) { events.emplace_back(line); };
        return o;
    }
    std::vector<std::string> events;
};

// A frame is 1/60 second, longer than one wait of 0.01. Rounding each wait by itself to one frame
// would play 100 frames, about 1.67 seconds, and rounding down would play none. The remainder has
// to be carried over for the sum to come to 60 frames.
TEST_F(SimulatorTest, ShortWaitsAddUpToTheirSum) {
    Simulator sim(options());
    for (int i = 0; i < 100; ++i) {
        sim.wait(0.01);
    }
    EXPECT_DOUBLE_EQ(sim.time(), 1.0);
    // Two halves of a frame make one whole frame, the 61st. The 2 seconds after them add 120 more,
    // which gives 181.
    sim.wait(1.0 / 120.0);
    sim.wait(1.0 / 120.0);
    EXPECT_DOUBLE_EQ(sim.time(), 61.0 / 60.0);
    sim.wait(2.0);
    EXPECT_DOUBLE_EQ(sim.time(), 181.0 / 60.0);
}

TEST_F(SimulatorTest, EachKindOfEventIsOneLineWithTheTime) {
    Simulator sim(options());
    sim.wait(0.25);
    // Drops the lines from starting up, so the comparison below can cover the complete list and
    // would show any extra line.
    events.clear();
    Engine& engine = sim.engine();
    // The arguments are formatted as printf does it, so %f gives six decimals and 1.5 is written
    // as 1.500000.
    engine.log().debug("x==>%f,y==>%f", 1.5, 2.0);
    engine.audio().playEffect("sound 53.mp3");
    engine.audio().stopMusic();
    engine.platform().openUrl("ad-unit");
    EXPECT_EQ(events, (std::vector<std::string>{"[0.250] log x==>1.500000,y==>2.000000",
                                                "[0.250] audio playEffect sound 53.mp3",
                                                "[0.250] audio stopMusic", "[0.250] url ad-unit"}));
}

TEST_F(SimulatorTest, DuringAFadeTheDumpDescribesTheIncomingScene) {
    Simulator sim(options());
    sim.wait(0.5);
    // Asks for a fade of one second. The frame after it is needed because the scene line and the
    // dump are judged with the change under way.
    sim.engine().scenes().replaceScene(buildScene(ScreenId::Level, 2), 1.0f);
    sim.frame();
    json d = sim.dump();
    EXPECT_EQ(d["fading"], true);
    EXPECT_EQ(d["screen"], "Level");
    EXPECT_EQ(d["level"], 2);
    // The line carries 0.500, the time at which the frame began, although that frame has since
    // been played.
    EXPECT_EQ(events.back(), "[0.500] scene Level 2");
    bool background = false;
    for (const json& n : d["nodes"]) {
        background = background || n["image"] == "Level-2_Bg.png";
    }
    EXPECT_TRUE(background) << "the incoming level's nodes";
    // With the frame already played, this wait goes past the end of the one-second fade, so the
    // dump must no longer report it.
    sim.wait(1.0);
    EXPECT_EQ(sim.dump()["fading"], false);
}

TEST_F(SimulatorTest, TheDumpListsNodesInDrawingOrderWithLabelDetails) {
    Simulator sim(options());
    Layer* screen = sim.screen();
    ASSERT_NE(screen, nullptr);
    // The sprite is added first but with the higher z, so a dump in the order of adding would put
    // it before the label and fail.
    Sprite* top = screen->addChild(sim.engine().sprite("Popap_Bg.png"), 1000);
    Label* label = screen->addChild(sim.engine().label("hello", "Arial", 24), 999);
    label->setColor({255, 255, 0});
    label->setPosition({100, 50});
    top->setScale(0.5f, 0.25f);
    const json nodes = sim.dump()["nodes"];
    ASSERT_GE(nodes.size(), 2u);
    // The list goes from back to front: z 1000 comes last and z 999 just before it. This needs the
    // screen to have no node of its own at 999 or above.
    const json& l = nodes[nodes.size() - 2];
    const json& s = nodes.back();
    EXPECT_EQ(l["kind"], "Label");
    EXPECT_EQ(l["text"], "hello");
    EXPECT_TRUE(l["image"].is_null());
    EXPECT_EQ(l["font"], "Arial");
    EXPECT_EQ(l["fontSize"], 24.0);
    EXPECT_EQ(l["color"], json::array({255, 255, 0}));
    EXPECT_EQ(l["x"], 100.0);
    EXPECT_EQ(l["z"], 999);
    EXPECT_EQ(s["kind"], "Sprite");
    EXPECT_EQ(s["image"], "Popap_Bg.png");
    EXPECT_TRUE(s["text"].is_null());
    EXPECT_EQ(s["scaleX"], 0.5);
    EXPECT_EQ(s["scaleY"], 0.25);
    // The width in the dump is the size after scaling. The factors 0.5 and 0.25 are exact in
    // binary, so comparing for equality works.
    EXPECT_EQ(s["w"], 0.5 * top->contentSize().width);
    EXPECT_EQ(s["z"], 1000);
}

TEST_F(SimulatorTest, AnEndedApplicationStopsTheScriptWithStatus0) {
    Simulator sim(options());
    sim.wait(1.0);
    sim.engine().scenes().end();
    // The last line is not a command, so status 0 and an empty error output show that the script
    // is not even parsed once the application has ended.
    std::istringstream script("dump\nwait 5\nnot even a command\n");
    std::ostringstream out, err;
    EXPECT_EQ(sim.runScript(script, out, err), 0);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(events.back(), "[1.000] end");
    EXPECT_DOUBLE_EQ(sim.time(), 1.0);
}

TEST_F(SimulatorTest, AMalformedLineThroughTheLibraryGivesStatus2) {
    Simulator sim(options());
    std::istringstream script("dump\n\nwait x\n");
    std::ostringstream out, err;
    EXPECT_EQ(sim.runScript(script, out, err), 2);
    // The whole text is compared, so the limits it names, 0 and 86400, are checked as well. The
    // blank second line counts, which makes the bad line number 3.
    EXPECT_EQ(err.str(), "line 3: wait: seconds must be a number from 0 to 86400\n");
    EXPECT_EQ(linesOf(out.str()).size(), 1u);
}

}  // namespace
}  // namespace hh::sim
