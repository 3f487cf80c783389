/*
 * Looks a file up by name and, on the first request, reads and parses it and remembers the
 * outcome, with a null pointer standing for failure.
 */
#include "engine/ParticleCache.hpp"

#include "engine/AssetSource.hpp"
#include "engine/Log.hpp"

namespace hh {

std::shared_ptr<const ParticleSettings> ParticleCache::load(std::string_view file) {
    std::string name(file);
    if (const auto known = entries_.find(name); known != entries_.end()) {
        return known->second;
    }
    ++reads_;
    std::string why;
    std::shared_ptr<const ParticleSettings> settings;
    if (const auto bytes = assets_.read(file, &why)) {
        if (auto parsed = parseParticleSettings(std::string(bytes->begin(), bytes->end()))) {
            settings = std::make_shared<const ParticleSettings>(std::move(*parsed));
        } else {
            why = "not a particle property list";
        }
    }
    // A failed read and a failed parse both end here, with why telling them apart.
    if (!settings) {
        log_.debug("missing particle file: %s (%s)", name.c_str(), why.c_str());
        log_.missingFile(name);
    }
    // Failures are stored as well, so they are not retried; name is moved only now because the log
    // lines above still need it.
    entries_.emplace(std::move(name), settings);
    return settings;
}

}  // namespace hh
