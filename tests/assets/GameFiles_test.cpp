// Every file the game names is in the asset pack and in the one list of the game's files: the names
// written in the code, and the names the level table makes from the level number.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <utility>

#include "content/GameFiles.hpp"
#include "content/LevelDefinition.hpp"
#include "state/Globals.hpp"

namespace {

namespace fs = std::filesystem;

bool inPack(const std::string& file) {
    return fs::exists(fs::path(HH_ASSETS_DIR) / file);
}

bool listed(const std::string& file) {
    for (const hh::GameFile& f : hh::gameFiles()) {
        if (f.name == file) {
            return true;
        }
    }
    return false;
}

/// `line` up to a "//" that is not inside a string.
std::string withoutComment(const std::string& line) {
    bool inString = false;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        if (line[i] == '"' && (i == 0 || line[i - 1] != '\\')) {
            inString = !inString;
        } else if (!inString && line[i] == '/' && line[i + 1] == '/') {
            return line.substr(0, i);
        }
    }
    return line;
}

/// Every quoted "name.png", "name.plist", "name.mp3" or "name.wav" in the code of the game's .cpp
/// and .hpp files (comments and name pieces such as "_Bg.png" left out), with the file it is in.
std::set<std::pair<std::string, std::string>> namesInSources() {
    std::set<std::pair<std::string, std::string>> names;
    const std::regex quoted(R"re("([^"%]+\.(png|plist|mp3|wav))")re");
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(HH_SOURCE_DIR) / "src")) {
        if (!entry.is_regular_file() ||
            (entry.path().extension() != ".cpp" && entry.path().extension() != ".hpp")) {
            continue;
        }
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            line = withoutComment(line);
            for (std::sregex_iterator it(line.begin(), line.end(), quoted), end; it != end; ++it) {
                const std::string name = (*it)[1].str();
                if (name.front() != '_' && name.front() != '-') {
                    names.emplace(name, fs::relative(entry.path(), HH_SOURCE_DIR).string());
                }
            }
        }
    }
    return names;
}

TEST(GameFiles, EveryNameInTheCodeIsInThePack) {
    const auto names = namesInSources();
    ASSERT_GT(names.size(), 20u) << "the scan found too few names to be looking at the game";
    for (const auto& [name, source] : names) {
        EXPECT_TRUE(inPack(name)) << name;
    }
}

// The screens take their file names from the game's one list, so the pack checker, which walks that
// list, sees every file the game loads.
TEST(GameFiles, EveryNameInTheCodeIsInTheListAndOnlyTheContentNamesFiles) {
    for (const auto& [name, source] : namesInSources()) {
        EXPECT_TRUE(listed(name)) << name << " (" << source << ") is not in gameFiles()";
        EXPECT_TRUE(source.starts_with("src/content/") || source == "src/state/Sound.hpp")
            << source << " names " << name << " itself: take it from src/content/GameFiles.hpp";
    }
}

TEST(GameFiles, TheListNamesEachFileOnceAndEveryOneIsInThePack) {
    std::set<std::string> seen;
    for (const hh::GameFile& file : hh::gameFiles()) {
        EXPECT_TRUE(seen.insert(file.name).second) << file.name << " is listed twice";
        EXPECT_TRUE(inPack(file.name)) << file.name;
    }
    // Fifteen levels of 21 pictures, thirty level-map buttons, the house items, the screens' own.
    EXPECT_GT(seen.size(), 15u * 21 + 30 + 15);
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
