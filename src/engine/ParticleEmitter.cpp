/*
 * Turns a particle file into a node that animates itself: create reads the settings, the
 * constructor builds the simulation and schedules its steps, and draw paints the live particles.
 * Without settings simulation_ stays empty, and nothing is scheduled or drawn.
 */
#include "engine/ParticleEmitter.hpp"

#include <cmath>

#include "engine/Engine.hpp"
#include "engine/Renderer.hpp"

namespace hh {

std::unique_ptr<ParticleEmitter> ParticleEmitter::create(std::string_view file) {
    Engine& engine = Engine::current();
    std::optional<ParticleSettings> settings;
    if (const auto bytes = engine.assets().read(file)) {
        settings = parseParticleSettings(std::string(bytes->begin(), bytes->end()));
    }
    // A file that cannot be read and one that cannot be parsed are treated alike, and the caller
    // still gets a node, not nullptr.
    if (!settings) {
        engine.log().debug("missing particle file: %s", std::string(file).c_str());
        engine.log().missingFile(file);
    }
    return std::make_unique<ParticleEmitter>(std::string(file), std::move(settings));
}

ParticleEmitter::ParticleEmitter(std::string file, std::optional<ParticleSettings> settings)
    : file_(std::move(file)) {
    if (!settings) {
        return;
    }
    Engine& engine = Engine::current();
    if (!settings->texture.empty()) {
        texture_ = engine.textures().load(settings->texture);
    }
    // This moves settings away, so the texture name is used before it; the simulation must exist
    // before the callback below, which dereferences it unchecked.
    simulation_.emplace(std::move(*settings), engine.nextSeed());
    schedule(
        "particles",
        [this] { simulation_->step(static_cast<float>(Engine::current().scheduler().tickLength())); }, 0.0);
}

void ParticleEmitter::draw(Renderer& renderer) const {
    if (!simulation_ || opacity() == 0) {
        return;
    }
    const Vec2 origin = worldPosition();
    const Vec2 scale = worldScale();
    if (scale.x == 0.0f || scale.y == 0.0f) {
        return;
    }
    for (const Particle& p : simulation_->particles()) {
        // Particle positions are relative to the emitter: at (200, 100) with scale 0.5, a particle
        // at (40, 20) is drawn at (220, 110).
        const Vec2 at{origin.x + p.position.x * scale.x, origin.y + p.position.y * scale.y};
        const Rect box = Rect::centredAt(at, {p.size * std::abs(scale.x), p.size * std::abs(scale.y)});
        Color4f tint = p.color;
        // The node's opacity fades each particle on top of its own alpha: opacity 51 turns an
        // alpha of 0.5 into 0.1.
        tint.a *= static_cast<float>(opacity()) / 255.0f;
        if (texture_) {
            renderer.drawImage(*texture_, box, tint);
        } else {
            renderer.fillRect(box, tint);
        }
    }
}

}  // namespace hh
