/*
 * Steps a particle simulation from a repeating timed call and draws each live particle around the
 * node's world position. Without settings there is no simulation, so nothing is scheduled or
 * drawn.
 */
#include "engine/ParticleEmitter.hpp"

#include <cmath>

#include "engine/Renderer.hpp"

namespace hh {

ParticleEmitter::ParticleEmitter(std::string file, std::optional<ParticleSettings> settings,
                                 std::shared_ptr<const Texture> texture, std::uint32_t seed, NodeClock& clock)
    : file_(std::move(file)), texture_(std::move(texture)) {
    // Must come before schedule, which needs a clock.
    setClock(clock);
    if (!settings) {
        return;
    }
    // Set before the callback is scheduled, because the callback dereferences it unchecked.
    simulation_.emplace(std::move(*settings), seed);
    schedule(
        "particles",
        [this] { simulation_->step(static_cast<float>(this->clock()->scheduler().tickLength())); }, 0.0);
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
        const Vec2 at{origin.x + p.position.x * scale.x, origin.y + p.position.y * scale.y};
        const Rect box = Rect::centredAt(at, {p.size * std::abs(scale.x), p.size * std::abs(scale.y)});
        Color4f tint = p.color;
        // Scales the copy's alpha only: at opacity 51, an alpha of 0.5 becomes 0.1.
        tint.a *= static_cast<float>(opacity()) / 255.0f;
        if (texture_) {
            renderer.drawImage(*texture_, box, tint);
        } else {
            renderer.fillRect(box, tint);
        }
    }
}

}  // namespace hh
