/*
 * Builds the services in dependency order, hands out nodes wired to them, and takes everything
 * down again with the scenes first. Pictures and particle settings come through caches that read
 * from the asset source. A shared list of attached renderers links those caches to the screen:
 * dropped textures, a new graphics context and the byte count all go through it.
 */
#include "engine/Engine.hpp"

#include <algorithm>
#include <cassert>

#include "engine/FolderAssets.hpp"
#include "engine/ImageButton.hpp"
#include "engine/Label.hpp"
#include "engine/MemoryStore.hpp"
#include "engine/ParticleEmitter.hpp"
#include "engine/Renderer.hpp"
#include "engine/SceneManager.hpp"
#include "engine/Sprite.hpp"

namespace hh {

namespace {

Engine* currentEngine = nullptr;

}  // namespace

// An empty maker is never called, since calling an empty std::function throws. The fallback runs
// only when there is no maker or it returned null, so an unneeded default is never built.
template <class T, class Default>
static std::unique_ptr<T> makeService(const EngineConfig::Maker<T>& maker, Log& log, Default fallback) {
    std::unique_ptr<T> made = maker ? maker(log) : nullptr;
    return made ? std::move(made) : fallback();
}

// Members are initialised in the order the class declares them, not the order written here. The
// log must stay ahead of the makers that receive it, and the assets ahead of the text, texture and
// particle services that hold a reference to them.
Engine::Engine(EngineConfig config)
    : log_(std::move(config.logSink)),
      assets_(makeService(config.assets, log_,
                          [&config] { return std::make_unique<FolderAssets>(std::move(config.assetsDir)); })),
      store_(makeService(config.store, log_, [this] { return std::make_unique<MemoryStore>(&log_); })),
      audio_(makeService(config.audio, log_, [] { return std::make_unique<Audio>(); })),
      text_(std::make_unique<TextRasterizer>(*assets_, log_, std::move(config.systemFonts))),
      textures_(*assets_, log_, config.textureBudget),
      particles_(*assets_, log_),
      scenes_(std::make_unique<SceneManager>(scheduler_, actions_)) {
    assert(!currentEngine && "one engine at a time");
    textures_.setDropListener([this](std::uint64_t id) {
        for (Renderer* renderer : renderers_->renderers) {
            renderer->dropTexture(id);
        }
    });
    // A scene that goes may have been the last user of its pictures, so this is when the cache can
    // get back under its budget.
    scenes_->setSceneGoneListener([this] { textures_.fitBudget(); });
    currentEngine = this;
}

Engine::~Engine() {
    // Scenes first, while every service their nodes call on is still there.
    scenes_.reset();
    app_.reset();
    for (Renderer* renderer : renderers_->renderers) {
        renderer->pictures_ = nullptr;  // their handles expire with the list
    }
    renderers_.reset();
    // Cleared last, so that destructors of nodes and of the application can still call
    // Engine::current().
    currentEngine = nullptr;
}

Engine& Engine::current() {
    assert(currentEngine && "no engine");
    return *currentEngine;
}

Engine* Engine::currentOrNull() {
    return currentEngine;
}

std::unique_ptr<Sprite> Engine::sprite(std::string_view file) {
    return std::make_unique<Sprite>(textures_.load(file));
}

std::unique_ptr<Label> Engine::label(std::string text, std::string font, float size) {
    return std::make_unique<Label>(std::move(text), TextStyle{std::move(font), size, Color{255, 255, 255}},
                                   *text_);
}

std::unique_ptr<ImageButton> Engine::button(std::string_view normal, std::string_view pressed,
                                            std::function<void()> callback) {
    TextureCache& textures = textures_;
    return std::make_unique<ImageButton>(textures.load(normal), textures.load(pressed), std::move(callback));
}

std::unique_ptr<ParticleEmitter> Engine::emitter(std::string_view file) {
    std::optional<ParticleSettings> settings;
    if (const auto cached = particles_.load(file)) {
        settings = *cached;
    }
    std::shared_ptr<const Texture> texture;
    std::uint32_t seed = 0;
    // Without settings no seed is drawn, so an unreadable particle file does not shift the seeds
    // of the emitters made after it.
    if (settings) {
        if (!settings->texture.empty()) {
            texture = textures_.load(settings->texture);
        }
        seed = nextSeed();
    }
    return std::make_unique<ParticleEmitter>(std::string(file), std::move(settings), std::move(texture), seed,
                                             *scenes_);
}

void Engine::run(std::unique_ptr<Application> app) {
    // Stored before the launch hook runs, so application() already returns it inside the hook. A
    // null `app` just removes the running one.
    app_ = std::move(app);
    if (app_) {
        app_->launchFinished();
    }
}

RendererAttachment Engine::attach(Renderer& renderer) {
    // A renderer attached twice is listed once, so its uploads are not counted double and it
    // reloads only once.
    if (std::find(renderers_->renderers.begin(), renderers_->renderers.end(), &renderer) ==
        renderers_->renderers.end()) {
        renderers_->renderers.push_back(&renderer);
    }
    renderer.pictures_ = &textures_;
    return RendererAttachment(renderers_, &renderer);
}

void Engine::restoreGraphics() {
    for (Renderer* renderer : renderers_->renderers) {
        renderer->reloadTextures();
    }
}

std::size_t Engine::uploadedPictureBytes() const {
    std::size_t total = 0;
    for (const Renderer* renderer : renderers_->renderers) {
        total += renderer->uploadedBytes();
    }
    return total;
}

}  // namespace hh
