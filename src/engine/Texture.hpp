// A picture: its file name, pixel size and RGBA pixels, shared by every sprite that shows it. The
// texture cache lets go of the pixels once a renderer has its own copy (rgba is then empty); a
// renderer that needs them again asks the cache (Renderer::pixelsToUpload).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hh {

struct Texture {
    std::string name;                ///< the file name it was loaded under, as the game names it
    int width = 0;                   ///< pixels
    int height = 0;                  ///< pixels
    std::vector<std::uint8_t> rgba;  ///< width * height * 4 bytes, top row first; empty once let go of
    std::uint64_t id = 0;            ///< unique per decode, for renderers that cache uploads
    bool rereadFailed = false;       ///< the cache could not give the pixels (said once, not retried)
};

}  // namespace hh
