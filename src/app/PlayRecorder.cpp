/*
 * Turns each call a host makes into the game into one or more script lines and hands them to a
 * sink. start() writes the header, then hear() passes each call to the small method for its kind,
 * and these end in line(), which drops the text while there is no sink. The window height is
 * shared state: start() and surface() set it, and touch() uses it to turn y over. RecordingFile
 * supplies a sink that writes to disk and stops for good at a size limit.
 */
#include "app/PlayRecorder.hpp"

#include "app/HostedGame.hpp"
#include "app/ReplayReader.hpp"

#include <cerrno>
#include <cstring>

#include "engine/Engine.hpp"
#include "engine/Format.hpp"

namespace hh {

std::string gameVersion() {
    return HH_GAME_VERSION;
}

RecordingHeader recordingHeader(Engine& engine, Size size, std::string renderer, PackDigest digest) {
    RecordingHeader header;
    header.gameVersion = gameVersion();
    header.packDigest =
        digest == PackDigest::Read ? packDigest(engine.assets()) : shippedPackDigest(engine.assets());
    header.size = size;
    header.renderer = std::move(renderer);
    // Copied into the header, so a value the game changes later does not alter what the play
    // started from.
    for (const auto& [key, value] : engine.store().values()) {
        header.store.emplace(key, value);
    }
    return header;
}

namespace {

/// One header word as written: what is not a plain word becomes "unknown".
std::string word(const std::string& text) {
    // An empty text, or one with a blank such as "a b", would break the rule that one word follows
    // the name, and the reader would refuse the whole header. "unknown" keeps the line readable.
    return ReplayReader::isPlainWord(text) ? text : "unknown";
}

}  // namespace

void PlayRecorder::start(Sink sink, const RecordingHeader& header) {
    sink_ = std::move(sink);
    height_ = header.size.height;
    line(format("%s %d", std::string(RecordingHeader::kMagic).c_str(), RecordingHeader::kFormat));
    line("# Replay: hidden-home-sim --replay THIS-FILE (see \"Reporting a bug\" in the README)");
    line("version " + word(header.gameVersion));
    line("pack " + word(header.packDigest));
    // Written without decimals because the header's reader takes only whole numbers here.
    line(format("size %.0f %.0f", header.size.width, header.size.height));
    line("renderer " + word(header.renderer));
    for (const auto& [key, value] : header.store) {
        // A blank inside a key would split it into two words and a '#' would cut the line off
        // there. The comment line written instead is skipped by the reader.
        if (ReplayReader::isPlainWord(key)) {
            line(format("store %s %d", key.c_str(), static_cast<int>(value)));
        } else {
            line("# a store key left out: it is not a plain word");
        }
    }
    // Closes the header: the reader stops at this word, and what follows is the play itself.
    line("start");
}

void PlayRecorder::line(const std::string& text) {
    if (sink_) {
        sink_(text);
    }
}

void PlayRecorder::hear(const HostCall& call) {
    using Kind = HostCall::Kind;
    switch (call.kind) {
        case Kind::Step:
            frame(call.seconds);
            break;
        case Kind::Touch:
            // One call can carry several touches. Each gets its own line, in the call's order and
            // with the call's phase.
            for (const Touch& t : call.touches) {
                touch(call.phase, t);
            }
            break;
        case Kind::BackKey:
            back();
            break;
        case Kind::Background:
            background();
            break;
        case Kind::Foreground:
            foreground();
            break;
        case Kind::Resize:
            surface(call.size);
            break;
        case Kind::Restore:
            contextLost();
            break;
        case Kind::MemoryWarning:
            memoryWarning();
            break;
        case Kind::Launch:
        case Kind::Close:
            break;  // the header says how the play started; a replay ends where the recording does
    }
}

void PlayRecorder::frame(double seconds) {
    if (sink_) {
        // Seventeen significant digits tell any double from its neighbours, so a step of 1/60 can
        // be read back as the same value and not as one close to it.
        line(format("frame %.17g", seconds));
    }
}

void PlayRecorder::touch(TouchPhase phase, const Touch& touch) {
    if (!sink_) {
        return;
    }
    // Indexed by the phase's number, so the names must stay in the order of TouchPhase's values.
    static constexpr const char* kNames[] = {"down", "move", "up", "cancel"};
    const char* name = kNames[static_cast<int>(phase)];
    // x as the float it is; y turned up the other way in double, where the difference is exact.
    const double y = height_ - static_cast<double>(touch.location.y);
    // With a height of 720, a view y of 700 is written as 20. Nine significant digits are enough
    // to name one float exactly, seventeen to name one double.
    std::string text = format("%s %.9g %.17g", name, static_cast<double>(touch.location.x), y);
    // Finger 0 is left out, as the script's touch commands take the finger as an optional last
    // word.
    if (touch.id != 0) {
        text += format(" %d", touch.id);
    }
    line(text);
}

void PlayRecorder::back() {
    line("back");
}

void PlayRecorder::background() {
    line("background");
}

void PlayRecorder::foreground() {
    line("foreground");
}

void PlayRecorder::surface(Size size) {
    // Touches from here on are turned over by the new height. The surface line stands before
    // theirs in the recording, so a reader can change its height at the same point. The height is
    // kept even when nothing is being recorded.
    height_ = size.height;
    if (sink_) {
        line(format("surface %.0f %.0f", size.width, size.height));
    }
}

void PlayRecorder::contextLost() {
    line("context-lost");
}

void PlayRecorder::memoryWarning() {
    line("memory-warning");
}

// --- the file ----------------------------------------------------------------------------------------

std::shared_ptr<RecordingFile> RecordingFile::create(const std::string& path, std::size_t limit,
                                                     std::string* why) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) {
        if (why) {
            *why = std::strerror(errno);
        }
        return nullptr;
    }
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<RecordingFile>(new RecordingFile(file, limit));
}

RecordingFile::~RecordingFile() {
    // Never null here: create() makes the object only after the file has opened.
    std::fclose(file_);
}

void RecordingFile::write(std::string_view line) {
    if (stopped_) {
        return;
    }
    // The extra 1 is the newline. With a limit of 100 and 90 bytes written, a line of 9 still fits
    // exactly, while a line of 10 ends the recording. The closing comment is not counted, so the
    // file can end slightly past the limit.
    if (limit_ != kNoLimit && written_ + line.size() + 1 > limit_) {
        // Stays set, so a later, shorter line that would still fit is dropped too. Otherwise the
        // recording would go on with a gap in it.
        stopped_ = true;
        std::fputs("# the recording stops here: it reached its size limit\n", file_);
        std::fflush(file_);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
    written_ += line.size() + 1;
}

PlayRecorder::Sink RecordingFile::sink(std::shared_ptr<RecordingFile> file) {
    // Copies of the sink share this one file, which is closed when its last owner goes.
    return [file = std::move(file)](std::string_view line) { file->write(line); };
}

}  // namespace hh
