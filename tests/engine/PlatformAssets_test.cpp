/*
 * Drives PlatformAssets through an in-memory fetch function, so the name check, the size limit and
 * the failure reasons are tested with no real platform behind them. FakePlatform answers by file
 * name and records the requests, which lets a test show that a bad name was refused before the
 * fetch ran. The last test puts a TextureCache and a Log on top and follows failures up to the
 * log. A FakePlatform must outlive the PlatformAssets built from it, because the fetch function
 * holds its address.
 */
#include "engine/PlatformAssets.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.hpp"
#include "engine/TextureCache.hpp"

namespace hh {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A platform side that hands out a few files by name and notes every name it is asked for.
struct FakePlatform {
    std::vector<std::string> asked;

    PlatformAssets::Fetch fetch() {
        return [this](std::string_view name, std::string* why) -> std::optional<Bytes> {
            asked.emplace_back(name);
            if (name == "text.plist") {
                return Bytes{'<', 'p', '>'};
            }
            if (name == "garbage.png") {
                return Bytes(100, 0x5a);
            }
            if (name == "huge.png") {
                // One byte past the limit, the smallest size that has to be refused.
                return Bytes(AssetSource::kMaxBytes + 1, 0);  // a fetch that forgot the limit
            }
            if (name == "said-why.png") {
                *why = "the platform threw java.io.IOException";
            }
            // Leaves `why` untouched for a plain missing file, so the "not in the app package"
            // text has to come from PlatformAssets itself.
            return std::nullopt;
        };
    }
};

struct ReadCase {
    const char* name;
    bool found;
    bool asksThePlatform;
    const char* why;
};

class PlatformAssetsRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(PlatformAssetsRead, GivesTheBytesOrSaysWhyNot) {
    const ReadCase& c = GetParam();
    FakePlatform platform;
    PlatformAssets assets(platform.fetch());
    std::string why;
    const auto bytes = assets.read(c.name, &why);
    EXPECT_EQ(bytes.has_value(), c.found);
    EXPECT_EQ(why, c.why);
    EXPECT_EQ(platform.asked.size(), c.asksThePlatform ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Names, PlatformAssetsRead,
    ::testing::Values(ReadCase{"text.plist", true, true, ""},
                      ReadCase{"missing.png", false, true, "not in the app package"},
                      ReadCase{"said-why.png", false, true, "the platform threw java.io.IOException"},
                      ReadCase{"huge.png", false, true, "larger than 64 MiB"},
                      ReadCase{"../outside.png", false, false, "not a name inside the asset pack"},
                      ReadCase{"/etc/passwd", false, false, "not a name inside the asset pack"},
                      ReadCase{"", false, false, "not a name inside the asset pack"}),
    [](const auto& test) {
        // gtest names take only letters, digits and underscores and must be unique, hence the
        // index: "../outside.png" at index 4 becomes "n4____outside_png", and the empty name still
        // gives "n6_".
        std::string name = "n";
        name += std::to_string(test.index);
        name += '_';
        for (const char ch : std::string(test.param.name)) {
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        }
        return name;
    });

TEST(PlatformAssets, WithoutAReaderEveryAssetIsMissing) {
    PlatformAssets assets(nullptr);
    std::string why;
    EXPECT_FALSE(assets.read("Home.png", &why));
    EXPECT_EQ(why, "no platform asset reader");
}

TEST(PlatformAssets, APictureThatIsMissingOrDoesNotDecodeIsOneLogLineNamingItAndNothingMore) {
    FakePlatform platform;
    PlatformAssets assets(platform.fetch());
    Log log;
    TextureCache cache(assets, log);
    // Six loads end in two log lines and two fetches, so the cache has to remember failures as
    // well as pictures.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cache.load("garbage.png"), nullptr);
        EXPECT_EQ(cache.load("missing.png"), nullptr);
    }
    ASSERT_EQ(log.recent().size(), 2u);
    EXPECT_NE(log.recent()[0].find("garbage.png"), std::string::npos) << log.recent()[0];
    EXPECT_NE(log.recent()[1].find("missing.png (not in the app package)"), std::string::npos)
        << log.recent()[1];
    EXPECT_EQ(platform.asked, (std::vector<std::string>{"garbage.png", "missing.png"}));
}

}  // namespace
}  // namespace hh
