/*
 * Checks the timed node actions frame by frame: an elastic easing curve, scaling, moving,
 * blinking, fading and sequences of them. A test starts an action on the fixture's node, advances
 * time with frames(), then reads the node's properties and how many actions are still running. The
 * expected numbers rest on 60 frames to a second, so a 0.5 s action needs 30 frames. End values
 * are compared exactly, while values read midway get a tolerance.
 */
#include "engine/Action.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/Node.hpp"
#include "support/EngineHarness.hpp"

namespace hh {
namespace {

// Actions run on a node through the scene manager's frames, as the game runs them.
class ActionTest : public test::EngineTest {
  protected:
    ActionTest() { node.setClock(scenes()); }

    // As a member of the derived fixture it is destroyed before the engine harness in the base
    // class.
    Node node;
};

TEST(ElasticCurve, EndsAtZeroAndOneAndOvershootsBothWays) {
    EXPECT_EQ(EaseElasticInOut::curve(0.0f, 0.3f), 0.0f);
    EXPECT_EQ(EaseElasticInOut::curve(1.0f, 0.3f), 1.0f);
    EXPECT_NEAR(EaseElasticInOut::curve(0.5f, 0.3f), 0.5f, 1e-6f);
    float lowest = 0.0f, highest = 1.0f;
    // The two ends are left out because they were compared exactly above.
    for (int i = 1; i < 1000; ++i) {
        const float v = EaseElasticInOut::curve(static_cast<float>(i) / 1000.0f, 0.3f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    // It springs below the start before leaving and past the end before settling.
    EXPECT_LT(lowest, -0.05f);
    EXPECT_GT(highest, 1.05f);
    // These outer bounds keep the spring moderate: no more than half the range beyond either end.
    EXPECT_GT(lowest, -0.5f);
    EXPECT_LT(highest, 1.5f);
}

TEST_F(ActionTest, ElasticScaleOvershootsAndLandsExactlyOnItsTarget) {
    node.setScale(0.0f);
    node.runAction(EaseElasticInOut::create(ScaleTo::create(1.0f, 0.75f, 1.25f), 0.3f));
    float highest = 0.0f, lowest = 0.0f;
    // One frame short of the full second, so the action must still be counted afterwards and the
    // 60th frame does the landing.
    for (int i = 0; i < 59; ++i) {
        frames(1);
        highest = std::max(highest, node.scaleX());
        lowest = std::min(lowest, node.scaleX());
    }
    EXPECT_GT(highest, 0.75f);
    // Scaling from 0 to 0.75 makes the scale 0.75 times the curve, so a dip of the curve below
    // zero shows as a negative scale.
    EXPECT_LT(lowest, 0.0f);
    EXPECT_EQ(actions().countFor(&node), 1u);
    frames(1);
    EXPECT_EQ(node.scaleX(), 0.75f);
    EXPECT_EQ(node.scaleY(), 1.25f);
    EXPECT_EQ(actions().size(), 0u);
}

TEST_F(ActionTest, TheButtonPulseLandsExactlyOnTheUniformScaleOnBothAxes) {
    // A non-uniform start, as on a 16:9 window: afterwards both axes hold the same scale.
    node.setScale(1.6666666f, 1.0f);
    const float m = (1.6666666f + 1.0f) / 2.0f;
    // m is about 1.3333 and big about 1.6. Each 0.2 s step takes 12 frames, so the peak is reached
    // exactly at the end of the first step.
    const float big = static_cast<float>(static_cast<double>(m) * 1.2);
    node.runAction(Sequence::create(ScaleTo::create(0.2f, big), ScaleTo::create(0.2f, m)));
    frames(12);
    EXPECT_EQ(node.scaleX(), big);
    EXPECT_EQ(node.scaleY(), big);
    frames(12);
    EXPECT_EQ(node.scaleX(), m);
    EXPECT_EQ(node.scaleY(), m);
    EXPECT_EQ(actions().size(), 0u);
}

TEST_F(ActionTest, MoveToLandsExactlyEvenWhereTheArithmeticWouldNot) {
    // 1e8 + (1 - 1e8) * 1 is 0 in single precision.
    node.setPosition({1e8f, -3.3f});
    node.runAction(EaseElasticInOut::create(MoveTo::create(0.5f, {1.0f, 0.1f})));
    frames(30);
    EXPECT_EQ(node.position(), (Vec2{1.0f, 0.1f}));
    EXPECT_EQ(actions().size(), 0u);
}

TEST_F(ActionTest, BlinkTogglesDuringItsTimeAndEndsVisible) {
    node.runAction(Blink::create(1.0f, 4));
    int changes = 0;
    bool last = node.visible();
    for (int i = 0; i < 59; ++i) {
        frames(1);
        // The comparison adds 1 for each frame whose visibility differs from the frame before.
        changes += node.visible() != last;
        last = node.visible();
    }
    // Four blinks make eight changes, but the last may fall on the 60th frame, outside this loop,
    // so seven are enough.
    EXPECT_GE(changes, 7);  // four blinks: off and on again, four times
    frames(1);
    EXPECT_TRUE(node.visible());
    EXPECT_EQ(actions().size(), 0u);
}

TEST_F(ActionTest, BlinkEndsVisibleOnANodeThatWasHidden) {
    node.setVisible(false);
    node.runAction(Blink::create(0.5f, 3));
    frames(30);
    // The end state is visible whatever the node was before; blinking does not restore the hidden
    // state.
    EXPECT_TRUE(node.visible());
}

TEST_F(ActionTest, FadeOutGoesFromTheCurrentOpacityToZero) {
    node.setOpacity(200);
    node.runAction(FadeOut::create(1.0f));
    frames(30);
    // Halfway from 200 to 0; the tolerance of 1 leaves room for rounding to a whole opacity.
    EXPECT_NEAR(node.opacity(), 100, 1);
    frames(30);
    EXPECT_EQ(node.opacity(), 0);
}

TEST_F(ActionTest, ASequenceWithAZeroLengthFadeOutFadesAtOnceAndGivesTheRestItsFullTime) {
    node.setPosition({10, 10});
    node.runAction(Sequence::create(FadeOut::create(0.0f), MoveTo::create(0.2f, {70, 10})));
    // The instant fade uses up this frame alone and the move has not begun. The move then takes
    // its own 12 frames: after 6 it is halfway from 10 to 70, at 40, and it lands on frame 13
    // overall.
    frames(1);
    EXPECT_EQ(node.opacity(), 0);
    EXPECT_EQ(node.position(), (Vec2{10, 10}));
    frames(6);
    EXPECT_NEAR(node.position().x, 40.0f, 0.01f);
    frames(5);
    EXPECT_EQ(actions().size(), 1u);
    frames(1);
    EXPECT_EQ(node.position(), (Vec2{70, 10}));
    EXPECT_EQ(actions().size(), 0u);
}

TEST_F(ActionTest, ASequenceOfOnlyInstantActionsFinishesInOneFrame) {
    node.runAction(
        Sequence::create(FadeOut::create(0.0f), ScaleTo::create(0.0f, 0.0f), MoveTo::create(0.0f, {5, 6})));
    // A single frame must run through all three steps, since none of them takes any time.
    frames(1);
    EXPECT_EQ(node.opacity(), 0);
    EXPECT_EQ(node.scaleX(), 0.0f);
    EXPECT_EQ(node.position(), (Vec2{5, 6}));
    EXPECT_EQ(actions().size(), 0u);
}

TEST_F(ActionTest, TwoActionsOnOneNodeRunSideBySide) {
    node.runAction(MoveTo::create(0.5f, {30, 0}));
    node.runAction(ScaleTo::create(1.0f, 3.0f));
    frames(30);
    EXPECT_EQ(node.position(), (Vec2{30, 0}));
    // The move is done after 30 frames, while the scale is halfway from 1 to 3. Only the scale
    // action is still counted.
    EXPECT_NEAR(node.scaleX(), 2.0f, 1e-4f);
    EXPECT_EQ(actions().countFor(&node), 1u);
}

}  // namespace
}  // namespace hh
