// The one engine object: it owns every service, and game code reaches it through Engine::current().
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ActionManager.hpp"
#include "engine/Application.hpp"
#include "engine/AssetSource.hpp"
#include "engine/Audio.hpp"
#include "engine/KeyValueStore.hpp"
#include "engine/Log.hpp"
#include "engine/ParticleCache.hpp"
#include "engine/Platform.hpp"
#include "engine/RendererAttachment.hpp"
#include "engine/Scheduler.hpp"
#include "engine/TextRasterizer.hpp"
#include "engine/TextureCache.hpp"

namespace hh {

class ImageButton;
class Label;
class ParticleEmitter;
class Renderer;
class SceneManager;
class Sprite;

/// What a host hands to a new engine: the asset folder, a maker for each service it has a backend
/// for, and the system fonts text falls back on. Each maker gets the engine's log. A missing maker
/// (or one that gives nothing) gets the quiet default: assets from `assetsDir`, an in-memory store,
/// silent audio.
struct EngineConfig {
    template <class T>
    using Maker = std::function<std::unique_ptr<T>(Log& log)>;

    std::string assetsDir = "assets";
    /// Where the log's lines go from the start, so that what the services say while they are made
    /// (a store moved aside, no sound device) reaches the host too.
    Log::Sink logSink;
    Maker<AssetSource> assets;
    Maker<KeyValueStore> store;
    Maker<Audio> audio;
    /// The font files tried, in order, for a font the asset pack does not have (empty: none).
    std::vector<std::string> systemFonts = TextRasterizer::defaultSystemFonts();
    /// Bytes of pictures no node shows that the texture cache may keep (counted at their decoded
    /// size, whether their pixels are in memory now or only on the GPU).
    std::size_t textureBudget = TextureCache::kDefaultBudget;
};

class Engine {
  public:
    /// Makes the engine and makes it the current one. Only one engine exists at a time.
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The current engine. Game code calls this; it must not be called when there is none.
    static Engine& current();
    /// The current engine, or nullptr.
    static Engine* currentOrNull();

    SceneManager& scenes() { return *scenes_; }
    AssetSource& assets() { return *assets_; }
    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actions() { return actions_; }
    TextureCache& textures() { return textures_; }
    /// Particle settings by file name, each file read once.
    ParticleCache& particles() { return particles_; }
    KeyValueStore& store() { return *store_; }
    Audio& audio() { return *audio_; }
    Log& log() { return log_; }
    Platform& platform() { return platform_; }
    /// Label sizes and label bitmaps, from the pack's fonts or the system's.
    TextRasterizer& text() { return *text_; }

    // --- the nodes that show the engine's pictures, text and particles ---------------------------

    /// A sprite showing the picture `file` (through the texture cache). A missing picture gives a
    /// sprite that shows nothing and has a zero-size box, never an empty pointer.
    std::unique_ptr<Sprite> sprite(std::string_view file);
    /// A label showing `text` in the font `font` at `size` points, white, sized by the engine's
    /// text rasteriser.
    std::unique_ptr<Label> label(std::string text, std::string font, float size);
    /// A button showing `normal`, and `pressed` while a finger holds it, that calls `callback` when
    /// a touch that began on it ends on it.
    std::unique_ptr<ImageButton> button(std::string_view normal, std::string_view pressed,
                                        std::function<void()> callback);
    /// An emitter for the particle file `file`, whose settings come from the particle cache (the
    /// file is read once), running on the scene manager's clock from now on. A missing or
    /// unreadable file gives an emitter that shows nothing; the cache writes one log line for it,
    /// the first time.
    std::unique_ptr<ParticleEmitter> emitter(std::string_view file);

    /// Runs `app`: keeps it and calls its launch hook.
    void run(std::unique_ptr<Application> app);
    /// The running application, or nullptr.
    Application* application() const { return app_.get(); }

    /// Attaches a renderer or canvas the host draws with: until the handle goes it hears of every
    /// picture the texture cache lets go of and of a lost graphics context, and reads pixels that
    /// were dropped after an upload again through the cache. `renderer` must outlive the handle.
    [[nodiscard]] RendererAttachment attach(Renderer& renderer);
    /// The graphics context was made anew: every attached renderer forgets what it uploaded (the
    /// old context's names are gone with it) and uploads again as it draws.
    void restoreGraphics();
    /// Bytes of pictures the attached renderers hold their own copies of.
    std::size_t uploadedPictureBytes() const;

  private:
    /// A new seed for a particle effect: deterministic from launch.
    std::uint32_t nextSeed() { return seed_ = seed_ * 1664525u + 1013904223u; }

    Log log_;
    Platform platform_;
    std::unique_ptr<AssetSource> assets_;
    std::unique_ptr<KeyValueStore> store_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<TextRasterizer> text_;
    TextureCache textures_;
    ParticleCache particles_;
    Scheduler scheduler_;
    ActionManager actions_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<Application> app_;
    std::shared_ptr<AttachedRenderers> renderers_ = std::make_shared<AttachedRenderers>();
    std::uint32_t seed_ = 12345u;
};

}  // namespace hh

// Why one object: every test makes a fresh engine, so nothing leaks from one test to the next, and
// each host picks the backends it has (a window and a sound card, or none) in one place.
