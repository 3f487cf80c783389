// One game inside a host with what draws it, and the one order in which every host tears them down.
#pragma once

#include <concepts>
#include <memory>
#include <vector>

#include "app/Launch.hpp"
#include "engine/Engine.hpp"
#include "engine/Renderer.hpp"
#include "engine/RendererAttachment.hpp"

namespace hh {

/// Where the graphics context of a game's renderers stands when the game ends.
enum class GraphicsContext {
    Current,  ///< current on this thread: the renderers delete what they uploaded
    Gone,     ///< lost with its surface: the renderers forget their names, as there is nothing to delete
};

/// Owns a host's engine and the renderers that draw it (a window's, a screenshot canvas, an
/// offscreen context's). Ending goes in one order: each drawing, newest first, leaves the engine's
/// list and is destroyed, while the host still holds its graphics context; then the engine, with
/// the game's screens and pictures. The host's window or context goes after that.
class HostedGame {
  public:
    HostedGame() = default;
    ~HostedGame() { end(); }
    HostedGame(const HostedGame&) = delete;
    HostedGame& operator=(const HostedGame&) = delete;

    /// Starts a game afresh, as a new process would (freshEngine). A game still running must have
    /// been ended first.
    Engine& start(EngineConfig config, const LaunchOptions& options = {});

    /// Ends the game (nothing when none runs). With GraphicsContext::Current the host's context
    /// must be current on this thread.
    void end(GraphicsContext context = GraphicsContext::Current);

    /// The running game's engine; null before start and after end.
    Engine* engine() const { return engine_.get(); }

    /// Hands `drawing` to the game; `renderer`, which belongs to it, hears of the pictures the
    /// cache drops and of a lost context until the game ends. Needs a running game.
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

    std::unique_ptr<Engine> engine_;
    std::vector<Drawing> drawings_;
};

}  // namespace hh

// Why one owner: the hosts had each written the teardown out, in three different orders (one
// destroyed the engine before its renderer, one kept a canvas past the renderer's context); a
// drawing destroyed after its context deletes nothing, and one left on the engine's list would be
// called after its end. Members destroyed in declaration order cannot say when a context must be
// current, so the host calls end() where its context is still there.
