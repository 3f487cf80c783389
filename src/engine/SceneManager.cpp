/*
 * Keeps one running scene, steps its time and passes input to its menus and layers. A scene handed
 * over waits in pending_ until applyPending puts it in place, once the handlers that may have
 * asked for it have returned; with a fade, the old scene moves to fade_ and lives until the fade
 * finishes. Menus get a touch before layers do, and menuTouches_ holds raw pointers to them, so it
 * must be emptied before their scene goes. Drawing and touch mapping share the scene's layout size
 * and so stay in step.
 */
#include "engine/SceneManager.hpp"

#include <string>
#include <vector>

#include "engine/ActionManager.hpp"
#include "engine/Menu.hpp"
#include "engine/Renderer.hpp"
#include "engine/Scheduler.hpp"

namespace hh {

SceneManager::~SceneManager() {
    gone_ = nullptr;
    pending_.reset();
    fade_.reset();
    running_.reset();
}

namespace {

/// Draws a scene laid out for one window size onto another: every box stretched by (sx, sy), as the
/// game's own design stretch places art, so the picture fills the surface.
class StretchedRenderer final : public Renderer {
  public:
    StretchedRenderer(Renderer& target, float sx, float sy) : target_(target), sx_(sx), sy_(sy) {}
    void beginFrame(Size window) override { target_.beginFrame(window); }
    void drawImage(const Texture& texture, const Rect& dest, Color4f tint) override {
        target_.drawImage(texture, stretched(dest), tint);
    }
    void drawText(const std::string& text, const TextStyle& style, const Rect& dest, float opacity) override {
        target_.drawText(text, style, stretched(dest), opacity);
    }
    void fillRect(const Rect& dest, Color4f colour) override { target_.fillRect(stretched(dest), colour); }
    void endFrame() override { target_.endFrame(); }

  private:
    Rect stretched(const Rect& r) const { return {r.x * sx_, r.y * sy_, r.width * sx_, r.height * sy_}; }

