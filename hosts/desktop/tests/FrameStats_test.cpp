#include "desktop/FrameStats.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace hh::desktop {
namespace {

TEST(FrameStats, NothingRecordedIsAllZero) {
    const FrameStats stats;
    const FrameStats::Summary s = stats.summary();
    EXPECT_EQ(s.frames, 0u);
    EXPECT_EQ(s.medianMs, 0.0);
    EXPECT_EQ(s.slowestMs, 0.0);
    EXPECT_EQ(stats.line(), "frames 0, median 0.00 ms, 99th percentile 0.00 ms, slowest 0.00 ms");
}

TEST(FrameStats, MedianPercentileAndSlowestOfUnsortedFrames) {
    // 200 frames: 1 ms to 200 ms, added out of order. The 99th percentile by nearest rank is the
    // 198th smallest; the median of an even count is the mean of the two middle ones.
    FrameStats stats;
    for (int i = 0; i < 200; ++i) {
        stats.add(((i * 37) % 200 + 1) / 1000.0);
    }
    const FrameStats::Summary s = stats.summary();
    EXPECT_EQ(s.frames, 200u);
    EXPECT_NEAR(s.medianMs, 100.5, 1e-3);
    EXPECT_NEAR(s.p99Ms, 198.0, 1e-3);
    EXPECT_NEAR(s.slowestMs, 200.0, 1e-3);
}

TEST(FrameStats, SmallCountsPickRealFrames) {
    struct Case {
        std::vector<double> ms;
        double median;
        double p99;
    };
    const std::vector<Case> cases = {
        {{16.0}, 16.0, 16.0},
        {{20.0, 10.0, 30.0}, 20.0, 30.0},
        {{10.0, 20.0}, 15.0, 20.0},
        {{-5.0, 10.0, 10.0}, 10.0, 10.0},  // a clock that stepped back counts as 0
    };
    for (const Case& c : cases) {
        FrameStats stats;
        for (double ms : c.ms) {
            stats.add(ms / 1000.0);
        }
        EXPECT_NEAR(stats.summary().medianMs, c.median, 1e-3);
        EXPECT_NEAR(stats.summary().p99Ms, c.p99, 1e-3);
    }
}

}  // namespace
}  // namespace hh::desktop
