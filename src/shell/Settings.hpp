// The game's one configuration value.
#pragma once

#include <string>

namespace hh {

/// The advertising unit identifier each level hands to the open-URL hook. A neutral placeholder
/// until a host sets the real one (desktop --ad-unit, the phone's platform side).
const std::string& adUnitId();
void setAdUnitId(std::string id);

inline constexpr const char* kDefaultAdUnitId = "hidden-home-ad-unit";

}  // namespace hh
