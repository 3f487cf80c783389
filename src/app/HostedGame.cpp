/*
 * Carries a host's calls into one engine and keeps what outlives a single call: the clock, the
 * background latch and whether the last drawing is still current. Steps, touches and the back key
 * share one path: check that a game runs, tell the listener, clear drawn_, then reach the scene
 * manager. The listener hears a call before the game acts on it, so the order holds even when that
 * call ends the game. The order of use is start, launch, frames and input, then end.
 */
#include "app/HostedGame.hpp"

#include <algorithm>
#include <cmath>

#include "app/EntryPoints.hpp"
#include "engine/SceneManager.hpp"

namespace hh {

namespace {

HostCall call(HostCall::Kind kind) {
    HostCall c;
    c.kind = kind;
    return c;
}

HostCall sized(HostCall::Kind kind, Size size) {
    HostCall c = call(kind);
    c.size = size;
    return c;
}

}  // namespace

// The background latch and the listener are left alone, so a trip to the background noted before
// start still reaches launch.
Engine& HostedGame::start(EngineConfig config, const LaunchOptions& options) {
    engine_ = freshEngine(std::move(config), options);
    clock_ = {};
    drawn_ = false;
    return *engine_;
}

void HostedGame::launch(Size window) {
    heard(sized(HostCall::Kind::Launch, window));
    launchLikeThePhone(window);
    if (background_) {
        // The platform went to the background before the surface came: start held, as it would be.
        tellApplication(true);
    }
}

void HostedGame::restoreGraphics() {
    const Size size = windowSize();
    heard(sized(HostCall::Kind::Restore, size));
    drawn_ = false;
    // As the phone does when its surface is made again: the renderer is initialised once more, and
    // with the view attached only the graphics are restored.
    rendererInitialised(static_cast<int>(size.width), static_cast<int>(size.height));
}

bool HostedGame::resize(Size window) {
    SceneManager& scenes = engine_->scenes();
    // A repeated size is neither recorded nor marks the drawing stale.
    if (window == scenes.windowSize()) {
        return false;
    }
    heard(sized(HostCall::Kind::Resize, window));
    drawn_ = false;
    scenes.setWindowSize(window);
    return true;
}

// Can be called again: with no drawings and no engine it does nothing, which the destructor relies
// on after a host's own call.
void HostedGame::end(GraphicsContext context) {
    while (!drawings_.empty()) {
        Drawing& newest = drawings_.back();
        // Detached first, while the renderer still exists; the owner that holds it goes with
        // pop_back.
        newest.link.reset();
        if (context == GraphicsContext::Gone) {
            newest.renderer->reloadTextures();  // the names went with the context: forget, not delete
        }
        drawings_.pop_back();
    }
    engine_.reset();
}

bool HostedGame::running() const {
    return engine_ && !engine_->scenes().ended();
}

bool HostedGame::ended() const {
    // The engine is kept after the game ends, until end(); with no engine both running() and
    // ended() are false.
    return engine_ && engine_->scenes().ended();
}

Size HostedGame::windowSize() const {
    return engine_->scenes().windowSize();
}

double HostedGame::step(double seconds, double longest) {
    if (!running()) {
        return 0.0;
    }
    // With longest at 0.1, a step of 0.25 becomes 0.1 and one of -1 becomes 0.
    const double taken = seconds > 0.0 ? std::min(seconds, longest) : 0.0;  // NaN is no time too
    HostCall stepped = call(HostCall::Kind::Step);
    // The listener, the clock and the scenes all get the clamped value, so a replay of the
    // recorded steps adds up to the same time.
    stepped.seconds = taken;
    heard(std::move(stepped));
    drawn_ = false;
    clock_.step(taken);
    engine_->scenes().tick(taken);
    return taken;
}

void HostedGame::draw(Renderer& renderer, const std::function<void(Renderer&)>& over) {
    SceneManager& scenes = engine_->scenes();
    renderer.beginFrame(scenes.windowSize());
    scenes.draw(renderer);
    if (over) {
        over(renderer);
    }
    renderer.endFrame();
    // Set last, once the frame is complete; the calls that change the picture clear it again.
    drawn_ = true;
}

bool HostedGame::frame(double seconds, Renderer& renderer) {
    if (!running()) {
        return false;
    }
    step(seconds);
    // Asked again because the step itself may have ended the game; then nothing is drawn and the
    // host hears false.
    if (running()) {
        draw(renderer);
    }
    return running();
}

bool HostedGame::touch(TouchPhase phase, const TouchSet& touches) {
    if (!running()) {
        return false;
    }
    // The whole set is checked before anything is passed on: if the second of two touches has a
    // bad point, the first is refused too.
    for (const Touch& t : touches) {
        if (!std::isfinite(t.location.x) || !std::isfinite(t.location.y)) {
            return false;
        }
    }
    HostCall touched = call(HostCall::Kind::Touch);
    touched.phase = phase;
    touched.touches = touches;
    heard(std::move(touched));
    drawn_ = false;
    engine_->scenes().touches(phase, touches);
    return true;
}

void HostedGame::backKey() {
    if (!running()) {
        return;
    }
    heard(call(HostCall::Kind::BackKey));
    drawn_ = false;
    engine_->scenes().backKey();
}

void HostedGame::close() {
    if (!running()) {
        return;
    }
    heard(call(HostCall::Kind::Close));
    // Ends the scenes only; the engine and drawings stay until end(), so the host can still read
    // the state.
    engine_->scenes().end();
}

void HostedGame::memoryWarning() {
    if (!running()) {
        return;
    }
    heard(call(HostCall::Kind::MemoryWarning));
    engine_->textures().dropUnused();
}

bool HostedGame::setBackground(bool background) {
    if (background == background_) {
        return false;
    }
    // Latched even when no game runs, so that launch can apply it.
    background_ = background;
    if (running()) {
        tellApplication(background);
    }
    return true;
}

void HostedGame::passBackground(bool background) {
    // The latch follows, so after passBackground(true) a setBackground(true) counts as a repeat,
    // while a second passBackground(true) is told again.
    background_ = background;
    tellApplication(background);
}

void HostedGame::tellApplication(bool background) {
    // Without an application nothing is told or recorded; before launch the latch alone remembers
    // the trip.
    Application* app = engine_ ? engine_->application() : nullptr;
    if (!app) {
        return;
    }
    heard(call(background ? HostCall::Kind::Background : HostCall::Kind::Foreground));
    drawn_ = false;
    if (background) {
        app->enteredBackground();
    } else {
        app->enteringForeground();
    }
}

GameState HostedGame::state(WithNodes nodes) const {
    return snapshot(*engine_, nodes);
}

void HostedGame::heard(HostCall what) {
    if (listener_) {
        listener_(what);
    }
}

}  // namespace hh
