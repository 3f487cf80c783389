/*
 * Checks how the scene manager passes from one scene to the next, and what reaches a scene
 * meanwhile: time, touches, the back key and drawing. The scenes come from screen(), whose
 * recording layer writes what it hears into the shared list `calls`, so the order of callbacks and
 * destructions can be compared as plain text. A scene is handed over by moving its unique_ptr,
 * which leaves the TestScreen's own pointer empty; a raw pointer needed later is therefore taken
 * first. frames() advances time, 60 frames to the second, while drawFrame() draws the current
 * moment.
 */
#include "engine/SceneManager.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Menu.hpp"
#include "engine/Sprite.hpp"
#include "support/EngineHarness.hpp"

namespace hh {
namespace {

class SceneManagerTest : public test::EngineTest {
  protected:
    SceneManagerTest() {
        scenes().setSceneListener([this](const Scene& scene) {
            // A scene whose layer is not a recording one is noted as "?" rather than read through
            // a null pointer.
            auto* layer = dynamic_cast<test::RecordingLayer*>(scene.layer());
            announced.push_back(layer ? layer->name : "?");
        });
    }

    /// A screen whose layer shows `picture` at the window centre.
    test::TestScreen screen(const std::string& name, const char* picture = "wide.png") {
        test::TestScreen s = test::makeScreen(name, &calls);
        s.layer->addChild(engine->sprite(picture))->setPosition({512, 384});
        return s;
    }

    /// Runs `first` and starts a fade of `seconds` to `next` from a tap on `first`, as a screen does.
    void fadeFromTap(test::TestScreen& first, test::TestScreen& next, float seconds) {
        // `next` is held by reference, which is enough because the tap below runs the callback
        // before this function returns. The request is made inside a touch callback, so it also
        // has to wait for that call to return.
        first.layer->onBegan = [this, &next, seconds](const TouchSet&) {
            scenes().replaceScene(std::move(next.scene), seconds);
        };
        tap({5, 5});
        // `first` is still alive here because a fade keeps the outgoing scene to its end. The
        // callback has to go: `next.scene` is now empty, and a second tap would hand over a null
        // scene.
        first.layer->onBegan = nullptr;
    }

