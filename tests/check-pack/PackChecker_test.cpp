// The pack checker on the pack in assets/ and on small broken copies of it: each fault shows as the
// row a pack's maker needs, and nothing else fails.
#include "tools/check-pack/PackChecker.hpp"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "check-pack/DemoPackFaults.hpp"
#include "engine/PngDecoder.hpp"
#include "support/TempDir.hpp"

namespace hh::checkpack {
namespace {

namespace fs = std::filesystem;

std::vector<Row> failures(const PackResult& result) {
    std::vector<Row> failed;
    for (const Row& row : result.rows) {
        if (!row.ok) {
            failed.push_back(row);
        }
    }
    return failed;
}

/// The failing rows of a pack made from assets/, less the faults assets/ is known to have.
std::vector<Row> newFailures(const PackResult& result) {
    std::vector<std::string> known = knownDemoPackFaults();
    std::vector<Row> fresh;
    for (const Row& row : failures(result)) {
        const auto it = std::find(known.begin(), known.end(), faultKey(row));
        if (it != known.end()) {
            known.erase(it);
        } else {
            fresh.push_back(row);
        }
    }
    return fresh;
}

std::string describe(const std::vector<Row>& rows) {
    std::ostringstream out;
    for (const Row& row : rows) {
        out << "\n  " << row.subject << " | " << row.check << " | " << row.result;
    }
    return out.str();
}

/// A flat RGBA picture of `width` x `height` pixels at `path`.
void writePicture(const fs::path& path, int width, int height) {
    const std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4, 200);
    ASSERT_NE(stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4), 0) << path;
}

// The demo pack fails the checks listed in demo-pack-faults.txt and no others; remade to play fair,
// it passes them all and the list is empty.
/// A picture of `width` x `height` pixels at `path`, opaque magenta where `drawn(x, y)` holds (x
/// from the left, y from the top) and clear elsewhere: a drawing that stands out on every scene.
void writeDrawing(const fs::path& path, int width, int height, const std::function<bool(int, int)>& drawn) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (drawn(x, y)) {
                unsigned char* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
                p[0] = 255, p[1] = 0, p[2] = 255, p[3] = 255;
            }
        }
    }
    ASSERT_NE(stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4), 0) << path;
}

void writePlate(const fs::path& path, int width, int height) {
    writeDrawing(path, width, height, [](int, int) { return true; });
}

/// The pixels of level `level`'s background (1024 x 768, drawn 1:1 at the design size) under the
/// box of `width` x `height` centred on design point (x, y), as a picture of its own at `path`.
void writeCamouflage(const fs::path& pack, int level, const fs::path& path, int x, int y, int width,
                     int height) {
    std::ifstream in(pack / ("Level-" + std::to_string(level) + "_Bg.png"), std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    const std::optional<DecodedPicture> background = decodePng(bytes);
    ASSERT_TRUE(background && background->width == 1024 && background->height == 768);
    std::vector<unsigned char> pixels;
    const int left = x - width / 2, top = 768 - (y + height / 2);
    for (int row = 0; row < height; ++row) {
        const auto* from = &background->rgba[(static_cast<std::size_t>(top + row) * 1024 + left) * 4];
        pixels.insert(pixels.end(), from, from + static_cast<std::size_t>(width) * 4);
    }
    ASSERT_NE(stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4), 0) << path;
}

TEST(PackChecker, ThePackInAssetsFailsOnlyItsListedFaults) {
    const PackResult result = checkPack(HH_ASSETS_DIR);
    std::vector<std::string> keys;
    for (const Row& row : failures(result)) {
        keys.push_back(faultKey(row));
    }
    std::sort(keys.begin(), keys.end());
    const std::vector<std::string> known = knownDemoPackFaults();
    for (const std::string& key : unlisted(keys, known)) {
        ADD_FAILURE() << "fails, and is not listed in demo-pack-faults.txt: " << key
                      << describe(failures(result));
    }
    for (const std::string& key : unlisted(known, keys)) {
        ADD_FAILURE() << "listed in demo-pack-faults.txt, and passes now: delete its line: " << key;
    }
    EXPECT_EQ(result.ok(), known.empty());
    // Every file of the game's list and nine checks for each of fifteen levels at two sizes.
    EXPECT_GT(result.rows.size(), 400u + 15u * 2 * 9);
    EXPECT_EQ(result.levels.size(), 30u);
}

#ifdef HH_MAKE_ASSETS_BINARY
// The labelled placeholder pack QA plays with is made on demand by the pack tool; it must pass too.
TEST(PackChecker, TheQaPackPasses) {
    const test::TempDir dir;
    const fs::path pack = dir.path() / "qa-assets";
    const std::string command =
        std::string("'") + HH_MAKE_ASSETS_BINARY + "' '" + pack.string() + "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const PackResult result = checkPack(pack.string());
    EXPECT_TRUE(result.ok()) << describe(failures(result));
}
#endif

