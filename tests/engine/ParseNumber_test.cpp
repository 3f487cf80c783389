/*
 * Pins down which texts parseNumber accepts: the whole view has to be one decimal number, and a
 * text that is not gives nullopt instead of the part that could be read. A table of texts runs
 * through one parameterised test, and a separate test covers a view that ends inside a longer
 * string.
 */
#include "engine/ParseNumber.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace hh {
namespace {

struct NumberCase {
    std::string name;
    std::string text;
    std::optional<double> expected;
};

class ParseNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(ParseNumberTest, ReadsWhatFromCharsReads) {
    const NumberCase& c = GetParam();
    const std::optional<double> got = parseNumber(c.text);
    // Stops the test when only one side has a value, so that *got below is not read from an empty
    // optional.
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << "'" << c.text << "'";
    if (c.expected) {
        // NaN is not equal to itself, so EXPECT_EQ would fail on a right answer.
        if (std::isnan(*c.expected)) {
            EXPECT_TRUE(std::isnan(*got));
        } else {
            EXPECT_EQ(*got, *c.expected) << "'" << c.text << "'";
        }
    }
}

const double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseNumberTest,
    testing::Values(
        NumberCase{"Whole", "12", 12.0}, NumberCase{"Negative", "-0.5", -0.5},
        NumberCase{"NoLeadingDigit", ".25", 0.25}, NumberCase{"Exponent", "1e3", 1000.0},
        NumberCase{"NegativeExponent", "2.5E-2", 0.025},
        NumberCase{"ManyDigits", "0.1000000000000000055511151231257827", 0.1},
        NumberCase{"Infinity", "inf", kInf}, NumberCase{"NegativeInfinity", "-inf", -kInf},
        NumberCase{"NotANumber", "nan", std::nan("")}, NumberCase{"Empty", "", std::nullopt},
        NumberCase{"MinusOnly", "-", std::nullopt}, NumberCase{"Plus", "+1", std::nullopt},
        NumberCase{"LeadingSpace", " 1", std::nullopt}, NumberCase{"TrailingSpace", "1 ", std::nullopt},
        NumberCase{"TrailingText", "1.5px", std::nullopt}, NumberCase{"Comma", "1,5", std::nullopt},
        NumberCase{"Hex", "0x10", std::nullopt}, NumberCase{"NegativeHex", "-0x10", std::nullopt},
        NumberCase{"BeyondADouble", "1e400", std::nullopt}, NumberCase{"Word", "twelve", std::nullopt}),
    [](const testing::TestParamInfo<NumberCase>& p) { return p.param.name; });

TEST(ParseNumber, StopsAtTheEndOfTheView) {
    // A view into longer text: the digits after it are not part of the number.
    const std::string text = "1.5e2";
    // The view holds "1.5". Reading on to the string's end would take in "e2" and give 150.
    EXPECT_EQ(parseNumber(std::string_view(text).substr(0, 3)), 1.5);
}

}  // namespace
}  // namespace hh
