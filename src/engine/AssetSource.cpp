#include "engine/AssetSource.hpp"

#include <filesystem>

namespace hh {

bool AssetSource::staysInside(std::string_view name) {
    const std::filesystem::path path{std::string(name)};
    if (name.empty() || path.is_absolute() || path.has_root_name()) {
        return false;
    }
    for (const auto& part : path) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

}  // namespace hh
