// The layers of the game point down: a file includes only from its own layer or the ones below, so
// the engine knows nothing of the game and only the application knows the screens. Each screen
// includes no other screen: screens reach each other through the move table.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace hh {
namespace {

namespace fs = std::filesystem;

/// The folders of src/, bottom first.
constexpr std::array<const char*, 7> kLayers{"engine", "state",   "content", "shell",
                                             "level",  "screens", "app"};

int rankOf(const std::string& layer) {
    const auto at = std::find(kLayers.begin(), kLayers.end(), layer);
    return at == kLayers.end() ? -1 : static_cast<int>(at - kLayers.begin());
}

struct Include {
    std::string file;  // relative to src/, as "shell/Moves.cpp"
    int line;
    std::string target;  // as written, "screens/HelloWorld.hpp"
};

std::vector<Include> includesUnder(const fs::path& src) {
    const std::regex quoted(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<Include> all;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp")) {
            continue;
        }
        std::ifstream in(entry.path());
        std::string text;
        for (int number = 1; std::getline(in, text); ++number) {
            std::smatch match;
            if (std::regex_search(text, match, quoted)) {
                all.push_back({fs::relative(entry.path(), src).generic_string(), number, match[1].str()});
            }
        }
    }
    return all;
}

std::string firstFolder(const std::string& path) {
    return path.substr(0, path.find('/'));
}

std::string stem(const std::string& path) {
    return fs::path(path).stem().string();
}

TEST(Layers, EveryIncludeInSrcPointsDownAndNoScreenIncludesAnother) {
    const std::vector<Include> includes = includesUnder(fs::path(HH_SOURCE_DIR) / "src");
    ASSERT_GT(includes.size(), 100u) << "the sources were not found under " << HH_SOURCE_DIR;
    std::vector<std::string> wrong;
    for (const Include& include : includes) {
        const std::string from = firstFolder(include.file);
        const std::string to = firstFolder(include.target);
        const std::string where =
            include.file + ":" + std::to_string(include.line) + " includes " + include.target;
        ASSERT_GE(rankOf(from), 0) << include.file << " is in no layer";
        if (rankOf(to) < 0) {
            wrong.push_back(where + " (no layer)");
        } else if (rankOf(to) > rankOf(from)) {
            wrong.push_back(where + " (a layer above)");
        } else if (from == "screens" && to == "screens" && stem(include.file) != stem(include.target)) {
            wrong.push_back(where + " (another screen)");
        }
    }
    EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
}

/// The engine's own headers, bottom first: a header includes only headers of its own rank or
/// below. What only holds a pointer or a unique_ptr declares the type instead (the engine holds its
/// scene manager so; a node runs actions without knowing them).
const std::vector<std::vector<std::string>> kEngineRanks = {
    {"Geometry", "Format", "Log", "Utf8", "ParseNumber", "Platform", "Texture", "Touch", "TextStyle",
     "PngDecoder", "Application", "RendererAttachment", "Scheduler"},
    {"AssetSource", "KeyValueStore", "Audio", "DecodePool", "TextRasterizer", "ParticleSettings", "Renderer"},
    {"FolderAssets", "PlatformAssets", "MemoryStore", "PlatformStore", "RecordingAudio", "PlatformAudio",
     "TextureCache", "LabelCache", "ParticleCache", "ParticleSimulation"},
    {"Node"},
    {"Sprite", "Label", "Layer", "ParticleEmitter"},
    {"ImageButton", "Scene"},
    {"Menu", "SceneManager"},
    {"Action", "ActionManager"},
    {"Engine"},
};

int engineRankOf(const std::string& header) {
    for (std::size_t rank = 0; rank < kEngineRanks.size(); ++rank) {
        const auto& names = kEngineRanks[rank];
        if (std::find(names.begin(), names.end(), header) != names.end()) {
            return static_cast<int>(rank);
        }
    }
    return -1;
}

TEST(Layers, NoEngineHeaderIncludesOneAboveIt) {
    const std::vector<Include> includes = includesUnder(fs::path(HH_SOURCE_DIR) / "src");
    std::vector<std::string> wrong;
    for (const Include& include : includes) {
        const bool engineHeader = include.file.starts_with("engine/") &&
                                  include.file.find('/', 7) == std::string::npos &&
                                  include.file.ends_with(".hpp");
        if (!engineHeader || !include.target.starts_with("engine/") ||
            include.target.find('/', 7) != std::string::npos) {
            continue;
        }
        const int from = engineRankOf(stem(include.file));
        const int to = engineRankOf(stem(include.target));
        const std::string where =
            include.file + ":" + std::to_string(include.line) + " includes " + include.target;
        if (from < 0 || to < 0) {
            wrong.push_back(where + " (a header with no rank: give it one above)");
        } else if (to > from) {
            wrong.push_back(where + " (a header above)");
        }
    }
    EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
}

TEST(Layers, OnlyBackendsSpeakToPlatformLibrariesAndNothingOutsideThemIncludesOne) {
    const fs::path src = fs::path(HH_SOURCE_DIR) / "src";
    std::vector<std::string> wrong;
    for (const Include& include : includesUnder(src)) {
        if (!include.file.starts_with("engine/backends/") && include.target.starts_with("engine/backends/")) {
            wrong.push_back(include.file + ":" + std::to_string(include.line) + " includes a backend, " +
                            include.target);
        }
    }
    // Each backend is a file pair that speaks to a platform library.
    const std::regex platform(R"re(^\s*#\s*include\s*<(SDL|EGL/|GLES2/|sqlite3\.h|mpg123\.h))re");
    std::map<std::string, bool> speaks;
    for (const auto& entry : fs::directory_iterator(src / "engine" / "backends")) {
        const std::string name = entry.path().stem().string();
        std::ifstream in(entry.path());
        std::string text;
        bool found = false;
        while (std::getline(in, text)) {
            found = found || std::regex_search(text, platform);
        }
        speaks[name] = speaks[name] || found;
    }
    ASSERT_FALSE(speaks.empty());
    for (const auto& [name, found] : speaks) {
        if (!found) {
            wrong.push_back("engine/backends/" + name + " uses no platform library: it belongs in engine/");
        }
    }
    EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
}

}  // namespace
}  // namespace hh
