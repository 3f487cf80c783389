// Reading a recording back: its lines, each bounded in length, and its header. A recording comes from
// outside (a player's machine), so every number and word is bounded and a fault names its line.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "app/PlayRecorder.hpp"
#include "app/ScriptCommand.hpp"

namespace hh {

class ReplayReader {
  public:
    /// The longest line a recording may hold.
    static constexpr std::size_t kLongestLine = 4096;
    /// The most keys its store may hold.
    static constexpr std::size_t kMostKeys = 1000;
    /// The largest window side it may name, in pixels.
    static constexpr int kLargestSide = kLargestSurface;

    explicit ReplayReader(std::istream& in) : in_(in) {}

    /// True when `line` is the first line of a recording (its magic word), whatever follows.
    static bool isRecording(std::string_view firstLine);

    /// True for a word the header can carry (a store key, a version, a digest): 1 to 64 letters,
    /// digits, '_', '-' or '.'.
    static bool isPlainWord(std::string_view word);

    /// `text` from a recording as it may be shown on a terminal: its first 64 bytes made printable
    /// (hh::printable: a control character or a byte that is not UTF-8 as \xNN).
    static std::string printable(std::string_view text);

    /// Reads the header, through its "start" line. Empty when it is malformed or the file ends
    /// inside it: error() says why, at lineNumber().
    std::optional<RecordingHeader> header();

    /// The next whole line into `line` (without its newline). False at the end, and for a last line
    /// that has no newline: a recording cut short ends at its last whole line (cutShort() is then
    /// true). False too, with error() set, for a line longer than kLongestLine.
    bool next(std::string& line);

    /// The number of the line read last (the first line is 1).
    int lineNumber() const { return number_; }
    const std::string& error() const { return error_; }
    /// The recording ended in the middle of a line, which was left out.
    bool cutShort() const { return cutShort_; }

  private:
    bool fail(std::string message);

    std::istream& in_;
    int number_ = 0;
    std::string error_;
    bool cutShort_ = false;
};

}  // namespace hh

// Why the last line without a newline is left out: every line is written whole and then flushed, so
// only a crash or a kill leaves one cut; "frame 0.0166" cut to "frame 0.01" would still read as a
// line, and replay something that never happened.
