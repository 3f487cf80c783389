// A node that runs a particle effect read from a ".plist" file. It starts by itself and keeps
// running (and drawing its live particles) for as long as it is in the tree.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Node.hpp"
#include "engine/ParticleSimulation.hpp"
#include "engine/Texture.hpp"

namespace hh {

class ParticleEmitter : public Node {
  public:
    /// An emitter for the particle file `file` running `settings` with particles of `texture`
    /// (nullptr: plain squares) from `seed`, stepped on `clock` from now on. Without settings (a
    /// missing or unreadable file) it shows nothing. Engine::emitter makes one from the file, through
    /// the particle cache.
    ParticleEmitter(std::string file, std::optional<ParticleSettings> settings,
                    std::shared_ptr<const Texture> texture, std::uint32_t seed, NodeClock& clock);

    const char* kind() const override { return "ParticleEmitter"; }

    /// The ".plist" file it was made from.
    const std::string& file() const { return file_; }
    /// Live particles now (0 for an emitter whose file could not be read).
    std::size_t liveParticles() const { return simulation_ ? simulation_->particles().size() : 0; }
    /// Stops the effect for good: its particles neither move nor are born again.
    void stopEmitting() { unschedule("particles"); }

  protected:
    void draw(Renderer& renderer) const override;

  private:
    std::string file_;
    std::optional<ParticleSimulation> simulation_;
    std::shared_ptr<const Texture> texture_;
};

}  // namespace hh
