// The example scripts print what they printed when their expected output was written: every event,
// every state dump, to the byte. A change that means to keep the game's behaviour keeps these.
// After a change that means to alter it, write them again with the simulator:
//   hidden-home-sim --assets assets SCRIPT > tests/sim/expected/NAME.out
// (with each screenshot line's folder taken off, as below).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "sim/Simulator.hpp"
#include "support/RunProgram.hpp"
#include "support/TempDir.hpp"

namespace hh::test {
namespace {

class Examples : public ::testing::TestWithParam<const char*> {};

TEST_P(Examples, PrintWhatTheyPrintedBefore) {
    const std::string name = GetParam();
    const std::filesystem::path source(HH_SOURCE_DIR);
    std::ifstream file(source / "examples" / (name + ".sim"));
    ASSERT_TRUE(file) << name;
    TempDir dir;
    std::stringstream script;
    for (std::string line; std::getline(file, line);) {
        // Screenshots go to the test's own folder, under their own names.
        if (line.rfind("screenshot ", 0) == 0) {
            line = "screenshot " + dir.file(std::filesystem::path(line.substr(11)).filename().string());
        }
        script << line << "\n";
    }

    std::ostringstream out, err;
    sim::SimOptions options;
    options.events = [&out](std::string_view line) { out << line << "\n"; };  // as the program prints them
    sim::Simulator sim(options);
    ASSERT_EQ(sim.runScript(script, out, err), 0) << err.str();
    const std::string expected = readFile(source / "tests" / "sim" / "expected" / (name + ".out"));
    ASSERT_FALSE(expected.empty()) << "tests/sim/expected/" << name << ".out";
    if (out.str() == expected) {
        return;
    }
    std::istringstream now(out.str()), before(expected);
    std::string got, want;
    for (int number = 1; std::getline(before, want); ++number) {
        if (!std::getline(now, got) || got != want) {
            FAIL() << "line " << number << " was: " << want << "\nnow: " << got;
        }
    }
    FAIL() << "more lines than before, from: " << (std::getline(now, got) ? got : "");
}

INSTANTIATE_TEST_SUITE_P(Scripts, Examples, ::testing::Values("level1", "readme-screenshots", "tour"),
                         [](const auto& test) {
                             std::string name = test.param;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
}  // namespace hh::test
