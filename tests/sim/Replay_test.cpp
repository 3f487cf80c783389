// Recordings through the real hidden-home-sim: a run recorded and replayed gives the same events and
// state, a recording starts from its store and size, a cut one replays to its last whole line, and a
// malformed or hostile one stops with its line number and status 2.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/RunProgram.hpp"
#include "support/TempDir.hpp"

namespace hh {
namespace {

using nlohmann::json;

using test::readFile;

// What one run left behind. The status starts at -1, so a run whose status was not filled in
// cannot pass for one that exited with 0. Events and dumps are kept apart, so two runs can be
// compared on either one alone.
struct SimRun {
    int status = -1;
    std::vector<std::string> events;  ///< the "[T] ..." lines
    std::vector<json> dumps;
    std::string err;
};

class Replay : public ::testing::Test {
  protected:
    /// hidden-home-sim with `args` (the pack added), its output read back.
    SimRun sim(std::vector<std::string> args) {
        // The pack goes in front of the caller's arguments, so a script or recording path given
        // last stays last.
        args.insert(args.begin(), {"--assets", HH_ASSETS_DIR});
        const test::ProgramOutput o = test::runProgram(dir, HH_SIM_BINARY, args);
        SimRun r;
        r.status = o.status;
        std::istringstream lines(o.out);
        for (std::string line; std::getline(lines, line);) {
            // A dump is one JSON object on one line and an event line opens with "[", so the first
            // character tells them apart. A line that opens with a brace but is not valid JSON
            // makes parse throw, which fails the test.
            if (line.starts_with("{")) {
                r.dumps.push_back(json::parse(line));
            } else {
                r.events.push_back(line);
            }
        }
        r.err = o.err;
        return r;
    }
    // The stream is a temporary that closes at the end of its statement, so the text is written
    // out before the path is handed to the program. Binary mode keeps the bytes exactly as given,
    // which the cuts at a chosen byte rely on.
    std::string write(const std::string& name, const std::string& text) {
        const std::string path = dir.file(name);
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    test::TempDir dir;
};

/// A play that touches every kind of line a recording holds.
constexpr const char* kPlay = R"(wait 3
tap 256 165
wait 0.5
tap 493 168
wait 1.01
down 755 167
move 700 160
cancel 700 160
tap 755 167
wait 1
tap 126 560
wait 1
tap 624 486
wait 0.25
down 918 609 1
up 918 609 1
background
wait 0.5
foreground
context-lost
memory-warning
wait 0.3
back
wait 0.7
dump
)";

// Comparing the second recording with the first byte for byte catches a line lost or rewritten on
// the way, even where the final state and the events hide it.
TEST_F(Replay, GivesTheRecordedRunsEventsAndStateAndRecordsTheSameAgain) {
    const std::string recording = dir.file("play.rec");
    const SimRun played = sim({"--record", recording, write("play.sim", kPlay)});
    ASSERT_EQ(played.status, 0) << played.err;
    ASSERT_EQ(played.dumps.size(), 1u);
    // Two runs in which every tap missed would also match each other. The money shows that the
    // play reached the finds before the replay is compared with it.
    EXPECT_EQ(played.dumps[0]["globals"]["MONEY"], 40)
        << "the two finds (one with another finger) did not happen";

    const std::string again = dir.file("again.rec");
    const SimRun replayed = sim({"--replay", recording, "--dump", "--record", again});
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    // An empty error output also means that the pack's digest matched, since a missing or
    // different one prints a warning.
    EXPECT_EQ(replayed.err, "");
    EXPECT_EQ(replayed.events, played.events);
    // The one dump comes from --dump. The dump command in the played script must not add a second
    // one on replay.
    ASSERT_EQ(replayed.dumps.size(), 1u);
    EXPECT_EQ(replayed.dumps[0], played.dumps[0]);
    EXPECT_EQ(readFile(again), readFile(recording));

    // The recording given as the script is replayed too.
    const SimRun asScript = sim({recording});
    EXPECT_EQ(asScript.status, 0) << asScript.err;
    EXPECT_EQ(asScript.events, played.events);
}

// The recording is written by hand, so the expected values can be read off its lines: get_Money
// 600 becomes MONEY 600, and the single frame of 0.5 seconds leaves the clock at 0.5.
TEST_F(Replay, StartsFromTheRecordedStoreAndSizeAndWritesNoStoreItWasNotTold) {
    const std::string recording = write("store.rec",
                                        "hidden-home-recording 1\n"
                                        "size 800 600\n"
                                        "store get_Money 600\n"
                                        "store buy_3 0\n"
                                        "start\n"
                                        "frame 0.5\n");
    const std::string shot = dir.file("shot.png");
    const SimRun r = sim({"--replay", recording, "--dump", "--screenshot", shot});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 1u);
    EXPECT_EQ(r.dumps[0]["globals"]["MONEY"], 600);
    EXPECT_EQ(r.dumps[0]["time"], 0.5);
    const std::string png = readFile(shot);
    ASSERT_GE(png.size(), 24u);
    // Reads a big-endian 32-bit number. A PNG opens with an 8-byte signature, then the first
    // chunk's 4-byte length and 4-byte type, so the width starts at byte 16 and the height at byte
    // 20, and 24 bytes must be there. A width of 800 is stored as 0, 0, 3, 32, and 3 * 256 + 32
    // gives 800.
    auto word = [&png](std::size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    EXPECT_EQ(word(16), 800u);  // the header's width and height
    EXPECT_EQ(word(20), 600u);
    EXPECT_NE(r.err.find("does not say which pack"), std::string::npos) << "no digest, no warning: " << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;

    // Told where to write: only to a new file, which then holds the recorded store.
    const std::string existing = write("player.db", "the player's own store");
    // The existing file holds plain text, so any attempt to write a store over it would show when
    // its contents are compared below.
    const SimRun refused = sim({"--replay", recording, "--store", existing});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("only to a new file"), std::string::npos) << refused.err;
    EXPECT_EQ(readFile(existing), "the player's own store");
    const std::string fresh = dir.file("fresh.db");
    EXPECT_EQ(sim({"--replay", recording, "--store", fresh}).status, 0);
    EXPECT_TRUE(std::filesystem::exists(fresh));
}

TEST_F(Replay, WarnsInOneLineOfAPackItCannotTellIsTheOneRecorded) {
    // The digest of the pack played is what the simulator computes from its own (the first test
    // replays one with no warning at all); any other is one line, and the replay goes on.
    const struct {
        // Holds its own newline, so the empty case leaves the line out altogether instead of
        // putting a blank line into the header.
        const char* packLine;
        const char* says;
    } kCases[] = {
        {"", "does not say which pack"},                         // a recording older than the digest
        {"pack unknown\n", "does not say which pack"},           // a host that shipped none
        {"pack 0123456789abcdef\n", "is not the one recorded"},  // another pack
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.packLine);
        const std::string recording = write("pack.rec", std::string("hidden-home-recording 1\n") +
                                                            c.packLine + "size 800 600\nstart\nframe 0.5\n");
        const SimRun r = sim({"--replay", recording, "--dump"});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.dumps.size(), 1u) << "the replay did not go on";
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // One newline means one warning: the message looked for above must not come with a second
        // complaint.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST_F(Replay, StopsAtTheFrameAskedFor) {
    const std::string recording = dir.file("play.rec");
    ASSERT_EQ(sim({"--record", recording, write("play.sim", kPlay)}).status, 0);
    // A recorded frame lasts 1/60 second, so 30 of them end at 0.5 seconds. That falls inside the
    // script's opening wait of 3 seconds, before its first tap, so the screen is still the one the
    // game starts with.
    const SimRun at30 = sim({"--replay", recording, "--until", "30", "--dump"});
    ASSERT_EQ(at30.status, 0) << at30.err;
    ASSERT_EQ(at30.dumps.size(), 1u);
    EXPECT_EQ(at30.dumps[0]["time"], 0.5);
    EXPECT_EQ(at30.dumps[0]["screen"], "HelloWorld");

