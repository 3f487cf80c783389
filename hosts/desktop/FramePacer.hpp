// Frames paced to the display: finds out over the first frames whether presenting a frame really
// waits for the display, and when it does not, waits out each frame to the display's rate itself.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <vector>

namespace hh::desktop {

class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;

    /// Frames presented before the measure starts (the window is still being shown then), and
    /// frames measured. The host measures with empty frames, before the game starts, so that the
    /// game's own drawing cannot pass for a present that waits.
    static constexpr std::size_t kWarmUpFrames = 2;
    static constexpr std::size_t kMeasuredFrames = 10;
    /// While the present is trusted to wait, the game's frames are checked in runs of this many.
    static constexpr std::size_t kCheckedFrames = 60;

    /// Paces to a display that shows a frame every `periodSeconds`. `swapCanWait` is false when no
    /// vsync could even be asked for: the pacer then paces from the first frame. When the measure
    /// finds no vsync at the display's rate, the host turns the swap interval off, so that the
    /// present returns at once and the pacer alone sets the rate.
    FramePacer(double periodSeconds, bool swapCanWait);

    /// Called once a frame has been presented. While measuring it only records; afterwards, when
    /// the present does not wait, it sleeps to the next frame's time with sub-millisecond precision.
    /// When the present was found to wait but a run of frames comes faster than the display shows
    /// them, the pacer takes over from then on (see changedMind).
    void framePresented();

    /// Forget the time of the last frame (after the game was away in the background): the next
    /// frame starts a fresh deadline.
    void restart() { last_.reset(); }

    /// Whether presenting waits for the display: nothing while still measuring.
    std::optional<bool> swapWaits() const { return swapWaits_; }

    /// True once the pacer found, after the measure, that presenting does not wait after all.
    bool changedMind() const { return changedMind_; }

    /// The median present-to-present interval of the measure, in seconds (0 before it).
    double measuredSeconds() const { return measured_; }

    /// True when the present-to-present intervals of frames that draw next to nothing show a present
    /// that waits for the display: their median is within 2.5% of its period. A present that does
    /// not wait lets the loop run as fast as it draws; one that waits for a clock of its own (a
    /// virtual display's 16 ms timer for 60 Hz) keeps the wrong rate: neither is vsync. Empty
    /// intervals: false.
    static bool intervalsShowWaiting(const std::vector<double>& intervals, double periodSeconds);

    /// The time the frame after one due at `due` is due: one period on, so that a frame a little
    /// late is made up by the next wait; when the loop has fallen more than a whole period behind
    /// that, `now`, so a long stall is not followed by a burst of short frames.
    static Clock::time_point nextDeadline(Clock::time_point due, Clock::time_point now,
                                          Clock::duration period);

    /// Waits until `deadline`: sleeps to shortly before it, then yields until it has come.
    static void waitUntil(Clock::time_point deadline);

  private:
    double period_;
    Clock::duration periodTicks_;
    std::optional<bool> swapWaits_;
    std::optional<Clock::time_point> last_;
    std::optional<Clock::time_point> due_;
    std::size_t presented_ = 0;
    std::vector<double> intervals_;
    bool changedMind_ = false;
    double measured_ = 0.0;
};

}  // namespace hh::desktop

// Why measure instead of trusting the swap interval: drivers and virtual displays accept a swap
// interval of 1 and then present at once, and the loop would run as fast as it can draw. The sleep
// stops short of the deadline because a sleeping thread wakes up late by up to a millisecond or so;
// the rest is spent yielding, so the frame starts within microseconds of its time.
