// The game time a play has stepped, summed the same way wherever it is read: in the host that
// played, in its dump on exit, and in a replay of its recording.
#pragma once

namespace hh {

class PlayClock {
  public:
    static constexpr double kFixedStep = 1.0 / 60.0;

    /// One frame of `seconds`.
    void step(double seconds) {
        if (seconds == kFixedStep) {
            ++fixedFrames_;
        } else {
            otherSeconds_ += seconds;
        }
    }
    /// Seconds since launch.
    double seconds() const { return static_cast<double>(fixedFrames_) / 60.0 + otherSeconds_; }

  private:
    long long fixedFrames_ = 0;
    double otherSeconds_ = 0.0;
};

}  // namespace hh

// Why two sums: fixed 1/60 s frames are counted, so a script's time reads 1.5 after 90 frames and
// not 1.4999999999999998; the hosts' real steps are summed in the order they came, and a replay
// that steps the same frames in the same order reads the same double.
