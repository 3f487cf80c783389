// Hooks into the platform around the engine.
#pragma once

#include <functional>
#include <string>

namespace hh {

struct Platform {
    /// Opens a URL (or, for this game, hands the advertising unit identifier to the platform).
    /// Hosts set it; unset, the call only reaches the log.
    std::function<void(const std::string& url)> openUrl;
};

}  // namespace hh
