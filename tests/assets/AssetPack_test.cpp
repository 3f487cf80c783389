// The asset pack in assets/ (the demo pack): its manifest matches the folder, its pictures are RGBA PNGs
// of the sizes play needs, every hidden object of every level can be tapped at its centre, its
// particle files and sounds are in the formats the engine reads, and the screens' art keeps clear of
// the buttons that stand over it.

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/HouseItems.hpp"
#include "engine/PngDecoder.hpp"
#include "engine/backends/Mp3Decoder.hpp"
#include "shell/ScreenLayout.hpp"
#include "support/LoopSeam.hpp"
#include "tools/LevelLayout.hpp"

namespace hh {
namespace {

namespace fs = std::filesystem;
using tools::DesignPoint;

// Reads the pack straight from disk, without the engine's window or audio. Size checks read just a
// picture's header through readPngHeader, while checks on drawn pixels decode the whole file
// through placed. Both put the picture at its design centre with y pointing up, so boxes and
// points of different pictures compare directly. The sound and particle tests walk the raw bytes
// or the XML themselves. Each test reads what it needs afresh from kAssets, so the tests can run
// alone or in another order.
const fs::path kAssets{HH_ASSETS_DIR};

// A file that can't be opened yields an empty string, so callers see a missing file as one that is
// too short. The limit spares reading a whole picture when just its header is wanted.
std::string readBytes(const fs::path& path, std::size_t limit = std::string::npos) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes;
    for (std::istreambuf_iterator<char> it(in), end; it != end && bytes.size() < limit; ++it) {
        bytes += *it;
    }
    return bytes;
}

// Lines are kept exactly as written, so a blank line becomes an empty name and fails the
// comparison with the folder. A missing manifest gives an empty list.
std::vector<std::string> manifest() {
    std::vector<std::string> names;
    std::ifstream in(kAssets / "MANIFEST.txt");
    for (std::string line; std::getline(in, line);) {
        names.push_back(line);
    }
    return names;
}

// The length is compared first because the unsigned subtraction would wrap round for a string
// shorter than the tail.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// PNG stores its numbers with the high byte first: 00 00 04 00 becomes 4 * 256 = 1024. The caller
// must have checked that four bytes follow `at`.
std::uint32_t bigEndian32(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // The cast keeps a byte of 0x80 or more from being sign-extended, which would set all the
        // higher bits of the result.
        v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return v;
}

// WAV fields have the low byte first, so the loop starts from the last byte: 22 56 (hex) becomes
// 0x5622 = 22050. At most four bytes fit in the result, and the range must lie inside the string.
std::uint32_t littleEndian(const std::string& bytes, std::size_t at, std::size_t count) {
    std::uint32_t v = 0;
    for (std::size_t i = count; i-- > 0;) {
        v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return v;
}

struct PngHeader {
    int width = 0;
    int height = 0;
    int bitDepth = 0;
    int colourType = 0;
};

/// The IHDR fields of a PNG file (bytes 16 to 25); nothing when the file is not a PNG.
std::optional<PngHeader> readPngHeader(const std::string& name) {
    // These 26 bytes are the 8-byte signature, the chunk's length and name (4 + 4), width and
    // height (4 + 4), bit depth and colour type. A missing or shorter file fails the size test
    // before any byte is indexed.
    const std::string bytes = readBytes(kAssets / name, 26);
    if (bytes.size() < 26 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
        bytes.compare(12, 4, "IHDR") != 0) {
        return std::nullopt;
    }
    return PngHeader{static_cast<int>(bigEndian32(bytes, 16)), static_cast<int>(bigEndian32(bytes, 20)),
                     static_cast<unsigned char>(bytes[24]), static_cast<unsigned char>(bytes[25])};
}

/// A picture's box at its design centre on a 1024 x 768 window, where one pixel is one design unit.
struct Box {
    double x0, y0, x1, y1;

    // Edges count as inside, so a centre that just touches another picture's edge is reported as
    // covered.
    bool contains(DesignPoint p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};

// Halving with 2.0 keeps the half unit of odd sizes: a picture 45 wide centred on x = 100 reaches
// from 77.5 to 122.5.
Box boxAt(DesignPoint centre, const PngHeader& size) {
    return {centre.x - size.width / 2.0, centre.y - size.height / 2.0, centre.x + size.width / 2.0,
            centre.y + size.height / 2.0};
}

// The spelling follows the file names in the pack, including the extra zero of Hint-010.png. A
// name that differs from its file fails the tap test at its ASSERT.
const std::vector<std::string> kHintPictures{
    "Hint-02.png",  "Hint-03.png", "Hint-04.png", "Hint-05.png", "Hint-06.png", "Hint-07.png", "Hint-08.png",
    "Hint-010.png", "Hint-11.png", "Hint-12.png", "Hint-13.png", "Hint-14.png", "Hint-15.png", "Hint-16.png"};

TEST(AssetPack, ManifestListsEveryFileOfThePackOnceInOrder) {
    const std::vector<std::string> listed = manifest();
    ASSERT_FALSE(listed.empty()) << "no manifest in " << kAssets;
    // Searching for a neighbour pair with left >= right finds both a wrong order and a repeat, so
    // the list must rise strictly. The order is by character code: capitals come before small
    // letters, and Hint-010.png before Hint-02.png.
    EXPECT_TRUE(std::adjacent_find(listed.begin(), listed.end(), std::greater_equal<>()) == listed.end())
        << "MANIFEST.txt is not sorted or repeats a name";

    std::set<std::string> present;
    std::uintmax_t totalBytes = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(kAssets)) {
        // Counted before the name is looked at, so the manifest's own size is part of the total.
        totalBytes += entry.file_size();
        if (entry.path().filename() != "MANIFEST.txt") {
            present.insert(entry.path().filename().string());
        }
    }
    for (const std::string& name : listed) {
        EXPECT_TRUE(present.contains(name)) << name << " is listed but not in the pack";
        // Crossing off found names leaves in `present` just the files the manifest forgot, which
        // the next loop reports.
        present.erase(name);
    }
    for (const std::string& name : present) {
        ADD_FAILURE() << name << " is in the pack but not listed";
    }
    EXPECT_LT(totalBytes, 32u * 1024 * 1024) << "the pack should stay small";
}

TEST(AssetPack, EveryPictureIsAnRgbaPngAndBackgroundsFillTheScreen) {
    // Level-2Bg.png, without an underscore, is a picture of its own beside the Level-2_Bg.png that
    // the loop adds for level 2. Both must be there.
    std::set<std::string> fullScreen{"Main_Bg.png", "LevelScreen_bg.png", "Level-2Bg.png", "Popap_Bg.png"};
    for (int level = 1; level <= tools::kLevelCount; ++level) {
        fullScreen.insert("Level-" + std::to_string(level) + "_Bg.png");
    }
    for (const std::string& name : manifest()) {
        if (!endsWith(name, ".png")) {
            continue;
        }
        const std::optional<PngHeader> png = readPngHeader(name);
        // ASSERT rather than EXPECT, because the lines below dereference the header.
        ASSERT_TRUE(png) << name << " is not a PNG";
        EXPECT_EQ(png->bitDepth, 8) << name;
        EXPECT_EQ(png->colourType, 6) << name << " is not RGBA";
        // erase both asks whether this picture is a background and crosses it off. What remains
        // after the loop was not in the manifest.
        if (fullScreen.erase(name) > 0) {
            EXPECT_EQ(png->width, 1024) << name;
            EXPECT_EQ(png->height, 768) << name;
        }
    }
    // The message is evaluated just when the check fails, and then the set has a first element to
    // name.
    EXPECT_TRUE(fullScreen.empty()) << "missing background " << *fullScreen.begin();
}

TEST(AssetPack, HiddenObjectsAndThumbnailsAreSizedForPlay) {
    for (int level = 1; level <= tools::kLevelCount; ++level) {
        for (int index = 1; index <= tools::kObjectsPerLevel; ++index) {
            const std::string objectName = tools::objectPictureName(level, index);
            const std::optional<PngHeader> object = readPngHeader(objectName);
            ASSERT_TRUE(object) << objectName;
            // Both limits are inclusive and apply to width and height separately: 40 x 110 passes,
            // 39 x 60 does not.
            EXPECT_TRUE(object->width >= 40 && object->width <= 110 && object->height >= 40 &&
                        object->height <= 110)
                << objectName << " is " << object->width << " x " << object->height;
            const std::string thumbName = tools::thumbnailPictureName(level, index);
            const std::optional<PngHeader> thumb = readPngHeader(thumbName);
            ASSERT_TRUE(thumb) << thumbName;
            EXPECT_TRUE(thumb->width >= 70 && thumb->width <= 80 && thumb->height >= 70 &&
                        thumb->height <= 80)
                << thumbName << " is " << thumb->width << " x " << thumb->height;
        }
    }
}

// A level tests a tap against the home button, the pause button, the hint meter, the thumbnail strip
// and then objects 1 to 10 by their picture boxes, so an object's centre must lie outside all of
// those and outside every other object of its level.
TEST(AssetPack, EveryHiddenObjectCanBeTappedAtItsCentre) {
    // The controls have the same place on each level, so their boxes are built once and reused for
    // all levels.
    std::vector<std::pair<std::string, Box>> buttons;
    for (const auto& [name, centre] :
         {std::pair{std::string("Home_Butten.png"), tools::kHomeButtonCentre},
          std::pair{std::string("Pause_Butten.png"), tools::kPauseButtonCentre}}) {
        const std::optional<PngHeader> png = readPngHeader(name);
        ASSERT_TRUE(png) << name;
        buttons.emplace_back(name, boxAt(centre, *png));
    }
    for (const std::string& name : kHintPictures) {  // the meter takes each of its pictures' sizes in turn
        const std::optional<PngHeader> png = readPngHeader(name);
        ASSERT_TRUE(png) << name;
        // All the meter's pictures share one centre, so together these boxes cover the largest
        // area the meter takes up while it changes.
        buttons.emplace_back(name, boxAt(tools::kHintMeterCentre, *png));
    }

    for (int level = 1; level <= tools::kLevelCount; ++level) {
        const tools::LevelLayout& layout = tools::levelLayout(level);
        std::vector<Box> objects;
        for (int index = 1; index <= tools::kObjectsPerLevel; ++index) {
            const std::optional<PngHeader> png = readPngHeader(tools::objectPictureName(level, index));
            ASSERT_TRUE(png) << tools::objectPictureName(level, index);
            // Object numbers in file names start at 1 and the layout's array at 0. Boxes are
            // pushed in that order, so objects[i] belongs to layout.objects[i].
            objects.push_back(boxAt(layout.objects[static_cast<std::size_t>(index - 1)], *png));
        }
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const DesignPoint centre = layout.objects[i];
            const std::string object = tools::objectPictureName(level, static_cast<int>(i + 1));
            for (const auto& [name, box] : buttons) {
                EXPECT_FALSE(box.contains(centre)) << object << "'s centre lies under " << name;
            }
            // y grows upwards and the strip lies along the bottom, so an object has to be above
            // the strip's top edge. Equal is not enough.
            EXPECT_GT(centre.y, tools::kThumbnailStripTop)
                << object << "'s centre lies in the thumbnail strip";
            // Both directions of a pair are tried because covering is not mutual: a box 100 wide
            // at x = 0 reaches 50 and covers a centre at x = 30, while a box 40 wide at x = 30
            // starts at 10 and misses the centre at 0. An object's own box contains its centre,
            // hence j != i.
            for (std::size_t j = 0; j < objects.size(); ++j) {
                EXPECT_FALSE(j != i && objects[j].contains(centre))
                    << object << "'s centre lies under "
                    << tools::objectPictureName(level, static_cast<int>(j + 1));
            }
        }
    }
}

/// A picture of the pack, decoded, standing at a design centre of a 1024 x 768 window (scale 1).
struct PlacedPicture {
    // Four bytes a pixel in the order red, green, blue, alpha, rows from the top down. Pixel rows
    // therefore run against the design's y axis, which top() and at() make up for.
    DecodedPicture pixels;
    double centreX, centreY;

