/*
 * Collects frame times and reduces them to a few figures in milliseconds, which line() formats
 * from summary().
 */
#include "desktop/FrameStats.hpp"

#include <algorithm>

#include "engine/Format.hpp"

namespace hh::desktop {

void FrameStats::add(double seconds) {
    // The comparison is also false for NaN, which is therefore stored as 0 and cannot upset the
    // sort.
    seconds_.push_back(static_cast<float>(seconds > 0.0 ? seconds : 0.0));
}

FrameStats::Summary FrameStats::summary() const {
    Summary s;
    s.frames = seconds_.size();
    if (seconds_.empty()) {
        return s;
    }
    // Sorting a copy leaves the recorded order alone and lets summary() stay const.
    std::vector<float> sorted = seconds_;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    const double median = n % 2 == 1 ? sorted[n / 2] : (double{sorted[n / 2 - 1]} + sorted[n / 2]) / 2.0;
    // Nearest rank: the smallest time with at least 99 % of the frames at or below it.
    const std::size_t rank = (99 * n + 99) / 100;
    // The rank above rounds up: 100 frames give 99, 101 give 100, and one gives 1, so rank - 1 is
    // a valid index.
    s.medianMs = median * 1000.0;
    s.p99Ms = double{sorted[rank - 1]} * 1000.0;
    s.slowestMs = double{sorted.back()} * 1000.0;
    return s;
}

std::string FrameStats::line() const {
    const Summary s = summary();
    return format("frames %zu, median %.2f ms, 99th percentile %.2f ms, slowest %.2f ms", s.frames,
                  s.medianMs, s.p99Ms, s.slowestMs);
}

}  // namespace hh::desktop
