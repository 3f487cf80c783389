// The example script of level 1 runs from launch to the completion box.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sim/Simulator.hpp"
#include "support/TempDir.hpp"

namespace hh::test {
namespace {

// Collects the state dumps from the simulator's printed output, in print order. A line counts as a
// dump when its first character is an opening brace; other lines and empty lines are skipped. The
// parser throws on a malformed dump, which fails the test.
std::vector<nlohmann::json> dumpsIn(const std::string& output) {
    std::vector<nlohmann::json> dumps;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.front() == '{') {
            dumps.push_back(nlohmann::json::parse(line));
        }
    }
    return dumps;
}

// Compares the whole text, so a search for "60" does not match a label reading "260".
bool hasLabel(const nlohmann::json& dump, const std::string& text) {
    for (const auto& node : dump["nodes"]) {
        if (node["text"] == text) {
            return true;
        }
    }
    return false;
}

TEST(LevelExample, TenFindsFromASavedBalance) {
    TempDir dir;
    std::ifstream file(std::string(HH_SOURCE_DIR) + "/examples/level1.sim");
    ASSERT_TRUE(file) << "examples/level1.sim";
    std::stringstream script;
    // Searching backwards from position 0 can match only at the start of the line, so a line that
    // mentions a screenshot further along is copied unchanged.
    for (std::string line; std::getline(file, line);) {
        // The screenshot goes to the test's own folder.
        script << (line.rfind("screenshot ", 0) == 0 ? "screenshot " + dir.file("level1.png") : line) << "\n";
    }

    sim::Simulator sim;
    std::ostringstream out, err;
    ASSERT_EQ(sim.runScript(script, out, err), 0) << err.str();
    const auto dumps = dumpsIn(out.str());
    // Asserted rather than expected, because the checks below index both dumps.
    ASSERT_EQ(dumps.size(), 2u);

    // The second visit starts from the saved balance.
    EXPECT_EQ(dumps[0]["level"], 1);
    EXPECT_EQ(dumps[0]["store"]["get_Money"], 60);
    EXPECT_TRUE(hasLabel(dumps[0], "60"));

    EXPECT_EQ(dumps[1]["level"], 1);
    // Ten finds at 20 coins each: 60 + 200 = 260.
    EXPECT_EQ(dumps[1]["store"]["get_Money"], 260);
    EXPECT_EQ(dumps[1]["store"]["level1"], 1000);
    EXPECT_TRUE(hasLabel(dumps[1], "260")) << "the completion box shows the balance";
    EXPECT_GT(std::filesystem::file_size(dir.file("level1.png")), 0u);
}

}  // namespace
}  // namespace hh::test