    // Asking for a frame past the end is not an error: the whole recording is played, the status
    // stays 0 and a message says where it ended.
    const SimRun beyond = sim({"--replay", recording, "--until", "100000"});
    EXPECT_EQ(beyond.status, 0);
    EXPECT_NE(beyond.err.find("ends after frame"), std::string::npos) << beyond.err;
}

TEST_F(Replay, CutAtAnyByteReplaysToItsLastWholeLine) {
    const std::string recording = dir.file("play.rec");
    ASSERT_EQ(sim({"--record", recording, write("play.sim", kPlay)}).status, 0);
    const std::string whole = readFile(recording);
    // The search text is 7 characters long with its two newlines, so body is the first byte after
    // the header. A cut there keeps a complete header and no frame.
    const std::size_t body = whole.find("\nstart\n") + 7;
    // The fixed seed gives the same sequence on each run, so a failing cut can be repeated.
    std::mt19937 random(28);
    // The edges are chosen by hand: nothing after the header, one byte of the first line, and
    // everything except the final newline.
    std::vector<std::size_t> cuts{body, body + 1, whole.size() - 1};
    for (int i = 0; i < 6; ++i) {
        // The remainder runs from 0 to whole.size() - body - 1, so a cut never falls inside the
        // header and always drops at least the last byte.
        cuts.push_back(body + random() % (whole.size() - body));
    }
    for (const std::size_t cut : cuts) {
        SCOPED_TRACE("cut at byte " + std::to_string(cut));
        const std::string kept = whole.substr(0, cut);
        // Keeps the text up to and including its last newline. The header ends with one, so rfind
        // always finds something, and a cut that falls right after a newline leaves both texts the
        // same.
        const std::string lines = kept.substr(0, kept.rfind('\n') + 1);
        const SimRun cutRun = sim({"--replay", write("cut.rec", kept), "--dump"});
        ASSERT_EQ(cutRun.status, 0) << cutRun.err;
        // The warning must appear exactly when the last kept byte is not a newline. With only the
        // final newline missing, the last line looks complete but still counts as cut.
        EXPECT_EQ(cutRun.err.find("is cut short") != std::string::npos, kept.back() != '\n') << cutRun.err;
        const SimRun lineRun = sim({"--replay", write("lines.rec", lines), "--dump"});
        ASSERT_EQ(cutRun.dumps.size(), 1u);
        ASSERT_EQ(lineRun.dumps.size(), 1u);
        EXPECT_EQ(cutRun.dumps[0], lineRun.dumps[0]);
        EXPECT_EQ(cutRun.events, lineRun.events);
        // Every whole frame line ran, and not the cut one.
        std::size_t frames = 0;
        // The newline in the search text ties the match to the start of a line. The first frame
        // line is found too, because the newline that ends "start" stands before it.
        for (std::size_t at = lines.find("\nframe "); at != std::string::npos;
             at = lines.find("\nframe ", at + 1)) {
            ++frames;
        }
        // The clock is checked against the count of whole frame lines: 90 of them must give 1.5
        // seconds. The small tolerance allows for rounding in the sum.
        EXPECT_NEAR(cutRun.dumps[0]["time"].get<double>(), static_cast<double>(frames) / 60.0, 1e-9);
    }
    // Cut inside its header, there is nothing to replay from.
    const SimRun inHeader = sim({"--replay", write("header.rec", whole.substr(0, body - 3))});
    EXPECT_EQ(inHeader.status, 2);
    EXPECT_NE(inHeader.err.find("ends inside its header"), std::string::npos) << inHeader.err;
}

