// Every parameterised case carries a name of words, so CTest lists the same readable names on every
// run: a case left with gtest's number would be listed by its parameter's bytes instead.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace hh {
namespace {

bool endsInCaseNumber(const std::string& name) {
    const auto slash = name.rfind('/');
    if (slash == std::string::npos || slash + 1 == name.size()) {
        return false;
    }
    for (std::size_t i = slash + 1; i < name.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(name[i])) == 0) {
            return false;
        }
    }
    return true;
}

TEST(TestNames, EveryParameterisedCaseIsNamedAfterItsParameter) {
    const ::testing::UnitTest& all = *::testing::UnitTest::GetInstance();
    std::vector<std::string> numbered;
    for (int s = 0; s < all.total_test_suite_count(); ++s) {
        const ::testing::TestSuite& suite = *all.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const ::testing::TestInfo& info = *suite.GetTestInfo(t);
            if (info.value_param() != nullptr && endsInCaseNumber(info.name())) {
                numbered.push_back(std::string(suite.name()) + "." + info.name());
            }
        }
    }
    EXPECT_TRUE(numbered.empty()) << "give these a name generator: " << ::testing::PrintToString(numbered);
}

}  // namespace
}  // namespace hh
