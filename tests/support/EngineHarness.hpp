// A fresh engine for one test: a temporary asset folder holding a few flat-colour pictures, a
// 1024 x 768 window, recording audio, and a layer that notes what reaches it.
#pragma once

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/Layer.hpp"
#include "engine/RecordingAudio.hpp"
#include "engine/Renderer.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneManager.hpp"
#include "support/TempDir.hpp"

namespace hh::test {

/// Writes a flat-colour RGBA picture of `width` x `height` pixels as PNG; false when it could not.
inline bool writePicture(const std::string& path, int width, int height, Color colour) {
    std::vector<unsigned char> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * height * 4);
    for (int i = 0; i < width * height; ++i) {
        pixels.insert(pixels.end(), {colour.r, colour.g, colour.b, 255});
    }
    return stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) != 0;
}

/// The pictures every engine test finds in its asset folder, with their pixel sizes.
struct TestPicture {
    const char* file;
    int width;
    int height;
};
inline constexpr TestPicture kTestPictures[] = {
    {"wide.png", 100, 50},        // an object
    {"square.png", 40, 40},       // a second object
    {"button.png", 60, 30},       // a button's normal picture
    {"button_down.png", 80, 40},  // its pressed picture, larger on purpose
};

/// A layer with touch and back-key handling on that notes every call it gets in `calls` ("began",
/// "moved", "ended", "cancelled", "back") and then runs the matching hook, if set.
class RecordingLayer : public Layer {
  public:
    explicit RecordingLayer(std::vector<std::string>* calls = nullptr) : calls_(calls) {
        setTouchEnabled(true);
        setBackKeyEnabled(true);
    }
    ~RecordingLayer() override { note("destroyed"); }

    std::function<void(const TouchSet&)> onBegan;
    std::function<void()> onBack;
    /// The touches of the last call, in view coordinates.
    TouchSet lastTouches;
    int began = 0, moved = 0, ended = 0, backs = 0;
    std::string name = "layer";

    void onTouchesBegan(const TouchSet& touches) override {
        ++began;
        lastTouches = touches;
        note("began");
        if (onBegan) {
            onBegan(touches);
        }
    }
    void onTouchesMoved(const TouchSet& touches) override {
        ++moved;
        lastTouches = touches;
        note("moved");
    }
    void onTouchesEnded(const TouchSet& touches) override {
        ++ended;
        lastTouches = touches;
        note("ended");
    }
    void onTouchesCancelled(const TouchSet& touches) override {
        lastTouches = touches;
        note("cancelled");
    }
    void onBackKey() override {
        ++backs;
        note("back");
        if (onBack) {
            onBack();
        }
    }
    /// Adds "<name> <what>" to the shared list of calls.
    void note(const std::string& what) {
        if (calls_) {
            calls_->push_back(name + " " + what);
        }
    }

  private:
    std::vector<std::string>* calls_;
};

/// A scene holding one recording layer, and the layer.
struct TestScreen {
    std::unique_ptr<Scene> scene;
    RecordingLayer* layer = nullptr;
};

/// As a game's screen is, it is made on the current engine's clock: it may schedule calls before
/// its scene runs.
inline TestScreen makeScreen(std::string name = "layer", std::vector<std::string>* calls = nullptr) {
    TestScreen screen{Scene::create(), nullptr};
    screen.scene->setClock(Engine::current().scenes());
    screen.layer = screen.scene->addChild(std::make_unique<RecordingLayer>(calls));
    screen.layer->name = std::move(name);
    return screen;
}

/// A renderer that notes what each frame draws: picture names, and the fills' alpha.
class NotingRenderer final : public Renderer {
  public:
    void beginFrame(Size) override {
        images.clear();
        boxes.clear();
        fills.clear();
    }
    void drawImage(const Texture& texture, const Rect& dest, Color4f) override {
        images.push_back(texture.name);
        boxes.push_back(dest);
    }
    void drawText(const std::string& text, const TextStyle&, const Rect&, float) override {
        images.push_back("text:" + text);
    }
    void fillRect(const Rect&, Color4f colour) override { fills.push_back(colour.a); }
    void endFrame() override {}

    std::vector<std::string> images;
    std::vector<Rect> boxes;
    std::vector<float> fills;
};

/// The fixture: a fresh engine per test over a temporary folder of the test pictures.
class EngineTest : public ::testing::Test {
  protected:
    EngineTest() {
        for (const TestPicture& p : kTestPictures) {
            EXPECT_TRUE(writePicture(assets.file(p.file), p.width, p.height, {200, 100, 50}));
        }
        EngineConfig config;
        config.assetsDir = assets.path().string();
        config.audio = [this](Log&) {
            auto made = std::make_unique<RecordingAudio>();
            audio = made.get();
            return made;
        };
        engine = std::make_unique<Engine>(std::move(config));
        engine->scenes().setWindowSize({1024, 768});
    }

    SceneManager& scenes() { return engine->scenes(); }
    Scheduler& scheduler() { return engine->scheduler(); }
    ActionManager& actions() { return engine->actions(); }

    /// Ticks the scene manager `count` frames of 1/60 s.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            scenes().tick(1.0 / 60.0);
        }
    }

    /// Draws one frame into `renderer`.
    void drawFrame(Renderer& renderer) {
        renderer.beginFrame(scenes().windowSize());
        scenes().draw(renderer);
        renderer.endFrame();
    }

    /// One touch (id 0) that begins at drawing point `p`, then ends there.
    void tap(Vec2 p) {
        down(p);
        up(p);
    }
    void down(Vec2 p, int id = 0) { scenes().touchesBegan({Touch{id, view(p)}}); }
    void moveTo(Vec2 p, int id = 0) { scenes().touchesMoved({Touch{id, view(p)}}); }
    void up(Vec2 p, int id = 0) { scenes().touchesEnded({Touch{id, view(p)}}); }
    void cancel(Vec2 p, int id = 0) { scenes().touches(TouchPhase::Cancelled, {Touch{id, view(p)}}); }
    /// The view point (origin top left) of drawing point `p`.
    Vec2 view(Vec2 p) { return {p.x, scenes().windowSize().height - p.y}; }

    TempDir assets;
    /// What the test's recording layers noted. Declared before the engine, so that the layers the
    /// engine still holds at the end can note their destruction.
    std::vector<std::string> calls;
    RecordingAudio* audio = nullptr;  // owned by the engine
    std::unique_ptr<Engine> engine;
};

}  // namespace hh::test

// Why a fixture of its own: every engine test needs the same few things (pictures on disk, a
// window size, a layer to watch), and a fresh engine per test keeps the tests independent.
