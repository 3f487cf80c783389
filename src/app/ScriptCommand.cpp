/*
 * Splits a line of script into words and turns them into one checked command. The first word picks
 * the command, and the word count and ranges are tested before a value is stored. The result holds
 * a command, or a message saying what was wrong, or neither for a line that is blank or all
 * comment. framesFor() is separate: it turns a length of time into whole frames and carries the
 * remainder over between calls.
 */
#include "app/ScriptCommand.hpp"

#include <cmath>
#include <optional>
#include <vector>

#include "engine/ParseNumber.hpp"

namespace hh {

namespace {

std::optional<double> number(std::string_view word) {
    const std::optional<double> value = parseNumber(word);
    // Infinity and NaN are refused here because the callers' tests would miss NaN: it compares
    // false both with "below 0" and with "above the limit", and so would pass as in range.
    return value && std::isfinite(*value) ? value : std::nullopt;
}

ParsedLine fail(std::string message) {
    return {std::nullopt, std::move(message)};
}

}  // namespace

std::vector<std::string_view> scriptWords(std::string_view line) {
    // A '#' starts a comment even in the middle of a word: "tap 10 20#x" gives tap, 10 and 20. The
    // words returned point into the caller's text, which must outlive them unchanged.
    if (auto hash = line.find('#'); hash != std::string_view::npos) {
        line = line.substr(0, hash);
    }
    std::vector<std::string_view> out;
    std::size_t i = 0;
    // The carriage return counts as a blank, so lines that end in CR LF give the same words.
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (i < line.size()) {
        while (i < line.size() && blank(line[i])) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && !blank(line[i])) {
            ++i;
        }
        // Blanks at the end of the line leave an empty stretch here, which is not a word.
        if (i > start) {
            out.push_back(line.substr(start, i - start));
        }
    }
    return out;
}

ParsedLine parseScriptLine(std::string_view line) {
    const std::vector<std::string_view> w = scriptWords(line);
    if (w.empty()) {
        return {};
    }
    const std::string_view name = w[0];
    using Kind = ScriptCommand::Kind;
    struct Touch {
        std::string_view name;
        Kind kind;
    };
    for (const Touch& t : {Touch{"tap", Kind::Tap}, Touch{"down", Kind::Down}, Touch{"move", Kind::Move},
                           Touch{"up", Kind::Up}, Touch{"cancel", Kind::Cancel}}) {
        if (name != t.name) {
            continue;
        }
        if (w.size() != 3 && w.size() != 4) {
            return fail(std::string(name) + " takes two numbers and a finger if not 0: X Y [FINGER]");
        }
        auto x = number(w[1]);
        auto y = number(w[2]);
        // Fractions and negative values pass, so a point may lie outside the window.
        if (!x || !y || std::fabs(*x) > 1e7 || std::fabs(*y) > 1e7) {
            return fail(std::string(name) + ": X and Y must be numbers");
        }
        ScriptCommand c;
        c.kind = t.kind;
        c.x = *x;
        c.y = *y;
        if (w.size() == 4) {
            auto finger = number(w[3]);
            // The range is tested before the cast, so the number fits an int, and the comparison
            // with its floor refuses a fraction such as 1.5.
            if (!finger || *finger < 0 || *finger > kHighestFinger || *finger != std::floor(*finger)) {
                return fail(std::string(name) + ": FINGER must be a whole number from 0 to 1000");
            }
            c.finger = static_cast<int>(*finger);
        }
        return {c, {}};
    }
    if (name == "wait") {
        if (w.size() != 2) {
            return fail("wait takes one number of seconds");
        }
        auto s = number(w[1]);
        if (!s || *s < 0.0 || *s > kLongestWait) {
            return fail("wait: seconds must be a number from 0 to 86400");
        }
        ScriptCommand c;
        c.kind = Kind::Wait;
        c.seconds = *s;
        return {c, {}};
    }
    if (name == "frame") {
        // A wrong word count becomes an empty value, so it meets the same message as a bad number.
        // Zero seconds is accepted.
        auto s = w.size() == 2 ? number(w[1]) : std::nullopt;
        if (!s || *s < 0.0 || *s > kLongestFrame) {
            return fail("frame takes one number of seconds, from 0 to 1");
        }
        ScriptCommand c;
        c.kind = Kind::Frame;
        c.seconds = *s;
        return {c, {}};
    }
    if (name == "surface") {
        auto width = w.size() == 3 ? number(w[1]) : std::nullopt;
        auto height = w.size() == 3 ? number(w[2]) : std::nullopt;
        auto side = [](std::optional<double> v) {
            // The empty check must come first, as the other tests read the value.
            return v && *v >= 1 && *v <= kLargestSurface && *v == std::floor(*v);
        };
        if (!side(width) || !side(height)) {
            return fail("surface takes two whole numbers of pixels from 1 to 8192: W H");
        }
        ScriptCommand c;
        c.kind = Kind::Surface;
        c.x = *width;
        c.y = *height;
        return {c, {}};
    }
    struct Plain {
        std::string_view name;
        Kind kind;
    };
    for (const Plain& p : {Plain{"back", Kind::Back}, Plain{"background", Kind::Background},
                           Plain{"foreground", Kind::Foreground}, Plain{"context-lost", Kind::ContextLost},
                           Plain{"memory-warning", Kind::MemoryWarning}, Plain{"dump", Kind::Dump}}) {
        if (name == p.name) {
            if (w.size() != 1) {
                return fail(std::string(name) + " takes nothing");
            }
            ScriptCommand c;
            c.kind = p.kind;
            return {c, {}};
        }
    }
    if (name == "screenshot") {
        if (w.size() != 2) {
            return fail("screenshot takes one file name (FILE.png)");
        }
        ScriptCommand c;
        c.kind = Kind::Screenshot;
        // Copied because the word points into the caller's line. As a single word, the name can
        // hold neither blanks nor a '#'.
        c.file = std::string(w[1]);
        return {c, {}};
    }
    return fail("unknown command '" + std::string(name) + "'");
}

long long framesFor(double seconds, double& owed) {
    // `owed` is the caller's running remainder in frames and must be passed on from call to call.
    // Waiting 0.025 s is 1.5 frames: llround gives 2 and leaves -0.5 owed. A second such wait adds
    // 1.5 to that, giving 1 frame and nothing owed, so 0.05 s makes 3 frames. Rounding each wait
    // on its own would make 4.
    owed += seconds * 60.0;
    const long long count = std::llround(owed);
    owed -= static_cast<double>(count);
    return count;
}

}  // namespace hh
