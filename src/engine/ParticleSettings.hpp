// Particle emitter settings, read from a property-list ".plist" file (ParticleSimulation runs them).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.hpp"

namespace hh {

/// Most particles one emitter may keep alive; larger counts in a file are lowered to this.
inline constexpr int kMaxParticlesLimit = 2000;
/// Largest magnitude any other number of the settings may have (seconds, pixels, degrees, per second).
/// No effect comes near it; it keeps every sum and product of the simulation finite.
inline constexpr float kParticleValueLimit = 1.0e6f;

struct ParticleSettings {
    int maxParticles = 100;     ///< live particles at most
    float duration = -1.0f;     ///< seconds of emission; -1 emits for ever
    float emissionRate = 0.0f;  ///< particles per second; 0 means maxParticles / life
    float life = 1.0f;          ///< seconds
    float lifeVariance = 0.0f;
    float speed = 50.0f;  ///< pixels per second
    float speedVariance = 0.0f;
    float angle = 90.0f;  ///< degrees, 0 = right, 90 = up
    float angleVariance = 0.0f;
    Vec2 gravity;         ///< pixels per second squared
    Vec2 sourceVariance;  ///< half-size of the box particles are born in
    Color4f startColor;
    Color4f startColorVariance{0, 0, 0, 0};
    Color4f endColor{1, 1, 1, 0};
    Color4f endColorVariance{0, 0, 0, 0};
    float startSize = 8.0f;  ///< pixels
    float startSizeVariance = 0.0f;
    float endSize = 8.0f;
    float endSizeVariance = 0.0f;
    std::string texture;  ///< picture file of one particle; empty draws a plain square
};

/// What a key of a particle file holds: a <real> or <integer>, an <array> of four of them (red,
/// green, blue, alpha in 0..1), or a <string>.
enum class ParticleValueKind { Number, Colour, Text };

struct ParticleKey {
    std::string_view name;
    ParticleValueKind kind;
};

/// Every key the reader takes from a particle file, with the kind of value it reads there.
std::span<const ParticleKey> particleKeys();

/// The number in the text of a property-list element named `element` ("real" or "integer"), read
/// as the particle reader reads it: white space around it and a leading '+' allowed, nothing else.
/// Nothing for another element or for text that is not a whole decimal number.
std::optional<double> readParticleNumber(std::string_view element, std::string_view text);

/// Parses the text of a particle ".plist" file. Returns nothing when it is not a property list
/// with a top-level dict; unknown keys are ignored, missing keys keep their defaults. Numbers may be
/// <real> or <integer>; the result has passed through `sanitizeParticleSettings`.
std::optional<ParticleSettings> parseParticleSettings(std::string_view xml);

/// Brings every value into its safe range: maxParticles to [0, kMaxParticlesLimit], a NaN or
/// infinite number back to its default, colour channels to [0, 1], negative life, sizes and their
/// variances to 0, any negative duration to -1 (for ever), a negative emission rate to 0, and
/// every magnitude to at most kParticleValueLimit.
ParticleSettings sanitizeParticleSettings(ParticleSettings settings);

}  // namespace hh

// Why it is shaped this way: the settings are a plain struct so a file, a test or code can make one,
// and sanitizing is a separate step both the parser and the simulation apply, so no path bypasses it.
