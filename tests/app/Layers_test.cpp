// The layers of the code point down. Every source file of src/, hosts/, tools/, play/, bench/ and
// tests/ includes only what its row of one table allows: the engine knows nothing of the game, only
// the application knows the screens, the hosts reach the game through the application, the tools
// and the benchmarks through what they measure, and nothing but a test includes a test's helpers.
// Each screen includes no other screen: screens reach each other through the move table.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "support/TempDir.hpp"

namespace hh {
namespace {

namespace fs = std::filesystem;
using Units = std::vector<std::string_view>;

// --- the table -------------------------------------------------------------------------------------

/// One row: the files under `unit` (a folder, or one file, relative to the source root; the longest
/// row that holds a file is its row) may include files of their own unit and of those in `may`.
struct Row {
    std::string_view unit;
    Units may;
};

Units join(std::initializer_list<Units> parts) {
    Units all;
    for (const Units& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

/// The layers of src/, bottom first: each may include the ones below it.
const Units kLayers{"src/engine", "src/state",   "src/content", "src/shell",
                    "src/level",  "src/screens", "src/app"};

Units layersUpTo(std::string_view top) {
    const auto end = std::find(kLayers.begin(), kLayers.end(), top);
    return Units(kLayers.begin(), end + 1);
}

/// What a host speaks to: the application and the engine with the backends it picks.
const Units kHostReach{"src/app", "src/engine", "src/engine/backends"};
/// The game as a whole, which a test may take apart.
const Units kWholeGame = join({kLayers, {"src/engine/backends"}});
/// The libraries beside the game that tests reach: the command line, the simulator, the pack checker.
const Units kHostLibraries{"hosts/cli", "hosts/sim", "tools/check-pack"};

const std::vector<Row>& table() {
    static const std::vector<Row> kTable{
        // The game, layer on layer. The engine core includes no backend; a backend includes only the
        // engine.
        {"src/engine", {}},
        {"src/engine/backends", {"src/engine"}},
        {"src/state", layersUpTo("src/engine")},
        {"src/content", layersUpTo("src/state")},
        {"src/shell", layersUpTo("src/content")},
        {"src/level", layersUpTo("src/shell")},
        {"src/screens", layersUpTo("src/level")},
        {"src/app", layersUpTo("src/screens")},

        // The hosts, through the application. The command line is the hosts' own helper.
        {"hosts/cli", {"src/engine"}},
        {"hosts/sim", join({kHostReach, {"hosts/cli"}})},
        {"hosts/desktop", join({kHostReach, {"hosts/cli", "hosts/sim"}})},  // the simulator's dump on exit
        {"hosts/jni", kHostReach},
        {"hosts/web", kHostReach},
        // The hosts' own tests: their host, the game, the tests' helpers.
        {"hosts/desktop/tests", join({kWholeGame, {"hosts/desktop", "hosts/cli", "tests/support"}})},
        {"hosts/jni/tests", join({kWholeGame, {"hosts/jni", "tests/support"}})},
        {"hosts/web/tests", {}},

        // The tools: the pack's shared measures in tools/ read the game's tables and layout; the
        // demo pack's maker draws with them; the checker builds the real levels in the simulator.
        {"tools", layersUpTo("src/shell")},
        {"tools/demo", join({layersUpTo("src/shell"), {"tools"}})},
        {"tools/make_icon.cpp", {"hosts/desktop"}},  // the icon drawn as the window draws it
        {"tools/check-pack", join({layersUpTo("src/level"), {"hosts/sim", "hosts/cli", "tools"}})},
        // The page's pack list, written at build time from the game's list of files.
        {"hosts/web/PackList.cpp", layersUpTo("src/content")},

        // The scripted player: a simulator played through the screens' buttons.
        {"play", join({layersUpTo("src/app"), {"hosts/sim"}})},
        // The benchmarks: the player, the hosts they time, the engine's backends drawn raw.
        {"bench", join({kHostReach, {"hosts/sim", "hosts/desktop", "play"}})},

        // The tests: anything of the game, the hosts' libraries, the tools and the player; their
        // helpers in tests/support are for tests only.
        {"tests", join({kWholeGame, kHostLibraries, {"tools", "play", "tests/support"}})},
        {"tests/support", join({kWholeGame, kHostLibraries, {"tools", "play"}})},
    };
    return kTable;
}

/// Headers made at build time, found in no folder of the tree: javac's JNI declarations.
const std::regex kGenerated(R"re(^org_hiddenhome_game_\w+\.h$)re");

// --- the reading -----------------------------------------------------------------------------------

/// The folders whose files the table governs.
constexpr std::array<const char*, 6> kRead{"src", "hosts", "tools", "play", "bench", "tests"};
/// Where a quoted include is looked for after the including file's own folder, in the build's
/// order.
constexpr std::array<const char*, 4> kIncludeDirs{"src", "hosts", "tests", ""};

struct Include {
    std::string file;  // relative to the root, as "src/shell/Moves.cpp"
    int line;
    std::string written;  // as written, "screens/HelloWorld.hpp"
};

bool isSource(const fs::path& path) {
    const std::string ext = path.extension().string();
    return ext == ".cpp" || ext == ".hpp" || ext == ".h";
}

std::vector<Include> includesUnder(const fs::path& root) {
    const std::regex quoted(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<Include> all;
    for (const char* top : kRead) {
        if (!fs::is_directory(root / top)) {
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            if (!entry.is_regular_file() || !isSource(entry.path())) {
                continue;
            }
            std::ifstream in(entry.path());
            std::string text;
            for (int number = 1; std::getline(in, text); ++number) {
                std::smatch match;
                if (std::regex_search(text, match, quoted)) {
                    all.push_back(
                        {fs::relative(entry.path(), root).generic_string(), number, match[1].str()});
                }
            }
        }
    }
    return all;
}

/// The file `include` names, relative to the root, or "" when it names none in the tree.
std::string resolve(const fs::path& root, const Include& include) {
    const fs::path own = fs::path(include.file).parent_path();
    if (fs::is_regular_file(root / own / include.written)) {
        return (own / include.written).lexically_normal().generic_string();
    }
    for (const char* dir : kIncludeDirs) {
        if (fs::is_regular_file(root / dir / include.written)) {
            return (fs::path(dir) / include.written).lexically_normal().generic_string();
        }
    }
    return {};
}

/// Whether `path` is the unit `unit` or lies under it.
bool within(std::string_view path, std::string_view unit) {
    return path == unit || (path.starts_with(unit) && path.size() > unit.size() && path[unit.size()] == '/');
}

/// The row of `path`: the longest unit that holds it; nullptr when none does.
const Row* rowOf(const std::vector<Row>& rows, std::string_view path) {
    const Row* best = nullptr;
    for (const Row& row : rows) {
        if (within(path, row.unit) && (!best || row.unit.size() > best->unit.size())) {
            best = &row;
        }
    }
    return best;
}

std::string stem(const std::string& path) {
    return fs::path(path).stem().string();
}

/// Every include under `root` against the table `rows`: what breaks it, one line each.
std::vector<std::string> wrongIncludes(const fs::path& root, const std::vector<Row>& rows) {
    std::vector<std::string> wrong;
    for (const Include& include : includesUnder(root)) {
        const std::string where =
            include.file + ":" + std::to_string(include.line) + " includes " + include.written;
        const Row* from = rowOf(rows, include.file);
        if (!from) {
            wrong.push_back(include.file + " is in no row of the table");
            continue;
        }
        const std::string target = resolve(root, include);
        if (target.empty()) {
            if (!std::regex_match(include.written, kGenerated)) {
                wrong.push_back(where + " (no such file in the tree)");
            }
            continue;
        }
        const Row* to = rowOf(rows, target);
        if (!to) {
            wrong.push_back(where + " (" + target + " is in no row of the table)");
            continue;
        }
        if (to == from) {
            if (from->unit == "src/screens" && stem(include.file) != stem(target)) {
                wrong.push_back(where + " (another screen)");
            }
            continue;
        }
        if (std::find(from->may.begin(), from->may.end(), to->unit) != from->may.end()) {
            continue;
        }
        wrong.push_back(where + " (" + std::string(from->unit) + " may not include " + std::string(to->unit) +
                        ")");
    }
    return wrong;
}

TEST(Layers, EveryIncludeOfTheTreeKeepsToTheTable) {
    const fs::path root(HH_SOURCE_DIR);
    ASSERT_GT(includesUnder(root).size(), 500u) << "the sources were not found under " << HH_SOURCE_DIR;
    EXPECT_EQ(wrongIncludes(root, table()), std::vector<std::string>{});
    for (const Row& row : table()) {
        for (std::string_view unit : row.may) {
            const Row* named = rowOf(table(), unit);
            EXPECT_TRUE(named && named->unit == unit) << row.unit << " names " << unit << ", which is no row";
        }
    }
}

// The checker itself, on a small tree of its own: each case adds one file with one include to a
// tree that holds only the files included.
struct PlantedCase {
    const char* name;
    const char* file;
    const char* include;
    std::string wrong;  // the one line reported, empty when the include keeps to the table

    friend void PrintTo(const PlantedCase& c, std::ostream* os) { *os << c.name; }
};

class LayersOnATree : public ::testing::TestWithParam<PlantedCase> {};

TEST_P(LayersOnATree, ReportsWhatBreaksTheTable) {
    const PlantedCase& c = GetParam();
    test::TempDir dir;
    const fs::path root = dir.path();
    for (const char* file :
         {"src/engine/Node.hpp", "src/shell/Screen.hpp", "src/level/Level.hpp", "src/screens/HelloWorld.hpp",
          "src/screens/LevelScene1.hpp", "src/app/GameApp.hpp", "src/engine/backends/SdlAudio.hpp",
          "hosts/sim/Simulator.hpp", "tests/support/TempDir.hpp", "tools/PackSizes.hpp"}) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << "#pragma once\n";
    }
    fs::create_directories((root / c.file).parent_path());
    std::ofstream(root / c.file) << "// planted\n#include <vector>\n#include \"" << c.include << "\"\n";

    const std::vector<std::string> wrong = wrongIncludes(root, table());
    if (c.wrong.empty()) {
        EXPECT_EQ(wrong, std::vector<std::string>{});
    } else {
        EXPECT_EQ(wrong, std::vector<std::string>{c.wrong});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Includes, LayersOnATree,
    ::testing::Values(
        PlantedCase{
            "EngineReachingUp", "src/engine/Sprite.cpp", "shell/Screen.hpp",
            "src/engine/Sprite.cpp:3 includes shell/Screen.hpp (src/engine may not include src/shell)"},
        PlantedCase{"LevelReachingDown", "src/level/Level.cpp", "shell/Screen.hpp", ""},
        PlantedCase{"ScreenIncludingAnother", "src/screens/HelloWorld.cpp", "screens/LevelScene1.hpp",
                    "src/screens/HelloWorld.cpp:3 includes screens/LevelScene1.hpp (another screen)"},
        PlantedCase{"ScreenIncludingItsOwnHeader", "src/screens/HelloWorld.cpp", "screens/HelloWorld.hpp",
                    ""},
        PlantedCase{"HostThroughTheApp", "hosts/desktop/WindowHost.cpp", "app/GameApp.hpp", ""},
        PlantedCase{"HostPastTheApp", "hosts/desktop/WindowHost.cpp", "level/Level.hpp",
                    "hosts/desktop/WindowHost.cpp:3 includes level/Level.hpp "
                    "(hosts/desktop may not include src/level)"},
        PlantedCase{"ToolReachingTheApp", "tools/qa/make_assets.cpp", "app/GameApp.hpp",
                    "tools/qa/make_assets.cpp:3 includes app/GameApp.hpp (tools may not include src/app)"},
        PlantedCase{"DemoMakerByARelativePath", "tools/demo/Scenes.cpp", "../PackSizes.hpp", ""},
        PlantedCase{"BenchmarkReadingTheTests", "bench/main.cpp", "support/TempDir.hpp",
                    "bench/main.cpp:3 includes support/TempDir.hpp (bench may not include tests/support)"},
        PlantedCase{"GameReadingTheSimulator", "src/app/GameApp.cpp", "sim/Simulator.hpp",
                    "src/app/GameApp.cpp:3 includes sim/Simulator.hpp (src/app may not include hosts/sim)"},
        PlantedCase{"AppIncludingABackend", "src/app/GameApp.cpp", "engine/backends/SdlAudio.hpp",
                    "src/app/GameApp.cpp:3 includes engine/backends/SdlAudio.hpp "
                    "(src/app may not include src/engine/backends)"},
        PlantedCase{"TestOfTheLevel", "tests/level/Level_test.cpp", "level/Level.hpp", ""},
        PlantedCase{"FolderOutsideTheTable", "src/extra/Thing.cpp", "engine/Node.hpp",
                    "src/extra/Thing.cpp is in no row of the table"},
        PlantedCase{"NoSuchFile", "src/state/Globals.cpp", "state/Gone.hpp",
                    "src/state/Globals.cpp:3 includes state/Gone.hpp (no such file in the tree)"}),
    [](const ::testing::TestParamInfo<PlantedCase>& p) { return std::string(p.param.name); });

// --- inside the engine -----------------------------------------------------------------------------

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

// Returns the index of the group holding the name, given without folder or extension: "Geometry"
// is 0, "Node" is 3 and "Engine" is 8. An unlisted header gives -1.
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
    const fs::path root(HH_SOURCE_DIR);
    std::vector<std::string> wrong;
    for (const Include& include : includesUnder(root)) {
        const bool engineHeader = include.file.starts_with("src/engine/") &&
                                  include.file.find('/', 11) == std::string::npos &&
                                  include.file.ends_with(".hpp");
        if (!engineHeader || !include.written.starts_with("engine/") ||
            include.written.find('/', 7) != std::string::npos) {
            continue;
        }
        const int from = engineRankOf(stem(include.file));
        const int to = engineRankOf(stem(include.written));
        const std::string where =
            include.file + ":" + std::to_string(include.line) + " includes " + include.written;
        if (from < 0 || to < 0) {
            wrong.push_back(where + " (a header with no rank: give it one above)");
        } else if (to > from) {
            wrong.push_back(where + " (a header above)");
        }
    }
    EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
}

TEST(Layers, EachBackendSpeaksToAPlatformLibrary) {
    const fs::path backends = fs::path(HH_SOURCE_DIR) / "src" / "engine" / "backends";
    // Each backend is a file pair that speaks to a platform library.
    const std::regex platform(R"re(^\s*#\s*include\s*<(SDL|EGL/|GLES2/|sqlite3\.h|mpg123\.h))re");
    std::map<std::string, bool> speaks;
    for (const auto& entry : fs::directory_iterator(backends)) {
        if (!isSource(entry.path())) {
            continue;  // its build file
        }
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
    std::vector<std::string> wrong;
    for (const auto& [name, found] : speaks) {
        if (!found) {
            wrong.push_back("engine/backends/" + name + " uses no platform library: it belongs in engine/");
        }
    }
    EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
}

}  // namespace
}  // namespace hh
