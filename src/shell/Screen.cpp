/*
 * Builds the shared parts of a screen and tracks its touches, going through the current Engine for
 * pictures, labels, effects and buttons. readScreenMetrics() must run first: until then the scales
 * are 0, so sprites and labels added by the helpers would have no size. Touch handlers store a
 * point through takeTouch(), and hits() tests nodes against that stored point. A popup is
 * assembled from the same helpers and takes over input by switching the layer's own touches off
 * until closePopup().
 */
#include "shell/Screen.hpp"

#include "content/GameFiles.hpp"
#include "engine/Engine.hpp"
#include "engine/SceneManager.hpp"
#include "shell/DesignSpace.hpp"

namespace hh {

Screen::Screen() {
    setClock(Engine::current().scenes());
}

void Screen::readScreenMetrics() {
    windowSize_ = Engine::current().scenes().windowSize();
    sx_ = design::scaleX(windowSize_);
    sy_ = design::scaleY(windowSize_);
}

// Uses the stored window size: in a 2048 x 1536 window, design point (497, 419) gives (994, 838).
Vec2 Screen::design(float x, float y) const {
    return design::toWindow(windowSize_, {x, y});
}

Vec2 Screen::centre() const {
    return {windowSize_.width * 0.5f, windowSize_.height * 0.5f};
}

Sprite* Screen::addSprite(std::string_view file, Vec2 at, int z) {
    Sprite* sprite = addChild(Engine::current().sprite(file), z);
    sprite->setPosition(at);
    sprite->setScale(sx_, sy_);
    return sprite;
}

Label* Screen::addLabel(std::string text, float size, Vec2 at, int z) {
    Label* label = addChild(Engine::current().label(std::move(text), "Arial", size), z);
    label->setPosition(at);
    label->setScale(sx_, sy_);
    return label;
}

ParticleEmitter* Screen::addEmitter(std::string_view file, int z, Vec2 at) {
    // Unlike sprites and labels, the emitter gets no (sx, sy) scale here.
    ParticleEmitter* emitter = addChild(Engine::current().emitter(file), z);
    emitter->setPosition(at);
    return emitter;
}

// An empty set leaves the stored point as it was and returns it.
Vec2 Screen::takeTouch(const TouchSet& touches) {
    if (!touches.empty()) {
        touchPoint_ = Engine::current().scenes().toDrawing(touches.front().location);
    }
    return touchPoint_;
}

bool Screen::hits(const Node* node) const {
    // A null node counts as not hit.
    return node && node->boundingBox().contains(touchPoint_);
}

void Screen::onTouchesMoved(const TouchSet& touches) {
    takeTouch(touches);
}

void Screen::onTouchesEnded(const TouchSet& touches) {
    const Vec2 p = takeTouch(touches);
    Engine::current().log().debug("x==>%f,y==>%f", static_cast<double>(p.x), static_cast<double>(p.y));
}

void Screen::pulse(Node& node) {
    // With sx 2 and sy 1, m is 1.5: the node swells to about 1.8 and settles at 1.5 on both axes,
    // whatever its scale was before.
    const float m = meanScale();
    // m x 1.2 is formed in double and rounded to float, as the art was tuned with.
    const float swell = static_cast<float>(static_cast<double>(m) * 1.2);
    node.runAction(Sequence::create(ScaleTo::create(0.2f, swell), ScaleTo::create(0.2f, m)));
}

std::unique_ptr<ImageButton> Screen::button(std::string_view file, float x, float y,
                                            ImageButton::Callback callback) {
    auto item = Engine::current().button(file, file, std::move(callback));
    item->setPosition(design(x, y));
    return item;
}

Sprite* Screen::addBackdrop() {
    return addSprite(files::kPopupBackdrop, centre());
}

Menu* Screen::addMenu(std::vector<std::unique_ptr<ImageButton>> list) {
    Menu* menu = addChild(Menu::create(std::move(list)));
    menu->setPosition({0, 0});
    return menu;
}

Popup Screen::openPopup(std::string_view boxFile, Vec2 boxAt,
                        std::vector<std::unique_ptr<ImageButton>> list) {
    Popup popup;
    popup.backdrop = addBackdrop();
    popup.box = addSprite(boxFile, design(boxAt.x, boxAt.y));
    popup.menu = addMenu(std::move(list));
    setTouchEnabled(false);
    return popup;
}

void Screen::closePopup(std::initializer_list<Node*> nodesInOrder) {
    // Null entries are skipped. Scale 0 hides a node without removing it, so it stays a child of
    // the screen and the Popup's pointers stay valid.
    for (Node* node : nodesInOrder) {
        if (node) {
            node->setScale(0.0f);
        }
    }
    setTouchEnabled(true);
}

}  // namespace hh
