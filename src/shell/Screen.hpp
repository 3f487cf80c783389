// What every screen of the game shares: the screen metrics, the 1024 x 768 design space, the touch
// point, the hit test, the button pulse and the popup pattern.
#pragma once

#include <initializer_list>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ImageButton.hpp"
#include "engine/Label.hpp"
#include "engine/Layer.hpp"
#include "engine/Menu.hpp"
#include "engine/ParticleEmitter.hpp"
#include "engine/Scene.hpp"
#include "engine/Sprite.hpp"

namespace hh {

/// The three nodes of an open popup (or of the completion box): all non-owning, owned by the screen.
struct Popup {
    Sprite* backdrop = nullptr;
    Sprite* box = nullptr;
    Menu* menu = nullptr;
};

class Screen : public Layer {
  public:
    /// The screen factory: a new screen of class T, constructed by its init(); nothing when the
    /// construction fails. Every field starts as 0 or empty.
    template <class T, class... Args>
    static std::unique_ptr<T> create(Args&&... args) {
        auto screen = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
        if (!screen->init()) {
            return nullptr;
        }
        return screen;
    }

    /// A new scene holding `screen` as its only child (an empty scene when there is no screen).
    static std::unique_ptr<Scene> sceneWith(std::unique_ptr<Screen> screen) {
        auto scene = Scene::create();
        scene->addChild(std::move(screen));
        return scene;
    }

    /// The last touch, in drawing coordinates.
    Vec2 touchPoint() const { return touchPoint_; }
    float sx() const { return sx_; }
    float sy() const { return sy_; }

    /// Touch moved and touch ended are the same on every screen: store the point; ended also logs
    /// it with "x==>%f,y==>%f".
    void onTouchesMoved(const TouchSet& touches) override;
    void onTouchesEnded(const TouchSet& touches) override;

  protected:
    /// A screen runs its actions and timed calls on the engine's scene manager from the start: its
    /// init schedules before the screen joins a scene.
    Screen();

    /// Reads the window size and sets sx = W x 1/1024, sy = H / 768 (shell/DesignSpace.hpp).
    void readScreenMetrics();
    /// The window point of design point (x, y), in single precision: (W x 1/1024) x x, (H / 768) x y.
    Vec2 design(float x, float y) const;
    /// The window point of design point `at`.
    Vec2 design(Vec2 at) const { return design(at.x, at.y); }
    /// The window centre, where full-screen pictures sit.
    Vec2 centre() const;
    /// (sx + sy) / 2, the uniform scale.
    float meanScale() const { return (sx_ + sy_) / 2.0f; }
    Size windowSize() const { return windowSize_; }

    /// Adds the sprite `file` at window point `at`, scaled (sx, sy), with z-order `z`.
    Sprite* addSprite(std::string_view file, Vec2 at, int z = 0);
    /// Adds a white "Arial" label made at `size` points at window point `at`, scaled (sx, sy).
    Label* addLabel(std::string text, float size, Vec2 at, int z = 0);
    /// Adds the particle effect `file` with z-order `z`, then moves it to window point `at`.
    ParticleEmitter* addEmitter(std::string_view file, int z, Vec2 at);

    /// Takes one touch of the set, converts it to drawing coordinates and stores it as the touch
    /// point.
    Vec2 takeTouch(const TouchSet& touches);
    /// True when `node`'s current box holds the touch point, edges included.
    bool hits(const Node* node) const;

    /// The button pulse: scale to m x 1.2 over 0.2 s, then to m over 0.2 s, m = (sx + sy) / 2.
    void pulse(Node& button);

    /// An unscaled image button at design point (x, y), the same picture normal and pressed.
    std::unique_ptr<ImageButton> button(std::string_view file, float x, float y,
                                        ImageButton::Callback callback);
    /// An unscaled image button at design point `at`.
    std::unique_ptr<ImageButton> button(std::string_view file, Vec2 at, ImageButton::Callback callback) {
        return button(file, at.x, at.y, std::move(callback));
    }
    /// Adds "Popap_Bg.png" at the window centre, scaled (sx, sy).
    Sprite* addBackdrop();
    /// Adds a menu at the origin holding `buttons`.
    Menu* addMenu(std::vector<std::unique_ptr<ImageButton>> buttons);
    /// Opens a popup: backdrop, the box picture at design point `boxAt`, the buttons' menu; then
    /// switches this layer's touch handling off, so only the popup's buttons react.
    Popup openPopup(std::string_view boxFile, Vec2 boxAt, std::vector<std::unique_ptr<ImageButton>> buttons);
    /// Closes a popup: gives its nodes scale 0 in the order given, and switches touch handling on.
    void closePopup(std::initializer_list<Node*> nodesInOrder);

  private:
    Size windowSize_;
    float sx_ = 0.0f;
    float sy_ = 0.0f;
    Vec2 touchPoint_;
};

/// A vector of buttons from a list of them (initializer lists cannot hold unique_ptr).
template <class... B>
std::vector<std::unique_ptr<ImageButton>> buttons(std::unique_ptr<B>... list) {
    std::vector<std::unique_ptr<ImageButton>> all;
    (all.push_back(std::move(list)), ...);
    return all;
}

}  // namespace hh

// Why a base class: the four screens are layers that differ only in what they build and how they
// react; the metrics, the touch point and the popup pattern are the same code for all of them.
