// What a recording says about the pack it was played on: a digest of every file the game names,
// computed over any source of files (the game's own, or a folder a build tool reads), and the small
// file a build ships beside a pack that is too slow to read whole at launch.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hh {

class AssetSource;

/// A digest of every file the game names (content/GameFiles.hpp, the pack's content as the game sees
/// it) as read from `assets`, as 16 hex digits: two packs that differ in any file the game loads give
/// different digests.
std::string packDigest(AssetSource& assets);

/// The file a build ships beside a pack, holding that pack's packDigest() (and a newline): what the
/// page and the phone, which cannot read their whole pack at every launch, put in a recording.
inline constexpr std::string_view kPackDigestFile = "pack.digest";

/// What stands for a digest that is not known.
inline constexpr std::string_view kUnknownPackDigest = "unknown";

/// The digest `text` holds when it is a digest file's bytes (16 lower-case hex digits, then at most
/// white space); nullopt when it is anything else.
std::optional<std::string> readPackDigest(std::string_view text);

/// The digest shipped with the pack of `assets` (its kPackDigestFile), or kUnknownPackDigest when
/// the pack has none, or one that holds no digest.
std::string shippedPackDigest(AssetSource& assets);

}  // namespace hh
