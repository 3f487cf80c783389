// A simulator script played on a hosted game in fixed 1/60 s frames: what the simulator and the
// page's test hook both run, so one script plays the same in both.
#pragma once

#include <functional>
#include <istream>
#include <string>

#include "app/HostedGame.hpp"
#include "app/ScriptCommand.hpp"

namespace hh {

/// What a script's output commands write, in the host's own form.
struct ScriptOutput {
    /// Writes the state, for `dump`.
    std::function<void()> dump;
    /// Writes the frame as the player sees it to `file`, for `screenshot`; false when it could not.
    std::function<bool(const std::string& file)> screenshot;
};

class ScriptRunner {
  public:
    static constexpr int kFramesPerSecond = 60;

    /// How a script ended: status 0, 2 for a malformed line, 1 for a screenshot that could not be
    /// written; `line` and `error` say where and why.
    struct Result {
        int status = 0;
        int line = 0;
        std::string error;
    };

    /// `frame` runs one frame of 1/kFramesPerSecond seconds as the host runs them (it steps the game
    /// and draws as the host draws).
    ScriptRunner(HostedGame& game, std::function<void()> frame) : game_(game), frame_(std::move(frame)) {}

    /// Runs the script's lines until its end or the game's, dumps and screenshots to `output`.
    Result run(std::istream& script, const ScriptOutput& output);
    /// Runs one command's input or wait; a dump or a screenshot writes nothing here.
    void run(const ScriptCommand& command);

    /// A touch at drawing point (x, y): origin bottom left, as scripts give them.
    void touch(TouchPhase phase, float x, float y);
    /// Runs the whole frames `seconds` make, carrying what is left of a frame to the next wait, so
    /// short waits add up to their sum; stops when the game ends.
    void wait(double seconds);

  private:
    HostedGame& game_;
    std::function<void()> frame_;
    double owedFrames_ = 0.0;  ///< frames waits asked for but not run: at most half a frame either way
};

}  // namespace hh
