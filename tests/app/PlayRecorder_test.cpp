// The recording's writer against its readers: the header reads back as written, a touch comes back
// as the very float the host passed, and a capped file stops on a whole line.
#include "app/PlayRecorder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/ReplayReader.hpp"
#include "app/ScriptCommand.hpp"
#include "support/TempDir.hpp"

namespace hh {
namespace {

// Stands in for a recording file by keeping in memory every line the recorder writes. The sink
// captures this object's address, so it must stay in place for as long as a recorder may write to
// it.
struct Lines {
    std::vector<std::string> lines;
    PlayRecorder::Sink sink() {
        return [this](std::string_view line) { lines.emplace_back(line); };
    }
    std::string text() const {
        std::string all;
        for (const std::string& line : lines) {
            // The recorder passes lines without their newline, so it is put back here for the
            // reader to split on.
            all += line + "\n";
        }
        return all;
    }
};

RecordingHeader aHeader() {
    RecordingHeader h;
    h.gameVersion = "1.0.0";
    h.packDigest = "0123456789abcdef";
    h.size = {1280, 720};
    h.renderer = "gles2";
    // The values are the two ends of a 32-bit int. The lower one is spelled as a subtraction
    // because 2147483648 by itself does not fit an int.
    h.store = {{"get_Money", 600}, {"LEVEL1", -2147483647 - 1}, {"buy_3", 2147483647}};
    return h;
}

TEST(PlayRecorder, WritesAHeaderTheReaderReadsBackAsItWas) {
    Lines out;
    PlayRecorder recorder;
    RecordingHeader written = aHeader();
    written.store.emplace("not a plain key", 1);  // left out, with a comment saying so
    recorder.start(out.sink(), written);
    std::istringstream in(out.text());
    ReplayReader reader(in);
    const std::optional<RecordingHeader> read = reader.header();
    ASSERT_TRUE(read) << "line " << reader.lineNumber() << ": " << reader.error();
    // Built afresh without the odd key, so equal stores also prove that the key was dropped and
    // that its comment did not disturb the reader.
    const RecordingHeader expected = aHeader();
    EXPECT_EQ(read->gameVersion, expected.gameVersion);
    EXPECT_EQ(read->packDigest, expected.packDigest);
    EXPECT_EQ(read->size, expected.size);
    EXPECT_EQ(read->renderer, expected.renderer);
    EXPECT_EQ(read->store, expected.store);
    std::string rest;
    EXPECT_FALSE(reader.next(rest)) << "the header ends at its start line";
}

TEST(PlayRecorder, ATouchReplaysAsTheFloatTheHostPassedAndAFrameAsItsDouble) {
    // The fixed seed gives the same touches on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-50.0f, 2100.0f);
    // The height matters because y is flipped on writing: at 768, a view y of 0.5 is written as
    // 767.5.
    for (const float height : {768.0f, 720.0f, 1080.0f, 333.0f}) {
        Lines out;
        PlayRecorder recorder;
        RecordingHeader header = aHeader();
        header.size.height = height;
        recorder.start(out.sink(), header);
        // Drops the header lines, so that line i below belongs to touch i.
        out.lines.clear();
        std::vector<Touch> touches;
        for (int i = 0; i < 500; ++i) {
            touches.push_back({i % 3, {coordinate(random), coordinate(random)}});
            recorder.touch(TouchPhase::Moved, touches.back());
        }
        recorder.frame(0.1 / 3.0);
        ASSERT_EQ(out.lines.size(), touches.size() + 1);
        for (std::size_t i = 0; i < touches.size(); ++i) {
            const ParsedLine parsed = parseScriptLine(out.lines[i]);
            ASSERT_TRUE(parsed.command) << out.lines[i];
            // As the simulator turns a script's drawing point into the view point it passes on.
            const float viewY = static_cast<float>(static_cast<double>(height) - parsed.command->y);
            // Compared exactly, without a tolerance: narrowing the parsed double must give back
            // the same float.
            EXPECT_EQ(static_cast<float>(parsed.command->x), touches[i].location.x) << out.lines[i];
            EXPECT_EQ(viewY, touches[i].location.y) << out.lines[i];
            EXPECT_EQ(parsed.command->finger, touches[i].id);
        }
        const ParsedLine frame = parseScriptLine(out.lines.back());
        ASSERT_TRUE(frame.command);
        EXPECT_EQ(frame.command->seconds, 0.1 / 3.0);
    }
}

TEST(RecordingFile, StopsOnAWholeLineAtItsLimitAndSaysSo) {
    test::TempDir dir;
    const std::string path = dir.file("capped.rec");
    {
        // The second line would bring the file to 54 bytes, over the limit of 40, so the closing
        // note takes its place and the remaining calls add nothing. The note itself is not held to
        // the limit.
        std::shared_ptr<RecordingFile> file = RecordingFile::create(path, 40, nullptr);
        ASSERT_TRUE(file);
        PlayRecorder::Sink sink = RecordingFile::sink(file);
        for (int i = 0; i < 10; ++i) {
            sink("frame 0.016666666666666666");  // 27 bytes with its newline: one fits
        }
        // Flushed line by line: the file holds them before it is closed.
        std::ifstream now(path);
        const std::string text{std::istreambuf_iterator<char>(now), std::istreambuf_iterator<char>()};
        EXPECT_EQ(text,
                  "frame 0.016666666666666666\n# the recording stops here: it reached its size limit\n");
    }
    std::string why;
    // The parent folder does not exist, so creation must fail and give its reason through the last
    // argument.
    EXPECT_FALSE(RecordingFile::create(dir.file("no-folder/x.rec"), RecordingFile::kNoLimit, &why));
    EXPECT_FALSE(why.empty());
}

}  // namespace
}  // namespace hh
