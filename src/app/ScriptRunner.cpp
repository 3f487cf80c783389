#include "app/ScriptRunner.hpp"

namespace hh {

void ScriptRunner::touch(TouchPhase phase, float x, float y) {
    // Script points are drawing points; the game takes view points, as a device sends them.
    game_.touch(phase, {Touch{0, {x, game_.windowSize().height - y}}});
}

void ScriptRunner::wait(double seconds) {
    const long long count = framesFor(seconds, owedFrames_);
    for (long long i = 0; i < count && !game_.ended(); ++i) {
        frame_();
    }
}

void ScriptRunner::run(const ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    switch (c.kind) {
        case Kind::Tap:
            touch(TouchPhase::Began, c.x, c.y);
            touch(TouchPhase::Ended, c.x, c.y);
            break;
        case Kind::Down:
            touch(TouchPhase::Began, c.x, c.y);
            break;
        case Kind::Move:
            touch(TouchPhase::Moved, c.x, c.y);
            break;
        case Kind::Up:
            touch(TouchPhase::Ended, c.x, c.y);
            break;
        case Kind::Wait:
            wait(c.seconds);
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
