// The checker's strict particle file reader: every value the game would quietly skip is named, and
// everything the game reads in full passes.
#include "tools/check-pack/PropertyListReader.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hh::checkpack {
namespace {

// Wraps `body` in the XML header, the plist element and one dict, so a case spells out only its
// keys and values. The body goes in unescaped and must itself be well-formed; the cases for broken
// outer structure write their whole file by hand instead.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>" + body + "</dict></plist>";
}

struct Case {
    const char* name;
    std::string file;
    // Compared as a whole list, so wording, number and order all count; an empty list means the
    // file must pass.
    std::vector<std::string> problems;
};

class ParticleFiles : public ::testing::TestWithParam<Case> {};

TEST_P(ParticleFiles, NameEveryValueTheGameCannotRead) {
    EXPECT_EQ(checkParticleFile(GetParam().file).problems, GetParam().problems);
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of `Case`;
// a failure then shows the case's name instead of its raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores. In a_key_with_no_value, `angle` is followed directly by another key: it alone
// is reported, and the 2 still belongs to `life`.
INSTANTIATE_TEST_SUITE_P(
    PropertyListReader, ParticleFiles,
    ::testing::Values(
        Case{"numbers_as_the_game_reads_them",
             plist("<key>duration</key><real> -1 </real><key>maxParticles</key><integer>+40</integer>"
                   "<key>speed</key><real>1e2</real><key>unknownKey</key><string>kept out</string>"),
             {}},
        Case{"a_word_where_a_number_belongs",
             plist("<key>life</key><real>long</real>"),
             {"life: \"long\" in <real> is not a number"}},
        Case{"a_number_in_a_string",
             plist("<key>gravityY</key><string>-10</string>"),
             {"gravityY: \"-10\" in <string> is not a number"}},
        Case{"a_colour_of_three_numbers",
             plist("<key>startColor</key><array><real>1</real><real>0</real><real>0</real></array>"),
             {"startColor: 3 values where four belong"}},
        Case{"a_colour_with_a_word",
             plist("<key>endColor</key><array><real>1</real><real>red</real><real>0</real><real>1</real></"
                   "array>"),
             {"endColor: \"red\" is not a number"}},
        Case{"a_colour_as_a_name",
             plist("<key>endColor</key><string>red</string>"),
             {"endColor: <string> where four numbers belong"}},
        Case{"a_texture_that_is_not_a_string",
             plist("<key>texture</key><integer>3</integer>"),
             {"texture: <integer> where a <string> belongs"}},
        Case{"a_key_with_no_value",
             plist("<key>angle</key><key>life</key><real>2</real>"),
             {"angle: no value"}},
        Case{"not_xml", "duration = 3", {"not XML"}},
        Case{"no_dict", "<plist><array/></plist>", {"not a property list with a <dict>"}}),
    [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

// The second file is valid but has no texture key, so the name must come from that key and not
// from another value.
TEST(PropertyListReader, NamesTheParticlePicture) {
    EXPECT_EQ(checkParticleFile(plist("<key>texture</key><string>spark.png</string>")).texture, "spark.png");
    EXPECT_EQ(checkParticleFile(plist("<key>life</key><real>1</real>")).texture, "");
}

}  // namespace
}  // namespace hh::checkpack
