// Temporary: replaced by the full reader.
#include "engine/ParticleSettings.hpp"

namespace hh {
std::optional<ParticleSettings> parseParticleSettings(std::string_view) {
    return ParticleSettings{};
}
ParticleSimulation::ParticleSimulation(ParticleSettings settings, std::uint32_t seed)
    : settings_(std::move(settings)), random_(seed) {}
void ParticleSimulation::step(float dt) {
    elapsed_ += dt;
}
bool ParticleSimulation::active() const {
    return false;
}
void ParticleSimulation::emit() {}
}  // namespace hh
