/*
 * Stores one result per benchmark while the console output goes on as usual, then sets the stored
 * figures against a list of goals. Results arrive through ReportRuns during the run, so the
 * lookups and the summary table make sense only after the benchmarks have finished. Each goal
 * brings its own function for reading its figure, and an empty optional carries a missing result
 * through to the table.
 */
#include "SummaryReporter.hpp"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace hh::bench {

void SummaryReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // With repetitions the median stands for the benchmark; without, its one run does.
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        const std::string name = run.run_name.function_name;  // without "/repeats:N"
        // Single repetitions are stored as they come, each replacing the last, until the median
        // takes their place. From then on the name is in medians_, and a later single run can no
        // longer overwrite it.
        if (run.error_occurred || !(median || run.run_type == Run::RT_Iteration) ||
            (!median && medians_.contains(name))) {
            continue;
        }
        Result result;
        // The adjusted time is per iteration in the run's own unit, and the multiplier is that
        // unit's count per second. For 2,500,000 ns this is 2,500,000 * 1000 / 1e9 = 2.5 ms.
        result.milliseconds =
            run.GetAdjustedRealTime() * 1e3 / benchmark::GetTimeUnitMultiplier(run.time_unit);
        for (const auto& [counterName, counter] : run.counters) {
            result.counters[counterName] = counter.value;
        }
        result.label = run.report_label;
        results_[name] = result;
        if (median) {
            medians_.insert(name);
        }
    }
}

const Result* SummaryReporter::find(std::string_view name) const {
    // The map's std::less<> compares a string_view directly, without building a string.
    const auto found = results_.find(name);
    return found != results_.end() ? &found->second : nullptr;
}

std::optional<double> SummaryReporter::milliseconds(std::string_view name) const {
    const Result* result = find(name);
    return result ? std::optional(result->milliseconds) : std::nullopt;
}

std::optional<double> SummaryReporter::counter(std::string_view name, const std::string& counterName) const {
    const Result* result = find(name);
    if (!result || !result->counters.contains(counterName)) {
        return std::nullopt;
    }
    // The method is const, so it reads with at(); operator[] would insert the missing name.
    return result->counters.at(counterName);
}

// Builds each row from the goal's measured value, its limit and a verdict. The returned count
// covers only figures that were measured and fell on the wrong side of their limit.
int printSummary(const SummaryReporter& results, const std::vector<Goal>& goals, std::ostream& out) {
    const auto number = [](double value, const std::string& unit) {
        char text[64];
        // Values below 10 keep three decimals and larger ones none: 2.5 prints as "2.500 ms" and
        // 16.7 as "17 ms".
        std::snprintf(text, sizeof text, value < 10.0 ? "%.3f %s" : "%.0f %s", value, unit.c_str());
        return std::string(text);
    };
    // The first column is as wide as the longest figure.
    int width = 6;
    for (const Goal& goal : goals) {
        width = std::max(width, static_cast<int>(goal.figure.size()));
    }
    char line[512];
    const auto row = [&](const std::string& a, const std::string& b, const std::string& c,
                         const std::string& d) {
        // A row longer than the buffer is cut short, and then loses its line break as well.
        std::snprintf(line, sizeof line, "%-*s %14s %14s  %s\n", width, a.c_str(), b.c_str(), c.c_str(),
                      d.c_str());
        out << line;
    };
    int missed = 0;
    out << "\n";
    row("figure", "measured", "goal", "met");
    row(std::string(static_cast<std::size_t>(width), '-'), std::string(14, '-'), std::string(14, '-'), "---");
    for (const Goal& goal : goals) {
        const std::optional<double> value = goal.measure(results);
        std::string target = "-";
        if (goal.kind == Goal::Kind::AtMost) {
            target = "<= " + number(goal.limit, goal.unit);
        } else if (goal.kind == Goal::Kind::AtLeast) {
            target = ">= " + number(goal.limit, goal.unit);
        }
        std::string met = "-";
        if (!value) {
            // A goal without a measurement is reported but not counted as missed.
            met = goal.kind == Goal::Kind::Shown ? "-" : "not run";
        } else if (goal.kind != Goal::Kind::Shown) {
            // A value equal to the limit meets the goal. The unrounded value is compared, so 16.7
            // against at most 16.6 is a miss although both print as 17.
            const bool ok = goal.kind == Goal::Kind::AtMost ? *value <= goal.limit : *value >= goal.limit;
            met = ok ? "yes" : "NO";
            missed += ok ? 0 : 1;
        }
        row(goal.figure, value ? number(*value, goal.unit) : "-", target, met);
    }
    return missed;
}

}  // namespace hh::bench
