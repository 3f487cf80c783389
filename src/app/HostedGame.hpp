// The host core: one game inside a host with what draws it. Every host (the desktop window, the
// simulator, the phone's native interface, the page) passes each step, input and lifecycle call
// through here, and keeps only what its platform needs: its loop or callbacks, its input mapping,
// its context and surface.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <vector>

#include "app/GameState.hpp"
#include "app/Launch.hpp"
#include "app/PlayClock.hpp"
#include "engine/Engine.hpp"
#include "engine/Renderer.hpp"
#include "engine/RendererAttachment.hpp"
#include "engine/Touch.hpp"

namespace hh {

/// Where the graphics context of a game's renderers stands when the game ends.
enum class GraphicsContext {
    Current,  ///< current on this thread: the renderers delete what they uploaded
    Gone,     ///< lost with its surface: the renderers forget their names, as there is nothing to delete
};

/// One call a host passed into the game, as HostedGame's call listener hears it.
struct HostCall {
    enum class Kind {
        Launch,         ///< the game started on a surface of `size`
        Restore,        ///< the graphics context was made anew; every screen keeps its state
        Resize,         ///< the screens built from now on are laid out for `size`
        Step,           ///< game time advanced by `seconds` (after the clamp)
        Touch,          ///< `touches` in `phase`, in view points
        BackKey,        ///< the platform's back key
        Background,     ///< the application went to the background
        Foreground,     ///< the application came back
        Close,          ///< the platform closed the game (the window's close button)
        MemoryWarning,  ///< the platform is short of memory
    };
    Kind kind = Kind::Step;
    double seconds = 0.0;
    TouchPhase phase = TouchPhase::Began;
    TouchSet touches;
    Size size;
};

/// Owns a host's engine and the renderers that draw it (a window's, a screenshot canvas, an
/// offscreen context's), and is the one way in for what the host tells the game. Ending goes in one
/// order: each drawing, newest first, leaves the engine's list and is destroyed, while the host
/// still holds its graphics context; then the engine, with the game's screens and pictures. The
/// host's window or context goes after that.
class HostedGame {
  public:
    /// The longest step of game time one frame may take: after a stall the game slows down rather
    /// than jumping ahead.
    static constexpr double kMaxStep = 0.1;

    HostedGame() = default;
    ~HostedGame() { end(); }
    HostedGame(const HostedGame&) = delete;
    HostedGame& operator=(const HostedGame&) = delete;

    // --- the game's life ------------------------------------------------------------------------

    /// Makes the game's engine afresh, as a new process would (freshEngine). A game still running
    /// must have been ended first.
    Engine& start(EngineConfig config, const LaunchOptions& options = {});
    /// Starts the started engine's game as the phone does, on a surface of `window` (the size the
    /// screens read); a trip to the background that came before is applied at once.
    void launch(Size window);
    /// The graphics context was made anew: every renderer uploads again as it draws, and the game
    /// goes on where it was.
    void restoreGraphics();
    /// The screens built from now on are laid out for `window`; the running one is stretched to
    /// it. False (and nothing changes) when it is the size already.
    bool resize(Size window);
    /// Ends the game (nothing when none runs). With GraphicsContext::Current the host's context
    /// must be current on this thread.
    void end(GraphicsContext context = GraphicsContext::Current);

    /// The running game's engine; null before start and after end.
    Engine* engine() const { return engine_.get(); }
    /// A game was started and has not ended (the main menu's back key ends it).
    bool running() const;
    /// A game was started and has ended.
    bool ended() const;
    /// The size the screens are laid out for.
    Size windowSize() const;
    /// Game seconds stepped since the game started, summed as a replay of its recording sums them.
    double time() const { return clock_.seconds(); }

    // --- frames ---------------------------------------------------------------------------------

    /// Steps the running game by `seconds`, clamped to 0..`longest` (not-a-number and negative
    /// steps are no time). Returns the step taken; 0 when no game runs. Only a replay, whose frame
    /// lines name their exact step, asks for more than kMaxStep.
    double step(double seconds, double longest = kMaxStep);
    /// Draws one frame with `renderer`: the running scene, then `over` (a host's own overlay) if
    /// given. Needs a started game.
    void draw(Renderer& renderer, const std::function<void(Renderer&)>& over = {});
    /// step, then draw when the game still runs. False once the game has ended.
    bool frame(double seconds, Renderer& renderer);
    /// True while the last frame drawn shows the game as it is now: no step, input or restore came
    /// since.
    bool drawn() const { return drawn_; }

    // --- input and lifecycle --------------------------------------------------------------------

    /// Touches in view points (origin top left). Ignored (false) while no game runs, or for a touch
    /// at a point that is not a number.
    bool touch(TouchPhase phase, const TouchSet& touches);
    /// The platform's back key; ignored while no game runs.
    void backKey();
    /// The platform closed the game, as the main menu's back key ends it; ignored while no game
    /// runs.
    void close();
    /// The app went to the background (true) or came back (false). Repeated calls count once
    /// (false); while no game runs the latch is only remembered, and launch applies it.
    bool setBackground(bool background);
    /// The platform's memory warning: every picture no live scene uses is dropped. Ignored while
    /// no game runs.
    void memoryWarning();
    bool inBackground() const { return background_; }
    /// Tells the application of a trip to the background (true) or back, whatever the latch says:
    /// the simulator's scripts say what a platform says, repeated calls included.
    void passBackground(bool background);

    // --- what the host reads --------------------------------------------------------------------

    /// The game's state now (screen, level, globals, store, textures, and the nodes when asked
    /// for). Needs a started game.
    GameState state(WithNodes nodes = WithNodes::No) const;
    /// Hears every call above that reaches the game, in the order they come (a recorder of a run
    /// hooks here). One listener; an empty one stops it.
    void setCallListener(std::function<void(const HostCall&)> listener) { listener_ = std::move(listener); }

    // --- what draws the game --------------------------------------------------------------------

    /// Hands `drawing` to the game; `renderer`, which belongs to it, hears of the pictures the
    /// cache drops and of a lost context until the game ends. Needs a started game.
    template <class T>
    T& add(std::unique_ptr<T> drawing, Renderer& renderer) {
        T& added = *drawing;
        drawings_.push_back({std::move(drawing), &renderer, engine_->attach(renderer)});
        return added;
    }

    /// Hands a renderer to the game (as above).
    template <class T>
    requires std::derived_from<T, Renderer> T& add(std::unique_ptr<T> renderer) {
        Renderer& drawn = *renderer;
        return add(std::move(renderer), drawn);
    }

  private:
    struct Drawing {
        std::shared_ptr<void> owner;  ///< the renderer or what holds it, with its own deleter
        Renderer* renderer;
        RendererAttachment link;
    };

    void heard(HostCall what);
    /// The application's hook for a trip to the background or back.
    void tellApplication(bool background);

    std::unique_ptr<Engine> engine_;
    std::vector<Drawing> drawings_;
    std::function<void(const HostCall&)> listener_;
    bool background_ = false;
    bool drawn_ = false;
    PlayClock clock_;
};

}  // namespace hh

// Why one core: the hosts had each written the step's clamp, the frame, the background latch, the
// state dump and the teardown out, and one change of the lifecycle had to be made four times (the
// teardown had come out in three different orders). Members destroyed in declaration order cannot
// say when a context must be current, so the host calls end() where its context is still there.
