// Reads a particle file as the pack checker does: strictly. The game's reader quietly keeps its
// default for a value it cannot read; this one names every such value, from the same key table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hh::checkpack {

struct ParticleFileCheck {
    /// One line per fault, for example `duration: "fast" is not a number`. Empty when the file is
    /// a property list the game reads in full.
    std::vector<std::string> problems;
    /// The particle picture the file names (its "texture"), empty when it names none.
    std::string texture;
};

/// Checks the text of a particle ".plist" file: a <plist> holding a <dict>, and every key the game
/// reads holding the kind of value it reads there (a number, four numbers, a string).
ParticleFileCheck checkParticleFile(std::string_view xml);

}  // namespace hh::checkpack
