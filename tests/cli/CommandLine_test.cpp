// The command line every program of the game shares: its conventions, the window sizes it takes, and
// where a program finds its asset pack when no --assets is given (beside the installed program first,
// so an install works wherever it is moved; the build's folder when run from a build).
#include "cli/CommandLine.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace hh::cli {
namespace {

// Does not exist, so defaultAssetsDir has to pass over it and take its next choice.
constexpr const char* kNoFolder = "/no/such/folder/for/hidden-home";

// Each expectation takes one more candidate away. The first folder wins when it exists, then the
// second, and with neither left the answer is the relative "assets". An empty string counts as a
// missing folder.
TEST(DefaultAssets, TheInstalledPackThenTheBuildsFolderThenTheCurrentOne) {
    EXPECT_EQ(defaultAssetsDir(HH_ASSETS_DIR, HH_SOURCE_DIR), HH_ASSETS_DIR);
    EXPECT_EQ(defaultAssetsDir(kNoFolder, HH_SOURCE_DIR), HH_SOURCE_DIR);
    EXPECT_EQ(defaultAssetsDir("", HH_SOURCE_DIR), HH_SOURCE_DIR);
    EXPECT_EQ(defaultAssetsDir(kNoFolder, kNoFolder), "assets");
    EXPECT_EQ(defaultAssetsDir("", ""), "assets");
}

TEST(DefaultAssets, BesideProgramStartsFromTheProgramsOwnFolder) {
    // The test program must be built under the name hh_tests, or there is no such file beside it
    // to find.
    const std::filesystem::path self = besideProgram("hh_tests");
    ASSERT_TRUE(std::filesystem::is_regular_file(self)) << self;
    // The strings are compared, so the ".." must already be resolved: for a program at
    // /opt/bin/hh_tests the answer is /opt/share/hidden-home.
    EXPECT_EQ(besideProgram("../share/hidden-home"),
              (self.parent_path().parent_path() / "share" / "hidden-home").string());
}

/// One program's command line, as each of the game's programs builds it.
struct Program {
    std::string store;
    std::string script;
    std::string renderer = "software";
    bool log = false;
    Size size{1024, 768};
    CommandLine line{"hh-test", "9.8.7", "A test program."};

    // Ties each option to a field of this very object, the renderer through a lambda that holds
    // `this`. A Program must therefore stay where it was built, as a copy would go on writing into
    // the first one.
    Program() {
        line.option("--store", store, "PATH", "the store");
        line.choice(
            "--renderer", {"software", "gles"}, [this](const std::string& r) { renderer = r; }, "drawing");
        line.flag("--log", log, "the log");
        line.windowSize("--size", size, "the window");
        line.positional("SCRIPT", script, "the script");
    }
};

TEST(CommandLine, ReadsOptionsFlagsAndTheOneArgument) {
    Program p;
    // Covers both ways to give a value, `--size 640x480` and `--store=/tmp/s.db`. The lone "-"
    // counts as the SCRIPT argument, not as an option.
    const Parsed parsed =
        p.line.read({"--size", "640x480", "--store=/tmp/s.db", "--renderer", "gles", "--log", "-"});
    ASSERT_EQ(parsed.what, Parsed::What::Run) << parsed.text;
    EXPECT_EQ(p.size, (Size{640, 480}));
    EXPECT_EQ(p.store, "/tmp/s.db");
    EXPECT_EQ(p.renderer, "gles");
    EXPECT_TRUE(p.log);
    EXPECT_EQ(p.script, "-");  // standard input
}

TEST(CommandLine, HelpAndVersionWinOverEverythingElse) {
    // Each list would be an error without its help option: the first lacks SCRIPT, the second has
    // an unknown option, the third has one argument too many.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--help"}, {"-h", "--bogus"}, {"--log", "--help", "a.sim", "b.sim"}}) {
        Program p;
        const Parsed parsed = p.line.read(args);
        EXPECT_EQ(parsed.what, Parsed::What::Help) << args[0];
        EXPECT_NE(parsed.text.find("--renderer software|gles"), std::string::npos) << parsed.text;
        EXPECT_NE(parsed.text.find("--store PATH"), std::string::npos) << parsed.text;
    }
    Program p;
    const Parsed version = p.line.read({"--version", "--bogus"});
    EXPECT_EQ(version.what, Parsed::What::Version);
    EXPECT_EQ(version.text, "hh-test 9.8.7");
}