    // Names of the scenes in the order the manager announced them.
    std::vector<std::string> announced;
};

TEST_F(SceneManagerTest, TheFirstSceneRunsAtOnceAndIsAnnounced) {
    test::TestScreen a = screen("a");
    Scene* raw = a.scene.get();
    scenes().runWithScene(std::move(a.scene));
    EXPECT_EQ(scenes().runningScene(), raw);
    EXPECT_FALSE(scenes().fading());
    EXPECT_EQ(announced, std::vector<std::string>{"a"});
}

TEST_F(SceneManagerTest, AfterASizeChangeTheRunningSceneIsStretchedToItAndTheNextIsBuiltForIt) {
    test::TestScreen a = screen("a");  // wide.png (100 x 50) at (512, 384) of a 1024 x 768 layout
    scenes().runWithScene(std::move(a.scene));
    scenes().setWindowSize({1280, 800});
    test::NotingRenderer renderer;
    drawFrame(renderer);
    ASSERT_EQ(renderer.boxes.size(), 1u);
    // The two axes stretch separately, x by 1280 / 1024 = 1.25 and y by 800 / 768. The sprite's
    // left edge, 512 - 50 = 462, lands at 577.5, and its lower edge, 384 - 25 = 359, at about
    // 373.96.
    const Rect box = renderer.boxes[0];
    EXPECT_FLOAT_EQ(box.x, 462.0f * 1.25f);
    EXPECT_FLOAT_EQ(box.width, 125.0f);
    EXPECT_FLOAT_EQ(box.y, 359.0f * 800.0f / 768.0f);
    EXPECT_FLOAT_EQ(box.height, 50.0f * 800.0f / 768.0f);
    // A finger on the stretched picture lands on the laid-out one.
    EXPECT_EQ(scenes().toDrawing({640, 400}), (Vec2{512, 384}));
    // View y counts down from the top and drawing y up from the bottom, so the view's upper right
    // corner is the layout's (1024, 768).
    EXPECT_EQ(scenes().toDrawing({1280, 0}), (Vec2{1024, 768}));

    test::TestScreen b = screen("b");           // built now: laid out for 1280 x 800 (a test screen does
    scenes().runWithScene(std::move(b.scene));  // not read the size, so its sprite stays put)
    drawFrame(renderer);
    ASSERT_EQ(renderer.boxes.size(), 1u);
    // Scale 1 again: the box has its laid-out numbers although the window is still 1280 x 800.
    EXPECT_EQ(renderer.boxes[0], (Rect{462, 359, 100, 50}));
    // Nothing is stretched now; y is just turned over, 800 - 400 = 400.
    EXPECT_EQ(scenes().toDrawing({640, 400}), (Vec2{640, 400}));
}

// --- a replacement at once waits for the asking call to return -----------------------------------------

enum class Asker { TouchBegan, BackKey, TimedCall };

// Runs the same replacement from three kinds of callback, since each reaches the scene manager by
// a different path.
class ReplaceAtOnce : public SceneManagerTest, public ::testing::WithParamInterface<Asker> {};

TEST_P(ReplaceAtOnce, TheOldSceneGoesOnlyAfterTheAskingCallReturns) {
    test::TestScreen a = screen("a");
    test::TestScreen b = screen("b");
    test::RecordingLayer* asker = a.layer;
    Scene* incoming = b.scene.get();
    auto ask = [&] {
        scenes().replaceScene(std::move(b.scene));
        // The asking screen is still whole here; under AddressSanitizer this would be a use after free.
        asker->note("still here");
    };
    asker->onBegan = [&](const TouchSet&) { ask(); };
    // Stores a copy of the lambda, but it refers to this test's locals, which outlive the scene
    // that holds it.
    asker->onBack = ask;
    scenes().runWithScene(std::move(a.scene));
    switch (GetParam()) {
        case Asker::TouchBegan:
            down({10, 10});
            break;
        case Asker::BackKey:
            scenes().backKey();
            break;
        case Asker::TimedCall:
            // With delay 0 the call is due on the very next frame, so one frame is enough.
            asker->scheduleOnce("leave", ask, 0.0);
            frames(1);
            break;
    }
    EXPECT_EQ(scenes().runningScene(), incoming);
    // Keeps size() - 2 below from wrapping round on a shorter list.
    ASSERT_GE(calls.size(), 2u);
    // Looks at the last two entries, because what comes before them depends on the asker: the back
    // key, for one, leaves "a back" first.
    EXPECT_EQ(calls[calls.size() - 2], "a still here");
    EXPECT_EQ(calls.back(), "a destroyed");
    EXPECT_EQ(announced, (std::vector<std::string>{"a", "b"}));
    // The touch that began on the old screen ends on the new one without harm.
    up({10, 10});
    // For the back key and the timed call no touch ever began; an end that no menu holds still
    // goes to the running layer.
    EXPECT_EQ(calls.back(), "b ended");
}

INSTANTIATE_TEST_SUITE_P(Askers, ReplaceAtOnce,
                         ::testing::Values(Asker::TouchBegan, Asker::BackKey, Asker::TimedCall),
                         [](const auto& test) {
                             // The default stands for TimedCall, so that every path returns a
                             // name.
                             switch (test.param) {
                                 case Asker::TouchBegan:
                                     return "TouchBegan";
                                 case Asker::BackKey:
                                     return "BackKey";
                                 default:
                                     return "TimedCall";
                             }
                         });

TEST_F(SceneManagerTest, OfTwoReplacementsAskedInOneCallTheLaterWins) {
    test::TestScreen a = screen("a");
    test::TestScreen b = screen("b");
    test::TestScreen c = screen("c");
    Scene* last = c.scene.get();
    a.layer->onBack = [&] {
        // The second request replaces this one whole, its duration included: b is destroyed
        // without having run, and c comes at once instead of fading in.
        scenes().replaceScene(std::move(b.scene), 1.0f);
        scenes().replaceScene(std::move(c.scene));
    };
    scenes().runWithScene(std::move(a.scene));
    scenes().backKey();
    EXPECT_EQ(scenes().runningScene(), last);
    EXPECT_FALSE(scenes().fading());
    EXPECT_EQ(calls, (std::vector<std::string>{"a back", "b destroyed", "a destroyed"}));
}

// --- fades -------------------------------------------------------------------------------------------------

TEST_F(SceneManagerTest, DuringAFadeBothScenesTickAndNoTouchReachesEither) {
    test::TestScreen a = screen("a");
    test::TestScreen b = screen("b", "square.png");
    int aFrames = 0, bFrames = 0, pressed = 0;
    // A delay of 0 runs the call on every frame, so the counter equals the frames this scene has
    // lived through.
    a.layer->schedule(
        "count", [&] { ++aFrames; }, 0.0);
    b.layer->schedule(
        "count", [&] { ++bFrames; }, 0.0);
    auto button = engine->button("button.png", "button_down.png", [&] { ++pressed; });
    button->setPosition({100, 100});
    b.layer->addChild(Menu::create(std::move(button)));
    Scene* incoming = b.scene.get();
    Scene* outgoing = a.scene.get();
    scenes().runWithScene(std::move(a.scene));

    fadeFromTap(a, b, 1.0f);
    ASSERT_TRUE(scenes().fading());
    EXPECT_EQ(scenes().runningScene(), incoming);
    EXPECT_EQ(scenes().outgoingScene(), outgoing);

    // Drops what the tap that started the fade left behind, so that an empty list proves the
    // touches below were blocked.
    calls.clear();
    frames(30);
    // The incoming scene's button, a bare spot where the layer would answer, and the centre, where
    // both scenes show a sprite.
    for (Vec2 p : {Vec2{100, 100}, Vec2{5, 5}, Vec2{512, 384}}) {
        down(p);
        moveTo(p);
        up(p);
    }
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(aFrames, 30);
    EXPECT_EQ(bFrames, 30);

    // That makes 59 of the fade's 60 frames; the next one ends it.
    frames(29);
    EXPECT_TRUE(scenes().fading());
    frames(1);
    EXPECT_FALSE(scenes().fading());
    EXPECT_EQ(scenes().outgoingScene(), nullptr);
    EXPECT_EQ(calls, std::vector<std::string>{"a destroyed"});
    // The outgoing scene ticks through the last frame too, and is destroyed after that.
    EXPECT_EQ(aFrames, 60);

    // Afterwards touches reach the new scene and its menu again.
    tap({100, 100});
    EXPECT_EQ(pressed, 1);
    tap({5, 5});
    // One, not two: the tap at (100, 100) was taken by the menu.
    EXPECT_EQ(b.layer->began, 1);
}

TEST_F(SceneManagerTest, AFadeGoesThroughBlackFromTheOldSceneToTheNewOne) {
    test::TestScreen a = screen("a", "wide.png");
    test::TestScreen b = screen("b", "square.png");
    scenes().runWithScene(std::move(a.scene));
    fadeFromTap(a, b, 1.0f);
    test::NotingRenderer renderer;
    // Draws without advancing time, so the frame number is just the sum of the frames() calls so
    // far. The ASSERT leaves this lambda alone, not the test, and guards fills[0].
    auto at = [&](int frame, const char* picture, float black) {
        drawFrame(renderer);
        EXPECT_EQ(renderer.images, std::vector<std::string>{picture}) << "frame " << frame;
        ASSERT_EQ(renderer.fills.size(), 1u) << "frame " << frame;
        EXPECT_NEAR(renderer.fills[0], black, 0.01f) << "frame " << frame;
    };
    // Black grows as frame / 30 over the old picture and shrinks as (60 - frame) / 30 over the new
    // one: 0.5 at 15, 29/30 at 29 and again at 31, 0.5 at 45. The pictures change places at the
    // darkest point, between 29 and 31.
    at(0, "wide.png", 0.0f);
    frames(15);
    at(15, "wide.png", 0.5f);
    frames(14);
    at(29, "wide.png", 29.0f / 30.0f);
    frames(2);
    at(31, "square.png", 29.0f / 30.0f);
    frames(14);
    at(45, "square.png", 0.5f);
    frames(15);
    drawFrame(renderer);
    EXPECT_EQ(renderer.images, std::vector<std::string>{"square.png"});
    // At frame 60 the fade is over, and no black is drawn, not even a clear one.
    EXPECT_TRUE(renderer.fills.empty());
}

TEST_F(SceneManagerTest, AReplacementAtOnceDuringAFadeEndsTheFade) {
    test::TestScreen a = screen("a");
    test::TestScreen b = screen("b");
    test::TestScreen c = screen("c");
    Scene* last = c.scene.get();
    // Due after 15 frames, a quarter of the way into the fade; b's clock already runs while it
    // fades in.
    b.layer->scheduleOnce(
        "leave", [&] { scenes().replaceScene(std::move(c.scene)); }, 0.25);
    scenes().runWithScene(std::move(a.scene));
    fadeFromTap(a, b, 1.0f);
    calls.clear();
    frames(15);
    EXPECT_EQ(scenes().runningScene(), last);
    EXPECT_FALSE(scenes().fading());
    // Both scenes of the broken-off fade go, the outgoing one first.
    EXPECT_EQ(calls, (std::vector<std::string>{"a destroyed", "b destroyed"}));
    frames(60);  // nothing of a or b runs any more
}

// --- pause
// ---------------------------------------------------------------------------------------------------

TEST_F(SceneManagerTest, PauseHoldsTimedCallsAndActionsWhileDrawingAndInputGoOn) {
    test::TestScreen a = screen("a");
    // The sprite that screen() put on the layer, its one child so far.
    Node* sprite = a.layer->children().front().get();
    int fired = 0;
    a.layer->scheduleOnce(
        "check", [&] { ++fired; }, 1.0);
    sprite->runAction(MoveTo::create(1.0f, {612, 384}));
    scenes().runWithScene(std::move(a.scene));
    frames(30);
    const Vec2 halfway = sprite->position();
    // Half of the way from 512 to 612 after 30 of 60 frames.
    EXPECT_NEAR(halfway.x, 562.0f, 0.01f);

    scenes().pause();
    // Ten seconds, far beyond both the move and the delayed call, had time been running.
    frames(600);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(sprite->position(), halfway);
    test::NotingRenderer renderer;
    drawFrame(renderer);
    EXPECT_EQ(renderer.images, std::vector<std::string>{"wide.png"});
    tap({20, 20});
    EXPECT_EQ(a.layer->began, 1);
    EXPECT_EQ(a.layer->ended, 1);
    scenes().backKey();
    EXPECT_EQ(a.layer->backs, 1);

    // Resume goes on from where time stopped: nothing restarts.
    scenes().resume();
    // 30 frames before the pause and 29 after it make 59, one short of the second.
    frames(29);
    EXPECT_EQ(fired, 0);
    frames(1);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(sprite->position(), (Vec2{612, 384}));
}

TEST_F(SceneManagerTest, PauseHoldsAFadeAndResumeFinishesIt) {
    test::TestScreen a = screen("a");
    test::TestScreen b = screen("b", "square.png");
    scenes().runWithScene(std::move(a.scene));
    fadeFromTap(a, b, 1.0f);
    // Three quarters through: the new picture is showing under (60 - 45) / 30 = 0.5 black.
    frames(45);
    scenes().pause();
    frames(600);
    EXPECT_TRUE(scenes().fading());
    test::NotingRenderer renderer;
    drawFrame(renderer);
    ASSERT_EQ(renderer.fills.size(), 1u);
    // The same half black as at frame 45, after 600 paused frames.
    EXPECT_NEAR(renderer.fills[0], 0.5f, 0.01f);
    scenes().resume();
    // Brings the fade to frame 59; the last one below completes it.
    frames(14);
    EXPECT_TRUE(scenes().fading());
    frames(1);
    EXPECT_FALSE(scenes().fading());
}

// --- input
// ---------------------------------------------------------------------------------------------------

TEST_F(SceneManagerTest, TouchesReachTheLayerInViewCoordinatesOnlyWhileItsTouchHandlingIsOn) {
    test::TestScreen a = screen("a");
    test::RecordingLayer* layer = a.layer;
    scenes().runWithScene(std::move(a.scene));
    scenes().touchesBegan({Touch{7, {30, 700}}});
    ASSERT_EQ(layer->began, 1);
    EXPECT_EQ(layer->lastTouches.front().id, 7);
    // The layer gets the location as the platform gave it, y counted from the top; toDrawing turns
    // it into 768 - 700 = 68.
    EXPECT_EQ(layer->lastTouches.front().location, (Vec2{30, 700}));
    EXPECT_EQ(scenes().toDrawing({30, 700}), (Vec2{30, 68}));

    layer->setTouchEnabled(false);
    // The same spot as before, this time in drawing coordinates, which is what tap() takes.
    tap({30, 68});
    EXPECT_EQ(layer->began, 1);
    // The first touch was begun but not ended, so a 1 here could come only from the tap that
    // should be blocked.
    EXPECT_EQ(layer->ended, 0);
}

TEST_F(SceneManagerTest, TheBackKeyReachesTheRunningScreenInEveryState) {
    test::TestScreen a = screen("a");
    test::TestScreen b = screen("b");
    test::RecordingLayer* first = a.layer;
    test::RecordingLayer* second = b.layer;
    scenes().runWithScene(std::move(a.scene));

    first->setTouchEnabled(false);  // a popup is open: only its menu takes touches
    auto button = engine->button("button.png", "button.png", [] {});
    button->setPosition({512, 384});
    first->addChild(Menu::create(std::move(button)), 10);
    scenes().backKey();
    EXPECT_EQ(first->backs, 1);

    scenes().pause();
    scenes().backKey();
    EXPECT_EQ(first->backs, 2);
    scenes().resume();

    // Needed by fadeFromTap, whose request starts from the layer's own touch callback; its tap at
    // (5, 5) also has to miss the popup's button in the centre.
    first->setTouchEnabled(true);
    fadeFromTap(a, b, 1.0f);
    frames(10);
    scenes().backKey();  // during a fade it goes to the incoming screen
    EXPECT_EQ(first->backs, 2);
    EXPECT_EQ(second->backs, 1);

    second->setBackKeyEnabled(false);
    scenes().backKey();
    // Still 1: with its back key handling off, the layer is not told of this press.
    EXPECT_EQ(second->backs, 1);
}

TEST_F(SceneManagerTest, TheIncomingScreenMayLeaveAtOnceFromTheBackKeyDuringAFade) {
    test::TestScreen a = screen("a");
    test::TestScreen b = screen("b");
    test::TestScreen c = screen("c");
    Scene* last = c.scene.get();
    // b is the incoming scene here, so this callback belongs to a scene that is itself one half of
    // the running fade.
    b.layer->onBack = [&] { scenes().replaceScene(std::move(c.scene)); };
    scenes().runWithScene(std::move(a.scene));
    fadeFromTap(a, b, 1.0f);
    frames(10);
    calls.clear();
    scenes().backKey();
    EXPECT_EQ(scenes().runningScene(), last);
    EXPECT_FALSE(scenes().fading());
    // "b back" comes first: neither scene is destroyed until the callback has returned, although
    // the request ends the fade and b with it.
    EXPECT_EQ(calls, (std::vector<std::string>{"b back", "a destroyed", "b destroyed"}));
}

}  // namespace
}  // namespace hh
