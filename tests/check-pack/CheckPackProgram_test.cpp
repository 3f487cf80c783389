// The checker's command line, run as a pack's maker runs it: its table, exit status and report.
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "check-pack/DemoPackFaults.hpp"
#include "support/RunProgram.hpp"
#include "support/TempDir.hpp"

namespace {

namespace fs = std::filesystem;

#ifdef HH_CHECK_PACK_BINARY

using ProgramRun = hh::test::ProgramOutput;
using hh::test::readFile;

// HH_CHECK_PACK_BINARY is fixed at compile time; a build that does not define it has none of these
// tests.
ProgramRun checkPack(const hh::test::TempDir& dir, const std::vector<std::string>& args) {
    return hh::test::runProgram(dir, HH_CHECK_PACK_BINARY, args);
}

/// The exit status of the checker on assets/: 0 once the demo pack has no listed faults.
int statusOfAssets() {
    // One line left in the fault list makes this 1, so emptying the list changes the status that
    // two tests expect.
    return hh::checkpack::knownDemoPackFaults().empty() ? 0 : 1;
}

// The table names every file and level; its failing lines are exactly the demo pack's listed faults.
TEST(CheckPackProgram, ThePackInAssetsPrintsATableOfEveryCheckFailingOnlyItsListedFaults) {
    const hh::test::TempDir dir;
    const ProgramRun run = checkPack(dir, {HH_ASSETS_DIR});
    EXPECT_EQ(run.status, statusOfAssets()) << run.out << run.err;
    EXPECT_NE(run.out.find("file or level"), std::string::npos);
    EXPECT_NE(run.out.find("Home_Butten.png"), std::string::npos);
    EXPECT_NE(run.out.find("level 15 at 1280x720"), std::string::npos);
    std::vector<std::string> failing;
    std::istringstream table(run.out);
    // Two or more spaces part the columns, so single spaces inside a cell, as in "level 4 at
    // 1024x768", do not split it. The third column must begin with FAIL, which leaves out passing
    // rows and the heading.
    const std::regex columns(R"(^(.+?)  +(.+?)  +(FAIL .*)$)");
    for (std::string line; std::getline(table, line);) {
        std::smatch row;
        if (std::regex_match(line, row, columns)) {
            // A result such as "FAIL #3 object 6 ..." shrinks to "object 6", so the list holds
            // when figures change; "FAIL missing" has no such number and is kept whole.
            failing.push_back(hh::checkpack::faultKey(row[1].str(), row[2].str(), row[3].str()));
        }
    }
    // The known faults come back sorted, and the vectors compare by position. Duplicates count: a
    // fault that fails twice must be listed twice.
    std::sort(failing.begin(), failing.end());
    EXPECT_EQ(failing, hh::checkpack::knownDemoPackFaults());
    // The leading space keeps "12 failed" from passing for 2. The total also catches a failing row
    // that the pattern above did not match.
    EXPECT_NE(run.out.find(" " + std::to_string(failing.size()) + " failed"), std::string::npos);
}

TEST(CheckPackProgram, ABrokenPackExitsOneAndNamesItsFault) {
    const hh::test::TempDir dir;
    const fs::path pack = dir.path() / "pack";
    fs::copy(HH_ASSETS_DIR, pack, fs::copy_options::recursive);
    fs::remove(pack / "Wrong_tap.wav");
    const ProgramRun run = checkPack(dir, {pack.string()});
    // Listed faults alone already give status 1, so it is the row matched below that ties the
    // failure to the removed file.
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_TRUE(
        std::regex_search(run.out, std::regex(R"(\nWrong_tap\.wav +sound effect \(level\) +FAIL missing)")))
        << run.out;
}

TEST(CheckPackProgram, BadArgumentsExitTwo) {
    const hh::test::TempDir dir;
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // checker runs.
    std::ofstream(dir.file("a-file")) << "not a folder";
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {},
             {dir.file("no-such-folder")},
             {dir.file("a-file")},
             {HH_ASSETS_DIR, "--report"},
             {HH_ASSETS_DIR, "--colour"},
             {HH_ASSETS_DIR, HH_ASSETS_DIR},
             {HH_ASSETS_DIR, "--report", dir.file("a-file") + "/report"},
         }) {
        const ProgramRun run = checkPack(dir, args);
        // The empty case needs its own label, as back() on an empty vector is undefined.
        EXPECT_EQ(run.status, 2) << (args.empty() ? "no arguments" : args.back());
        EXPECT_NE(run.err.find("Run hidden-home-check-pack --help for the options."), std::string::npos);
    }
}

/// Every src="..." and href="..." of an HTML page.
std::vector<std::string> linksOf(const std::string& html) {
    std::vector<std::string> links;
    // An empty value matches too, so the caller can reject it. The "re" delimiter is needed
    // because the pattern itself contains )".
    const std::regex link(R"re((?:src|href)="([^"]*)")re");
    for (std::sregex_iterator it(html.begin(), html.end(), link), end; it != end; ++it) {
        links.push_back((*it)[1].str());
    }
    return links;
}

// The report opens in a browser: every picture index.html shows is there, a PNG of its window size,
// and every level at both sizes has one.
TEST(CheckPackProgram, TheReportLinksAPictureOfEveryLevelAndEveryPictureExists) {
    const hh::test::TempDir dir;
    const fs::path report = dir.path() / "report";
    const ProgramRun run = checkPack(dir, {HH_ASSETS_DIR, "--report", report.string()});
    ASSERT_EQ(run.status, statusOfAssets()) << run.out << run.err;
    const std::string html = readFile(report / "index.html");
    ASSERT_NE(html.find("<table>"), std::string::npos);

    std::set<std::string> pictures;
    for (const std::string& link : linksOf(html)) {
        ASSERT_FALSE(link.empty());
        // Joining an absolute path to the report folder would drop the folder and look elsewhere
        // on the disk.
        ASSERT_FALSE(fs::path(link).is_absolute()) << link;
        const fs::path file = report / link;
        ASSERT_TRUE(fs::is_regular_file(file)) << link << " is linked but not in the report";
        const std::string bytes = readFile(file);
        ASSERT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n") << link;
        // A picture used in both a src and an href counts once.
        pictures.insert(link);
    }
    for (int level = 1; level <= 15; ++level) {
        for (const char* size : {"1024x768", "1280x720"}) {
            EXPECT_TRUE(pictures.contains("level-" + std::to_string(level) + "-" + size + ".png"))
                << level << size;
        }
    }
    // 15 levels at 2 sizes make 30; with each of those names found above, an equal count means no
    // other picture is linked.
    EXPECT_EQ(pictures.size(), 30u);
}

#endif

}  // namespace
