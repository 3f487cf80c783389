/*
 * Turns the platform's calls into calls on the one hosted game and drops those that come too early
 * or carry values the game cannot use. A drawing surface decides what exists: with no game running
 * it leads through launch, which builds the engine, renderer and recording, while later ones only
 * restore the graphics. Both frame calls end in frame, which steps the game and then draws it.
 * Folders and launch options are kept here because each launch reads them afresh, and the counters
 * are kept here because an engine lasts for one run only.
 */
#include "jni/PhoneHost.hpp"

#include <cmath>
#include <filesystem>

#include "app/Launch.hpp"
#include "engine/Format.hpp"
#include "engine/SceneManager.hpp"
#include "engine/backends/SqliteStore.hpp"

namespace hh::phone {

std::string HostState::text() const {
    // Values meet the format by position alone, so a new field must go into both lists at the same
    // place. The flags print through %d as 0 or 1.
    return format(
        "screen=%s\nlevel=%d\nframes=%ld\nscenes=%ld\nlaunches=%ld\nrestores=%ld\nurls=%ld\npaused=%d\n"
        "background=%d\nfading=%d\nended=%d\nmoney=%d\ntextures=%d\ntextureBytes=%zu\ntextureBytesInUse=%"
        "zu\ndecodedBytes=%zu\nuploadedBytes=%zu\nwidth=%d\nheight=%d\n",
        screen.c_str(), level, frames, scenes, launches, restores, urls, paused, background, fading, ended,
        money, textures, textureBytes, textureBytesInUse, decodedBytes, uploadedBytes, width, height);
}

PhoneHost::PhoneHost(PlatformHooks hooks) : hooks_(std::move(hooks)) {}

PhoneHost::~PhoneHost() {
    // Ended here, while every member is still alive: recorder_ is declared after game_ and so is
    // destroyed before it, yet the game's call listener writes to it.
    game_.end();
}

void PhoneHost::note(std::string_view line) {
    // The engine stays after its game has ended, until the next launch, so lines from that time
    // still take this way.
    if (engine()) {
        engine()->log().write(line);  // the engine's sink hands it to the platform
    } else if (hooks_.log) {
        hooks_.log(line);
    }
}

// --- before the game starts --------------------------------------------------------------------------

void PhoneHost::setDataFolder(std::optional<std::string> folder) {
    if (!folder) {
        note("no data folder given (null): ignored");
        return;
    }
    dataFolder_ = std::move(*folder);
    if (running()) {
        note("the data folder changed while the game runs: it is used from the next start");
    }
}

void PhoneHost::setAssetFolder(std::optional<std::string> folder) {
    if (!folder) {
        note("no asset folder given (null): ignored");
        return;
    }
    assetFolder_ = std::move(*folder);
    if (running()) {
        note("the asset folder changed while the game runs: it is used from the next start");
    }
}

void PhoneHost::setAdUnitId(std::optional<std::string> id) {
    if (!id) {
        note("no advertising unit identifier given (null): ignored");
        return;
    }
    launch_.adUnitId = std::move(*id);
    // launch_ serves the games still to come; an engine that is already there has to be told
    // separately.
    if (engine()) {
        changeAdUnitId(launch_.adUnitId);  // the running game's levels hand it on from now on
    }
}

// --- the drawing surface -------------------------------------------------------------------------------

void PhoneHost::launch(int width, int height) {
    // A game that ended goes first: one engine at a time. Its renderer's GL names belong to the
    // context that is gone (a new surface means a new context): forgotten, not deleted, or the
    // deletes would fail or hit the new context's objects.
    game_.end(GraphicsContext::Gone);
    // Only borrowed from game_, which owns the renderer, so it must not outlive the game it came
    // from.
    renderer_ = nullptr;

    EngineConfig config;
    if (!assetFolder_.empty()) {
        config.assetsDir = assetFolder_;
    } else {
        // Capturing this is sound because a PhoneHost can be neither copied nor moved and owns the
        // game that holds these factories.
        config.assets = [this](Log&) { return std::make_unique<PlatformAssets>(hooks_.readAsset); };
    }
    config.audio = [this](Log&) { return std::make_unique<PlatformAudio>(hooks_.audio); };
    if (!dataFolder_.empty()) {
        // The path is copied into the factory, so a later setDataFolder cannot change the store of
        // this run.
        config.store = [path = (std::filesystem::path(dataFolder_) / kStoreFileName).string()](Log& log) {
            return SqliteStore::open(path, log);
        };
    }
    Engine& engine = game_.start(std::move(config), launch_);
    engine.log().setSink([this](std::string_view line) {
        if (hooks_.log) {
            hooks_.log(line);
        }
    });
    if (dataFolder_.empty()) {
        engine.log().write("no data folder was set: progress is kept for this run only");
    }
    // Counted before the hook is looked at, so urls in state() rises even when the platform gave
    // no hook. Calling an empty std::function would throw, hence the test.
    engine.platform().openUrl = [this](const std::string& url) {
        ++urls_;
        if (hooks_.openUrl) {
            hooks_.openUrl(url);
        }
    };
    engine.scenes().setSceneListener([this](const Scene&) { ++scenes_; });
    // Both a missing hook and a hook that returns null end in the NullRenderer, so draw can
    // dereference renderer_ without a check.
    std::unique_ptr<Renderer> renderer = hooks_.renderer ? hooks_.renderer(engine) : nullptr;
    if (!renderer) {
        renderer = std::make_unique<NullRenderer>();
    }
    renderer_ = &game_.add(std::move(renderer));
    // Cleared before game_.launch shows the first screen, so that screen counts and scenes is 1
    // after a plain launch. launches_, frames_ and restores_ run on across games.
    scenes_ = 0;
    urls_ = 0;
    endNoted_ = false;
    ++launches_;
    lastFrame_.reset();

    // Comes before game_.launch, so the recorder is already listening when the play begins.
    startRecording(engine, width, height);
    // A trip to the background that came before the surface is applied at once.
    game_.launch({static_cast<float>(width), static_cast<float>(height)});
}

void PhoneHost::startRecording(Engine& engine, int width, int height) {
    recorder_ = PlayRecorder{};  // the last play's file is closed before it is replaced
    game_.setCallListener([this](const HostCall& call) { recorder_.hear(call); });
    if (dataFolder_.empty()) {
        return;
    }
    const std::string path = (std::filesystem::path(dataFolder_) / kRecordingFileName).string();
    std::string why;
    std::shared_ptr<RecordingFile> file = RecordingFile::create(path, kRecordingLimit, &why);
    // A file that cannot be made costs the recording, not the launch: the game starts all the
    // same.
    if (!file) {
        engine.log().write(format("cannot write the recording %s (%s): this play is not recorded",
                                  path.c_str(), why.c_str()));
        return;
    }
    // Read through the platform, the whole pack would be read at every launch: the app package
    // carries its pack's digest in one small file (tools/build-apk.sh), and only a folder of assets
    // is digested here.
    RecordingHeader header =
        recordingHeader(engine, {static_cast<float>(width), static_cast<float>(height)}, "gles2",
                        assetFolder_.empty() ? PackDigest::Shipped : PackDigest::Read);
    recorder_.start(RecordingFile::sink(std::move(file)), header);
}

void PhoneHost::surfaceCreated(int width, int height) {
    if (width < 1 || height < 1) {
        note(format("a drawing surface of %d x %d: ignored", width, height));
        return;
    }
    // A game that has ended is not running either, so the next surface starts a new one instead of
    // restoring the old.
    if (!running()) {
        launch(width, height);
        return;
    }
    takeSize(width, height);
    ++restores_;
    game_.restoreGraphics();
    // With no last frame the next one steps by 0 s, so the time without a surface is not played.
    lastFrame_.reset();
}

void PhoneHost::surfaceResized(int width, int height) {
    if (width < 1 || height < 1) {
        note(format("a drawing surface resized to %d x %d: ignored", width, height));
        return;
    }
    if (!running()) {
        note(format("a drawing surface resized to %d x %d while no game runs: ignored", width, height));
        return;
    }
    takeSize(width, height);
}

void PhoneHost::takeSize(int width, int height) {
    // True only for a size that differs from the current one, so a new surface of the same size
    // logs nothing.
    if (game_.resize({static_cast<float>(width), static_cast<float>(height)})) {
        note(format("the drawing surface is now %d x %d", width, height));
    }
}

bool PhoneHost::renderFrame() {
    const auto now = std::chrono::steady_clock::now();
    // The first frame after a launch, restore or resume has nothing to measure from and steps by
    // 0. Otherwise, a last frame at 10.000 s and now at 10.016 s give 0.016.
    const double seconds = lastFrame_ ? std::chrono::duration<double>(now - *lastFrame_).count() : 0.0;
    lastFrame_ = now;
    return frame(seconds);
}

bool PhoneHost::renderFrameFor(double seconds) {
    // Not used for this step, but a renderFrame that follows measures from here and not from some
    // older frame.
    lastFrame_ = std::chrono::steady_clock::now();
    return frame(seconds);
}

bool PhoneHost::frame(double seconds) {
    // Answers true, since false would tell the platform to close the app. The note is made once,
    // however many early frames come.
    if (!engine()) {
        if (!earlyFrameNoted_) {
            earlyFrameNoted_ = true;
            note("a frame before the drawing surface was made: nothing to draw yet");
        }
        return true;
    }
    // Asked before the step only, so the frame in which the game ends is still drawn, then noted,
    // and answered with false.
    if (game_.running()) {
        game_.step(seconds);
        draw();
    }
    if (game_.ended() && !endNoted_) {
        endNoted_ = true;
        note("the game has ended");
    }
    return game_.running();
}

void PhoneHost::draw() {
    game_.draw(*renderer_);
    // Counts the extra frames of redraw as well as the stepped ones.
    ++frames_;
}

bool PhoneHost::redraw() {
    if (!running()) {
        return false;
    }
    draw();
    return true;
}

// --- input -------------------------------------------------------------------------------------------

void PhoneHost::touch(TouchPhase phase, int pointerId, float x, float y) {
    if (!running()) {
        if (phase == TouchPhase::Began) {
            note("a touch while no game runs: ignored");
        }
        return;
    }
    // Needs its own test, as every comparison with NaN is false and the bounds check below would
    // let it pass.
    if (!std::isfinite(x) || !std::isfinite(y)) {
        if (phase == TouchPhase::Began) {
            note(format("a touch of finger %d at a point that is not a number: ignored", pointerId));
        }
        return;
    }
    const Size size = game_.windowSize();
    // The far edges belong to the surface: at a width of 1024, x = 1024 is accepted and 1024.5 is
    // not. Later phases skip this check so that a finger that slid off can still end.
    if (phase == TouchPhase::Began && (x < 0.0f || y < 0.0f || x > size.width || y > size.height)) {
        note(format("a touch at (%.1f, %.1f), outside the %.0f x %.0f surface: ignored", x, y, size.width,
                    size.height));
        return;
    }
    game_.touch(phase, {Touch{pointerId, {x, y}}});
}

void PhoneHost::keyDown(int keyCode) {
    if (!running()) {
        note(format("key %d while no game runs: ignored", keyCode));
        return;
    }
    if (keyCode != kBackKeyCode) {
        note(format("key %d: ignored", keyCode));
        return;
    }
    game_.backKey();
}

void PhoneHost::pause() {
    // Passed on even when no game runs, because game_ remembers it for the launch.
    game_.setBackground(true);
}

void PhoneHost::resume() {
    // A resume without a pause before it changes nothing, so the clock is left alone and the next
    // frame keeps its full time.
    if (game_.setBackground(false)) {
        lastFrame_.reset();  // the time away is no game time
    }
}

void PhoneHost::trimMemory(int level) {
    if (!running()) {
        return;
    }
    TextureCache& cache = engine()->textures();
    // The log line needs the size from before the drop: 3145728 bytes going down to 1048576 is
    // reported as 2048 KiB.
    const std::size_t before = cache.bytes();
    game_.memoryWarning();
    note(format("memory warning (level %d): %zu KiB of unused pictures dropped", level,
                (before - cache.bytes()) / 1024));
}

// --- for tests ---------------------------------------------------------------------------------------

HostState PhoneHost::state() const {
    HostState s;
    s.frames = frames_;
    s.restores = restores_;
    s.launches = launches_;
    s.background = game_.inBackground();
    // Before the first surface the rest keeps its defaults, such as the screen "none". The
    // counters above are filled in first because they do not depend on an engine.
    if (!engine()) {
        return s;
    }
    const GameState game = game_.state();
    if (!game.screen.empty()) {
        s.screen = game.screen;
    }
    s.level = game.level;
    s.scenes = scenes_;
    s.urls = urls_;
    s.paused = game.paused;
    s.fading = game.fading;
    s.ended = game.ended;
    s.money = game.money;
    s.textures = game.textures.count;
    s.textureBytes = game.textures.bytes;
    s.textureBytesInUse = game.textures.bytesInUse;
    s.decodedBytes = game.textures.decodedBytes;
    s.uploadedBytes = game.textures.uploadedBytes;
    s.width = static_cast<int>(game.window.width);
    s.height = static_cast<int>(game.window.height);
    return s;
}

}  // namespace hh::phone
