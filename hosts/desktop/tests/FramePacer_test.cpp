#include "desktop/FramePacer.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace hh::desktop {
namespace {

constexpr double kPeriod = 1.0 / 60.0;

std::vector<double> repeated(double seconds, int count) {
    return std::vector<double>(static_cast<std::size_t>(count), seconds);
}

TEST(FramePacer, TellsAWaitingPresentFromOneThatReturnsAtOnce) {
    struct Case {
        std::string what;
        std::vector<double> intervals;
        double period;
        bool waits;
    };
    std::vector<Case> cases = {
        {"no vsync: the loop runs as fast as it draws", repeated(0.003, 24), kPeriod, false},
        {"vsync at 60 Hz", repeated(0.01667, 24), kPeriod, true},
        {"vsync at 120 Hz", repeated(0.00833, 24), 1.0 / 120.0, true},
        {"nothing measured", {}, kPeriod, false},
    };
    // Real vsync with jitter and a few frames that came back early (a missed vblank caught up).
    std::vector<double> jittery;
    for (int i = 0; i < 24; ++i) {
        jittery.push_back(i % 6 == 0 ? 0.004 : 0.0160 + (i % 3) * 0.0006);
    }
    cases.push_back({"vsync with jitter and early frames", jittery, kPeriod, true});
    // No vsync, but a few slow frames (pictures uploaded) among the fast ones.
    std::vector<double> slowStart = repeated(0.002, 24);
    for (int i = 0; i < 8; ++i) {
        slowStart[static_cast<std::size_t>(i)] = 0.040;
    }
    cases.push_back({"no vsync with slow frames among the fast", slowStart, kPeriod, false});
    // Presents that wait, but not for this display: every other vblank, or a virtual display's own
    // 16 ms timer for its 60 Hz.
    cases.push_back({"waits at half the rate", repeated(0.0333, 24), kPeriod, false});
    cases.push_back({"waits for a 16 ms timer", repeated(0.016, 24), kPeriod, false});
    // A busy machine: empty frames that do not wait but take most of a period.
    cases.push_back({"no vsync on a busy machine", repeated(0.013, 24), kPeriod, false});
    cases.push_back({"no vsync on a very busy machine", repeated(0.025, 24), kPeriod, false});
    for (const Case& c : cases) {
        EXPECT_EQ(FramePacer::intervalsShowWaiting(c.intervals, c.period), c.waits) << c.what;
    }
}

TEST(FramePacer, DeadlinesKeepTheirPhaseUnlessTheLoopFellFarBehind) {
    using namespace std::chrono_literals;
    using Clock = FramePacer::Clock;
    const Clock::time_point t0{};
    const Clock::duration period = 16667us;
    const struct {
        const char* what;
        Clock::duration now;  // since t0, the time the last frame was due
        Clock::duration due;  // when the next frame is due, since t0
    } cases[] = {
        {"early: wait to one period on", 5ms, period},
        {"a little late: the next wait is shorter", period + 3ms, period},
        {"a whole period late: no wait, the phase kept", 2 * period, period},
        {"far behind: no wait, a fresh phase from now", 2 * period + 1ms, 2 * period + 1ms},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FramePacer::nextDeadline(t0, t0 + c.now, period) - t0, c.due) << c.what;
    }
}

}  // namespace
}  // namespace hh::desktop