    Renderer& target_;
    float sx_;
    float sy_;
};

/// True when a scene laid out for `laid` is drawn on `window` as it is.
bool sameSize(Size laid, Size window) {
    // An unset layout size counts as equal, which also keeps drawScene from dividing by zero.
    return laid == window || !(laid.width > 0.0f) || !(laid.height > 0.0f);
}

}  // namespace

void SceneManager::setWindowSize(Size size) {
    window_ = size;
    hasView_ = true;
}

Vec2 SceneManager::toDrawing(Vec2 view) const {
    const Vec2 drawing{view.x, window_.height - view.y};
    const Size laid = running_ ? running_->layoutSize() : window_;
    if (sameSize(laid, window_)) {
        return drawing;
    }
    // A 480x320 layout in a 960x640 window maps view point (240, 160) to (240, 480) after the
    // flip, then to (120, 240).
    return {drawing.x * laid.width / window_.width, drawing.y * laid.height / window_.height};
}

void SceneManager::drawScene(const Scene& scene, Renderer& renderer) const {
    const Size laid = scene.layoutSize();
    if (sameSize(laid, window_)) {
        scene.visit(renderer);
        return;
    }
    StretchedRenderer stretched(renderer, window_.width / laid.width, window_.height / laid.height);
    scene.visit(stretched);
}

Scene* SceneManager::runningScene() const {
    return running_.get();
}

void SceneManager::runWithScene(std::unique_ptr<Scene> scene) {
    // Unlike replaceScene, this applies the change before returning, so it must not be called from
    // a handler of the scene being replaced.
    hand(std::move(scene), 0.0f);
    applyPending();
}

void SceneManager::replaceScene(std::unique_ptr<Scene> scene) {
    hand(std::move(scene), 0.0f);
}

void SceneManager::replaceScene(std::unique_ptr<Scene> scene, float seconds) {
    hand(std::move(scene), seconds);
}

void SceneManager::runAction(Node& node, std::unique_ptr<Action>&& action) {
    actions_.add(node, std::move(action));
}

void SceneManager::forget(Node& node) {
    actions_.removeAllFor(&node);
    scheduler_.unscheduleAll(&node);
}

void SceneManager::hand(std::unique_ptr<Scene> scene, float fadeSeconds) {
    if (!scene) {
        return;
    }
    scene->setClock(*this);
    // Only the width tells whether a layout size was set; one already there is kept.
    if (!(scene->layoutSize().width > 0.0f)) {
        scene->setLayoutSize(window_);  // built just now, for the window as it is
    }
    if (listener_) {
        listener_(*scene);
    }
    // Two replacements asked for within one call: the later one wins.
    pending_ = std::make_unique<Pending>(Pending{std::move(scene), fadeSeconds});
}

void SceneManager::applyPending() {
    if (!pending_) {
        return;
    }
    // Moved out first, so a scene asked for by a callback further down lands in an empty pending_
    // and is not lost.
    std::unique_ptr<Pending> next = std::move(pending_);
    // Menus are told while their scene still exists; the pointers would dangle once it is
    // destroyed.
    for (auto& [id, menu] : menuTouches_) {
        menu->touchCancelled();
    }
    menuTouches_.clear();
    // A fade cut short drops its outgoing scene here, and its incoming one becomes the old scene
    // of this change.
    if (fade_) {
        finishFade();
    }
    std::unique_ptr<Scene> old = std::move(running_);
    running_ = std::move(next->scene);
    if (old && next->fadeSeconds > 0.0f) {
        fade_ = std::make_unique<Fade>(Fade{std::move(old), next->fadeSeconds, 0.0f});
    }
    // When a fade began, old is empty from the move, so this runs only for a change without one.
    if (old) {
        old.reset();
        sceneGone();
    }
}

void SceneManager::finishFade() {
    fade_.reset();
    sceneGone();
}

void SceneManager::sceneGone() {
    if (gone_) {
        gone_();
    }
}

void SceneManager::tick(double dt) {
    if (paused()) {
        return;
    }
    // The hold spans the scheduler's tick alone, so only actions started by timed calls wait for
    // the next frame.
    actions_.holdNew(true);
    scheduler_.tick(dt);
    actions_.holdNew(false);
    // Applied before the actions step, so a scene replaced without a fade by a timed call is
    // already gone by then.
    applyPending();
    actions_.tick(static_cast<float>(dt));
    applyPending();
    if (fade_) {
        // A fade started earlier in this tick already counts this dt.
        fade_->elapsed += static_cast<float>(dt);
        // The small margin absorbs rounding in the summed steps, which could otherwise cost one
        // extra frame.
        if (fade_->elapsed + 1e-6f >= fade_->duration) {
            finishFade();
        }
    }
}

void SceneManager::draw(Renderer& renderer) const {
    if (!fade_) {
        if (running_) {
            drawScene(*running_, renderer);
        }
        return;
    }
    // With a duration of 1, elapsed 0.25 gives half black over the old scene and 0.75 half black
    // over the new; at 0.5 the screen is fully black, which hides the switch.
    const float progress = fade_->duration > 0.0f ? fade_->elapsed / fade_->duration : 1.0f;
    float black;
    if (progress < 0.5f) {
        drawScene(*fade_->outgoing, renderer);
        black = progress * 2.0f;
    } else {
        drawScene(*running_, renderer);
        black = (1.0f - progress) * 2.0f;
    }
    renderer.fillRect({0, 0, window_.width, window_.height}, {0, 0, 0, black > 1.0f ? 1.0f : black});
}

namespace {

bool shownInTree(const Node& node) {
    for (const Node* n = &node; n; n = n->parent()) {
        if (!n->visible()) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Needs a running scene. Menus are tried in reverse of the walk, and the first shown one whose
// touchBegan accepts the point takes the touch; hidden ones are not even asked.
Menu* SceneManager::menuAt(Vec2 p) const {
    std::vector<Menu*> menus;
    running_->forEachDescendant([&](const Node& node) {
        if (auto* menu = dynamic_cast<const Menu*>(&node)) {
            menus.push_back(const_cast<Menu*>(menu));
        }
    });
    for (auto it = menus.rbegin(); it != menus.rend(); ++it) {
        if (shownInTree(**it) && (*it)->touchBegan(p)) {
            return *it;
        }
    }
    return nullptr;
}

template <class F>
void SceneManager::toLayers(const F& fn) {
    // Collected before calling, so a handler that changes the scene's children does not disturb
    // the loop over them. Only direct children count, last first.
    std::vector<Layer*> layers;
    for (const auto& child : running_->children()) {
        if (auto* layer = dynamic_cast<Layer*>(child.get())) {
            layers.push_back(layer);
        }
    }
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        fn(**it);
    }
}

void SceneManager::touches(TouchPhase phase, const TouchSet& touches) {
    switch (phase) {
        case TouchPhase::Began:
            touchesBegan(touches);
            break;
        case TouchPhase::Moved:
            touchesMoved(touches);
            break;
        case TouchPhase::Ended:
            touchesEnded(touches);
            break;
        case TouchPhase::Cancelled:
            touchesCancelled(touches);
            break;
    }
}

void SceneManager::touchesBegan(const TouchSet& touches) {
    if (fade_ || !running_) {
        return;
    }
    TouchSet rest;
    for (const Touch& t : touches) {
        if (Menu* menu = menuAt(toDrawing(t.location))) {
            // Later phases look up this entry, so the menu keeps the touch wherever it moves.
            menuTouches_[t.id] = menu;
        } else {
            rest.push_back(t);
        }
    }
    if (!rest.empty()) {
        toLayers([&](Layer& layer) {
            if (layer.touchEnabled()) {
                layer.onTouchesBegan(rest);
            }
        });
    }
    applyPending();
}

template <class MenuCall, class LayerCall>
void SceneManager::followTouches(const TouchSet& touches, bool last, const MenuCall& toMenu,
                                 const LayerCall& toLayer) {
    if (fade_ || !running_) {
        return;
    }
    TouchSet rest;
    for (const Touch& t : touches) {
        auto it = menuTouches_.find(t.id);
        if (it == menuTouches_.end()) {
            rest.push_back(t);
            continue;
        }
        Menu* menu = it->second;
        if (last) {
            menuTouches_.erase(it);
        }
        toMenu(*menu, toDrawing(t.location));
    }
    if (!rest.empty()) {
        toLayers([&](Layer& layer) {
            if (layer.touchEnabled()) {
                toLayer(layer, rest);
            }
        });
    }
    applyPending();
}

void SceneManager::touchesMoved(const TouchSet& touches) {
    followTouches(
        touches, false, [](Menu& menu, Vec2 p) { menu.touchMoved(p); },
        [](Layer& layer, const TouchSet& rest) { layer.onTouchesMoved(rest); });
}

void SceneManager::touchesEnded(const TouchSet& touches) {
    followTouches(
        touches, true, [](Menu& menu, Vec2 p) { menu.touchEnded(p); },
        [](Layer& layer, const TouchSet& rest) { layer.onTouchesEnded(rest); });
}

void SceneManager::touchesCancelled(const TouchSet& touches) {
    // Cancelling is a last phase too, so the menu's entry is erased, and the point is not needed.
    followTouches(
        touches, true, [](Menu& menu, Vec2) { menu.touchCancelled(); },
        [](Layer& layer, const TouchSet& rest) { layer.onTouchesCancelled(rest); });
}

void SceneManager::backKey() {
    // Not a touch: the back key reaches the running screen in every state, paused or not, and
    // during a fade the incoming one.
    if (!running_) {
        return;
    }
    toLayers([](Layer& layer) {
        if (layer.backKeyEnabled()) {
            layer.onBackKey();
        }
    });
    // A replacement asked for here during a fade ends that fade at once.
    applyPending();
}

}  // namespace hh
