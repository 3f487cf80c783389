// Assets read from a folder: the desktop's and the simulator's pack.
#pragma once

#include <string>

#include "engine/AssetSource.hpp"

namespace hh {

class FolderAssets final : public AssetSource {
  public:
    /// Reads files below `folder` ("assets", or an absolute path).
    explicit FolderAssets(std::string folder) : folder_(std::move(folder)) {}

    /// The file `folder/name`; names that are absolute or climb out of the folder ("..") are
    /// refused, as are files over kMaxBytes (checked before reading).
    std::optional<std::vector<std::uint8_t>> read(std::string_view name, std::string* why = nullptr) override;

    /// The folder the files are read from.
    const std::string& folder() const { return folder_; }

  private:
    std::string folder_;
};

}  // namespace hh
