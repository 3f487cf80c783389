/*
 * Runs whole frames through the test engine and checks the exact frame numbers on which timed
 * calls fire. Callbacks append their name and the current frame to one shared list, which framesOf
 * filters by name. runUntil takes an absolute frame number, so a second call in a test carries on
 * from the first. Expected values rest on 60 frames a second: an interval of 1.0 falls due on
 * frame 60.
 */
#include "engine/Scheduler.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Node.hpp"
#include "support/EngineHarness.hpp"

namespace hh {
namespace {

// Timed calls run through the scene manager's frames, as the game's do.
class SchedulerTest : public test::EngineTest {
  protected:
    SchedulerTest() {
        node.setClock(scenes());
        other.setClock(scenes());
    }

    /// Runs frames until frame `last` (counted from 1 since the test began), noting each call's frame.
    void runUntil(int last) {
        while (frame_ < last) {
            // Counted up before the frame runs, so a callback fired inside it notes the right
            // number: the first frame is 1, not 0.
            ++frame_;
            frames(1);
        }
    }
    /// A callback that notes the frame it runs in under `name`.
    Scheduler::Callback noting(std::string name) {
        return [this, name] { fired.push_back({name, frame_}); };
    }
    std::vector<int> framesOf(const std::string& name) const {
        std::vector<int> out;
        for (const auto& [n, f] : fired) {
            if (n == name) {
                out.push_back(f);
            }
        }
        return out;
    }

    struct Call {
        std::string name;
        int frame;
    };
    std::vector<Call> fired;
    int frame_ = 0;
    Node node;
    Node other;
};

TEST_F(SchedulerTest, RepeatEverySecondFires59TimesIn59SecondsOfFrames) {
    node.schedule("clock", noting("clock"), 1.0);
    runUntil(59 * 60);
    const std::vector<int> at = framesOf("clock");
    ASSERT_EQ(at.size(), 59u);
    for (std::size_t i = 0; i < at.size(); ++i) {
        // The last call, i = 58, is due on frame 3540, the final one run, so a timer that drifted
        // late by a single frame would already fail the size check.
        EXPECT_EQ(at[i], 60 * static_cast<int>(i + 1)) << "call " << i + 1;
    }
}

TEST_F(SchedulerTest, OnceAfterADelayFiresOnceAtItsDueFrameAndIsThenGone) {
    node.scheduleOnce("check", noting("check"), 1.3);
    // 1.3 seconds is 78 frames, so 77 is the last frame on which the call must still be pending.
    runUntil(77);
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(scheduler().isScheduled(&node, "check"));
    runUntil(300);
    EXPECT_EQ(framesOf("check"), std::vector<int>{78});
    EXPECT_FALSE(scheduler().isScheduled(&node, "check"));
    EXPECT_EQ(scheduler().size(), 0u);
}

TEST_F(SchedulerTest, SchedulingAPendingCallOnlyUpdatesItsInterval) {
    node.schedule("meter", noting("first"), 1.0);
    runUntil(30);
    // Half a second in, the same call is scheduled again with another interval and another callback.
    node.schedule("meter", noting("second"), 2.0);
    // The 30 frames already waited still count towards the new interval of 120, which gives 120
    // and then 240.
    runUntil(240);
    // Not restarted (that would give 150), not doubled, and still the first callback.
    EXPECT_EQ(framesOf("first"), (std::vector<int>{120, 240}));
    EXPECT_TRUE(framesOf("second").empty());
    EXPECT_EQ(scheduler().size(), 1u);
}

TEST_F(SchedulerTest, AOneShotArmedAgainWhilePendingFiresOnceAtTheFirstDueTime) {
    node.scheduleOnce("check", noting("check"), 1.0);
    runUntil(30);
    node.scheduleOnce("check", noting("check"), 1.0);
    // Restarting the wait at frame 30 would give 90, and a second pending call would show up well
    // before frame 180.
    runUntil(180);
    EXPECT_EQ(framesOf("check"), std::vector<int>{60});
}

TEST_F(SchedulerTest, AOneShotArmedFromItsOwnCallbackIsANewCall) {
    bool again = true;
    // Named and captured by reference so that it can pass itself on; it has to outlive the
    // runUntil below.
    std::function<void()> fire = [&] {
        fired.push_back({"check", frame_});
        if (again) {
            again = false;
            node.scheduleOnce("check", fire, 0.5);
        }
    };
    node.scheduleOnce("check", fire, 1.0);
    runUntil(300);
    // 60 + 30 = 90. If the call still counted as pending while its callback ran, arming it again
    // would merely update it and the second firing would be lost.
    EXPECT_EQ(framesOf("check"), (std::vector<int>{60, 90}));
}

TEST_F(SchedulerTest, DueCallsRunInTheOrderFirstScheduledAndNewOnesWaitForTheNextFrame) {
    node.schedule("b", noting("b"), 0.5);
    other.schedule(
        "a",
        [&] {
            fired.push_back({"a", frame_});
            // Scheduled during the frame: it starts counting on the next one.
            node.schedule("every-frame", noting("every-frame"), 0.0);
        },
        0.5);
    // Both half-second calls fall due on frame 30 and not again before 60, which leaves frames 31
    // and 32 to the call with interval 0.
    runUntil(32);
    ASSERT_GE(fired.size(), 2u);
    EXPECT_EQ(fired[0].name, "b");
    EXPECT_EQ(fired[1].name, "a");
    EXPECT_EQ(framesOf("every-frame"), (std::vector<int>{31, 32}));
    EXPECT_DOUBLE_EQ(scheduler().tickLength(), 1.0 / 60.0);
}

TEST_F(SchedulerTest, ACallCancelledEarlierInTheSameFrameDoesNotRun) {
    node.scheduleOnce(
        "first",
        [&] {
            fired.push_back({"first", frame_});
            // Both calls are due on frame 60 and this one was scheduled first, so "second" is
            // cancelled when it is already due but has not run.
            other.unschedule("second");
        },
        1.0);
    other.scheduleOnce("second", noting("second"), 1.0);
    runUntil(120);
    EXPECT_EQ(framesOf("first"), std::vector<int>{60});
    EXPECT_TRUE(framesOf("second").empty());
}

TEST_F(SchedulerTest, UnscheduleAllCancelsOneTargetOnly) {
    node.schedule("a", noting("a"), 0.5);
    node.scheduleOnce("b", noting("b"), 0.5);
    other.schedule("c", noting("c"), 0.5);
    // Covers a repeating call and a one-shot on the same node; the other node's call must keep its
    // timing.
    scheduler().unscheduleAll(&node);
    runUntil(60);
    EXPECT_TRUE(framesOf("a").empty());
    EXPECT_TRUE(framesOf("b").empty());
    EXPECT_EQ(framesOf("c"), (std::vector<int>{30, 60}));
}

}  // namespace
}  // namespace hh
