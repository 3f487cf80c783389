// A play written down as it happens, so the simulator can play it again to the same states and
// frames: a header with what the play started from, then every frame's step and every call the host
// made into the game, in order, one line each in the simulator's script language.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "content/PackDigest.hpp"
#include "engine/Geometry.hpp"
#include "engine/KeyValueStore.hpp"
#include "engine/Touch.hpp"

namespace hh {

class Engine;
struct HostCall;

/// What a play started from.
struct RecordingHeader {
    /// The recording format this build writes and reads.
    static constexpr int kFormat = 1;
    /// The first word of a recording's first line.
    static constexpr std::string_view kMagic = "hidden-home-recording";

    std::string gameVersion;      ///< the game's version, one word
    std::string packDigest;       ///< packDigest() of the pack played, or kUnknownPackDigest
    Size size;                    ///< the game's window size at launch
    std::string renderer;         ///< what drew the frames ("gles2", "sdl", "software", "webgl"), one word
    KeyValueStore::Values store;  ///< every value the store held before the game launched
};

/// The game's version, as the header names it.
std::string gameVersion();

/// Where a header's pack digest comes from: the whole pack read now (packDigest()), or the digest
/// file its build shipped beside it (shippedPackDigest()), for a host whose pack is too slow to read
/// whole at every launch.
enum class PackDigest { Read, Shipped };

/// The header of a play starting now on `engine` (before the game launches) at window `size`,
/// drawn by `renderer`: this build's version, the digest of the engine's pack, the store's values.
RecordingHeader recordingHeader(Engine& engine, Size size, std::string renderer,
                                PackDigest digest = PackDigest::Read);

/// The lines a host's calls into the game become. A default one records nothing, so a host calls it
/// at each point whether or not it records.
class PlayRecorder {
  public:
    /// Takes one line (without its newline) and keeps it, flushed, before the call returns.
    using Sink = std::function<void(std::string_view line)>;

    /// Writes `header` to `sink` at once, and from now on every call below.
    void start(Sink sink, const RecordingHeader& header);
    bool recording() const { return static_cast<bool>(sink_); }

    /// Writes the line of one call a hosted game heard (HostedGame::setCallListener): its steps,
    /// touches, keys, trips to the background, sizes, restores and memory warnings.
    void hear(const HostCall& call);

    /// One frame stepped by exactly `seconds` (what the scene manager's tick was given).
    void frame(double seconds);
    /// A touch as the scene manager was given it, in view coordinates.
    void touch(TouchPhase phase, const Touch& touch);
    void back();
    void background();
    void foreground();
    /// The game's window size changed to `size` (the scene manager's new window size).
    void surface(Size size);
    /// The graphics context was lost and the renderer initialised again.
    void contextLost();
    /// The platform's memory warning.
    void memoryWarning();

  private:
    void line(const std::string& text);

    Sink sink_;
    double height_ = 0.0;  ///< the window's height: view points become drawing points
};

/// A recording in a file, replaced when it is opened: each line written and flushed at once, so a
/// crash or a kill leaves every line written so far. Past `limit` bytes one comment line says the
/// recording stops there, and nothing more is written.
class RecordingFile {
  public:
    static constexpr std::size_t kNoLimit = static_cast<std::size_t>(-1);

    /// Null, with the reason in `why`, when the file cannot be made.
    static std::shared_ptr<RecordingFile> create(const std::string& path, std::size_t limit,
                                                 std::string* why);
    ~RecordingFile();
    RecordingFile(const RecordingFile&) = delete;
    RecordingFile& operator=(const RecordingFile&) = delete;

    void write(std::string_view line);
    /// The sink a PlayRecorder writes through; it keeps the file open.
    static PlayRecorder::Sink sink(std::shared_ptr<RecordingFile> file);

  private:
    RecordingFile(std::FILE* file, std::size_t limit) : file_(file), limit_(limit) {}

    std::FILE* file_;
    std::size_t limit_;
    std::size_t written_ = 0;
    bool stopped_ = false;
};

}  // namespace hh

// Why the script language: a recording is a script the simulator already knows how to run, with a
// few more commands (a frame of an exact step, a size change, a lost context), so a developer can
// read it, cut it and edit it like any other script. Touches are written as drawing points, as a
// script's are; a point's y is written with a double's digits, so the view point the replay hands
// the scene manager is the host's float exactly.
