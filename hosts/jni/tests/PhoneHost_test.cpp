// The phone host's answers to the platform's calls, in plain C++: the same calls the JNI functions
// make, without a VM.

#include "jni/PhoneHost.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "app/Launch.hpp"
#include "engine/FolderAssets.hpp"
#include "engine/Layer.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneManager.hpp"
#include "engine/Touch.hpp"
#include "shell/Settings.hpp"
#include "support/TempDir.hpp"

namespace hh::phone {
namespace {

/// A screen that records what reaches it.
class ProbeLayer final : public Layer {
  public:
    ProbeLayer() {
        // Both switches are set so that touches and the back key are delivered to this layer.
        setTouchEnabled(true);
        setBackKeyEnabled(true);
    }
    void onTouchesBegan(const TouchSet& t) override { record('b', t); }
    void onTouchesMoved(const TouchSet& t) override { record('m', t); }
    void onTouchesEnded(const TouchSet& t) override { record('e', t); }
    void onBackKey() override { ++backKeys; }

    struct Seen {
        char phase;
        int id;
        Vec2 at;
        // Lets a test compare the whole list at once; phase, finger and position must all match
        // exactly.
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    int backKeys = 0;

  private:
    // One entry for each touch, in order of arrival. A cancelled touch leaves none, as its handler
    // is not overridden.
    void record(char phase, const TouchSet& touches) {
        for (const Touch& t : touches) {
            seen.push_back({phase, t.id, t.location});
        }
    }
};

class PhoneHostTest : public ::testing::Test {
  protected:
    // The other hooks stay empty, so these games draw through the NullRenderer and play no sound.
    // The real asset folder stands in for the app package.
    PhoneHostTest()
        : host({.log = [this](std::string_view line) { lines.emplace_back(line); },
                .openUrl = [this](const std::string& url) { urls.push_back(url); }}) {
        host.setAssetFolder(HH_ASSETS_DIR);
        host.setDataFolder(folder.path().string());
    }