TEST(CommandLine, ABadCommandLineIsNamedInOneLine) {
    struct Case {
        std::vector<std::string> args;
        std::string named;  ///< what the line must name
    };
    // In order: no argument, one too many, an unknown option, a size without a height, a size out
    // of range, a value outside the choices, an empty value, and an option with its value missing
    // at the end.
    for (const Case& c : std::vector<Case>{
             {{}, "SCRIPT"},
             {{"a.sim", "b.sim"}, "b.sim"},
             {{"--colour", "a.sim"}, "--colour"},
             {{"--size", "1024", "a.sim"}, "--size"},
             {{"--size", "9000x10", "a.sim"}, "WxH"},
             {{"--renderer", "vulkan", "a.sim"}, "software or gles"},
             {{"--store", "", "a.sim"}, "--store"},
             {{"a.sim", "--store"}, "--store"},
         }) {
        Program p;
        const Parsed parsed = p.line.read(c.args);
        ASSERT_EQ(parsed.what, Parsed::What::Error) << c.named;
        EXPECT_NE(parsed.text.find(c.named), std::string::npos) << parsed.text;
        EXPECT_EQ(parsed.text.find('\n'), std::string::npos) << parsed.text;
    }
}

TEST(CommandLine, RunPrintsWhatWasAskedAndGivesTheExitStatus) {
    // Gives back the status and both streams. The first entry of argv is the program's own name,
    // as in main.
    const auto run = [](std::vector<const char*> argv) {
        Program p;
        std::ostringstream out, err;
        const std::optional<int> status = p.line.run(static_cast<int>(argv.size()), argv.data(), out, err);
        return std::tuple{status, out.str(), err.str()};
    };
    const auto [runs, nothing, quiet] = run({"hh-test", "a.sim"});
    // An empty status tells the program to go on; a number, even 0, tells it to exit.
    EXPECT_FALSE(runs);
    EXPECT_EQ(nothing + quiet, "");
    const auto [versionStatus, version, versionErr] = run({"hh-test", "--version"});
    EXPECT_EQ(versionStatus, 0);
    EXPECT_EQ(version, "hh-test 9.8.7\n");
    const auto [badStatus, badOut, bad] = run({"hh-test", "--colour", "a.sim"});
    EXPECT_EQ(badStatus, kBadCommandLine);
    EXPECT_EQ(badOut, "");
    // With position 0, rfind can match only at the very start, so this checks the prefix.
    EXPECT_EQ(bad.rfind("hh-test: ", 0), 0u) << bad;
    EXPECT_NE(bad.find("Run hh-test --help for the options.\n"), std::string::npos) << bad;
}

TEST(CommandLine, WindowSizesAreWholePixelsInRange) {
    EXPECT_EQ(parseWindowSize("1024x768"), (Size{1024, 768}));
    EXPECT_EQ(parseWindowSize("1x8192"), (Size{1, 8192}));
    // 8192 is accepted above and 9000 refused here. The last entry is refused although its value
    // is 1, so the form counts as well as the number.
    for (const char* bad : {"", "1024", "x768", "1024x", "0x768", "1024x768x2", "-5x5", "+5x5", "9000x10",
                            " 1024x768", "1024x768 ", "10.5x10", "000001x1"}) {
        EXPECT_FALSE(parseWindowSize(bad)) << bad;
    }
}

}  // namespace
}  // namespace hh::cli
