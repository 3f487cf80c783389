#include "engine/Menu.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ImageButton.hpp"
#include "engine/SceneManager.hpp"
#include "support/EngineHarness.hpp"

namespace hh {
namespace {

// A running screen with a menu at the origin; its button (60 x 30, pressed 80 x 40) sits at (300, 200).
class MenuTest : public test::EngineTest {
  protected:
    MenuTest() {
        test::TestScreen s = test::makeScreen("screen", &calls);
        layer = s.layer;
        menu = layer->addChild(Menu::create(makeButton({300, 200}, presses)));
        button = dynamic_cast<ImageButton*>(menu->children().front().get());
        scenes().runWithScene(std::move(s.scene));
    }

    std::unique_ptr<ImageButton> makeButton(Vec2 at, int& counter) {
        auto b = engine->button("button.png", "button_down.png", [&counter] { ++counter; });
        b->setPosition(at);
        return b;
    }

    test::RecordingLayer* layer = nullptr;
    Menu* menu = nullptr;
    ImageButton* button = nullptr;
    int presses = 0;
};

// --- one finger's path ----------------------------------------------------------------------------------

struct TouchPath {
    const char* name;
    std::vector<Vec2> points;  ///< began at the first, moved through the middle, ended at the last
    int presses;
    std::vector<std::string> layerCalls;
    bool cancelled = false;  ///< the platform took the touch back at the last point instead
};

class MenuTouchPath : public MenuTest, public ::testing::WithParamInterface<TouchPath> {};

TEST_P(MenuTouchPath, TheButtonFiresOnlyWhenATouchThatBeganOnItEndsOnIt) {
    const TouchPath& path = GetParam();
    down(path.points.front());
    for (std::size_t i = 1; i + 1 < path.points.size(); ++i) {
        moveTo(path.points[i]);
    }
    if (path.cancelled) {
        cancel(path.points.back());
    } else {
        up(path.points.back());
    }
    EXPECT_EQ(presses, path.presses);
    // A touch the menu took never reaches the layer, in any phase.
    EXPECT_EQ(calls, path.layerCalls);
    EXPECT_EQ(button->imageName(), "button.png");
}

const Vec2 kOn{300, 200};
const Vec2 kOnEdge{330, 215};  // the normal picture's upper right corner
const Vec2 kOff{600, 600};

INSTANTIATE_TEST_SUITE_P(
    Paths, MenuTouchPath,
    ::testing::Values(
        TouchPath{"Tap", {kOn, kOn}, 1, {}}, TouchPath{"TapOnTheEdge", {kOnEdge, kOnEdge}, 1, {}},
        TouchPath{"SlidesOff", {kOn, kOff}, 0, {}}, TouchPath{"SlidesOffAndBack", {kOn, kOff, kOn}, 1, {}},
        TouchPath{"BeganElsewhere", {kOff, kOn, kOn}, 0, {"screen began", "screen moved", "screen ended"}},
        TouchPath{"CancelledOnIt", {kOn, kOn}, 0, {}, true},
        TouchPath{"CancelledAfterSlidingBack", {kOn, kOff, kOn}, 0, {}, true},
        TouchPath{"BeganElsewhereCancelledOnIt", {kOff, kOn}, 0, {"screen began", "screen cancelled"}, true}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(MenuTest, AHeldButtonShowsItsPressedPicture) {
    down(kOn);
    EXPECT_EQ(button->imageName(), "button_down.png");
    moveTo(kOff);
    EXPECT_EQ(button->imageName(), "button.png");
    moveTo(kOn);
    EXPECT_EQ(button->imageName(), "button_down.png");
    up(kOn);
    EXPECT_EQ(button->imageName(), "button.png");
    EXPECT_EQ(presses, 1);
}

TEST_F(MenuTest, AMenuWorksWhileItsLayersTouchHandlingIsOff) {
    layer->setTouchEnabled(false);
    tap(kOn);
    tap(kOff);
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(calls.empty());
}

TEST_F(MenuTest, OfOneSetOfTouchesTheLayerGetsOnlyThoseNoMenuTook) {
    scenes().touchesBegan({Touch{1, view(kOn)}, Touch{2, view(kOff)}});
    ASSERT_EQ(layer->began, 1);
    ASSERT_EQ(layer->lastTouches.size(), 1u);
    EXPECT_EQ(layer->lastTouches.front().id, 2);
    EXPECT_EQ(button->imageName(), "button_down.png");
    scenes().touchesEnded({Touch{1, view(kOn)}, Touch{2, view(kOff)}});
    EXPECT_EQ(presses, 1);
    ASSERT_EQ(layer->lastTouches.size(), 1u);
    EXPECT_EQ(layer->lastTouches.front().id, 2);
}

TEST_F(MenuTest, ASecondFingerNeitherDropsNorStealsAHeldButton) {
    down(kOn, 1);
    down(kOff, 2);  // elsewhere: the layer's
    down(kOn, 3);   // on the held button: the menu is busy, so the layer's too
    EXPECT_EQ(button->imageName(), "button_down.png");
    EXPECT_EQ(layer->began, 2);
    up(kOn, 3);
    up(kOff, 2);
    EXPECT_EQ(presses, 0);
    up(kOn, 1);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(button->imageName(), "button.png");
}

// A touch taken back lets go of its button: the next finger can press it, and a late "ended" for the
// taken-back finger presses nothing.
TEST_F(MenuTest, ACancelledTouchFreesTheMenuAndItsEndPressesNothing) {
    down(kOn, 1);
    cancel(kOn, 1);
    EXPECT_EQ(button->imageName(), "button.png");
    up(kOn, 1);
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"screen ended"})) << "a finger no menu holds is the layer's";
    tap(kOn);
    EXPECT_EQ(presses, 1);
}

TEST_F(MenuTest, AShrunkMenuTakesItsButtonsAlong) {
    menu->setPosition({100, 100});
    menu->setScale(0.5f);
    // The button now sits at (100 + 300 / 2, 100 + 200 / 2), at half its size.
    EXPECT_EQ(button->boundingBox(), Rect::centredAt({250, 200}, {30, 15}));
    tap({264, 207});
    EXPECT_EQ(presses, 1);
    tap({270, 200});  // inside the unshrunk picture, outside the shrunk one
    EXPECT_EQ(presses, 1);

    // Closed as a popup closes: scale 0. Not even its centre can be hit, and the touch goes on to the layer.
    menu->setScale(0.0f);
    tap(button->worldPosition());
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(layer->began, 2);
}

TEST_F(MenuTest, TheTopmostButtonAndMenuTakeAnOverlappingTouch) {
    int under = 0, over = 0, topMenu = 0;
    // A second button in the same menu, added later, over the first.
    menu->addChild(makeButton({310, 200}, over));
    tap({305, 200});
    EXPECT_EQ(over, 1);
    EXPECT_EQ(presses, 0);

    // A menu of a higher z-order, though added before, comes first.
    auto buttons = std::vector<std::unique_ptr<ImageButton>>{};
    buttons.push_back(makeButton({300, 200}, under));
    buttons.push_back(makeButton({305, 200}, topMenu));
    Menu* top = layer->addChild(Menu::create(std::move(buttons)), 5);
    tap({305, 200});
    EXPECT_EQ(topMenu, 1);
    EXPECT_EQ(under, 0);
    EXPECT_EQ(over, 1);

    // Hidden menus and hidden buttons take nothing.
    top->setVisible(false);
    tap({305, 200});
    EXPECT_EQ(over, 2);
    menu->children().back()->setVisible(false);
    tap({305, 200});
    EXPECT_EQ(presses, 1);
}

TEST_F(MenuTest, AButtonMayReplaceItsOwnSceneFromItsCallback) {
    test::TestScreen next = test::makeScreen("next", &calls);
    Scene* incoming = next.scene.get();
    auto leaving = engine->button("button.png", "button_down.png", [&] {
        scenes().replaceScene(std::move(next.scene));
        layer->note("callback returns");
    });
    leaving->setPosition({700, 100});
    layer->addChild(Menu::create(std::move(leaving)));
    tap({700, 100});
    EXPECT_EQ(scenes().runningScene(), incoming);
    EXPECT_EQ(calls, (std::vector<std::string>{"screen callback returns", "screen destroyed"}));
}

TEST_F(MenuTest, AHeldTouchIsDroppedWhenTheSceneIsReplaced) {
    test::TestScreen next = test::makeScreen("next", &calls);
    layer->onBack = [&] { scenes().replaceScene(std::move(next.scene)); };
    down(kOn);
    scenes().backKey();
    up(kOn);  // the old button is gone; its touch ends on the new screen's layer
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"screen back", "screen destroyed", "next ended"}));
}

}  // namespace
}  // namespace hh
