// The deterministic simulator: the game started as the phone starts it, driven by scripted input
// in fixed 1/60 s frames, with its state as JSON and its frames as PNG screenshots.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/HostedGame.hpp"
#include "app/PlayClock.hpp"
#include "app/PlayRecorder.hpp"
#include "app/ScriptRunner.hpp"
#include "engine/Engine.hpp"
#include "engine/Layer.hpp"
#include "engine/RecordingAudio.hpp"

namespace hh {
class ReplayReader;
class EglOffscreen;
class GlesRenderer;
class Level;
class SdlCanvas;
}  // namespace hh

namespace hh::sim {

/// What draws the frames: SDL's software canvas (only when a screenshot is taken), or the GLES2
/// renderer in a windowless EGL context (every frame, as a device draws them).
enum class SimRenderer { Software, Gles };

struct SimOptions {
    Size window{1024, 768};
    SimRenderer renderer = SimRenderer::Software;
    /// GLES2 draws only the frames that are read (screenshots, frameRgba), not every frame: for
    /// tests that compare a few frames and need not pay for the rest.
    bool glesOnlyFramesRead = false;
    /// The store file; empty keeps the store in memory.
    std::string storePath;
    std::string assetsDir = HH_DEFAULT_ASSETS_DIR;
    /// Receives each event line ("[1.234] scene Level 1"); unset, events are not printed.
    std::function<void(std::string_view line)> events;
    /// The audio lines name the calls that reach the sound device (after the rules: what the
    /// phone's platform side is told) instead of every call the game makes.
    bool deviceAudio = false;
    /// Makes the store (for tests that hand in a failing one); overrides storePath.
    EngineConfig::Maker<KeyValueStore> makeStore;
    /// Called after every frame's tick (the benchmarks draw each frame with it); unset, nothing is.
    std::function<void()> afterFrame;
    /// Decoded bytes of pictures no node shows that the texture cache keeps.
    std::size_t textureBudget = TextureCache::kDefaultBudget;
    /// Receives the recording of this run, header first (RecordingFile::sink); unset, none is made.
    PlayRecorder::Sink record;
};

class Simulator {
  public:
    /// Starts the game: a fresh engine and the launch values of every global, the library's load
    /// hook, then the renderer's first initialisation with the window size.
    explicit Simulator(SimOptions options = {});
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    /// A touch that begins and ends at drawing point (x, y).
    void tap(float x, float y);
    void down(float x, float y);
    void move(float x, float y);
    void up(float x, float y);
    /// Advances `seconds` of simulated time in 1/60 s frames: the nearest whole number of frames,
    /// with what is left of a frame carried to the next wait, so short waits add up to their sum.
    void wait(double seconds);
    /// Advances one 1/60 s frame.
    void frame();
    /// Advances one frame of exactly `seconds` (up to kLongestFrame), as a host's frame of real time.
    void frame(double seconds);
    void back();
    void background();
    void foreground();

    /// The state: time, screen, level, globals, store and every node of the running scene.
    nlohmann::json dump() const;
    /// Draws the frame as the player sees it and writes it as PNG. False when it could not.
    [[nodiscard]] bool screenshot(const std::string& path);
    /// The frame as the player sees it: straight RGBA, top row first (drawn now if input came after
    /// the last drawn frame). Empty when it cannot be drawn.
    std::vector<std::uint8_t> frameRgba();

    /// Why the simulator cannot run with the renderer asked for (no EGL, no GLES2), or empty.
    const std::string& rendererFailure() const { return rendererFailure_; }
    /// The line saying that another game holds the store file (options.storePath), or empty. When
    /// it is not empty the game was not started, and the store file is left as it was.
    const std::string& storeInUse() const { return storeInUse_; }
    /// The GLES2 renderer, or nullptr with the software canvas.
    GlesRenderer* glesRenderer() const { return gles_; }
    /// Loses the GLES2 context as a phone does (every GL name dies), makes a new one and takes the
    /// game's restore path. False when there is no GLES2 context or no new one can be made.
    bool loseGraphicsContext();

    /// Runs one parsed command.
    void run(const ScriptCommand& command);
    /// Runs a whole script; `out` gets the dump lines and events, `err` the reason of a failure.
    /// Returns the exit status: 0, or 2 for a malformed line (its number in the message), 1 when a
    /// screenshot could not be written.
    int runScript(std::istream& script, std::ostream& out, std::ostream& err);
    /// Runs the rest of a recording, after its header, until its end or, when `untilFrame` is not
    /// negative, until that many frames have run. A line of the recording that names a file
    /// (screenshot) is refused: only the command line names files to write. Returns 0, or 2 for a
    /// malformed line (its number in the message).
    int runReplay(ReplayReader& reader, long long untilFrame, std::ostream& out, std::ostream& err);

    /// Simulated seconds since launch.
    double time() const { return game_.time(); }
    /// Frames run since launch.
    long long frames() const { return frames_; }
    bool ended() const { return game_.ended(); }

    Engine& engine() { return *engine_; }
    const RecordingAudio& audio() const { return *audio_; }
    /// The running screen's layer (the incoming one during a fade), or nullptr.
    Layer* screen() const;
    /// The running level, or nullptr when another screen runs.
    Level* level() const;
    /// The open-URL calls so far.
    const std::vector<std::string>& urls() const { return urls_; }

    static constexpr int kFramesPerSecond = ScriptRunner::kFramesPerSecond;

  private:
    void event(const std::string& text) const;
    void announceEnd();
    void startGles();
    void drawGles();
    /// Draws the frame on the software canvas, made on first use; nullptr when it cannot be made.
    SdlCanvas* drawSoftware();

    SimOptions options_;
    RecordingAudio* audio_ = nullptr;          // owned by the engine
    std::unique_ptr<EglOffscreen> offscreen_;  ///< GLES2 only; goes after the game
    HostedGame game_;
    ScriptRunner script_{game_, [this](double seconds) { frame(seconds); },
                         [this] {
                             if (!loseGraphicsContext() && !gles_) {
                                 game_.restoreGraphics();
                             }
                         }};
    Engine* engine_ = nullptr;      ///< game_'s
    SdlCanvas* canvas_ = nullptr;   ///< game_'s, made on the first software frame
    GlesRenderer* gles_ = nullptr;  ///< game_'s, GLES2 only
    std::string rendererFailure_;
    std::string storeInUse_;
    std::vector<std::string> urls_;
    PlayRecorder recorder_;
    long long frames_ = 0;
    bool endAnnounced_ = false;
};

/// The dump's name of a screen: its class, or "Level N".
using hh::screenName;

}  // namespace hh::sim
