// The log: debug lines, kept for a while and handed to the host's sink, and the few lines a player
// must see (warnings), which a host shows whether or not it shows the debug lines.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace hh {

class Log {
  public:
    using Sink = std::function<void(std::string_view line)>;

    /// A log whose lines also go to `sink`, when given.
    explicit Log(Sink sink = {}) : sink_(std::move(sink)) {}

    /// Writes one printf-style line.
    void debug(const char* format, ...) __attribute__((format(printf, 2, 3)));

    /// Writes one finished line.
    void write(std::string_view line);

    /// Every line written from now on also goes to `sink` (the simulator's output, a terminal).
    void setSink(Sink sink) { sink_ = std::move(sink); }

    /// Something the player must know (progress will not be saved, there is no sound, the window
    /// draws another way): written as a debug line, and sent to the warning sink the first time
    /// this exact text is warned.
    void warning(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void warn(std::string_view line);

    /// Warnings go to `sink`, each text once: those already warned at once, in order, then every
    /// new one. A host sets it when the engine is made, after its services have spoken.
    void setWarningSink(Sink sink);

    /// Every text warned so far, once each, oldest first.
    const std::vector<std::string>& warnings() const { return warnings_; }

    /// A file the game needs (a picture, a particle file, a sound) is missing or does not decode.
    /// The caller writes its own debug line with the details; the log counts the distinct names, so
    /// that a host can say once how many there are and which came first.
    void missingFile(std::string_view name);
    /// How many distinct files were missing or broken so far, and the first of them (or empty).
    std::size_t missingFiles() const { return missing_.size(); }
    const std::string& firstMissingFile() const { return firstMissing_; }

    /// The most recent lines, oldest first; at most `kKeptLines` are kept so a long run stays small.
    const std::deque<std::string>& recent() const { return recent_; }

    /// How many lines were written in all.
    std::size_t count() const { return count_; }

    /// True when some kept line contains `text`.
    bool contains(std::string_view text) const;

    static constexpr std::size_t kKeptLines = 4096;

  private:
    Sink sink_;
    Sink warningSink_;
    std::deque<std::string> recent_;
    std::size_t count_ = 0;
    std::vector<std::string> warnings_;
    std::set<std::string, std::less<>> missing_;
    std::string firstMissing_;
};

}  // namespace hh

// Why warnings are debug lines too: a host that shows the debug lines (the simulator, `--log`)
// shows them in their place among the others and its output does not change; a host that shows
// only what a player needs (the desktop's standard error) shows each once. The warning sink takes
// the warnings already given, since the store and the audio speak while the engine is being made.
