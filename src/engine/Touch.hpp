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

/// The phases of a touch. A touch ends either way: Ended where the finger was lifted, Cancelled when
/// the platform took it back (a system gesture, palm rejection), which must press nothing.
enum class TouchPhase { Began, Moved, Ended, Cancelled };

}  // namespace hh
