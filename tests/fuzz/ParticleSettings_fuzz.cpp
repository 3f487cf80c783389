// Fuzzes the particle file reader and runs whatever it accepts through the simulation, checking the
// promises the renderer relies on: bounded counts, finite numbers, colours in 0..1, sizes >= 0.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.hpp"
#include "engine/ParticleSimulation.hpp"

namespace {

using hh::fuzz::check;

// NaN fails both comparisons, so it counts as outside the range and needs no check of its own.
bool unit(float v) {
    return v >= 0.0f && v <= 1.0f;
}

void checkSettings(const hh::ParticleSettings& s) {
    check(s.maxParticles >= 0 && s.maxParticles <= hh::kMaxParticlesLimit);
    const float values[] = {s.duration,
                            s.emissionRate,
                            s.life,
                            s.lifeVariance,
                            s.speed,
                            s.speedVariance,
                            s.angle,
                            s.angleVariance,
                            s.gravity.x,
                            s.gravity.y,
                            s.sourceVariance.x,
                            s.sourceVariance.y,
                            s.startSize,
                            s.startSizeVariance,
                            s.endSize,
                            s.endSizeVariance};
    // Every plain number must be finite and within the reader's limit in size, whatever its sign;
    // the checks after the loop narrow the sign where it matters.
    for (float v : values) {
        check(std::isfinite(v) && std::fabs(v) <= hh::kParticleValueLimit);
    }
    // Exactly -1 is the one negative duration the reader may let through.
    check(s.duration >= 0.0f || s.duration == -1.0f);
    check(s.emissionRate >= 0.0f && s.life >= 0.0f && s.lifeVariance >= 0.0f);
    check(s.startSize >= 0.0f && s.startSizeVariance >= 0.0f && s.endSize >= 0.0f &&
          s.endSizeVariance >= 0.0f);
    for (const hh::Color4f& c : {s.startColor, s.startColorVariance, s.endColor, s.endColorVariance}) {
        check(unit(c.r) && unit(c.g) && unit(c.b) && unit(c.a));
    }
}

void checkParticle(const hh::Particle& p) {
    const float values[] = {p.position.x,   p.position.y,   p.velocity.x,   p.velocity.y,
                            p.age,          p.life,         p.colorDelta.r, p.colorDelta.g,
                            p.colorDelta.b, p.colorDelta.a, p.size,         p.sizeDelta};
    // The fixed limit is not applied here, since positions and speeds can grow past the file's
    // values while the simulation runs; they must still be finite.
    for (float v : values) {
        check(std::isfinite(v));
    }
    // The comparison is strict, so a particle that reaches its life must be gone by the end of
    // that step.
    check(p.age < p.life && p.size >= 0.0f);
    check(unit(p.color.r) && unit(p.color.g) && unit(p.color.b) && unit(p.color.a));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto settings = hh::parseParticleSettings(text);
    if (!settings) {
        return 0;
    }
    checkSettings(*settings);

    // The seed comes from the input's length, so a saved input replays the same run.
    hh::ParticleSimulation sim(*settings, static_cast<std::uint32_t>(size));
    // Uneven frame times, including a stall of 3 seconds. One round adds up to about 3.3 seconds,
    // so the six rounds simulate nearly 20.
    const float steps[] = {1.0f / 60, 1.0f / 60, 0.25f, 1.0f / 30, 3.0f};
    for (int round = 0; round < 6; ++round) {
        for (float dt : steps) {
            sim.step(dt);
            // Checked after every step, because a long step can emit many particles at once. The
            // cast is sound since checkSettings has already ruled out a negative maximum.
            check(sim.particles().size() <= static_cast<std::size_t>(sim.settings().maxParticles));
            for (const hh::Particle& p : sim.particles()) {
                checkParticle(p);
            }
        }
    }
    return 0;
}
