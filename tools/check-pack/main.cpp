// hidden-home-check-pack: tells what an asset pack breaks, from the game's own list of files and its
// real levels.
//
//   hidden-home-check-pack DIR [--report OUTDIR]
//
// Prints one table (file or level, check, result). Exits 0 when every check holds, 1 when one
// fails, 2 for bad arguments.

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/CommandLine.hpp"
#include "tools/check-pack/PackChecker.hpp"
#include "tools/check-pack/Report.hpp"

namespace {

constexpr const char* kProgram = "hidden-home-check-pack";

// Runs over the rows twice, once to find the widest cell of the first two columns and once to
// print. The widths start from the headings, so no cell is wider than its column, which keeps the
// unsigned subtractions below from wrapping round.
void printTable(const std::vector<hh::checkpack::Row>& rows) {
    std::size_t subject = std::string("file or level").size(), check = std::string("check").size();
    for (const auto& row : rows) {
        subject = std::max(subject, row.subject.size());
        check = std::max(check, row.check.size());
    }
    const auto line = [&](const std::string& a, const std::string& b, const std::string& c) {
        // Pads to the column's width plus two: in a column 13 wide, a cell of 5 is followed by 13
        // - 5 + 2 = 10 spaces.
        std::cout << a << std::string(subject - a.size() + 2, ' ') << b
                  << std::string(check - b.size() + 2, ' ') << c << "\n";
    };
    line("file or level", "check", "result");
    line(std::string(subject, '-'), std::string(check, '-'), "------");
    for (const auto& row : rows) {
        line(row.subject, row.check, (row.ok ? "" : "FAIL ") + row.result);
    }
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::string pack;
    std::string report;
    hh::cli::CommandLine commandLine(
        kProgram, HH_VERSION,
        "Checks the asset pack in DIR against what the game loads. Prints one table (file\n"
        "or level, check, result); exits 0 when every check holds, 1 when one fails, 2 for\n"
        "bad arguments.");
    commandLine.positional("DIR", pack, "the asset pack's folder");
    commandLine.option("--report", report, "OUTDIR",
                       "write one picture per level and an index.html into OUTDIR");
    // A status here ends the program at once; an empty one means that pack and report are filled
    // in and the work goes on.
    if (const std::optional<int> status = commandLine.run(argc, argv, std::cout, std::cerr)) {
        return *status;
    }
    std::error_code error;
    // Takes the error_code form, so a path that cannot be looked at counts as no folder and does
    // not throw.
    if (!fs::is_directory(pack, error)) {
        return hh::cli::CommandLine::refuse(kProgram, pack + " is not a folder", std::cerr);
    }
    if (!report.empty()) {
        fs::create_directories(report, error);
        // create_directories returns false for a folder that already exists, so its answer is not
        // used; what counts is whether the folder is there afterwards.
        if (!fs::is_directory(report, error)) {
            return hh::cli::CommandLine::refuse(kProgram, "cannot make the report folder " + report,
                                                std::cerr);
        }
    }

    const hh::checkpack::PackResult result = hh::checkpack::checkPack(pack, report);
    printTable(result.rows);
    const auto failed =
        std::count_if(result.rows.begin(), result.rows.end(), [](const auto& r) { return !r.ok; });
    const auto notes =
        std::count_if(result.rows.begin(), result.rows.end(), [](const auto& r) { return r.note; });
    std::cout << result.rows.size() << " checks, " << failed << " failed";
    if (notes > 0) {
        std::cout << ", " << notes << (notes == 1 ? " note" : " notes");
    }
    std::cout << "\n";
    if (!report.empty()) {
        std::string why;
        // A report that cannot be written makes the exit status 1 even when every check held; the
        // table and the totals are out by then.
        if (!hh::checkpack::writeReport(report, result, &why)) {
            std::cerr << kProgram << ": " << why << "\n";
            return 1;
        }
        std::cout << "report: " << (fs::path(report) / "index.html").string() << "\n";
    }
    return result.ok() ? 0 : 1;
}
