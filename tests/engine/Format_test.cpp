#include "engine/Format.hpp"

#include <gtest/gtest.h>

#include <string>

namespace hh {
namespace {

struct Printed {
    const char* what;
    std::string text;
    std::string printed;
};

// Text from outside (a store's keys) on one line of a log or in a JSON string: valid UTF-8 stays as
// it is, everything else is escaped byte by byte.
TEST(Printable, KeepsValidUtf8AndEscapesEveryOtherByte) {
    const Printed cases[] = {
        {"plain", "get_Money", "get_Money"},
        {"two, three and four bytes", "caf\xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x8e\xb2",
         "caf\xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x8e\xb2"},
        {"bytes no UTF-8 starts with",
         "\xff\xfe"
         "a",
         "\\xff\\xfea"},
        {"a continuation byte on its own",
         "a\x80"
         "b",
         "a\\x80b"},
        {"an overlong form", "\xc0\xaf", "\\xc0\\xaf"},
        {"a surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        {"cut off at the end", "ab\xe6\x97", "ab\\xe6\\x97"},
        {"cut off by another character",
         "\xe6"
         "a",
         "\\xe6a"},
        {"line breaks and other controls", "a\nb\r\t\x7f", "a\\x0ab\\x0d\\x09\\x7f"},
        {"a NUL", std::string("a\0b", 3), "a\\x00b"},
    };
    for (const Printed& c : cases) {
        EXPECT_EQ(printable(c.text), c.printed) << c.what;
    }
}

}  // namespace
}  // namespace hh
