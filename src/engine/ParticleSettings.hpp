// Particle emitter settings, read from a property-list ".plist" file, and the simulation they drive.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.hpp"

namespace hh {

struct ParticleSettings {
    int maxParticles = 100;        ///< live particles at most
    float duration = -1.0f;        ///< seconds of emission; -1 emits for ever
    float emissionRate = 0.0f;     ///< particles per second; 0 means maxParticles / life
    float life = 1.0f;             ///< seconds
    float lifeVariance = 0.0f;
    float speed = 50.0f;           ///< pixels per second
    float speedVariance = 0.0f;
    float angle = 90.0f;           ///< degrees, 0 = right, 90 = up
    float angleVariance = 0.0f;
    Vec2 gravity;                  ///< pixels per second squared
    Vec2 sourceVariance;           ///< half-size of the box particles are born in
    Color4f startColor;
    Color4f startColorVariance{0, 0, 0, 0};
    Color4f endColor{1, 1, 1, 0};
    Color4f endColorVariance{0, 0, 0, 0};
    float startSize = 8.0f;        ///< pixels
    float startSizeVariance = 0.0f;
    float endSize = 8.0f;
    float endSizeVariance = 0.0f;
    std::string texture;           ///< picture file of one particle; empty draws a plain square
};

/// Parses the text of a particle ".plist" file. Returns nothing when it is not a property list
/// with a top-level dict; unknown keys are ignored, missing keys keep their defaults.
std::optional<ParticleSettings> parseParticleSettings(std::string_view xml);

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
    ParticleSimulation(ParticleSettings settings, std::uint32_t seed);

    /// Advances by `dt` seconds: ages, moves and retires particles, and emits new ones while the
    /// emission time lasts.
    void step(float dt);

    const std::vector<Particle>& particles() const { return particles_; }
    const ParticleSettings& settings() const { return settings_; }
    /// False once emission has ended and the last particle has died.
    bool active() const;

private:
    void emit();

    ParticleSettings settings_;
    std::vector<Particle> particles_;
    std::mt19937 random_;
    float elapsed_ = 0.0f;
    float emitCarry_ = 0.0f;
};

}  // namespace hh
