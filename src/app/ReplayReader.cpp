/*
 * Reads a recording from a stream one bounded line at a time and checks its header strictly.
 * header() pulls lines from next() until "start"; the caller then goes on with next() for the
 * play's own lines. The first error sticks: fail() stores it and next() reads no further, so the
 * line number stays at the faulty line. A last line without its newline is not an error, only
 * flagged and left out.
 */
#include "app/ReplayReader.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <istream>
#include <vector>

#include "app/ScriptCommand.hpp"
#include "engine/Format.hpp"
#include "engine/ParseNumber.hpp"

namespace hh {

namespace {

/// A whole number written plainly (digits, an optional leading '-'), within [low, high].
std::optional<long long> wholeNumber(std::string_view word, long long low, long long high) {
    std::string_view digits = word.starts_with('-') ? word.substr(1) : word;
    // A lone "-" leaves no digits. Twelve digits are far below 2^53, so the double that
    // parseNumber gives holds the number exactly and the range test below is exact too.
    if (digits.empty() || digits.size() > 12) {
        return std::nullopt;
    }
    // Each character is checked first, so "1e3", "+5" and "2.0" are refused whatever parseNumber
    // would make of them.
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    const std::optional<double> value = parseNumber(word);
    if (!value || *value < static_cast<double>(low) || *value > static_cast<double>(high)) {
        return std::nullopt;
    }
    return static_cast<long long>(*value);
}

}  // namespace

bool ReplayReader::isPlainWord(std::string_view word) {
    if (word.empty() || word.size() > 64) {
        return false;
    }
    for (const char c : word) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '-' || c == '.';
        if (!plain) {
            return false;
        }
    }
    return true;
}

std::string ReplayReader::printable(std::string_view text) {
    const std::string shown = hh::printable(text.substr(0, 64));
    return text.size() > 64 ? shown + "..." : shown;
}

bool ReplayReader::isRecording(std::string_view firstLine) {
    const std::vector<std::string_view> w = scriptWords(firstLine);
    return !w.empty() && w[0] == RecordingHeader::kMagic;
}

// Returns false so that next() can report and return in one step; header() ignores the result and
// returns an empty optional.
bool ReplayReader::fail(std::string message) {
    error_ = std::move(message);
    return false;
}

bool ReplayReader::next(std::string& line) {
    line.clear();
    if (!error_.empty()) {
        return false;
    }
    // Taken a character at a time, so the length limit applies while the line is being read.
    // std::getline would first gather a line of any length in memory. Going to the buffer directly
    // also leaves the stream's own state flags untouched.
    std::streambuf* buffer = in_.rdbuf();
    for (;;) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            // Text left over at the end is a cut line: it is counted and flagged, and the caller
            // must not use what is in `line`. With nothing left over, the previous line was whole
            // and the recording ended properly.
            if (!line.empty()) {
                ++number_;
                cutShort_ = true;
            }
            return false;
        }
        if (c == '\n') {
            ++number_;
            return true;
        }
        // Tested after the newline, so a line of exactly 4096 characters passes and the 4097th
        // character is the one refused.
        if (line.size() == kLongestLine) {
            ++number_;
            return fail("longer than " + std::to_string(kLongestLine) + " characters");
        }
        line.push_back(static_cast<char>(c));
    }
}

