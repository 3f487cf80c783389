/*
 * Forwards each sound call to the host's callback, if one is set.
 */
#include "engine/PlatformAudio.hpp"

namespace hh {

void PlatformAudio::send(std::string_view call, const std::string& file, bool loop) {
    if (device_) {
        device_(call, file, loop);
    }
}

}  // namespace hh
