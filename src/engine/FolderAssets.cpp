/*
 * Turns an asset name into a path below the folder, checking it first because joining an absolute
 * name would replace the folder.
 */
#include "engine/FolderAssets.hpp"

#include <filesystem>

namespace hh {

std::optional<std::vector<std::uint8_t>> FolderAssets::read(std::string_view name, std::string* why) {
    if (!AssetSource::staysInside(name)) {
        if (why) {
            *why = "not a name inside the asset folder";
        }
        return std::nullopt;
    }
    return readFile((std::filesystem::path(folder_) / std::string(name)).string(), why);
}

}  // namespace hh
