// What a host knows of the asset pack's files: enough to tell a pack folder from a wrong one and to
// draw its icon, without knowing which screen shows what.
#pragma once

#include <string>
#include <vector>

namespace hh {

/// The name of every file the game loads from its pack.
std::vector<std::string> packFileNames();

/// The two pictures a host's icon is drawn from.
struct IconPictures {
    const char* background;  ///< the main menu's background
    const char* title;       ///< the game's title, drawn over it
};
IconPictures iconPictures();

}  // namespace hh