    double left() const { return centreX - pixels.width / 2.0; }
    double top() const { return centreY + pixels.height / 2.0; }
    // In a picture 10 wide, pixel (3, 2) is number 23 and its alpha is byte 23 * 4 + 3 = 95. There
    // is no range check, so callers must keep x and y inside the picture.
    int alpha(int x, int y) const {
        return pixels.rgba[static_cast<std::size_t>((y * pixels.width + x) * 4 + 3)];
    }
    /// The design point at the middle of pixel (x, y), y up.
    std::pair<double, double> at(int x, int y) const { return {left() + x + 0.5, top() - y - 0.5}; }
    Box box() const { return {left(), top() - pixels.height, left() + pixels.width, top()}; }
};

// Gives nothing when the decoder refuses the bytes. Callers assert on the result before they use
// its pixels.
std::optional<PlacedPicture> placed(const std::string& name, double x, double y) {
    const std::string bytes = readBytes(kAssets / name);
    std::optional<DecodedPicture> pixels =
        decodePng({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    if (!pixels) {
        return std::nullopt;
    }
    return PlacedPicture{std::move(*pixels), x, y};
}

// The same inclusive test as Box::contains, for the pair that PlacedPicture::at returns.
bool within(const Box& box, std::pair<double, double> p) {
    return p.first >= box.x0 && p.first <= box.x1 && p.second >= box.y0 && p.second <= box.y1;
}

// Art the screens draw beneath a button must not show around it or stick out from under it: the
// house screen's bought sofa beside the earn-coins button, the map's first rope under its back
// button (both at their places on those screens), and in the finale the end box over the completion
// box's two buttons, which stay beneath it.
TEST(AssetPack, ScreenArtKeepsClearOfTheButtonsOverIt) {
    struct Clear {
        const char* art;
        double x, y;
        const char* button;
        double bx, by;
    };
    const Vec2 sofa = houseItems()[2].pictureAt;
    const Vec2 earn = layout::kEarnButtonCentre;
    const Vec2 rope = layout::kThreadCentres[layout::kThreadsAboveFirst];
    const Vec2 back = layout::kMapBackButtonCentre;
    for (const Clear& c : {Clear{"Image-3.png", sofa.x, sofa.y, "Level_Earn_Money.png", earn.x, earn.y},
                           Clear{"Thread-1.png", rope.x, rope.y, "Level_Back.png", back.x, back.y}}) {
        SCOPED_TRACE(std::string(c.art) + " under " + c.button);
        const std::optional<PlacedPicture> art = placed(c.art, c.x, c.y);
        const std::optional<PlacedPicture> button = placed(c.button, c.bx, c.by);
        ASSERT_TRUE(art && button);
        int under = 0;
        for (int y = 0; y < art->pixels.height; ++y) {
            for (int x = 0; x < art->pixels.width; ++x) {
                under += art->alpha(x, y) > 25 && within(button->box(), art->at(x, y));
            }
        }
        EXPECT_EQ(under, 0) << "drawn pixels of " << c.art << " lie under " << c.button;
    }

    const std::optional<PlacedPicture> endBox =
        placed("End_Box.png", layout::kFinaleBoxCentre.x, layout::kFinaleBoxCentre.y);
    ASSERT_TRUE(endBox);
    for (const auto& [name, at] : {std::pair{"Complet_Next.png", layout::kCompletionNextButtonCentre},
                                   std::pair{"Complet_Reload.png", layout::kCompletionReloadButtonCentre}}) {
        const std::optional<PlacedPicture> button = placed(name, at.x, at.y);
        ASSERT_TRUE(button);
        int showing = 0;
        for (int by = 0; by < button->pixels.height; ++by) {
            for (int bx = 0; bx < button->pixels.width; ++bx) {
                const auto [dx, dy] = button->at(bx, by);
                const int ex = static_cast<int>(std::floor(dx - endBox->left()));
                const int ey = static_cast<int>(std::floor(endBox->top() - dy));
                const bool covered = ex >= 0 && ey >= 0 && ex < endBox->pixels.width &&
                                     ey < endBox->pixels.height && endBox->alpha(ex, ey) == 255;
                showing += button->alpha(bx, by) > 25 && !covered;
            }
        }
        EXPECT_EQ(showing, 0) << name << " shows beside the end box";
    }
}

// The house screen writes the coin balance over the coin board: the board's dark field is centred
// on it, across and up and down.
TEST(AssetPack, CoinBoardsFieldIsCentredOnTheCoinLabel) {
    const Vec2 at = layout::kCoinBoardCentre;
    const Vec2 label = layout::kHouseCoinLabelCentre;
    const std::optional<PlacedPicture> board = placed("Level_Score_Boad.png", at.x, at.y);
    ASSERT_TRUE(board);
    const auto dark = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= board->pixels.width || y >= board->pixels.height) {
            return false;
        }
        const std::uint8_t* p =
            &board->pixels.rgba[static_cast<std::size_t>((y * board->pixels.width + x) * 4)];
        return p[3] > 200 && (0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2]) / 255.0 < 0.22;
    };
    const int lx = static_cast<int>(label.x - board->left()), ly = static_cast<int>(board->top() - label.y);
    ASSERT_TRUE(dark(lx, ly)) << "the coin label does not stand on the board's dark field";
    int x0 = lx, x1 = lx, y0 = ly, y1 = ly;  // the field's reach from the label, in its row and column
    while (dark(x0 - 1, ly)) {
        --x0;
    }
    while (dark(x1 + 1, ly)) {
        ++x1;
    }
    while (dark(lx, y0 - 1)) {
        --y0;
    }
    while (dark(lx, y1 + 1)) {
        ++y1;
    }
    EXPECT_NEAR(board->at(x0, ly).first + (x1 - x0) / 2.0, 875, 2.0);
    EXPECT_NEAR(board->at(lx, y0).second - (y1 - y0) / 2.0, 736, 2.0);
}

