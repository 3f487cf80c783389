// Every file the game names is in the asset pack: the names written in the code, and the names the
// level table makes from the level number.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "content/LevelDefinition.hpp"
#include "state/Globals.hpp"

namespace {

namespace fs = std::filesystem;

bool inPack(const std::string& file) {
    return fs::exists(fs::path(HH_ASSETS_DIR) / file);
}

/// Every quoted "name.png", "name.plist", "name.mp3" or "name.wav" in the game's sources.
std::set<std::string> namesInSources() {
    std::set<std::string> names;
    const std::regex quoted(R"re("([^"%]+\.(png|plist|mp3|wav))")re");
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(HH_SOURCE_DIR) / "src")) {
        if (!entry.is_regular_file()) {
            continue;
        }
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        for (std::sregex_iterator it(source.begin(), source.end(), quoted), end; it != end; ++it) {
            names.insert((*it)[1].str());
        }
    }
    return names;
}

TEST(GameFiles, EveryNameInTheCodeIsInThePack) {
    const std::set<std::string> names = namesInSources();
    ASSERT_GT(names.size(), 20u) << "the scan found too few names to be looking at the game";
    for (const std::string& name : names) {
        EXPECT_TRUE(inPack(name)) << name;
    }
}

TEST(GameFiles, EveryLevelPictureIsInThePack) {
    for (int n = 1; n <= hh::kLevelCount; ++n) {
        const hh::LevelDefinition& level = hh::levelDefinition(n);
        EXPECT_TRUE(inPack(level.backgroundImage)) << level.backgroundImage;
        for (int i = 0; i < hh::kObjectsPerLevel; ++i) {
            EXPECT_TRUE(inPack(level.objects[static_cast<std::size_t>(i)].image));
            EXPECT_TRUE(inPack(level.thumbnails[static_cast<std::size_t>(i)].image));
        }
    }
}

}  // namespace
