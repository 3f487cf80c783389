// Fuzzes the pack checker's strict particle file reader. It must agree with the game's reader: a
// file it passes without a problem is one the game reads, and the particle picture it names is the
// one the game would load.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.hpp"
#include "engine/ParticleSettings.hpp"
#include "tools/check-pack/PropertyListReader.hpp"

using hh::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const hh::checkpack::ParticleFileCheck strict = hh::checkpack::checkParticleFile(text);
    const auto settings = hh::parseParticleSettings(text);
    for (const std::string& problem : strict.problems) {
        check(!problem.empty() && problem.size() < 200);
    }
    if (strict.problems.empty()) {
        check(settings.has_value());
        check(settings->texture == strict.texture);
    }
    if (!settings) {
        check(!strict.problems.empty());
    }
    return 0;
}