TEST(AssetPack, ParticleFilesAreModestPropertyLists) {
    const std::vector<std::string> listed = manifest();
    const std::set<std::string> files(listed.begin(), listed.end());
    // The star burst of a find must end by itself: the level never removes its emitters.
    const std::map<std::string, bool> kEmitsForEver{
        {"bg.plist", true}, {"hgfh.plist", true}, {"hint.plist", true}, {"starr.plist", false}};
    // The element type is checked as well as the key, so a whole number written as an integer
    // element fails here.
    const std::vector<std::string> kReals{
        "duration",  "emissionRate",      "life",     "lifeVariance",   "speed",           "speedVariance",
        "angle",     "angleVariance",     "gravityX", "gravityY",       "sourceVarianceX", "sourceVarianceY",
        "startSize", "startSizeVariance", "endSize",  "endSizeVariance"};
    const std::vector<std::string> kColours{"startColor", "startColorVariance", "endColor",
                                            "endColorVariance"};

    for (const auto& [name, forEver] : kEmitsForEver) {
        SCOPED_TRACE(name);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((kAssets / name).c_str())) << "not XML";
        const pugi::xml_node dict = doc.child("plist").child("dict");
        ASSERT_TRUE(dict) << "no plist dict";
        std::map<std::string, pugi::xml_node> values;
        for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
            // A plist dict has no nesting of key and value: the value is simply the element after
            // its key, whatever its type.
            values[key.text().get()] = key.next_sibling();
        }
        for (const std::string& key : kReals) {
            // Looking up an absent key adds an empty node, whose name is "", so a missing entry
            // fails with its key in the message and does not crash.
            EXPECT_STREQ(values[key].name(), "real") << key;
        }
        for (const std::string& key : kColours) {
            ASSERT_STREQ(values[key].name(), "array") << key;
            int count = 0;
            for (pugi::xml_node v : values[key].children("real")) {
                EXPECT_TRUE(v.text().as_double() >= 0.0 && v.text().as_double() <= 1.0) << key;
                ++count;
            }
            // Elements other than real are not counted, so a colour with a part of another type
            // comes out short.
            EXPECT_EQ(count, 4) << key;
        }
        ASSERT_STREQ(values["maxParticles"].name(), "integer");
        const int maxParticles = values["maxParticles"].text().as_int();
        EXPECT_TRUE(maxParticles > 0 && maxParticles <= 150) << maxParticles;
        const double duration = values["duration"].text().as_double();
        if (forEver) {
            // The exact comparison is sound because -1 has an exact floating-point form. This
            // value marks an emitter without an end.
            EXPECT_EQ(duration, -1.0);
        } else {
            EXPECT_TRUE(duration > 0.0 && duration <= 1.0) << duration;
        }
        ASSERT_STREQ(values["texture"].name(), "string");
        // The texture must be in the manifest, which the first test in turn holds to the folder's
        // contents.
        EXPECT_TRUE(files.contains(values["texture"].text().get())) << values["texture"].text().get();
    }
}

