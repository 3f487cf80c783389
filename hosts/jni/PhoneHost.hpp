// The phone's side of the game, without the Java: what each call from the platform does, in the
// order the platform makes them, including calls that come too early, too late or with bad values.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/HostedGame.hpp"
#include "app/PlayRecorder.hpp"
#include "engine/Engine.hpp"
#include "engine/PlatformAssets.hpp"
#include "engine/PlatformAudio.hpp"
#include "engine/Renderer.hpp"

namespace hh::phone {

using hh::TouchPhase;

/// What the host hands back to the platform.
struct PlatformHooks {
    /// Writes one line to the platform's log.
    std::function<void(std::string_view line)> log = {};
    /// The open-URL hook: hands the advertising unit identifier to the platform.
    std::function<void(const std::string& url)> openUrl = {};
    /// Plays what the engine's audio rules let through; empty: nothing plays.
    PlatformAudio::Device audio = {};
    /// Reads an asset from the app package; used unless an asset folder was set. Empty: every
    /// asset is missing.
    PlatformAssets::Fetch readAsset = {};
    /// Makes the renderer of a new game, called on the GL thread with the surface's context current
    /// (the phone's: the GLES2 renderer). Empty: a renderer that draws nothing.
    std::function<std::unique_ptr<Renderer>(Engine& engine)> renderer = {};
};

/// A snapshot for tests and bug reports.
struct HostState {
    std::string screen = "none";  ///< the running screen's class ("Level", "HelloWorld", ...)
    int level = 0;                ///< the running level's number, else 0
    long frames = 0;              ///< frames drawn since the library was loaded
    long scenes = 0;              ///< screens handed to the scene manager in this run
    long launches = 0;            ///< games started since the library was loaded
    long restores = 0;            ///< drawing surfaces made again while the game ran
    long urls = 0;                ///< open-URL calls in this run
    bool paused = false;          ///< the scene manager holds time
    bool background = false;      ///< the platform said the app is in the background
    bool fading = false;
    bool ended = false;                 ///< the game ended (the back key on the main menu)
    int money = 0;                      ///< MONEY
    int textures = 0;                   ///< pictures the texture cache holds
    std::size_t textureBytes = 0;       ///< their decoded bytes
    std::size_t textureBytesInUse = 0;  ///< the decoded bytes of those some node shows
    std::size_t decodedBytes = 0;       ///< decoded pixels in memory now (let go of after upload)
    std::size_t uploadedBytes = 0;      ///< pictures' bytes the renderer holds on the GPU
    int width = 0;                      ///< the drawing surface the frames fill, in pixels
    int height = 0;

    /// One "key=value" line per field, in the order above.
    std::string text() const;
};

class PhoneHost {
  public:
    /// The recording of the last play, in the data folder: replaced at each launch.
    static constexpr const char* kRecordingFileName = "last-play.hhrec";
    /// The most bytes it holds (about an hour and a half of play).
    static constexpr std::size_t kRecordingLimit = std::size_t{8} << 20;
    /// Android's key code of the device's back key.
    static constexpr int kBackKeyCode = 4;
    /// The longest frame the game is stepped by: after a stall the game slows down rather than
    /// jumping ahead.
    static constexpr double kMaxFrameSeconds = HostedGame::kMaxStep;

    explicit PhoneHost(PlatformHooks hooks);
    ~PhoneHost();
    PhoneHost(const PhoneHost&) = delete;
    PhoneHost& operator=(const PhoneHost&) = delete;

    // --- before the game starts ------------------------------------------------------------------

    /// The folder of the store file. Null (nullopt) is ignored with a log line; empty means none,
    /// and the store then lasts only for this run. Used when the game starts.
    void setDataFolder(std::optional<std::string> folder);
    /// A folder to read the pictures, particle files and fonts from instead of the app package
    /// (the readAsset hook). Null is ignored with a log line; empty means the app package again.
    /// Used when the game starts.
    void setAssetFolder(std::optional<std::string> folder);
    /// The advertising unit identifier handed to the open-URL hook; null is ignored with a log line.
    /// Applies to every level built from now on.
    void setAdUnitId(std::optional<std::string> id);