struct BrokenPack {
    const char* name;
    std::function<void(const fs::path& pack)> breakIt;
    /// The failing rows expected, each as subject and a piece of its check and its result.
    std::vector<std::vector<std::string>> rows;
    /// The levels checked besides every file: those whose pictures the break changes, else level 1,
    /// which uses the shared files as every level does. (The untouched levels are the pack in assets/,
    /// checked whole above.)
    std::vector<int> levels = {1};
};

void PrintTo(const BrokenPack& pack, std::ostream* out) {
    *out << pack.name;
}

class BrokenPacks : public ::testing::TestWithParam<BrokenPack> {};

TEST_P(BrokenPacks, FailWithTheRightRowsAndNoOthers) {
    const test::TempDir dir;
    const fs::path pack = dir.path() / "pack";
    fs::copy(HH_ASSETS_DIR, pack, fs::copy_options::recursive);
    GetParam().breakIt(pack);

    const PackResult result = checkPack(pack.string(), {}, GetParam().levels);
    EXPECT_EQ(result.levels.size(), std::size(kCheckedWindows) * GetParam().levels.size());
    const std::vector<Row> failed = newFailures(result);
    ASSERT_EQ(failed.size(), GetParam().rows.size()) << describe(failed);
    for (std::size_t i = 0; i < failed.size(); ++i) {
        const std::vector<std::string>& want = GetParam().rows[i];
        EXPECT_EQ(failed[i].subject, want[0]) << describe(failed);
        EXPECT_NE(failed[i].check.find(want[1]), std::string::npos) << describe(failed);
        EXPECT_NE(failed[i].result.find(want[2]), std::string::npos) << describe(failed);
    }
}

INSTANTIATE_TEST_SUITE_P(
    PackChecker, BrokenPacks,
    ::testing::Values(
        BrokenPack{"a_file_missing",
                   [](const fs::path& pack) { fs::remove(pack / "Back_Box.png"); },
                   {{"Back_Box.png", "PNG picture (level)", "missing"}}},
        // Not a level's picture: without its background a level would also fail the checks that
        // measure objects against what lies under them.
        BrokenPack{"a_picture_that_is_not_a_png",
                   [](const fs::path& pack) { std::ofstream(pack / "Main_Bg.png") << "a picture, honestly"; },
                   {{"Main_Bg.png", "PNG picture (main menu)", "does not decode as PNG"}}},
        // Level 1's object 9 stands just below the pause button; drawn large it covers the button,
        // and a tap on that part of the object pauses the game.
        BrokenPack{"an_object_sized_to_cover_the_pause_button",
                   [](const fs::path& pack) { writePicture(pack / "Level-1_Object09.png", 160, 170); },
                   {{"level 1 at 1024x768", "clear of the buttons", "#1 object 9 overlaps the pause button"},
                    {"level 1 at 1024x768", "every drawn pixel",
                     "#2 object 9: 14.7% of its drawn pixels (4000 of 27200) reach the pause button"},
                    {"level 1 at 1280x720", "clear of the buttons", "#1 object 9 overlaps the pause button"},
                    {"level 1 at 1280x720", "every drawn pixel",
                     "#2 object 9: 14.7% of its drawn pixels (4700 of 32000) reach the pause button"}}},
        // Level 2's objects 1 and 10 stand 60 design units apart, one above the other; drawn tall,
        // object 1 takes every tap on object 10's centre and on most of its drawing, since it is
        // tested first.
        BrokenPack{"two_stacked_objects",
                   [](const fs::path& pack) { writePicture(pack / "Level-2_Object01.png", 80, 140); },
                   {{"level 2 at 1024x768", "tappable at their centres",
                     "#1 object 10's centre is under object 1, which is tested first"},
                    {"level 2 at 1024x768", "every drawn pixel", "reach object 1, which is tested first"},
                    {"level 2 at 1280x720", "tappable at their centres",
                     "#1 object 10's centre is under object 1, which is tested first"},
                    {"level 2 at 1280x720", "every drawn pixel", "reach object 1, which is tested first"}},
                   {2}},
        // A picture whose header is whole but whose pixels stop short must be decoded to be caught.
        BrokenPack{"a_picture_cut_short",
                   [](const fs::path& pack) { fs::resize_file(pack / "Home_Butten.png", 120); },
                   {{"Home_Butten.png", "PNG picture (level)", "does not decode as PNG"}}},
        BrokenPack{"a_sound_of_the_wrong_kind",
                   [](const fs::path& pack) {
                       fs::copy_file(pack / "sound 53.mp3", pack / "Wrong_tap.wav",
                                     fs::copy_options::overwrite_existing);
                   },
                   {{"Wrong_tap.wav", "sound effect (level)", "not a WAV file"}}},
        // Level 1's object 3 (at 529, 374) drawn as a plate whose top right corner lies in object
        // 1's box (at 624, 486), made 150 x 190: its centre is clear, but taps on that corner of its
        // drawing find object 1, which the level tests first.
        BrokenPack{
            "a_lower_numbered_box_over_a_drawing",
            [](const fs::path& pack) {
                writePlate(pack / "Level-1_Object01.png", 150, 190);
                writePlate(pack / "Level-1_Object03.png", 80, 58);
            },
            {{"level 1 at 1024x768", "every drawn pixel finds its object",
              "#1 object 3: 5.2% of its drawn pixels (240 of 4640) reach object 1, which is tested first"},
             {"level 1 at 1280x720", "every drawn pixel finds its object",
              "reach object 1, which is tested first"}}},
        // Level 1's object 5: a 30 x 30 drawing in a 120 x 120 picture, whose box reaches 45 px past
        // it on every side: a tap on the scene beside the drawing finds it.
        BrokenPack{"a_box_far_bigger_than_its_drawing",
                   [](const fs::path& pack) {
                       writeDrawing(pack / "Level-1_Object05.png", 120, 120,
                                    [](int x, int y) { return x >= 45 && x < 75 && y >= 45 && y < 75; });
                   },
                   {{"level 1 at 1024x768", "boxes hug their drawings",
                     "object 5: 75.3% of its box lies over 16 px from its drawing (at most 25.0%)"},
                    {"level 1 at 1280x720", "boxes hug their drawings", "object 5: "}}},
        // Level 1's object 10 as a 60 x 8 sliver: too thin to tap, too small to see.
        BrokenPack{
            "a_sliver",
            [](const fs::path& pack) { writePlate(pack / "Level-1_Object10.png", 60, 8); },
            {{"level 1 at 1024x768", "wide and large enough", "object 10 is 8.0 px across at its narrowest"},
             {"level 1 at 1024x768", "wide and large enough", "object 10 draws 480 pixels"},
             {"level 1 at 1280x720", "wide and large enough", "object 10 is 8.0 px across at its narrowest"},
             {"level 1 at 1280x720", "wide and large enough", "object 10 draws "}}},
        // Level 1's object 7 painted with the very pixels of the background under it: there, but
        // nobody can see it.
        BrokenPack{"an_object_the_colour_of_its_background",
                   [](const fs::path& pack) {
                       writeCamouflage(pack, 1, pack / "Level-1_Object07.png", 301, 550, 60, 70);
                   },
                   {{"level 1 at 1024x768", "stand out from what lies under them",
                     "object 7 changes what lies under it by 0.0"},
                    {"level 1 at 1280x720", "stand out from what lies under them",
                     "object 7 changes what lies under it by 0.0"}}},
        BrokenPack{
            "a_word_where_a_number_belongs",
            [](const fs::path& pack) {
                std::ifstream in(pack / "bg.plist");
                std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                const std::string number = "<key>duration</key><real>-1</real>";
                ASSERT_NE(text.find(number), std::string::npos);
                text.replace(text.find(number), number.size(), "<key>duration</key><real>forever</real>");
                std::ofstream(pack / "bg.plist") << text;
            },
            {{"bg.plist", "particle property list", "duration: \"forever\" in <real> is not a number"}}}),
    [](const ::testing::TestParamInfo<BrokenPack>& p) { return std::string(p.param.name); });