/// Seconds of audio in an MPEG audio layer III file, walking its frames from the first to the last
/// byte; nothing when a frame header is broken or the file is not mono.
std::optional<double> mp3Seconds(const std::string& bytes) {
    // `at` stands at the start of a frame on each turn of the loop, and each frame's computed
    // length leads to the next one.
    std::size_t at = 0;
    // The tag's size is held in four bytes of seven bits each and leaves out the tag's own 10-byte
    // header. Sizes bytes 0, 0, 2, 1 mean 2 * 128 + 1 = 257, so the first frame is at 267.
    if (bytes.compare(0, 3, "ID3") == 0 && bytes.size() >= 10) {  // skip an ID3v2 tag
        at = 10 + ((static_cast<std::size_t>(bytes[6] & 0x7F) << 21) |
                   (static_cast<std::size_t>(bytes[7] & 0x7F) << 14) |
                   (static_cast<std::size_t>(bytes[8] & 0x7F) << 7) |
                   static_cast<std::size_t>(bytes[9] & 0x7F));
    }
    // Bit rates by the header's four-bit index. Entries 0 and 15 are fillers: the header check
    // turns both indexes away before a table is read.
    static constexpr std::array<int, 16> kMpeg1Kbps{0,   32,  40,  48,  56,  64,  80,  96,
                                                    112, 128, 160, 192, 224, 256, 320, 0};
    static constexpr std::array<int, 16> kMpeg2Kbps{0,  8,  16, 24,  32,  40,  48,  56,
                                                    64, 80, 96, 112, 128, 144, 160, 0};
    static constexpr std::array<int, 3> kMpeg1Rates{44100, 48000, 32000};
    double seconds = 0.0;
    int frames = 0;
    while (at + 4 <= bytes.size()) {
        const auto b1 = static_cast<unsigned char>(bytes[at + 1]);
        const auto b2 = static_cast<unsigned char>(bytes[at + 2]);
        const auto b3 = static_cast<unsigned char>(bytes[at + 3]);
        const int version = (b1 >> 3) & 3;  // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
        // A header passes with its eleven sync bits set, a version other than the reserved 1,
        // layer III (bits 01), the single-channel mode 3, a listed bit rate and a sampling rate
        // index below 3. Other data between or after frames, such as a tag at the end, fails the
        // sync test.
        if (static_cast<unsigned char>(bytes[at]) != 0xFF || (b1 & 0xE0) != 0xE0 || version == 1 ||
            ((b1 >> 1) & 3) != 1 || (b3 >> 6) != 3 || (b2 >> 4) == 0 || (b2 >> 4) == 15 ||
            ((b2 >> 2) & 3) == 3) {
            return std::nullopt;
        }
        const bool mpeg1 = version == 3;
        const int kbps = (mpeg1 ? kMpeg1Kbps : kMpeg2Kbps)[b2 >> 4];
        // The table holds the MPEG-1 rates. MPEG-2 halves them and MPEG-2.5 quarters them: 44100,
        // 22050, 11025.
        const int rate = kMpeg1Rates[(b2 >> 2) & 3] / (mpeg1 ? 1 : version == 2 ? 2 : 4);
        const int samples = mpeg1 ? 1152 : 576;
        // Length in bytes, header included, plus one when the padding bit is set. MPEG-1 at 128
        // kbps and 44100 Hz gives 144 * 128000 / 44100 = 417, rounded down. The multiplication
        // must come before the division by the rate, or the rounding would throw the walk off.
        at += static_cast<std::size_t>(samples / 8 * kbps * 1000 / rate + ((b2 >> 1) & 1));
        seconds += static_cast<double>(samples) / rate;
        ++frames;
    }
    // The last frame must end exactly at the end of the file. A cut-off frame puts `at` beyond it
    // and one to three stray bytes leave it short; both are refused, as is a file without frames.
    if (frames == 0 || at != bytes.size()) {
        return std::nullopt;
    }
    return seconds;
}

