// The particles of one emitter, run from its settings.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/Geometry.hpp"
#include "engine/ParticleSettings.hpp"

namespace hh {

struct Particle {
    Vec2 position;  ///< relative to the emitter
    Vec2 velocity;
    float age = 0.0f;
    float life = 1.0f;
    Color4f color;
    Color4f colorDelta;  ///< per second
    float size = 0.0f;
    float sizeDelta = 0.0f;  ///< per second
};

/// Runs the particles of one emitter. Deterministic for a given seed and sequence of steps.
class ParticleSimulation {
  public:
    /// Starts an emitter with no particles yet; `settings` pass through `sanitizeParticleSettings`.
    ParticleSimulation(ParticleSettings settings, std::uint32_t seed);

    /// Advances by `dt` seconds: ages, moves and retires particles, and emits new ones while the
    /// emission time lasts. A `dt` that is not a positive finite number changes nothing.
    void step(float dt);

    /// The live particles, in no particular order.
    const std::vector<Particle>& particles() const { return particles_; }
    /// The settings in use, after sanitizing.
    const ParticleSettings& settings() const { return settings_; }
    /// False once emission has ended and the last particle has died.
    bool active() const;

  private:
    void emit();
    float unit();       // [0, 1)
    float symmetric();  // [-1, 1)
    bool emissionEnded() const;

    ParticleSettings settings_;
    std::vector<Particle> particles_;
    std::mt19937 random_;
    float elapsed_ = 0.0f;
    float emitCarry_ = 0.0f;
};

}  // namespace hh

// Why it is shaped this way: the simulation owns its particles in one vector reserved to
// maxParticles: stepping never allocates and the renderer walks a contiguous array. Random numbers
// come straight from the raw 32-bit output of std::mt19937, whose sequence the standard fixes, so a
// seed replays the same effect everywhere.
