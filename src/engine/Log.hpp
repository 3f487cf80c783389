// The debug log: printf-style lines, kept for a while and handed to the host's sink.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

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

    /// The most recent lines, oldest first; at most `kKeptLines` are kept so a long run stays small.
    const std::deque<std::string>& recent() const { return recent_; }

    /// How many lines were written in all.
    std::size_t count() const { return count_; }

    /// True when some kept line contains `text`.
    bool contains(std::string_view text) const;

    static constexpr std::size_t kKeptLines = 4096;

  private:
    Sink sink_;
    std::deque<std::string> recent_;
    std::size_t count_ = 0;
};

}  // namespace hh