struct Hostile {
    const char* name;
    std::string text;
    const char* message;  ///< "line N: ..." in part
};

// The parameter comes from WithParamInterface because Replay already derives from Test;
// TestWithParam would bring in a second Test base.
class HostileRecording : public Replay, public ::testing::WithParamInterface<Hostile> {};

TEST_P(HostileRecording, StopsWithItsLineNumberAndStatus2) {
    const Hostile& h = GetParam();
    const SimRun r = sim({"--replay", write("hostile.rec", h.text), "--dump"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(h.message), std::string::npos) << r.err;
    EXPECT_TRUE(r.dumps.empty());
    // Where char is signed, bytes from 128 up are negative and fail the lower bound; where it is
    // unsigned they fail the upper one. An escape sequence copied from the recording fails either
    // way.
    for (const char c : r.err) {
        EXPECT_TRUE(c == '\n' || (c >= ' ' && c <= '~')) << "an unprintable byte reaches the terminal";
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("written.png"))) << "a recording named a file to write";
}

const std::string kHead = "hidden-home-recording 1\nsize 640 480\nstart\n";

// Several cases sit just past a limit: 2147483648 is one more than a signed 32-bit number holds,
// and 5000 characters exceed the 4096 a line may have. The binary case gives its length of 8
// bytes, newline included, and expects the bytes back as printable escapes. GoogleTest takes the
// names as parts of test names, so they must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileRecording,
    ::testing::Values(
        Hostile{"PlainScript", "tap 1 2\n", "line 1: not a recording"},
        Hostile{"Empty", "", "line 1: the file is empty"},
        Hostile{"LaterFormat", "hidden-home-recording 2\n", "line 1: a recording of format 2"},
        Hostile{"NoStart", "hidden-home-recording 1\nsize 640 480\n",
                "line 2: the recording ends inside its header"},
        Hostile{"NoSize", "hidden-home-recording 1\nstart\n", "line 2: the header names no size"},
        Hostile{"SizeZero", "hidden-home-recording 1\nsize 0 480\nstart\n",
                "line 2: size takes two whole numbers"},
        Hostile{"SizeHuge", "hidden-home-recording 1\nsize 100000 480\nstart\n", "line 2: size takes"},
        Hostile{"SizeTwice", "hidden-home-recording 1\nsize 640 480\nsize 640 480\nstart\n",
                "line 3: size is given twice"},
        Hostile{"StoreKeyTwice", "hidden-home-recording 1\nsize 640 480\nstore a 1\nstore a 2\nstart\n",
                "line 4: the store key a is given twice"},
        Hostile{"StoreValueBeyond32Bits",
                "hidden-home-recording 1\nsize 640 480\nstore a 2147483648\nstart\n",
                "line 3: store takes a key"},
        Hostile{"StoreValueFraction", "hidden-home-recording 1\nsize 640 480\nstore a 1.5\nstart\n",
                "line 3: store takes a key"},
        Hostile{"StoreKeyAPath", "hidden-home-recording 1\nsize 640 480\nstore ../a 1\nstart\n",
                "line 3: store takes a key"},
        Hostile{"UnknownHeaderLine", "hidden-home-recording 1\nsize 640 480\ntap 1 2\nstart\n",
                "line 3: the header takes version"},
        Hostile{"FrameNegative", kHead + "frame 0.1\nframe -1\n", "line 5: frame takes one number"},
        Hostile{"FrameNotANumber", kHead + "frame nan\n", "line 4: frame takes one number"},
        Hostile{"SurfaceEmpty", kHead + "surface 0 0\n", "line 4: surface takes two whole numbers"},
        Hostile{"FingerOutOfRange", kHead + "down 1 2 5000\n", "line 4: down: FINGER"},
        Hostile{"NamesAFileToWrite", kHead + "screenshot written.png\n", "line 4: a recording names no file"},
        Hostile{"ALineTooLong", kHead + std::string(5000, 'x') + "\n", "line 4: longer than 4096 characters"},
        Hostile{"BinaryBytes", kHead + std::string("\x01\x1b[2J\xff\xfe\n", 8),
                "line 4: unknown command '\\x01\\x1b[2J\\xff\\xfe'"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace hh
