// Strings crossing between Java's UTF-16 and the game's UTF-8.

#include "jni/Utf16.hpp"

#include <gtest/gtest.h>

namespace hh::phone {
namespace {

TEST(Utf16, WellFormedTextGoesBothWaysUnchanged) {
    const struct {
        std::u16string utf16;
        std::string utf8;
    } cases[] = {
        {u"", ""},
        {u"hidden-home-ad-unit", "hidden-home-ad-unit"},
        {u"caf\u00e9", "caf\xc3\xa9"},
        {u"\u20ac", "\xe2\x82\xac"},
        {u"\U0001F3E0", "\xf0\x9f\x8f\xa0"},  // outside the basic plane: a surrogate pair in Java
        {std::u16string(u"a\0b", 3), std::string("a\0b", 3)},  // a NUL stays one character
        {u"\uffff\U0010FFFF", "\xef\xbf\xbf\xf4\x8f\xbf\xbf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toUtf8(c.utf16), c.utf8);
        EXPECT_EQ(toUtf16(c.utf8), c.utf16);
    }
}

TEST(Utf16, EachBrokenSequenceBecomesOneReplacementCharacter) {
    const struct {
        std::u16string utf16;
        std::u16string expected;
    } fromJava[] = {
        {u"a\xd800", u"a\ufffd"},                      // a high surrogate at the end
        {u"\xdc00z", u"\ufffdz"},                      // a low surrogate alone
        {u"\xd800\xd800\xdc00", u"\ufffd\U00010000"},  // a high one, then a good pair
    };
    for (const auto& c : fromJava) {
        EXPECT_EQ(toUtf16(toUtf8(c.utf16)), c.expected);
    }

    const struct {
        std::string utf8;
        std::u16string expected;
    } fromGame[] = {
        {"\x80z", u"\ufffdz"},            // a continuation byte alone
        {"\xe2\x82", u"\ufffd"},          // cut off at the end
        {"\xe2\x82z", u"\ufffdz"},        // cut off before an ASCII byte, which survives
        {"\xe0\x80\x80", u"\ufffd"},      // an overlong form
        {"\xed\xa0\x80", u"\ufffd"},      // a surrogate written as UTF-8
        {"\xf4\x90\x80\x80", u"\ufffd"},  // beyond U+10FFFF
        {"\xf5", u"\ufffd"},
        {"\xc0\x80", u"\ufffd\ufffd"},  // the JNI's own spelling of NUL is not UTF-8
    };
    for (const auto& c : fromGame) {
        EXPECT_EQ(toUtf16(c.utf8), c.expected) << c.utf8;
    }
}

}  // namespace
}  // namespace hh::phone
