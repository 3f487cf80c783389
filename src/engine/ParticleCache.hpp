// Particle settings by file name, read through the asset source and parsed once, then shared by
// every emitter made from the same file.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/ParticleSettings.hpp"

namespace hh {

class AssetSource;
class Log;

class ParticleCache {
  public:
    /// Reads particle files from `assets`; both must outlive the cache.
    ParticleCache(AssetSource& assets, Log& log) : assets_(assets), log_(log) {}
    ParticleCache(const ParticleCache&) = delete;
    ParticleCache& operator=(const ParticleCache&) = delete;

    /// The settings of the particle file `file`, read and parsed the first time it is asked for. A
    /// missing or unreadable file writes one log line naming it and gives nullptr, then and every
    /// later time, without more lines.
    std::shared_ptr<const ParticleSettings> load(std::string_view file);

    /// Files the cache knows (read ones and missing ones).
    int count() const { return static_cast<int>(entries_.size()); }
    /// How many times a file was read through the asset source, for tests.
    int reads() const { return reads_; }

  private:
    AssetSource& assets_;
    Log& log_;
    std::unordered_map<std::string, std::shared_ptr<const ParticleSettings>> entries_;
    int reads_ = 0;
};

}  // namespace hh

// Why every file stays: the game names four small particle files, each a few hundred bytes once
// parsed, while reading one costs a trip through the asset source (on the phone, through Java) and a
// parse for every emitter. Keeping them all for the engine's life, missing ones included, makes that
// trip once per file; a memory warning has nothing worth freeing here.
