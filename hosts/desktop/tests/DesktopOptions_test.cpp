/*
 * Checks how the desktop game turns its command line into options, where it puts the store by
 * default, and when a folder counts as an asset pack. The command line tests feed argument lists,
 * without the program name, to the parser together with a fixed set of defaults, then read back
 * options, help, version or an error. The store path test passes in a made-up environment, so the
 * real one has no influence. The folder test is the one that touches the disk, under the test temp
 * directory.
 */
#include "desktop/DesktopOptions.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace hh::desktop {
namespace {

// Fixed paths stand in for those main works out from the environment, so results do not depend on
// the machine or account.
DesktopOptions defaults() {
    DesktopOptions d;
    d.storePath = "/home/p/.local/share/hidden-home/store.db";
    d.assetsDir = "/build/assets";
    return d;
}

TEST(DesktopCommandLine, NoArgumentsKeepTheDefaults) {
    const ParsedCommandLine p = parseCommandLine({}, defaults());
    // ASSERT stops the test here when there are no options, since the lines below dereference
    // them.
    ASSERT_TRUE(p.options);
    EXPECT_EQ(p.options->window, (Size{1024, 768}));
    EXPECT_EQ(p.options->storePath, defaults().storePath);
    EXPECT_EQ(p.options->assetsDir, "/build/assets");
    EXPECT_FALSE(p.options->adUnit);
    EXPECT_FALSE(p.options->log);
    EXPECT_FALSE(p.options->stats);
    EXPECT_EQ(p.options->recordPath, "");
    EXPECT_FALSE(p.options->dumpOnExit);
    EXPECT_EQ(p.options->renderer, DesktopRenderer::Gles);
}

TEST(DesktopCommandLine, EveryFlagTogether) {
    const ParsedCommandLine p = parseCommandLine(
        {"--size", "1280x720", "--store", "/tmp/s.db", "--assets", "art", "--ad-unit", "unit-7", "--log",
         "--stats", "--renderer", "sdl", "--record", "play.txt", "--dump-on-exit"},
        defaults());
    ASSERT_TRUE(p.options) << p.error;
    EXPECT_EQ(p.options->window, (Size{1280, 720}));
    EXPECT_EQ(p.options->storePath, "/tmp/s.db");
    EXPECT_EQ(p.options->assetsDir, "art");
    EXPECT_EQ(p.options->adUnit, "unit-7");
    EXPECT_TRUE(p.options->log);
    EXPECT_TRUE(p.options->stats);
    EXPECT_EQ(p.options->renderer, DesktopRenderer::Sdl);
    EXPECT_EQ(p.options->recordPath, "play.txt");
    EXPECT_TRUE(p.options->dumpOnExit);
}

// Parsing ends at --help or --version: the unknown --bogus after it raises no error, while --log
// before it is accepted. With --version the options stay empty and so does the error, which is why
// main asks about help and version before it treats missing options as a refusal.
TEST(DesktopCommandLine, HelpWinsOverWhatFollows) {
    const ParsedCommandLine p = parseCommandLine({"--log", "--help", "--bogus"}, defaults());
    EXPECT_TRUE(p.help);
    EXPECT_NE(usageText().find("--ad-unit ID"), std::string::npos);
    const ParsedCommandLine v = parseCommandLine({"--log", "--version", "--bogus"}, defaults());
    EXPECT_TRUE(v.version);
    EXPECT_FALSE(v.options);
    EXPECT_TRUE(v.error.empty());
}

TEST(DesktopCommandLine, UnusableCommandLinesSayWhy) {
    const std::vector<std::vector<std::string>> cases = {
        {"--size"},
        {"--size", "1024"},
        {"--size", "0x768"},
        {"--size", "1024x768x2"},
        {"--size", "-5x5"},
        {"--size", "9000x10"},
        {"--size", " 1024x768"},
        {"--store"},
        {"--store", ""},
        {"--assets"},
        {"--ad-unit"},
        {"--fullscreen"},
        {"level1"},
        {"--renderer"},
        {"--renderer", "vulkan"},
    };
    for (const auto& args : cases) {
        const ParsedCommandLine p = parseCommandLine(args, defaults());
        // Each case has at least one argument, so args[0] is valid; args[1] is read only when
        // there is a second.
        EXPECT_FALSE(p.options) << args[0] << (args.size() > 1 ? " " + args[1] : "");
        EXPECT_FALSE(p.error.empty());
    }
}

TEST(DesktopCommandLine, AFlagValueIsNotReadAsAFlag) {
    // "--store=--log" names a store file called --log; the log stays off.
    const ParsedCommandLine p = parseCommandLine({"--store=--log"}, defaults());
    ASSERT_TRUE(p.options);
    EXPECT_EQ(p.options->storePath, "--log");
    EXPECT_FALSE(p.options->log);
}

// The order is an absolute XDG_DATA_HOME, then a non-empty HOME, then the account's home folder,
// and last a bare file name relative to the working directory.
TEST(DesktopStorePath, FollowsTheDataFolderRules) {
    struct Case {
        std::map<std::string, std::string> env;
        std::string accountHome;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {{{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/p"}}, "/home/acct", "/data/hidden-home/store.db"},
        {{{"HOME", "/home/p"}}, "/home/acct", "/home/p/.local/share/hidden-home/store.db"},
        // A relative XDG_DATA_HOME is invalid and ignored; an empty one too.
        {{{"XDG_DATA_HOME", "data"}, {"HOME", "/home/p"}}, "", "/home/p/.local/share/hidden-home/store.db"},
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "", "/home/p/.local/share/hidden-home/store.db"},
        {{}, "/home/acct", "/home/acct/.local/share/hidden-home/store.db"},
        {{{"HOME", ""}}, "/home/acct", "/home/acct/.local/share/hidden-home/store.db"},
        {{}, "", "hidden-home-store.db"},
    };
    for (const Case& c : cases) {
        // Like getenv, this gives null for an unset name and an empty string for one set to
        // nothing. The pointer stays valid because it points into the case's own map.
        const Environment env = [&c](const char* name) -> const char* {
            const auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(defaultStorePath(env, c.accountHome), c.expected);
    }
}

TEST(DesktopAssetsFolder, IsAPackWhenItHoldsOneOfTheGameFiles) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(testing::TempDir()) / "hh-desktop-assets-folder";
    // Clears what an interrupted earlier run may have left, which could make "missing" or "empty"
    // untrue.
    fs::remove_all(root);
    fs::create_directories(root / "empty");
    fs::create_directories(root / "other");
    std::ofstream(root / "other" / "notes.txt") << "not the game's";
    // A folder bearing a game file's name must not count as that file.
    fs::create_directories(root / "folder-named-like-a-file" / "Main_Bg.png");
    fs::create_directories(root / "one");
    // This is the second of the two names looked for, so the search has to go on after Main_Bg.png
    // is not found. The temporary stream closes at the end of the statement, so the file is
    // complete before the checks.
    std::ofstream(root / "one" / "Home_Butten.png")
        << "one file is enough; whether it decodes is the game's business";
    std::ofstream(root / "a-file") << "not a folder";
    const std::vector<std::string> names{"Main_Bg.png", "Home_Butten.png"};
    const struct {
        std::string dir;
        bool pack;
    } cases[] = {
        {"missing", false}, {"empty", false}, {"other", false}, {"folder-named-like-a-file", false},
        {"a-file", false},  {"one", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(holdsAnyOf((root / c.dir).string(), names), c.pack) << c.dir;
    }
    fs::remove_all(root);
}

}  // namespace
}  // namespace hh::desktop
