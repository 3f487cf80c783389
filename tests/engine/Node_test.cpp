/*
 * Checks the geometry and the lifetime rules of a node tree: which points a box holds, how a
 * child's place, scale and box follow from its parents, in what order children are kept and drawn,
 * and what ends with a node. Most trees here are built on the stack with no scene, since a box can
 * be asked for without a clock. Actions and timed calls need one, so those tests give the tree the
 * scene manager's clock, directly or by running a scene, and advance time with frames(), 60 to the
 * second.
 */
#include "engine/Node.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Action.hpp"
#include "engine/Geometry.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneManager.hpp"
#include "engine/Sprite.hpp"
#include "support/EngineHarness.hpp"

namespace hh {

// Shows failing boxes as numbers.
void PrintTo(const Rect& r, std::ostream* out);
// GoogleTest finds this by argument-dependent lookup, so it has to stand in Rect's own namespace;
// declared inside the unnamed one below it would not be found.
void PrintTo(const Rect& r, std::ostream* out) {
    *out << "{x " << r.x << ", y " << r.y << ", w " << r.width << ", h " << r.height << "}";
}

namespace {

// --- boxes -------------------------------------------------------------------------------------------

struct ContainsCase {
    // Becomes the end of the test's name, so it takes letters and digits, and no two cases may
    // share one.
    const char* name;
    Rect box;
    Vec2 point;
    bool inside;
};

class RectContains : public ::testing::TestWithParam<ContainsCase> {};

TEST_P(RectContains, EdgesCountAndEmptyBoxesHoldNothing) {
    const ContainsCase& c = GetParam();
    EXPECT_EQ(c.box.contains(c.point), c.inside);
}

// Spans x 10 to 110 and y 20 to 70; the edge, corner and just-outside points below are taken from
// these.
const Rect kBox{10, 20, 100, 50};
// Empty boxes need a rule of their own: with edges counting, 50 <= 50 <= 50 would let the
// zero-width box hold (50, 70). A negative width is not turned round either, so x 45 is outside
// although it lies between 40 and 50.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectContains,
    ::testing::Values(ContainsCase{"Centre", kBox, {60, 45}, true},
                      ContainsCase{"LowerLeftCorner", kBox, {10, 20}, true},
                      ContainsCase{"UpperRightCorner", kBox, {110, 70}, true},
                      ContainsCase{"LeftEdge", kBox, {10, 45}, true},
                      ContainsCase{"TopEdge", kBox, {60, 70}, true},
                      ContainsCase{"JustLeft", kBox, {9.999f, 45}, false},
                      ContainsCase{"JustAbove", kBox, {60, 70.001f}, false},
                      ContainsCase{"ZeroWidthAtItsCentre", {50, 50, 0, 40}, {50, 70}, false},
                      ContainsCase{"ZeroHeightOnItsEdge", {50, 50, 40, 0}, {60, 50}, false},
                      ContainsCase{"ZeroSizeAtItsPoint", {50, 50, 0, 0}, {50, 50}, false},
                      ContainsCase{"NegativeWidth", {50, 50, -10, 10}, {45, 55}, false}),
    [](const auto& test) { return std::string(test.param.name); });

class NodeTest : public test::EngineTest {};

TEST_F(NodeTest, TheBoxComposesTheParentsPositionsAndScales) {
    Node root;
    root.setPosition({100, 200});
    root.setScale(2.0f, 3.0f);
    Node* middle = root.addChild(std::make_unique<Node>());
    middle->setPosition({10, 10});
    middle->setScale(0.5f);
    Sprite* sprite = middle->addChild(engine->sprite("wide.png"));  // 100 x 50
    sprite->setPosition({20, -4});
    sprite->setScale(2.0f, 1.0f);

    // Scales multiply down the tree, axis by axis: x is 2 * 0.5 * 2 = 2, y is 3 * 0.5 * 1 = 1.5.
    EXPECT_EQ(sprite->worldScale(), (Vec2{2.0f, 1.5f}));
    // middle sits at (120, 230) with scale (1, 1.5); the sprite 20 and -4 further, scaled by that.
    EXPECT_EQ(sprite->worldPosition(), (Vec2{140, 224}));
    // The position is the box's centre, and the 100 x 50 picture becomes 100 * 2 by 50 * 1.5.
    EXPECT_EQ(sprite->boundingBox(), Rect::centredAt({140, 224}, {200, 75}));
}

TEST_F(NodeTest, AShrunkParentTakesItsChildrenAlongAndTheyCanNeverBeHit) {
    Node menu;
    Sprite* button = menu.addChild(engine->sprite("button.png"));
    button->setPosition({300, 400});
    ASSERT_TRUE(button->boundingBox().contains({300, 400}));

    // This also pulls the button's position onto the menu's origin: 300 * 0 and 400 * 0.
    menu.setScale(0.0f);
    const Rect box = button->boundingBox();
    EXPECT_EQ(box.width, 0.0f);
    EXPECT_EQ(box.height, 0.0f);
    // The old place, the menu's origin and the collapsed box's own centre, which a plain
    // edge-inclusive test would accept.
    for (Vec2 p : {Vec2{300, 400}, Vec2{0, 0}, box.centre()}) {
        EXPECT_FALSE(box.contains(p)) << p.x << ", " << p.y;
    }

    menu.setScale(1.0f, 0.0f);  // one axis is enough
    // The width is back, but the box is a flat line at y 0, and even its own centre is not inside.
    EXPECT_FALSE(button->boundingBox().contains(button->worldPosition()));
}

TEST_F(NodeTest, AMirroredNodeStillHasAPositiveBox) {
    Sprite* sprite = nullptr;
    Node root;
    sprite = root.addChild(engine->sprite("square.png"));
    sprite->setPosition({50, 50});
    sprite->setScale(-1.0f, 2.0f);
    // The sign of the scale must not reach the box: a width of -40 would fail contains(), as the
    // NegativeWidth case shows.
    EXPECT_EQ(sprite->boundingBox(), Rect::centredAt({50, 50}, {40, 80}));
}

TEST_F(NodeTest, ChildrenKeepZOrderThenArrivalOrder) {
    Node root;
    std::vector<std::pair<std::string, int>> added{{"a", 1},  {"b", 0}, {"c", 1},
                                                   {"d", -1}, {"e", 0}, {"f", -1}};
    std::map<const Node*, std::string> names;
    for (const auto& [name, z] : added) {
        names[root.addChild(std::make_unique<Node>(), z)] = name;
    }
    std::string order;
    for (const auto& child : root.children()) {
        order += names[child.get()];
    }
    // z -1 gives d and f, z 0 gives b and e, z 1 gives a and c; within one z the earlier added
    // comes first.
    EXPECT_EQ(order, "dfbeac");

    // Drawing order goes down each subtree before the next sibling.
    Node* b = nullptr;
    for (const auto& child : root.children()) {
        if (names[child.get()] == "b") {
            b = child.get();
        }
    }
    names[b->addChild(std::make_unique<Node>())] = "b1";
    std::vector<std::string> visited;
    root.forEachDescendant([&](const Node& n) { visited.push_back(names[&n]); });
    // b1 follows b at once, ahead of b's sibling e, and root itself is not visited.
    EXPECT_EQ(visited, (std::vector<std::string>{"d", "f", "b", "b1", "e", "a", "c"}));
}

TEST_F(NodeTest, AnEmptyChildAddsNothing) {
    Node root;
    // A null child is turned away with a null result instead of being kept as an empty entry.
    EXPECT_EQ(root.addChild(std::unique_ptr<Node>()), nullptr);
    EXPECT_TRUE(root.children().empty());
}

TEST_F(NodeTest, InvisibleNodesDrawNothingBelowThem) {
    Node root;
    Sprite* parent = root.addChild(engine->sprite("wide.png"));
    parent->addChild(engine->sprite("square.png"));
    root.addChild(engine->sprite("button.png"));
    test::NotingRenderer renderer;
    root.visit(renderer);
    EXPECT_EQ(renderer.images, (std::vector<std::string>{"wide.png", "square.png", "button.png"}));
    // Drawing adds to this list, so the first visit's three names have to go before the second.
    renderer.images.clear();
    parent->setVisible(false);
    root.visit(renderer);
    // square.png was not hidden itself; it goes because its parent is.
    EXPECT_EQ(renderer.images, std::vector<std::string>{"button.png"});
}

TEST_F(NodeTest, DestroyingANodeCancelsItsActionsAndTimedCallsAndThoseOfItsChildren) {
    int ran = 0;
    auto root = std::make_unique<Node>();
    Node* child = root->addChild(std::make_unique<Node>());
    Node* grandchild = child->addChild(std::make_unique<Node>());
    Node keeper;
    root->setClock(scenes());  // and so its subtree
    keeper.setClock(scenes());
    for (Node* n : {root.get(), child, grandchild, &keeper}) {
        n->runAction(MoveTo::create(1.0f, {100, 100}));
        n->schedule(
            "every-frame", [n, &ran] { n->setOpacity(static_cast<std::uint8_t>(++ran % 256)); }, 0.0);
        n->scheduleOnce(
            "later", [n] { n->setScale(3.0f); }, 0.5);
    }
    frames(2);
    // Two frames are 1/30 s, too short for a move or a delayed call to finish: four nodes with one
    // action and two timed calls each.
    ASSERT_EQ(actions().size(), 4u);
    ASSERT_EQ(scheduler().size(), 8u);

    root.reset();
    EXPECT_EQ(actions().size(), 1u);
    EXPECT_EQ(actions().countFor(&keeper), 1u);
    EXPECT_EQ(scheduler().size(), 2u);
    // Under AddressSanitizer any call on the destroyed nodes would be a use after free.
    frames(60);
    // After 62 frames both the 1 s move and the 0.5 s call are over, so the surviving node's work
    // was not cancelled along with the rest.
    EXPECT_EQ(keeper.position(), (Vec2{100, 100}));
    EXPECT_EQ(keeper.scaleX(), 3.0f);
}

TEST_F(NodeTest, ANodeRunsOnTheClockOfTheTreeItJoins) {
    auto scene = Scene::create();
    auto built = std::make_unique<Node>();  // a subtree built before it joins anything
    Node* inner = built->addChild(std::make_unique<Node>());
    Node* early = scene->addChild(std::move(built));
    // Joining a scene that does not run yet gives no clock.
    EXPECT_EQ(inner->clock(), nullptr);
    scenes().runWithScene(std::move(scene));
    EXPECT_EQ(early->clock(), &scenes()) << "the scene the scene manager runs hands its clock down";
    EXPECT_EQ(inner->clock(), &scenes());
    Node* late = inner->addChild(std::make_unique<Node>());
    EXPECT_EQ(late->clock(), &scenes()) << "a child added later takes its parent's";

    late->runAction(MoveTo::create(0.5f, {40, 20}));
    late->scheduleOnce(
        "later", [late] { late->setOpacity(7); }, 0.25);
    // One frame more than the 30 that the 0.5 s move takes; the 0.25 s call falls due halfway.
    frames(31);
    EXPECT_EQ(late->position(), (Vec2{40, 20}));
    EXPECT_EQ(late->opacity(), 7);
}

}  // namespace
}  // namespace hh