std::optional<RecordingHeader> ReplayReader::header() {
    RecordingHeader header;
    bool sawVersion = false;
    bool sawPack = false;
    bool sawSize = false;
    bool sawRenderer = false;
    std::string line;
    bool first = true;
    while (next(line)) {
        const std::vector<std::string_view> w = scriptWords(line);
        if (first) {
            first = false;
            if (w.size() != 2 || w[0] != RecordingHeader::kMagic) {
                fail("not a recording: the first line must be \"" + std::string(RecordingHeader::kMagic) +
                     " 1\"");
                return std::nullopt;
            }
            // Compared as text, so "01" is refused as well. This comes before any other line is
            // read, since another format could give those lines another meaning.
            if (w[1] != std::to_string(RecordingHeader::kFormat)) {
                fail("a recording of format " + printable(w[1]) + ": this build reads format " +
                     std::to_string(RecordingHeader::kFormat));
                return std::nullopt;
            }
            continue;
        }
        // Blank lines and pure comments, such as the replay hint the recorder writes, have no
        // words.
        if (w.empty()) {
            continue;
        }
        const std::string_view name = w[0];
        // Refuses a repeated name, so a second line cannot quietly replace the first one's value.
        auto once = [&](bool& seen) {
            if (seen) {
                fail(std::string(name) + " is given twice");
                return false;
            }
            seen = true;
            return true;
        };
        auto oneWord = [&](std::string& into) {
            if (w.size() != 2 || !isPlainWord(w[1])) {
                fail(std::string(name) + " takes one word (up to 64 letters, digits, '_', '-', '.')");
                return false;
            }
            into = std::string(w[1]);
            return true;
        };
        if (name == "start") {
            if (w.size() != 1) {
                fail("start takes nothing");
                return std::nullopt;
            }
            // Only the size is required. A missing version, pack or renderer leaves its string
            // empty in the header.
            if (!sawSize) {
                fail("the header names no size (size W H) before start");
                return std::nullopt;
            }
            // The stream now stands just behind the start line, so the next call of next() gives
            // the first line of the play.
            return header;
        }
        if (name == "version") {
            if (!once(sawVersion) || !oneWord(header.gameVersion)) {
                return std::nullopt;
            }
        } else if (name == "pack") {
            if (!once(sawPack) || !oneWord(header.packDigest)) {
                return std::nullopt;
            }
        } else if (name == "renderer") {
            if (!once(sawRenderer) || !oneWord(header.renderer)) {
                return std::nullopt;
            }
        } else if (name == "size") {
            if (!once(sawSize)) {
                return std::nullopt;
            }
            // A wrong number of words gives an empty value here, so one message covers both a
            // missing side and a bad one.
            const auto width = w.size() == 3 ? wholeNumber(w[1], 1, kLargestSide) : std::nullopt;
            const auto height = w.size() == 3 ? wholeNumber(w[2], 1, kLargestSide) : std::nullopt;
            if (!width || !height) {
                fail("size takes two whole numbers from 1 to " + std::to_string(kLargestSide) + ": W H");
                return std::nullopt;
            }
            header.size = {static_cast<float>(*width), static_cast<float>(*height)};
        } else if (name == "store") {
            // The range makes the later cast to 32 bits lossless.
            const auto value = w.size() == 3 ? wholeNumber(w[2], INT32_MIN, INT32_MAX) : std::nullopt;
            if (!value || !isPlainWord(w[1])) {
                fail("store takes a key (up to 64 letters, digits, '_', '-', '.') and a 32-bit whole number");
                return std::nullopt;
            }
            // Looked up before the count is tested, so at 1000 keys a repeated key is reported as
            // a repeat and only a new one as too many.
            if (header.store.contains(w[1])) {
                fail("the store key " + printable(w[1]) + " is given twice");
                return std::nullopt;
            }
            if (header.store.size() == kMostKeys) {
                fail("the store holds more than " + std::to_string(kMostKeys) + " keys");
                return std::nullopt;
            }
            header.store.emplace(std::string(w[1]), static_cast<std::int32_t>(*value));
        } else {
            fail("the header takes version, pack, size, renderer, store and start, not '" + printable(name) +
                 "'");
            return std::nullopt;
        }
    }
    // next() also returns false for a line that is too long, and that error, already stored, must
    // not be overwritten.
    if (error_.empty()) {
        // An empty file leaves the count at 0. Raising it to 1 gives the error a line to name.
        number_ = std::max(number_, 1);
        fail(first ? "the file is empty" : "the recording ends inside its header (no start line)");
    }
    return std::nullopt;
}

}  // namespace hh
