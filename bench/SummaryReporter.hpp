// The benchmark reporter of `make bench`: it prints every run as the console reporter does, keeps
// the results, and at the end prints one table of the figures that matter beside their goals.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace hh::bench {

/// One benchmark's result: its real time per iteration and its counters.
struct Result {
    double milliseconds = 0.0;
    std::map<std::string, double> counters;
    std::string label;
};

class SummaryReporter final : public benchmark::ConsoleReporter {
  public:
    /// Prints the runs and keeps them: the median of repeated runs, else the one run. Other aggregates
    /// and runs that failed are printed only.
    void ReportRuns(const std::vector<Run>& runs) override;

    /// The result of the benchmark called `name`, or nullptr when it did not run or failed.
    const Result* find(std::string_view name) const;
    /// The real time per iteration of the benchmark called `name`; nothing when it has no result.
    std::optional<double> milliseconds(std::string_view name) const;
    /// Counter `counterName` of the benchmark called `name`; nothing when it has no result or no such
    /// counter.
    std::optional<double> counter(std::string_view name, const std::string& counterName) const;

  private:
    std::map<std::string, Result, std::less<>> results_;
    std::set<std::string> medians_;  ///< names whose result is a median of repetitions
};

/// A figure of the summary table: how it is read from the results and what it should be.
struct Goal {
    enum class Kind { AtMost, AtLeast, Shown };

    std::string figure;
    /// The figure from the results; nothing when its benchmarks did not run.
    std::function<std::optional<double>(const SummaryReporter&)> measure;
    std::string unit;  ///< printed after the numbers: "ms", "x"
    Kind kind = Kind::Shown;
    double limit = 0.0;
};

/// Prints the table, one row per goal: figure, measured value, goal, and whether it is met. Returns
/// how many goals with a measured figure were missed.
int printSummary(const SummaryReporter& results, const std::vector<Goal>& goals, std::ostream& out);

}  // namespace hh::bench

// Why a reporter and not a pass over JSON output: the table is printed by the same run, on every
// machine, with no second tool; the regular console lines stay as they are above it.
