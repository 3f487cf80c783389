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

    /// `frame` runs one frame of the seconds it is given as the host runs them (it steps the game
    /// and draws as the host draws): a wait's frames are 1/kFramesPerSecond, a frame line's its
    /// own. `contextLost` loses the host's graphics context and makes it anew; unset, the game
    /// only takes its restore path.
    ScriptRunner(HostedGame& game, std::function<void(double seconds)> frame,
                 std::function<void()> contextLost = {})
        : game_(game), frame_(std::move(frame)), contextLost_(std::move(contextLost)) {}

    /// Runs the script's lines until its end or the game's, dumps and screenshots to `output`.
    Result run(std::istream& script, const ScriptOutput& output);
    /// Runs one command's input or wait; a dump or a screenshot writes nothing here.
    void run(const ScriptCommand& command);

    /// A touch of `finger` at drawing point (x, y): origin bottom left, as scripts give them.
    void touch(TouchPhase phase, double x, double y, int finger = 0);
    /// Runs the whole frames `seconds` make, carrying what is left of a frame to the next wait, so
    /// short waits add up to their sum; stops when the game ends.
    void wait(double seconds);

  private:
    HostedGame& game_;
    std::function<void(double)> frame_;
    std::function<void()> contextLost_;
    double owedFrames_ = 0.0;  ///< frames waits asked for but not run: at most half a frame either way
};

}  // namespace hh
