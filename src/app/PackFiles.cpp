/*
 * Hands hosts plain file names and two picture names, so that they need no content header.
 */
#include "app/PackFiles.hpp"

#include "content/GameFiles.hpp"

namespace hh {

std::vector<std::string> packFileNames() {
    std::vector<std::string> names;
    for (const GameFile& file : gameFiles()) {
        names.push_back(file.name);
    }
    return names;
}

IconPictures iconPictures() {
    return {files::kMainBackground, files::kTitle};
}

}  // namespace hh
