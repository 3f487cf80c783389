// The demo pack's hidden-object levels: a drawn scene per level, its hidden objects blended into
// it, and their thumbnails.
#pragma once

#include <functional>
#include <string>

#include "ClipArt.hpp"
#include "Painter.hpp"

namespace hh::tools::demo {

/// Takes a finished picture under its file name; false when it cannot be written.
using PictureSink = std::function<bool(const std::string& name, const Picture& picture)>;

/// Draws level `level` (1 to 15): Level-N_Bg.png, its ten Level-N_ObjectII.png and their
/// Level-N_ThumbII.png. False when a picture fails.
bool writeLevel(int level, ClipArtRenderer& art, const PictureSink& write);

}  // namespace hh::tools::demo
