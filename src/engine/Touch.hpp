// One finger on the screen, as a host reports it.
#pragma once

#include <vector>

#include "engine/Geometry.hpp"

namespace hh {

struct Touch {
    int id = 0;     ///< the same for every phase of one finger
    Vec2 location;  ///< view coordinates: origin top left, y down, window pixels
};

using TouchSet = std::vector<Touch>;

/// The three phases of a touch.
enum class TouchPhase { Began, Moved, Ended };

}  // namespace hh
