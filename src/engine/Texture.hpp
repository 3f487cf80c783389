// A decoded picture: its file name, pixel size and RGBA pixels, shared by every sprite that shows it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hh {

struct Texture {
    std::string name;                ///< the file name it was loaded under, as the game names it
    int width = 0;                   ///< pixels
    int height = 0;                  ///< pixels
    std::vector<std::uint8_t> rgba;  ///< width * height * 4 bytes, top row first
    std::uint64_t id = 0;            ///< unique per decode, for renderers that cache uploads
};

}  // namespace hh
