/*
 * Plays a script by reading it line by line, parsing each line and acting on it before the next is
 * read, so commands ahead of a malformed line have already taken effect. Dumps and screenshots go
 * to the caller's output; other commands become calls on the game or frames run through the host's
 * callback. Waits share a running remainder of a frame, which lives as long as the runner.
 */
#include "app/ScriptRunner.hpp"

#include "app/PlayClock.hpp"

namespace hh {

void ScriptRunner::touch(TouchPhase phase, double x, double y, int finger) {
    // Script points are drawing points; the game takes view points, as a device sends them. The
    // difference is taken in double, where it is exact, so a recorded point comes back as the float
    // the host had.
    const double viewY = static_cast<double>(game_.windowSize().height) - y;
    // With a window 768 high, a script y of 100 becomes 668; the height is read afresh at each
    // touch.
    game_.touch(phase, {Touch{finger, {static_cast<float>(x), static_cast<float>(viewY)}}});
}

void ScriptRunner::wait(double seconds) {
    const long long count = framesFor(seconds, owedFrames_);
    // A frame may end the game, so this is tested before each one; the frames left are dropped.
    for (long long i = 0; i < count && !game_.ended(); ++i) {
        frame_(PlayClock::kFixedStep);
    }
}

void ScriptRunner::run(const ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    switch (c.kind) {
        case Kind::Tap:
            // Both phases are sent with no frame between them, so a tap takes no simulated time.
            touch(TouchPhase::Began, c.x, c.y, c.finger);
            touch(TouchPhase::Ended, c.x, c.y, c.finger);
            break;
        case Kind::Down:
            touch(TouchPhase::Began, c.x, c.y, c.finger);
            break;
        case Kind::Move:
            touch(TouchPhase::Moved, c.x, c.y, c.finger);
            break;
        case Kind::Up:
            touch(TouchPhase::Ended, c.x, c.y, c.finger);
            break;
        case Kind::Cancel:
            touch(TouchPhase::Cancelled, c.x, c.y, c.finger);
            break;
        case Kind::Wait:
            wait(c.seconds);
            break;
        case Kind::Frame:
            // Runs a single step of the given length and leaves the remainder owed by waits
            // untouched.
            if (!game_.ended()) {
                frame_(c.seconds);
            }
            break;
        case Kind::Surface:
            game_.resize({static_cast<float>(c.x), static_cast<float>(c.y)});
            break;
        case Kind::ContextLost:
            // Calling an empty std::function would throw, hence the test.
            if (contextLost_) {
                contextLost_();
            } else {
                game_.restoreGraphics();
            }
            break;
        case Kind::MemoryWarning:
            game_.memoryWarning();
            break;
        case Kind::Back:
            game_.backKey();
            break;
        case Kind::Background:
            game_.passBackground(true);
            break;
        case Kind::Foreground:
            game_.passBackground(false);
            break;
        case Kind::Dump:
        case Kind::Screenshot:
            break;  // they write output: run(script, output) writes it
    }
}

ScriptRunner::Result ScriptRunner::run(std::istream& script, const ScriptOutput& output) {
    std::string line;
    int number = 0;
    while (!game_.ended() && std::getline(script, line)) {
        // Blank and comment lines count too, so a reported number matches the script's own line.
        ++number;
        const ParsedLine parsed = parseScriptLine(line);
        if (!parsed.error.empty()) {
            return {2, number, parsed.error};
        }
        if (!parsed.command) {
            continue;
        }
        const ScriptCommand& c = *parsed.command;
        if (c.kind == ScriptCommand::Kind::Dump) {
            output.dump();
        } else if (c.kind == ScriptCommand::Kind::Screenshot) {
            if (!output.screenshot(c.file)) {
                return {1, number, "could not write the screenshot " + c.file};
            }
        } else {
            run(c);
        }
    }
    return {};
}

}  // namespace hh