    /// Starts the game, then runs a probe screen in place of the first one.
    ProbeLayer& startWithProbe() {
        host.surfaceCreated(1024, 768);
        auto scene = Scene::create();
        // The pointer is taken before the scene is moved away; the probe then lives as long as the
        // scene manager keeps that scene.
        ProbeLayer* probe = scene->addChild(std::make_unique<ProbeLayer>());
        host.engine()->scenes().runWithScene(std::move(scene));
        return *probe;
    }
    // Finds part of a line anywhere in the log so far. The lines are never cleared, so a match may
    // come from an earlier step of the same test.
    bool logged(std::string_view text) const {
        for (const std::string& line : lines) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    test::TempDir folder;
    std::vector<std::string> lines;
    std::vector<std::string> urls;
    // Declared last, so it is destroyed first: its hooks write into lines and urls, and its store
    // and recording lie in folder, all of which must still exist while it ends.
    PhoneHost host;
};

TEST_F(PhoneHostTest, FirstSurfaceStartsTheGameAndLaterOnesOnlyRestoreTheGraphics) {
    // One size with a zero and one with a negative side, as either alone must be enough to refuse
    // the surface.
    host.surfaceCreated(0, 768);
    host.surfaceCreated(1024, -1);
    EXPECT_EQ(host.engine(), nullptr) << "a surface without pixels starts nothing";
    EXPECT_TRUE(logged("a drawing surface of 0 x 768: ignored"));

    host.surfaceCreated(1024, 768);
    ASSERT_NE(host.engine(), nullptr);
    Engine* engine = host.engine();
    // Kept as an address, so that a screen rebuilt with the same content would still be noticed.
    const Layer* first = engine->scenes().runningScene()->layer();
    for (int i = 0; i < 30; ++i) {
        host.renderFrameFor(1.0 / 60);
    }
    const HostState before = host.state();
    EXPECT_EQ(before.launches, 1);
    EXPECT_EQ(before.frames, 30);
    EXPECT_EQ(before.restores, 0);

    host.surfaceCreated(1024, 768);
    host.renderFrameFor(1.0 / 60);
    const HostState after = host.state();
    // The same engine and the same layer show that the second surface restored the graphics only.
    // Restoring draws nothing itself, so 30 frames and one more make 31.
    EXPECT_EQ(host.engine(), engine);
    EXPECT_EQ(engine->scenes().runningScene()->layer(), first) << "the running screen was not rebuilt";
    EXPECT_EQ(after.launches, 1);
    EXPECT_EQ(after.scenes, before.scenes);
    EXPECT_EQ(after.restores, 1);
    EXPECT_EQ(after.frames, 31);
}

TEST_F(PhoneHostTest, EachGameGetsItsRendererAndASecondSurfaceReloadsItsTextures) {
    struct Counting final : Renderer {
        // Points to a count in the test, because the first renderer is gone by the time the last
        // total is read.
        int* reloads;
        explicit Counting(int* r) : reloads(r) {}
        void beginFrame(Size) override {}
        void drawImage(const Texture&, const Rect&, Color4f) override {}
        void drawText(const std::string&, const TextStyle&, const Rect&, float) override {}
        void fillRect(const Rect&, Color4f) override {}
        void endFrame() override {}
        void reloadTextures() override { ++*reloads; }
    };
    int made = 0;
    int reloads = 0;
    // A host of its own, since the fixture's has no renderer hook. It gets no data folder, so it
    // records nothing.
    PhoneHost phone({.log = [this](std::string_view line) { lines.emplace_back(line); },
                     .renderer = [&](Engine&) -> std::unique_ptr<Renderer> {
                         ++made;
                         return std::make_unique<Counting>(&reloads);
                     }});
    phone.setAssetFolder(HH_ASSETS_DIR);
    phone.surfaceCreated(1024, 768);
    phone.renderFrameFor(1.0 / 60);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(reloads, 0);
    phone.surfaceCreated(1024, 768);  // the context was lost and made again
    EXPECT_EQ(made, 1);
    EXPECT_EQ(reloads, 1);
    phone.keyDown(PhoneHost::kBackKeyCode);  // the main menu ends the game
    phone.renderFrameFor(1.0 / 60);
    phone.surfaceCreated(1024, 768);  // opened again, in a new context: a new game, a new renderer
    EXPECT_EQ(made, 2);
    // One reload came from the second surface and one from launch, which ends the old game with
    // its context gone. The new renderer adds none.
    EXPECT_EQ(reloads, 2) << "the old renderer forgot the old context's names before it went";
}

TEST_F(PhoneHostTest, ANewSurfaceSizeFillsTheNextFrameWithTheSameContextOrANewOne) {
    struct Frames final : Renderer {
        std::vector<Size> windows;
        Rect largest;  ///< the largest picture box of the last frame: the full-window background
        void beginFrame(Size window) override {
            // One entry a frame, while the largest box starts again from nothing, so a big picture
            // from an earlier frame cannot pass for this one's.
            windows.push_back(window);
            largest = {};
        }
        void drawImage(const Texture&, const Rect& dest, Color4f) override {
            if (dest.width * dest.height > largest.width * largest.height) {
                largest = dest;
            }
        }
        void drawText(const std::string&, const TextStyle&, const Rect&, float) override {}
        void fillRect(const Rect&, Color4f) override {}
        void endFrame() override {}
    };
    Frames* frames = nullptr;
    PhoneHost phone({.log = [this](std::string_view line) { lines.emplace_back(line); },
                     .renderer = [&](Engine&) -> std::unique_ptr<Renderer> {
                         auto made = std::make_unique<Frames>();
                         // The host takes ownership, so a plain pointer is kept for reading. It
                         // stays good because this test launches one game only.
                         frames = made.get();
                         return made;
                     }});
    phone.setAssetFolder(HH_ASSETS_DIR);
    phone.surfaceResized(1280, 800);
    EXPECT_TRUE(logged("resized to 1280 x 800 while no game runs: ignored"));
    phone.surfaceCreated(1024, 768);
    phone.renderFrameFor(1.0 / 60);
    ASSERT_NE(frames, nullptr);
    EXPECT_EQ(frames->largest, (Rect{0, 0, 1024, 768}));

    // The screen was laid out for 1024 x 768, so 1280 x 800 stretches it by 1.25 across and about
    // 1.04 down. The last change returns to the first size, which would show up a stretch that
    // builds on the one before.
    const struct {
        bool newContext;
        int width, height;
    } changes[] = {{false, 1280, 800}, {true, 1600, 900}, {false, 1024, 768}};
    for (const auto& c : changes) {
        if (c.newContext) {
            phone.surfaceCreated(c.width, c.height);
        } else {
            phone.surfaceResized(c.width, c.height);
        }
        phone.renderFrameFor(1.0 / 60);
        const Size size{static_cast<float>(c.width), static_cast<float>(c.height)};
        EXPECT_EQ(frames->windows.back(), size) << c.width << " x " << c.height;
        // The background has to cover the window exactly, so a frame drawn at the old size fails
        // even if beginFrame was given the new one.
        EXPECT_EQ(frames->largest, (Rect{0, 0, size.width, size.height})) << c.width << " x " << c.height;
        EXPECT_EQ(phone.state().width, c.width);
        EXPECT_EQ(phone.state().height, c.height);
    }
    EXPECT_EQ(phone.state().launches, 1) << "no size change starts a game";
    EXPECT_EQ(phone.state().scenes, 1) << "nor rebuilds the running screen";

    phone.surfaceResized(0, 800);
    EXPECT_TRUE(logged("a drawing surface resized to 0 x 800: ignored"));
    // The refused size left the last good one, from the end of the table, in place.
    EXPECT_EQ(phone.state().width, 1024);
}

TEST_F(PhoneHostTest, AMemoryWarningDropsEveryPictureNoNodeShows) {
    host.trimMemory(80);  // before the game: nothing to drop, nothing said
    host.surfaceCreated(1024, 768);
    host.renderFrameFor(1.0 / 60);
    TextureCache& cache = host.engine()->textures();
    // The result is not kept, so after this line the cache alone holds the picture.
    ASSERT_NE(cache.load("Level-1_Bg.png"), nullptr);  // decoded, then no node holds it
    const HostState before = host.state();
    // Checks that there is something to drop; without it the equality below could hold with the
    // warning doing nothing.
    ASSERT_GT(before.textureBytes, before.textureBytesInUse);

    host.trimMemory(80);
    const HostState after = host.state();
    // What is left is exactly what some node shows, and the next check makes sure that this part
    // did not shrink.
    EXPECT_EQ(after.textureBytes, after.textureBytesInUse);
    EXPECT_EQ(after.textureBytesInUse, before.textureBytesInUse) << "the main menu keeps its pictures";
    EXPECT_LT(after.textures, before.textures);
    EXPECT_TRUE(logged("memory warning (level 80)"));
    EXPECT_TRUE(host.renderFrameFor(1.0 / 60));
}

TEST_F(PhoneHostTest, CallsBeforeTheSurfaceAreHarmlessAndAnEarlyPauseIsKept) {
    // The platform closes the app on false, so a frame that comes before the surface must answer
    // true.
    EXPECT_TRUE(host.renderFrame()) << "nothing has ended";
    host.touch(TouchPhase::Began, 0, 10, 10);
    host.touch(TouchPhase::Ended, 0, 10, 10);
    host.keyDown(PhoneHost::kBackKeyCode);
    host.resume();  // the activity resumes before its surface exists: nothing to resume
    host.pause();
    EXPECT_EQ(host.engine(), nullptr);
    // The early renderFrame drew nothing and so was not counted.
    EXPECT_EQ(host.state().frames, 0);

    host.surfaceCreated(1024, 768);
    // The pause was kept without an engine and applied by the launch. The resume came before it
    // and so could not cancel it.
    EXPECT_TRUE(host.state().paused) << "the app was in the background when its surface came";
    host.resume();
    EXPECT_FALSE(host.state().paused);
}

TEST_F(PhoneHostTest, ARepeatedResumeDoesNotResumeAGamePausedByItsOwnButton) {
    host.surfaceCreated(1024, 768);
    SceneManager& scenes = host.engine()->scenes();
    scenes.pause();  // what a level's pause button does
    // The host was never in the background, so this changes nothing and the scene manager's own
    // pause holds.
    host.resume();   // no trip to the background came before it
    EXPECT_TRUE(scenes.paused());

    // Being in the background is a state and not a count: two pauses are undone by the single
    // resume that follows.
    host.pause();
    host.pause();
    host.resume();
    EXPECT_TRUE(scenes.paused()) << "a trip to the background keeps the game's own pause";
    // With the game's own pause lifted, the next trip to the background is the only thing that
    // holds time, so coming back must release it.
    scenes.resume();  // the pause popup's play button
    host.pause();
    EXPECT_TRUE(scenes.paused());
    host.resume();
    EXPECT_FALSE(scenes.paused()) << "coming back from the background resumes the game";
}

TEST_F(PhoneHostTest, TouchesThatBeginOffTheSurfaceNeverReachTheScreen) {
    ProbeLayer& probe = startWithProbe();
    using Seen = ProbeLayer::Seen;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // One point past each of the four sides, two of them by only half a pixel, then one NaN and
    // one infinite coordinate.
    for (const Vec2 p :
         {Vec2{-0.5f, 10}, Vec2{1024.5f, 10}, Vec2{10, -1}, Vec2{10, 769}, Vec2{nan, 10}, Vec2{10, inf}}) {
        host.touch(TouchPhase::Began, 0, p.x, p.y);
    }
    // Later phases are dropped as well when a coordinate is not finite, though without a log line,
    // as only a beginning touch is noted.
    host.touch(TouchPhase::Moved, 0, nan, 10);
    host.touch(TouchPhase::Ended, 0, 10, -inf);
    EXPECT_TRUE(probe.seen.empty());
    EXPECT_TRUE(logged("a touch at (-0.5, 10.0), outside the 1024 x 768 surface: ignored"));
    EXPECT_TRUE(logged("a touch of finger 0 at a point that is not a number: ignored"));

    // The edges are on the surface; a finger that slid off it still moves and ends there.
    host.touch(TouchPhase::Began, 1, 0, 0);
    host.touch(TouchPhase::Began, 2, 1024, 768);
    // 1100 lies beyond the 1024 wide surface, but bounds are checked only when a touch begins.
    host.touch(TouchPhase::Moved, 2, 1100, 768);
    host.touch(TouchPhase::Ended, 2, 1100, 800);
    host.touch(TouchPhase::Ended, 1, 0, 0);
    // The exact list also proves that none of the refused touches above came through late.
    EXPECT_EQ(probe.seen, (std::vector<Seen>{{'b', 1, {0, 0}},
                                             {'b', 2, {1024, 768}},
                                             {'m', 2, {1100, 768}},
                                             {'e', 2, {1100, 800}},
                                             {'e', 1, {0, 0}}}));
}

TEST_F(PhoneHostTest, TheBackKeyReachesTheScreenAndOtherKeysAreIgnored) {
    ProbeLayer& probe = startWithProbe();
    // Zero and a negative code are included, so that nothing but an exact match counts as the back
    // key.
    for (int key : {24, 25, 82, 0, -1}) {
        host.keyDown(key);
    }
    EXPECT_EQ(probe.backKeys, 0);
    EXPECT_TRUE(logged("key 24: ignored"));
    host.keyDown(PhoneHost::kBackKeyCode);
    EXPECT_EQ(probe.backKeys, 1);
}

TEST_F(PhoneHostTest, AGameThatEndedStartsAfreshOnTheNextSurfaceFromTheStore) {
    host.surfaceCreated(1024, 768);
    KeyValueStore& store = host.engine()->store();
    store.setInteger("get_Money", 55);
    // Flushed so that the value is in the file, where the second game, with an engine and store of
    // its own, has to find it.
    ASSERT_TRUE(store.flush());
    EXPECT_TRUE(std::filesystem::exists(folder.path() / kStoreFileName));

    host.setDataFolder(std::nullopt);  // ignored: the folder stays
    host.engine()->scenes().end();     // what the main menu's back key does
    // Both kinds of frame must report the end, and go on reporting it, until a new surface comes.
    EXPECT_FALSE(host.renderFrame());
    EXPECT_FALSE(host.renderFrameFor(1.0 / 60));
    EXPECT_TRUE(logged("the game has ended"));
    // Input between two games is dropped; the back key must not carry over and end the new one.
    host.touch(TouchPhase::Began, 0, 10, 10);
    host.keyDown(PhoneHost::kBackKeyCode);

    host.surfaceCreated(1024, 768);
    const HostState s = host.state();
    EXPECT_EQ(s.launches, 2);
    EXPECT_FALSE(s.ended);
    // Also shows that the null folder was ignored, since without a folder the new game would not
    // have opened this file.
    EXPECT_EQ(s.money, 55) << "the new game read the coins from the same store";
    EXPECT_TRUE(host.renderFrame());
}

TEST_F(PhoneHostTest, EachLaunchRecordsItsPlayInTheDataFolderInPlaceOfTheLast) {
    const std::filesystem::path recording = folder.path() / PhoneHost::kRecordingFileName;
    // Returns the lines after "start" and leaves the header out. The flag is raised after the
    // push, so "start" itself is not returned. The file is opened anew on each call and so shows
    // what has been written by then.
    auto body = [&recording] {
        std::ifstream in(recording);
        std::vector<std::string> played;
        bool started = false;
        for (std::string line; std::getline(in, line);) {
            if (started) {
                played.push_back(line);
            }
            started = started || line == "start";
        }
        return played;
    };
    ProbeLayer& probe = startWithProbe();  // whose back key does not end the game
    ASSERT_TRUE(host.renderFrameFor(0.02));
    host.touch(TouchPhase::Began, 0, -5, 10);  // off the surface: it never reached the game
    // Recorded with y counted from the bottom: 768 - 700 gives the 68 in the list below.
    host.touch(TouchPhase::Began, 2, 100.25f, 700);
    host.touch(TouchPhase::Cancelled, 2, 100.25f, 700);
    host.keyDown(PhoneHost::kBackKeyCode);
    host.pause();
    host.pause();  // counts once
    host.resume();
    host.surfaceResized(800, 600);
    // The size is already 800 x 600, so this adds "context-lost" but no second "surface" line.
    host.surfaceCreated(800, 600);
    host.trimMemory(80);
    ASSERT_TRUE(host.renderFrameFor(1.0));  // clamped, and recorded as what the game was given
    EXPECT_EQ(probe.backKeys, 1);
    // The touch off the surface and the second pause are missing because they never became calls
    // on the game. The last frame was given as 1.0, cut to 0.1, and is written with enough digits
    // to read back the same double.
    EXPECT_EQ(body(),
              (std::vector<std::string>{"frame 0.02", "down 100.25 68 2", "cancel 100.25 68 2", "back",
                                        "background", "foreground", "surface 800 600", "context-lost",
                                        "memory-warning", "frame 0.10000000000000001"}));

    KeyValueStore& store = host.engine()->store();
    store.setInteger("get_Money", 55);
    ASSERT_TRUE(store.flush());
    host.engine()->scenes().end();
    EXPECT_FALSE(host.renderFrameFor(0.02));
    host.surfaceCreated(1024, 768);
    std::ifstream in(recording);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The line breaks at both ends make this match a whole header line and not part of a longer
    // one.
    EXPECT_NE(text.find("\nsize 1024 768\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nstore get_Money 55\n"), std::string::npos) << "the new play starts from the store";
    // No frame has run since the second launch, so anything after "start" would have to come from
    // the first play.
    EXPECT_TRUE(body().empty()) << "the last play's lines are gone";
}

TEST_F(PhoneHostTest, FramesStepByTheirTimeClampedToATenthOfASecond) {
    host.surfaceCreated(1024, 768);
    Scheduler& scheduler = host.engine()->scheduler();
    std::vector<double> steps;
    // Only its address matters: it identifies the scheduled call, so that the same call can be
    // taken off at the end.
    const int marker = 0;
    scheduler.schedule(
        &marker, "step", [&] { steps.push_back(scheduler.tickLength()); }, 0.0, true);

    struct Case {
        double given;
        double stepped;
    };
    // A normal frame and the limit itself pass unchanged, a stall of 5 s is cut to 0.1, and a
    // negative time or NaN becomes 0.
    const Case cases[] = {{1.0 / 60, 1.0 / 60},
                          {0.1, 0.1},
                          {5.0, 0.1},
                          {-1.0, 0.0},
                          {std::numeric_limits<double>::quiet_NaN(), 0.0}};
    for (const Case& c : cases) {
        steps.clear();
        host.renderFrameFor(c.given);
        // A frame is stepped once even when its time is cut: the excess is dropped and not made up
        // in further steps.
        ASSERT_EQ(steps.size(), 1u);
        EXPECT_DOUBLE_EQ(steps[0], c.stepped) << "a frame of " << c.given << " s";
    }
    steps.clear();
    host.renderFrame();
    host.renderFrame();
    // The real time between two calls is not known beforehand, so only its range is checked, on
    // the second step.
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_GE(steps[1], 0.0);
    EXPECT_LE(steps[1], PhoneHost::kMaxFrameSeconds);
    // The callback refers to steps, which goes out of scope here, while the host and its scheduler
    // live on until the fixture is destroyed.
    scheduler.unscheduleAll(&marker);
}

TEST_F(PhoneHostTest, TheAdUnitIdentifierReachesTheOpenUrlHook) {
    host.setAdUnitId("unit-one");
    // Null must leave "unit-one" in place, which the last check confirms.
    host.setAdUnitId(std::nullopt);  // ignored
    host.surfaceCreated(1024, 768);
    host.engine()->platform().openUrl(adUnitId());  // as a level does when it is built
    // Compared with the list the hook filled, so it holds however many URLs the first screen asks
    // for.
    EXPECT_EQ(host.state().urls, static_cast<long>(urls.size()));
    ASSERT_FALSE(urls.empty());
    EXPECT_EQ(urls.back(), "unit-one");
}

TEST_F(PhoneHostTest, WithoutADataFolderTheStoreLastsForTheRunAndSaysSo) {
    // Made without setDataFolder, which the fixture's own host has already been given. The game
    // must still start and run.
    PhoneHost bare({.log = [this](std::string_view line) { lines.emplace_back(line); }});
    bare.setAssetFolder(HH_ASSETS_DIR);
    bare.surfaceCreated(1024, 768);
    EXPECT_TRUE(logged("no data folder was set: progress is kept for this run only"));
    EXPECT_TRUE(bare.renderFrame());
}

TEST_F(PhoneHostTest, WithoutAnAssetFolderFilesComeFromThePlatformAndSoundGoesToIt) {
    std::vector<std::string> asked;
    std::vector<std::string> told;
    PlatformHooks hooks{.log = [this](std::string_view line) { lines.emplace_back(line); }};
    hooks.readAsset = [&](std::string_view name, std::string* why) {
        asked.emplace_back(name);
        // Reads the same files as the other tests, but through the hook, so the names in asked
        // prove which way they came.
        FolderAssets pack(HH_ASSETS_DIR);
        return pack.read(name, why);
    };
    hooks.audio = [&](std::string_view call, const std::string& file, bool loop) {
        // Joins each call into one line, leaving out an empty file name and adding "looping" only
        // when set, as in "playMusic sound 50.mp3 looping".
        told.push_back(std::string(call) + (file.empty() ? "" : " " + file) + (loop ? " looping" : ""));
    };
    PhoneHost phone(std::move(hooks));
    // An empty folder is a valid value, unlike null: it is stored and makes launch choose the
    // readAsset hook.
    phone.setAssetFolder("");  // the app package, as when no folder is given
    phone.surfaceCreated(1024, 768);
    for (int i = 0; i < 10; ++i) {
        phone.renderFrameFor(1.0 / 60);
    }
    EXPECT_FALSE(asked.empty()) << "the main menu's pictures were read through the platform";
    // Stops the test before the two lines below would index past the end of the list.
    ASSERT_GE(told.size(), 2u);
    EXPECT_EQ(told[0], "resumeAllEffects") << "the main menu applies the sound switch";
    EXPECT_EQ(told[1], "playMusic sound 50.mp3 looping") << "the main menu's music";

    // Cleared so that the list below is the whole effect of one trip to the background: a single
    // call each way, in this order.
    told.clear();
    phone.pause();
    phone.resume();
    EXPECT_EQ(told, (std::vector<std::string>{"pauseMusic", "resumeMusic"}));
}

}  // namespace
}  // namespace hh::phone
