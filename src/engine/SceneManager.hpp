// Runs one scene at a time: replaces it at once or through a fade through black, pauses and
// resumes time, routes touches and the back key, and draws.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "engine/Geometry.hpp"
#include "engine/Scene.hpp"
#include "engine/Touch.hpp"

namespace hh {

class Menu;
class Renderer;
class Scheduler;
class ActionManager;

/// Also the clock of the nodes of the scenes it runs: their actions and timed calls run on the
/// scheduler and the action list it ticks.
class SceneManager final : public NodeClock {
  public:
    SceneManager(Scheduler& scheduler, ActionManager& actions) : scheduler_(scheduler), actions_(actions) {}
    ~SceneManager();

    // --- the nodes' clock ------------------------------------------------------------------------

    void runAction(Node& node, std::unique_ptr<Action>&& action) override;
    Scheduler& scheduler() override { return scheduler_; }
    void forget(Node& node) override;

    // --- the view --------------------------------------------------------------------------------

    /// Sets the window size in pixels: the drawing surface the frames fill. The first call attaches
    /// the view. A later one (the surface changed size) takes effect at the next frame: scenes built
    /// before it keep their layout and are drawn stretched from the size they were laid out for
    /// (Scene::layoutSize) to the new one, and touches map back through the same stretch; a scene
    /// built after it is laid out for the new size (screens read windowSize when they are built).
    void setWindowSize(Size size);
    Size windowSize() const { return window_; }
    bool hasView() const { return hasView_; }
    /// Converts a view point (origin top left, y down, surface pixels) to the running scene's drawing
    /// coordinates (origin bottom left, in the size it was laid out for).
    Vec2 toDrawing(Vec2 view) const;

    // --- scenes ----------------------------------------------------------------------------------

    /// Runs the first scene, without a transition. Every scene handed over takes this clock.
    void runWithScene(std::unique_ptr<Scene> scene);
    /// Replaces the running scene at once. The old scene is destroyed when the call that asked for
    /// it (a touch, a key, a timed call) has returned, so a screen may ask from its own handlers.
    void replaceScene(std::unique_ptr<Scene> scene);
    /// Replaces the running scene through a fade through black of `seconds`: the old scene fades
    /// out over the first half, the new one in over the second. Both tick; no touch reaches either,
    /// and the back key goes to the new one.
    void replaceScene(std::unique_ptr<Scene> scene, float seconds);

    /// The scene that is running, or during a fade the incoming one.
    Scene* runningScene() const;
    /// The outgoing scene during a fade, else nullptr.
    Scene* outgoingScene() const { return fade_ ? fade_->outgoing.get() : nullptr; }
    bool fading() const { return fade_ != nullptr; }

    /// Called with every scene as it is handed over (the simulator prints them).
    void setSceneListener(std::function<void(const Scene&)> listener) { listener_ = std::move(listener); }
    /// Called whenever a scene has been destroyed (the engine then lets go of pictures beyond the
    /// texture budget).
    void setSceneGoneListener(std::function<void()> listener) { gone_ = std::move(listener); }

    // --- time ------------------------------------------------------------------------------------

    /// Holds timed calls, actions and fades; drawing and input go on.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    /// Holds time while the application is in the background, apart from pause(): coming back
    /// lifts only this hold, so a game paused before it went away is still paused.
    void pauseForBackground() { background_ = true; }
    void resumeFromBackground() { background_ = false; }
    /// True while time is held, by pause() or by the background.
    bool paused() const { return paused_ || background_; }
    /// Ends the application; hosts stop their loop.
    void end() { ended_ = true; }
    bool ended() const { return ended_; }

    /// One frame of `dt` seconds: timed calls, then actions, then the fade.
    ///
    /// An action starts at the moment the call that made it runs. A timed call runs at the end of
    /// the frame's interval (its due time has passed by then), so an action it starts takes its first
    /// step in the next frame: at its start time it is in its start state, and it ends exactly its
    /// duration later. An action started between frames (a touch, a key) takes its first step in
    /// the frame that follows, by the whole of it: a pulse on a tap peaks 0.2 s after the tap.
    void tick(double dt);
    /// Draws the frame.
    void draw(Renderer& renderer) const;

    // --- input -----------------------------------------------------------------------------------

    /// Routes `touches` in `phase` to the phase's call below: what a host calls for every event.
    void touches(TouchPhase phase, const TouchSet& touches);
    void touchesBegan(const TouchSet& touches);
    void touchesMoved(const TouchSet& touches);
    void touchesEnded(const TouchSet& touches);
    /// Touches the platform took back: a menu button they hold is let go without firing, and the
    /// layers hear onTouchesCancelled, never onTouchesEnded.
    void touchesCancelled(const TouchSet& touches);
    /// The device's back key: it reaches the running scene's layers in every state (paused, a
    /// popup open, and during a fade, where the running scene is the incoming one).
    void backKey();

  private:
    struct Fade {
        std::unique_ptr<Scene> outgoing;
        float duration;
        float elapsed = 0.0f;
    };

    void hand(std::unique_ptr<Scene> scene, float fadeSeconds);
    void applyPending();
    void finishFade();
    void sceneGone();
    void drawScene(const Scene& scene, Renderer& renderer) const;
    Menu* menuAt(Vec2 p) const;
    template <class F>
    void toLayers(const F& fn);
    /// A later phase of `touches`: each one a menu took goes to that menu (which lets go of it when
    /// the phase is the `last`), the rest to the layers whose touch handling is on.
    template <class MenuCall, class LayerCall>
    void followTouches(const TouchSet& touches, bool last, const MenuCall& toMenu, const LayerCall& toLayer);

    Scheduler& scheduler_;
    ActionManager& actions_;
    Size window_;
    bool hasView_ = false;
    bool paused_ = false;
    bool background_ = false;
    bool ended_ = false;
    std::unique_ptr<Scene> running_;
    std::unique_ptr<Fade> fade_;
    struct Pending {
        std::unique_ptr<Scene> scene;
        float fadeSeconds;
    };
    std::unique_ptr<Pending> pending_;
    std::map<int, Menu*> menuTouches_;  ///< touch id -> the menu that took it, in the running scene
    std::function<void(const Scene&)> listener_;
    std::function<void()> gone_;
};

}  // namespace hh

// Why a replacement waits for the current call to return: screens ask for the next screen from
// their own touch handlers and timed calls, and destroying the asking screen under its own feet
// would be a use-after-free. The new scene is handed over (and announced) at once; the old one is
// destroyed at the end of that call.
