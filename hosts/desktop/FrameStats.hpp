// Frame times of one run, summed up on exit: how many frames, the median, the 99th percentile and
// the slowest.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace hh::desktop {

class FrameStats {
  public:
    struct Summary {
        std::size_t frames = 0;
        double medianMs = 0.0;
        double p99Ms = 0.0;
        double slowestMs = 0.0;
    };

    /// Records one frame that took `seconds` (negative times count as 0).
    void add(double seconds);

    /// Frames recorded so far.
    std::size_t frames() const { return seconds_.size(); }

    /// The summary: the median is the middle time (the mean of the two middle ones for an even
    /// count), the 99th percentile the nearest-rank one (the time that 99 % of frames do not
    /// exceed). All zero when nothing was recorded.
    Summary summary() const;

    /// The summary as one log line: "frames 600, median 16.67 ms, 99th percentile 17.10 ms, slowest
    /// 33.41 ms".
    std::string line() const;

  private:
    std::vector<float> seconds_;
};

}  // namespace hh::desktop

// Every frame is kept (four bytes each, under a megabyte for an hour at 60 frames a second) rather
// than a histogram, so the percentiles are exact and the numbers in a bug report can be trusted.