    // --- the drawing surface ---------------------------------------------------------------------

    /// The platform made a new GL context with a drawing surface. Whatever the old context made is
    /// gone with it: the renderer forgets those names, never deletes them. When no game runs (the
    /// first surface, or the game ended): starts the game with the surface's size. While a game
    /// runs: restores the graphics and takes the size as surfaceResized does; every screen keeps its
    /// state. A size below 1 x 1 is ignored with a log line.
    void surfaceCreated(int width, int height);
    /// The drawing surface of the same context changed size. From the next frame the picture fills
    /// it: the running screen is stretched from the size it was laid out for (the game's sx, sy
    /// stretch) and touches map back through the same stretch; the next screen built is laid out for
    /// the new size. Ignored with a log line before the game starts and for a size below 1 x 1.
    void surfaceResized(int width, int height);
    /// One frame: steps the game by the real time since the last frame (at most kMaxFrameSeconds),
    /// then draws it. False once the game has ended: the platform should close the app.
    bool renderFrame();
    /// One frame stepped by exactly `seconds` (clamped to 0..kMaxFrameSeconds), for tests that
    /// need the same run every time. Same result as renderFrame.
    bool renderFrameFor(double seconds);

    // --- input -----------------------------------------------------------------------------------

    /// A finger, in view coordinates (origin top left). A touch that begins outside the surface is
    /// ignored with a log line, and so is any phase at a point that is not a number (logged when it
    /// begins); a finger that began inside and slid off still moves and ends where it is. A touch
    /// the platform cancels ends without pressing anything. Ignored while no game runs.
    void touch(TouchPhase phase, int pointerId, float x, float y);
    /// A key went down: the back key reaches the running screen; other keys are ignored.
    void keyDown(int keyCode);
    /// The app went to the background / came back. Repeated calls count once; a call before the
    /// game starts is remembered and applied when it starts.
    void pause();
    void resume();
    /// The platform's memory warning (Android's trim level): every picture no live scene uses is
    /// dropped at once; its GL texture goes at the next frame, as the GL thread may have no context
    /// current now (after the app stopped).
    void trimMemory(int level);

    // --- for tests -------------------------------------------------------------------------------

    /// True while a game runs (started and not ended).
    bool running() const { return game_.running(); }
    HostState state() const;
    /// The engine of the current run, or nullptr before the first surface.
    Engine* engine() const { return game_.engine(); }
    /// The renderer of the current run, or nullptr before the first surface.
    Renderer* renderer() const { return renderer_; }
    /// Draws the running game's frame again without stepping it (a screenshot of what the player
    /// sees). False when no game runs.
    bool redraw();

    /// One line to the running game's log, or straight to the platform's before a game runs.
    void note(std::string_view line);

  private:
    void launch(int width, int height);
    /// Starts the recording of the play launching now, in the data folder (none without one).
    void startRecording(Engine& engine, int width, int height);
    void takeSize(int width, int height);
    bool frame(double seconds);
    void draw();

    PlatformHooks hooks_;
    std::string dataFolder_;
    std::string assetFolder_;
    LaunchOptions launch_;  ///< handed to every new game
    HostedGame game_;
    Renderer* renderer_ = nullptr;  ///< game_'s
    PlayRecorder recorder_;         ///< the running play's, into kRecordingFileName
    long frames_ = 0;
    long restores_ = 0;
    std::optional<std::chrono::steady_clock::time_point> lastFrame_;
    long scenes_ = 0;
    long launches_ = 0;
    long urls_ = 0;
    bool endNoted_ = false;
    bool earlyFrameNoted_ = false;
};

}  // namespace hh::phone

// Why a class of its own, apart from the JNI functions: every rule about the platform's calls lives
// here and is tested in plain C++, while the JNI layer only converts Java values and looks up Java
// methods. One host object lives as long as the library; each game run gets a fresh engine, so a
// game that ended and is opened again in the same process starts from its launch state.
