/*
 * Builds the services in an order where each finds what it needs, and ties the texture cache to
 * the attached renderers and to scenes going away. A service comes from the host's maker or,
 * failing that, from a built-in default. The engine becomes the current one only at the end of its
 * constructor, so a maker cannot reach it through current().
 */
#include "engine/Engine.hpp"

#include <algorithm>
#include <cassert>

#include "engine/FolderAssets.hpp"
#include "engine/MemoryStore.hpp"
#include "engine/Renderer.hpp"
#include "engine/SceneManager.hpp"

namespace hh {

namespace {

Engine* currentEngine = nullptr;

}  // namespace

template <class T, class Default>
static std::unique_ptr<T> makeService(const EngineConfig::Maker<T>& maker, Log& log, Default fallback) {
    // An empty maker and one that returns null end the same way: only then does fallback run.
    std::unique_ptr<T> made = maker ? maker(log) : nullptr;
    return made ? std::move(made) : fallback();
}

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
    // The list is walked at each drop, so renderers attached later hear of it too.
    textures_.setDropListener([this](std::uint64_t id) {
        for (Renderer* renderer : renderers_->renderers) {
            renderer->dropTexture(id);
        }
    });
    scenes_->setSceneGoneListener([this] { textures_.fitBudget(); });
    currentEngine = this;
}

// The current-engine pointer is cleared last, so scene and application teardown can still call
// current().
Engine::~Engine() {
    // Scenes first, while every service their nodes call on is still there.
    scenes_.reset();
    app_.reset();
    for (Renderer* renderer : renderers_->renderers) {
        renderer->pictures_ = nullptr;  // their handles expire with the list
    }
    renderers_.reset();
    currentEngine = nullptr;
}

Engine& Engine::current() {
    assert(currentEngine && "no engine");
    return *currentEngine;
}

Engine* Engine::currentOrNull() {
    return currentEngine;
}

void Engine::run(std::unique_ptr<Application> app) {
    // Stored before the hook runs, so application() already returns it there; a null app just
    // replaces the old one.
    app_ = std::move(app);
    if (app_) {
        app_->launchFinished();
    }
}

RendererAttachment Engine::attach(Renderer& renderer) {
    // Attaching the same renderer twice keeps one entry, so each drop reaches it once.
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
