// The checks of one file of the game's list: there, and decoding as what the game loads it as (a
// PNG picture, a particle property list with its own picture, a sound effect or the music).
#pragma once

#include <string>
#include <vector>

#include "content/GameFiles.hpp"
#include "engine/FolderAssets.hpp"
#include "tools/check-pack/PackChecker.hpp"

namespace hh::checkpack {

class FileChecks {
  public:
    explicit FileChecks(const std::string& packDir) : assets_(packDir) {}

    /// Checks `name`, which the game loads as `use` on `screen` (empty for a particle picture).
    void check(const std::string& name, FileUse use, const std::string& screen, std::vector<Row>& rows);

  private:
    Row rowForPicture(const std::string& name);

    FolderAssets assets_;
};

}  // namespace hh::checkpack