// An object whose picture reaches past the screen's edge, and a thumbnail standing up in the scene.
TEST(PackChecker, BoxesOffTheScreenAndThumbnailsOutOfTheStripFail) {
    const test::TempDir dir;
    const fs::path pack = dir.path() / "pack";
    fs::copy(HH_ASSETS_DIR, pack, fs::copy_options::recursive);
    writePicture(pack / "Level-6_Object03.png", 70, 60);  // centred at x = 26: reaches past the left edge
    writePicture(pack / "Level-7_Thumb05.png", 70,
                 300);  // centred at (470, 146): below the screen, over object 8

    std::vector<std::string> seen;
    for (const Row& row : newFailures(checkPack(pack.string(), {}, {6, 7}))) {
        seen.push_back(row.subject + " | " + row.check + " | " + row.result);
    }
    const auto has = [&seen](const std::string& piece) {
        return std::any_of(seen.begin(), seen.end(),
                           [&](const std::string& s) { return s.find(piece) != s.npos; });
    };
    EXPECT_TRUE(
        has("level 6 at 1024x768 | object boxes on screen | #1 object 3's box reaches off the screen"));
    EXPECT_TRUE(
        has("level 6 at 1280x720 | object boxes on screen | #1 object 3's box reaches off the screen"));
    EXPECT_TRUE(
        has("level 7 at 1024x768 | thumbnails in the strip | #1 thumbnail 5's box reaches off the screen"));
    EXPECT_TRUE(
        has("level 7 at 1024x768 | thumbnails in the strip | #2 thumbnail 5 covers part of object 8"));
    for (const std::string& s : seen) {
        EXPECT_TRUE(s.starts_with("level 6 ") || s.starts_with("level 7 ")) << s;
    }
}

}  // namespace
}  // namespace hh::checkpack
