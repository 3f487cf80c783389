#include "engine/ParticleSimulation.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hh {

namespace {

float clampUnit(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// (to - from) / life, or 0 when that is not a finite number (a life of 0, or so short it overflows).
float perSecond(float from, float to, float life) {
    if (!(life > 0.0f)) {
        return 0.0f;
    }
    const float delta = (to - from) / life;
    return std::isfinite(delta) ? delta : 0.0f;
}

}  // namespace

ParticleSimulation::ParticleSimulation(ParticleSettings settings, std::uint32_t seed)
    : settings_(sanitizeParticleSettings(std::move(settings))), random_(seed) {
    particles_.reserve(static_cast<std::size_t>(settings_.maxParticles));
}

float ParticleSimulation::unit() {
    // The top 24 bits of the raw output, scaled exactly: the same float on every platform.
    const auto bits = static_cast<std::uint32_t>(random_() & 0xffffffffu);
    return static_cast<float>(bits >> 8) * 0x1p-24f;
}

float ParticleSimulation::symmetric() {
    return unit() * 2.0f - 1.0f;
}

bool ParticleSimulation::emissionEnded() const {
    return settings_.duration >= 0.0f && elapsed_ >= settings_.duration;
}

bool ParticleSimulation::active() const {
    return !emissionEnded() || !particles_.empty();
}

void ParticleSimulation::step(float dt) {
    if (!(dt > 0.0f) || !std::isfinite(dt)) {
        return;
    }
    const ParticleSettings& s = settings_;

    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.life) {
            p = particles_.back();  // the moved particle is stepped next, at the same index
            particles_.pop_back();
            continue;
        }
        p.velocity = p.velocity + s.gravity * dt;
        p.position = p.position + p.velocity * dt;
        p.color = {clampUnit(p.color.r + p.colorDelta.r * dt), clampUnit(p.color.g + p.colorDelta.g * dt),
                   clampUnit(p.color.b + p.colorDelta.b * dt), clampUnit(p.color.a + p.colorDelta.a * dt)};
        p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
        ++i;
    }

    // Only the part of this step that falls inside the emission time emits.
    float emitDt = dt;
    if (s.duration >= 0.0f) {
        emitDt = std::clamp(s.duration - elapsed_, 0.0f, dt);
        if (!emissionEnded()) {
            elapsed_ += dt;
        }
    }
    if (!(emitDt > 0.0f)) {
        emitCarry_ = 0.0f;
        return;
    }

    float rate = s.emissionRate;
    if (!(rate > 0.0f)) {
        rate = s.life > 0.0f ? static_cast<float>(s.maxParticles) / s.life : 0.0f;
    }
    // Bounded so an enormous rate cannot overflow; the whole part is spent, the fraction carried.
    emitCarry_ = std::min(emitCarry_ + rate * emitDt, static_cast<float>(s.maxParticles) + 1.0f);
    const float whole = std::floor(emitCarry_);
    emitCarry_ -= whole;
    const auto room = static_cast<std::size_t>(s.maxParticles) - particles_.size();
    const auto count = std::min(static_cast<std::size_t>(whole), room);
    for (std::size_t n = 0; n < count; ++n) {
        emit();
    }
}

void ParticleSimulation::emit() {
    const ParticleSettings& s = settings_;
    // One draw per value in a fixed order, whether or not its variance is zero, so a change to one
    // variance leaves the other values of a seed alone.
    Particle p;
    p.life = std::max(0.0f, s.life + s.lifeVariance * symmetric());
    const float x = s.sourceVariance.x * symmetric();
    const float y = s.sourceVariance.y * symmetric();
    p.position = {x, y};
    const float degrees = s.angle + s.angleVariance * symmetric();
    const float speed = s.speed + s.speedVariance * symmetric();
    const float radians = degrees * (std::numbers::pi_v<float> / 180.0f);
    p.velocity = {std::cos(radians) * speed, std::sin(radians) * speed};

    Color4f start;
    start.r = clampUnit(s.startColor.r + s.startColorVariance.r * symmetric());
    start.g = clampUnit(s.startColor.g + s.startColorVariance.g * symmetric());
    start.b = clampUnit(s.startColor.b + s.startColorVariance.b * symmetric());
    start.a = clampUnit(s.startColor.a + s.startColorVariance.a * symmetric());
    Color4f end;
    end.r = clampUnit(s.endColor.r + s.endColorVariance.r * symmetric());
    end.g = clampUnit(s.endColor.g + s.endColorVariance.g * symmetric());
    end.b = clampUnit(s.endColor.b + s.endColorVariance.b * symmetric());
    end.a = clampUnit(s.endColor.a + s.endColorVariance.a * symmetric());
    p.color = start;
    p.colorDelta = {perSecond(start.r, end.r, p.life), perSecond(start.g, end.g, p.life),
                    perSecond(start.b, end.b, p.life), perSecond(start.a, end.a, p.life)};

    const float startSize = std::max(0.0f, s.startSize + s.startSizeVariance * symmetric());
    const float endSize = std::max(0.0f, s.endSize + s.endSizeVariance * symmetric());
    p.size = startSize;
    p.sizeDelta = perSecond(startSize, endSize, p.life);

    // A particle born without a life is dead already: it is never listed, so never drawn.
    if (p.life > 0.0f) {
        particles_.push_back(p);
    }
}

}  // namespace hh