TEST(AssetPack, SoundsAreShortMonoFiles) {
    const std::string wav = readBytes(kAssets / "Wrong_tap.wav");
    // The checks below read at fixed offsets in a plain 44-byte header, so they need at least that
    // many bytes.
    ASSERT_GE(wav.size(), 44u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(littleEndian(wav, 20, 2), 1u) << "PCM";
    EXPECT_EQ(littleEndian(wav, 22, 2), 1u) << "mono";
    EXPECT_EQ(littleEndian(wav, 24, 4), 22050u);
    EXPECT_EQ(littleEndian(wav, 34, 2), 16u) << "bits";
    EXPECT_EQ(wav.substr(36, 4), "data");
    // Two bytes a sample and one channel: 13230 bytes of data are 6615 samples, or 0.3 seconds.
    const double wavSeconds = littleEndian(wav, 40, 4) / 2.0 / 22050.0;
    EXPECT_TRUE(wavSeconds > 0.15 && wavSeconds < 0.5) << wavSeconds;
    // The data must run to the end of the file, which rules out a truncated file as well as
    // further chunks after the sound.
    EXPECT_EQ(wav.size(), 44u + littleEndian(wav, 40, 4));

    const std::optional<double> click = mp3Seconds(readBytes(kAssets / "sound 53.mp3"));
    ASSERT_TRUE(click) << "sound 53.mp3 is not a mono MP3";
    EXPECT_LT(*click, 0.5);
    // The bytes are kept in a variable because both the playing time and the file size are
    // checked.
    const std::string music = readBytes(kAssets / "sound 50.mp3");
    const std::optional<double> musicSeconds = mp3Seconds(music);
    ASSERT_TRUE(musicSeconds) << "sound 50.mp3 is not a mono MP3";
    EXPECT_TRUE(*musicSeconds > 60.0 && *musicSeconds < 180.0) << *musicSeconds;
    EXPECT_LT(music.size(), 720u * 1024);
}

TEST(AssetPack, MusicIsAWholeLoopThatComesRoundWithoutASeam) {
    std::string error;
    const std::optional<DecodedSound> music = Mp3Decoder::decode(readBytes(kAssets / "sound 50.mp3"), error);
    ASSERT_TRUE(music) << error;
    ASSERT_EQ(music->channels, 1);
    ASSERT_EQ(music->rate, 22050);
    // Sixteen bars of four beats at 60 a minute, to the sample: the encoder's delay and padding are
    // named in the file's tag and a gapless decoder cuts them.
    const std::size_t loop = 64 * 22050;
    ASSERT_EQ(music->frames(), loop);

    // Played twice in a row, as a gapless player loops it; and, to show what a gap sounds like to
    // this measure, with the 10 ms a player that comes round late leaves.
    struct Case {
        const char* how;
        std::size_t gap;
        bool seamless;
    };
    for (const Case& c : {Case{"gapless", 0, true}, Case{"10 ms late", 220, false}}) {
        std::vector<double> twice;
        for (int turn = 0; turn < 2; ++turn) {
            for (std::int16_t v : music->samples) {
                twice.push_back(v / 32768.0);
            }
            twice.insert(twice.end(), turn == 0 ? c.gap : 0, 0.0);
        }
        const test::SeamLevels levels = test::measureSeams(twice, music->rate, {loop});
        EXPECT_GT(levels.aroundDb, -30.0) << c.how << ": the music is loud where it comes round";
        EXPECT_EQ(levels.quietestDb > -50.0, c.seamless) << c.how << ": " << levels.quietestDb << " dB";
        if (c.seamless) {
            EXPECT_LE(levels.stepAtSeamDb, levels.stepElsewhereDb) << c.how;
        }
    }
}

}  // namespace
}  // namespace hh
