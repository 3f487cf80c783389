/*
 * Checks parseScriptLine, which turns one line of script text into a command, an error message or
 * neither. The cases stand in tables, one for each of those outcomes, and a parameterised test
 * runs once for every row. Lines that parse are compared field by field and exactly, blank ones
 * must leave both results empty, and malformed ones must give no command and a message containing
 * a known fragment. The rows share no state, so a new case needs only a new row in the table of
 * its outcome.
 */
#include "app/ScriptCommand.hpp"

#include <gtest/gtest.h>

#include <string>

namespace hh {
namespace {

using Kind = ScriptCommand::Kind;

// --- lines that are commands -----------------------------------------------------------------------------

struct GoodLine {
    // Becomes the last part of the test's name through the lambda that ends the table, so it must
    // be unique within the table and hold only characters GoogleTest accepts there, such as
    // letters and digits.
    const char* name;
    const char* line;
    Kind kind;
    // This default and those below are also expectations: the test compares every field, so a row
    // that leaves one out demands that the parser leave it at zero or empty. For "back", x, y,
    // seconds and finger must all be 0.
    double x = 0.0;
    double y = 0.0;
    double seconds = 0.0;
    // Compared with a string, so a row without a file needs "" and not a null pointer.
    const char* file = "";
    // A touch line without a third number belongs to finger 0, while "down 1 2 3" names finger 3.
    int finger = 0;
};

class ParseGoodLine : public ::testing::TestWithParam<GoodLine> {};

TEST_P(ParseGoodLine, GivesTheCommand) {
    const GoodLine& g = GetParam();
    const ParsedLine parsed = parseScriptLine(g.line);
    EXPECT_EQ(parsed.error, "");
    // An assertion and not an expectation, because the lines below read through the optional and
    // must not run when it is empty.
    ASSERT_TRUE(parsed.command.has_value());
    EXPECT_EQ(parsed.command->kind, g.kind);
    // Exact equality is meant: a decimal in a script must become the same double as the literal in
    // the row.
    EXPECT_EQ(parsed.command->x, g.x);
    EXPECT_EQ(parsed.command->y, g.y);
    EXPECT_EQ(parsed.command->seconds, g.seconds);
    EXPECT_EQ(parsed.command->file, g.file);
    EXPECT_EQ(parsed.command->finger, g.finger);
}

// Values follow the order of the fields, so a row that sets only the finger must still spell out
// seconds and file. Surface carries its width and height in x and y. The waits of 0 and 86400 show
// that both ends of the range are allowed, and 0.016666666666666666 must read as exactly 1.0 /
// 60.0. A carriage return counts as blank space, and a # starts a comment even in the middle of a
// word, so "dump#state" is just dump.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseGoodLine,
    ::testing::Values(
        GoodLine{"Tap", "tap 512 384", Kind::Tap, 512, 384},
        GoodLine{"TapFractionsAndNegatives", "tap -12.5 0.25", Kind::Tap, -12.5, 0.25},
        // A recorded point keeps every digit of a double.
        GoodLine{"DoubleDigits", "up 1 767.10000000000002", Kind::Up, 1, 767.10000000000002},
        GoodLine{"AnotherFinger", "down 1 2 3", Kind::Down, 1, 2, 0.0, "", 3},
        GoodLine{"Cancel", "cancel 7 8", Kind::Cancel, 7, 8},
        GoodLine{"Frame", "frame 0.016666666666666666", Kind::Frame, 0, 0, 1.0 / 60.0},
        GoodLine{"FrameOfNoTime", "frame 0", Kind::Frame, 0, 0, 0.0},
        GoodLine{"Surface", "surface 800 600", Kind::Surface, 800, 600},
        GoodLine{"ContextLost", "context-lost", Kind::ContextLost},
        GoodLine{"MemoryWarning", "memory-warning", Kind::MemoryWarning},
        GoodLine{"TapExponent", "tap 1e2 2E1", Kind::Tap, 100, 20},
        GoodLine{"Down", "down 1 2", Kind::Down, 1, 2}, GoodLine{"Move", "move 3 4", Kind::Move, 3, 4},
        GoodLine{"Up", "up 5 6", Kind::Up, 5, 6}, GoodLine{"Wait", "wait 2", Kind::Wait, 0, 0, 2.0},
        GoodLine{"WaitFraction", "wait 0.25", Kind::Wait, 0, 0, 0.25},
        GoodLine{"WaitZero", "wait 0", Kind::Wait, 0, 0, 0.0},
        GoodLine{"WaitADay", "wait 86400", Kind::Wait, 0, 0, 86400.0}, GoodLine{"Back", "back", Kind::Back},
        GoodLine{"Background", "background", Kind::Background},
        GoodLine{"Foreground", "foreground", Kind::Foreground}, GoodLine{"Dump", "dump", Kind::Dump},
        GoodLine{"Screenshot", "screenshot out/frame.png", Kind::Screenshot, 0, 0, 0.0, "out/frame.png"},
        GoodLine{"SpacesAndTabs", " \t tap\t10   20 \t", Kind::Tap, 10, 20},
        GoodLine{"WindowsLineEnd", "wait 1\r", Kind::Wait, 0, 0, 1.0},
        GoodLine{"TrailingComment", "tap 1 2 # the home button", Kind::Tap, 1, 2},
        GoodLine{"CommentTouchingTheCommand", "dump#state", Kind::Dump}),
    [](const auto& test) { return std::string(test.param.name); });

// --- lines that are nothing
// ----------------------------------------------------------------------------------

struct EmptyLine {
    const char* name;
    const char* line;
};

class ParseEmptyLine : public ::testing::TestWithParam<EmptyLine> {};

// Having neither a command nor an error lets a caller skip the line without taking it for a fault.
TEST_P(ParseEmptyLine, GivesNoCommandAndNoError) {
    const ParsedLine parsed = parseScriptLine(GetParam().line);
    EXPECT_FALSE(parsed.command.has_value());
    EXPECT_EQ(parsed.error, "");
}

// The last row holds a valid tap behind the #, so it would yield a command if the comment were not
// cut off first.
INSTANTIATE_TEST_SUITE_P(Lines, ParseEmptyLine,
                         ::testing::Values(EmptyLine{"Empty", ""}, EmptyLine{"Spaces", "   "},
                                           EmptyLine{"TabAndReturn", "\t\r"},
                                           EmptyLine{"Comment", "# a comment"},
                                           EmptyLine{"IndentedComment", "   # indented comment"},
                                           EmptyLine{"CommentedOutTap", "#tap 1 2"}),
                         [](const auto& test) { return std::string(test.param.name); });

// --- malformed lines
// --------------------------------------------------------------------------------------------

struct BadLine {
    const char* name;
    const char* line;
    // Must not be empty, since an empty fragment is found in any text and the row would then pass
    // whatever the error said.
    const char* message;  ///< what the error says, in part
};

class ParseBadLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(ParseBadLine, SaysWhatIsWrong) {
    const BadLine& b = GetParam();
    const ParsedLine parsed = parseScriptLine(b.line);
    EXPECT_FALSE(parsed.command.has_value());
    // Searching for a fragment leaves the rest of the wording free to change without touching the
    // table.
    EXPECT_NE(parsed.error.find(b.message), std::string::npos) << "error: " << parsed.error;
}

// Several rows sit just past a limit: finger -1 and 1001, or a wait of 86401 where 86400 is
// accepted. Wrong counts and wrong values get different messages, so "wait" asks for one number
// while "wait -1" names the range. The number 1e400 is too large for a double and must still end
// in the range message, as must "frame nan", though "tap nan 1" is told that its arguments must be
// numbers. In the last row the comment is removed before the arguments are counted, which leaves
// tap with one.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseBadLine,
    ::testing::Values(BadLine{"UnknownCommand", "jump 1 2", "unknown command 'jump'"},
                      BadLine{"CommandsAreLowerCase", "TAP 1 2", "unknown command 'TAP'"},
                      BadLine{"TapWithOneNumber", "tap 10", "tap takes two numbers"},
                      BadLine{"TapWithFourNumbers", "tap 1 2 3 4", "tap takes two numbers"},
                      BadLine{"FingerNegative", "down 1 2 -1", "FINGER must be a whole number"},
                      BadLine{"FingerFraction", "down 1 2 1.5", "FINGER must be a whole number"},
                      BadLine{"FingerTooHigh", "move 1 2 1001", "FINGER must be a whole number"},
                      BadLine{"FrameNegative", "frame -0.01", "from 0 to 1"},
                      BadLine{"FrameTooLong", "frame 1.5", "from 0 to 1"},
                      BadLine{"FrameNotANumber", "frame nan", "from 0 to 1"},
                      BadLine{"FrameWithoutSeconds", "frame", "frame takes one number"},
                      BadLine{"SurfaceEmpty", "surface 0 600", "surface takes two whole numbers"},
                      BadLine{"SurfaceFraction", "surface 800.5 600", "surface takes two whole numbers"},
                      BadLine{"SurfaceHuge", "surface 800 9000", "surface takes two whole numbers"},
                      BadLine{"ContextLostWithAnArgument", "context-lost now", "takes nothing"},
                      BadLine{"TapWithAWord", "tap ten 20", "must be numbers"},
                      BadLine{"TapWithTrailingLetters", "tap 10px 20", "must be numbers"},
                      BadLine{"TapNotANumber", "tap nan 1", "must be numbers"},
                      BadLine{"TapInfinite", "tap 1 inf", "must be numbers"},
                      BadLine{"TapFarOutside", "tap 1e30 1", "must be numbers"},
                      BadLine{"UpWithoutNumbers", "up", "up takes two numbers"},
                      BadLine{"WaitWithoutSeconds", "wait", "wait takes one number"},
                      BadLine{"WaitNegative", "wait -1", "from 0 to 86400"},
                      BadLine{"WaitTooLong", "wait 86401", "from 0 to 86400"},
                      BadLine{"WaitOutOfRange", "wait 1e400", "from 0 to 86400"},
                      BadLine{"WaitTwoNumbers", "wait 1 2", "wait takes one number"},
                      BadLine{"BackWithAnArgument", "back now", "back takes nothing"},
                      BadLine{"DumpWithAnArgument", "dump all", "dump takes nothing"},
                      BadLine{"ScreenshotWithoutFile", "screenshot", "screenshot takes one file name"},
                      BadLine{"ScreenshotWithTwoFiles", "screenshot a.png b.png",
                              "screenshot takes one file name"},
                      BadLine{"CommentOnlyHidesTheNumbers", "tap 1 # 2", "tap takes two numbers"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace hh
