/*
 * Decides from frame intervals whether presenting blocks for the display, and paces the loop
 * itself when it does not. swapWaits_ drives framePresented(): empty means measuring, true means
 * trusting the present but checking it, and false means waiting for deadlines. Once false it stays
 * false.
 */
#include "desktop/FramePacer.hpp"

#include <algorithm>
#include <cmath>
#include <thread>

namespace hh::desktop {

namespace {

/// How long before a deadline sleeping stops and yielding takes over.
constexpr auto kSpinMargin = std::chrono::microseconds(1500);

// Works on a copy because nth_element reorders it. The input must not be empty; for an even count
// this is the upper middle value, the sixth smallest of ten.
double median(std::vector<double> values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

}  // namespace

FramePacer::FramePacer(double periodSeconds, bool swapCanWait)
    : period_(periodSeconds),
      periodTicks_(
          std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(periodSeconds))) {
    if (!swapCanWait) {
        swapWaits_ = false;
    }
}

void FramePacer::framePresented() {
    const Clock::time_point now = Clock::now();
    if (!swapWaits_ || *swapWaits_) {
        // Measuring, or trusting the present: record the interval since the last frame.
        ++presented_;
        // The first interval kept ends at the third frame, so ten intervals are complete on the
        // twelfth call.
        if (last_ && presented_ > kWarmUpFrames) {
            intervals_.push_back(std::chrono::duration<double>(now - *last_).count());
        }
        last_ = now;
        if (!swapWaits_ && intervals_.size() >= kMeasuredFrames) {
            measured_ = median(intervals_);
            swapWaits_ = intervalsShowWaiting(intervals_, period_);
            intervals_.clear();
        } else if (swapWaits_ && intervals_.size() >= kCheckedFrames) {
            // A present that waits cannot give frames much shorter than the display's: when the
            // game's frames do, it did not wait after all.
            if (median(intervals_) < 0.8 * period_) {
                swapWaits_ = false;
                changedMind_ = true;
            }
            intervals_.clear();
        }
        if (swapWaits_ && !*swapWaits_) {
            // Starts the deadlines from this frame, so the next call waits until one period after
            // it.
            due_ = now;
        }
        return;
    }
    // After restart() the old deadline is stale, so the count begins again from now.
    if (!last_ || !due_) {
        due_ = now;
    }
    due_ = nextDeadline(*due_, now, periodTicks_);
    waitUntil(*due_);
    last_ = Clock::now();
}

bool FramePacer::intervalsShowWaiting(const std::vector<double>& intervals, double periodSeconds) {
    if (intervals.empty() || periodSeconds <= 0.0) {
        return false;
    }
    // At 60 Hz the period is 16.67 ms; a 16 ms median gives a ratio of 0.96, which is 4% off and
    // fails.
    return std::abs(median(intervals) / periodSeconds - 1.0) <= 0.025;
}

FramePacer::Clock::time_point FramePacer::nextDeadline(Clock::time_point due, Clock::time_point now,
                                                       Clock::duration period) {
    const Clock::time_point next = due + period;
    // With due 100 and period 10, next is 110. At now 115 it stays 110, so the wait ends at once
    // and the delay is made up; at 121 the schedule restarts from 121.
    return now > next + period ? now : next;
}

void FramePacer::waitUntil(Clock::time_point deadline) {
    if (Clock::now() + kSpinMargin < deadline) {
        std::this_thread::sleep_until(deadline - kSpinMargin);
    }
    while (Clock::now() < deadline) {
        std::this_thread::yield();
    }
}

}  // namespace hh::desktop
