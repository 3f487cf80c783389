// hh_bench: runs the game's benchmarks (Google Benchmark flags apply, e.g. --benchmark_filter=frame)
// and ends with one table of the figures beside their goals.

#include <benchmark/benchmark.h>

#include <iostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "BrowserBenchmarks.hpp"
#include "GameBenchmarks.hpp"
#include "ResidentMemory.hpp"
#include "SummaryReporter.hpp"

int main(int argc, char** argv) {
    // Checked before anything is registered, so the child process started for the memory figure
    // only plays and never runs benchmarks itself.
    if (argc == 2 && std::string(argv[1]) == hh::bench::kResidentMemoryPlay) {
        return hh::bench::playForResidentMemory();
    }
    std::vector<hh::bench::Goal> goals = hh::bench::registerGameBenchmarks();
    for (hh::bench::Goal& goal : hh::bench::registerBrowserBenchmarks()) {
        goals.push_back(std::move(goal));
    }
    // Initialize removes the flags it knows from argv, so whatever remains is reported as an error
    // and ends the program before any benchmark starts.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    hh::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const int missed = hh::bench::printSummary(reporter, goals, std::cout);
    std::cout << "\n"
              << std::thread::hardware_concurrency() << " cores; "
              << (missed == 0 ? "every goal measured is met" : std::to_string(missed) + " goal(s) missed")
              << "\n";
    // Missed goals appear in the output only; the exit status stays 0.
    return 0;
}
