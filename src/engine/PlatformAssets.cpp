/*
 * Checks an asset name, fetches its bytes through the host's callback and checks their size, so
 * that each refusal ends with a reason.
 */
#include "engine/PlatformAssets.hpp"

namespace hh {

std::optional<std::vector<std::uint8_t>> PlatformAssets::read(std::string_view name, std::string* why) {
    std::string reason;
    std::optional<std::vector<std::uint8_t>> bytes;
    if (!staysInside(name)) {
        reason = "not a name inside the asset pack";
    } else if (!fetch_) {
        reason = "no platform asset reader";
    } else if (bytes = fetch_(name, &reason); bytes && bytes->size() > kMaxBytes) {
        bytes.reset();
        reason = "larger than 64 MiB";
    } else if (!bytes && reason.empty()) {
        // A fetch that fails without a reason of its own gets this one.
        reason = kNotInPackage;
    }
    if (!bytes && why) {
        *why = reason;
    }
    return bytes;
}

}  // namespace hh
