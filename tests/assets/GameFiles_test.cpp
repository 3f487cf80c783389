// Every file the game names is in the asset pack: the names written in the code, and the names the
// level table makes from the level number.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "content/LevelDefinition.hpp"
#include "state/Globals.hpp"

namespace {

namespace fs = std::filesystem;

bool inPack(const std::string& file) {
    return fs::exists(fs::path(HH_ASSETS_DIR) / file);
}

/// Every quoted "name.png", "name.plist", "name.mp3" or "name.wav" in the code of the game's .cpp
/// files (comments and name pieces such as "_Bg.png" left out).
std::set<std::string> namesInSources() {
    std::set<std::string> names;
    const std::regex quoted(R"re("([^"%]+\.(png|plist|mp3|wav))")re");
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(HH_SOURCE_DIR) / "src")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".cpp") {
            continue;
        }
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            if (line.find_first_not_of(" \t") != std::string::npos &&
                line.compare(line.find_first_not_of(" \t"), 2, "//") == 0) {
                continue;
            }
            for (std::sregex_iterator it(line.begin(), line.end(), quoted), end; it != end; ++it) {
                const std::string name = (*it)[1].str();
                if (name.front() != '_' && name.front() != '-') {
                    names.insert(name);
                }
            }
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
