// The recording audio backend: keeps every call the game made, for the simulator and tests.
#pragma once

#include <string>
#include <vector>

#include "engine/Audio.hpp"

namespace hh {

struct AudioCall {
    std::string call;  ///< "playEffect", "stopMusic", ...
    std::string file;  ///< the file for playEffect and playMusic, else empty

    friend bool operator==(const AudioCall&, const AudioCall&) = default;
};

class RecordingAudio final : public Audio {
  public:
    /// Keeps every call as the game made it, ahead of any listener added later.
    RecordingAudio();

    const std::vector<AudioCall>& calls() const { return calls_; }
    void clear() { calls_.clear(); }
    /// How many times `call` was made with `file` (any file when `file` is empty).
    int count(std::string_view call, std::string_view file = {}) const;

  private:
    std::vector<AudioCall> calls_;
};

}  // namespace hh
