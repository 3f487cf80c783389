#include "app/HostedGame.hpp"

namespace hh {

Engine& HostedGame::start(EngineConfig config, const LaunchOptions& options) {
    engine_ = freshEngine(std::move(config), options);
    return *engine_;
}

void HostedGame::end(GraphicsContext context) {
    while (!drawings_.empty()) {
        Drawing& newest = drawings_.back();
        newest.link.reset();
        if (context == GraphicsContext::Gone) {
            newest.renderer->reloadTextures();  // the names went with the context: forget, not delete
        }
        drawings_.pop_back();
    }
    engine_.reset();
}

}  // namespace hh
