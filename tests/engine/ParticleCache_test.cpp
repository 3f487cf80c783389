/*
 * Checks that a particle file is read once, whether it gives settings or not, and that a failure
 * leaves a single log line. The cache is tried first on its own, over a source in memory that
 * counts reads, then through the engine with files on disk, where emitters ask for their settings
 * by file name. A failed load is remembered just as a good one is, which is what holds both counts
 * at one.
 */
#include "engine/ParticleCache.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/AssetSource.hpp"
#include "engine/Log.hpp"
#include "engine/ParticleEmitter.hpp"
#include "support/EngineHarness.hpp"

namespace hh {
namespace {

const std::string kStars =
    "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>duration</key><real>0.5</real>"
    "<key>maxParticles</key><integer>30</integer></dict></plist>";

/// Files held in memory; counts every read, as the phone's trip through Java would cost one.
class CountingAssets final : public AssetSource {
  public:
    std::map<std::string, std::string> files;
    std::map<std::string, int> reads;

    std::optional<std::vector<std::uint8_t>> read(std::string_view name, std::string* why) override {
        // Counted before the look-up, so that a read that fails counts too.
        ++reads[std::string(name)];
        // The map's keys are std::string and its find() takes no string_view, hence the copy.
        const auto found = files.find(std::string(name));
        if (found == files.end()) {
            // A caller that does not want the reason may pass null.
            if (why) {
                *why = std::string(kNotInPackage);
            }
            return std::nullopt;
        }
        return std::vector<std::uint8_t>(found->second.begin(), found->second.end());
    }
};

int linesNaming(const Log& log, const std::string& file) {
    int n = 0;
    for (const std::string& line : log.recent()) {
        // The comparison adds 0 or 1, so a line that names the file twice still counts once.
        n += line.find(file) != std::string::npos;
    }
    return n;
}

TEST(ParticleCache, EachFileIsReadOnceAndItsSettingsShared) {
    CountingAssets assets;
    assets.files["starr.plist"] = kStars;
    Log log;
    ParticleCache cache(assets, log);
    const auto first = cache.load("starr.plist");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->maxParticles, 30);
    for (int i = 0; i < 5; ++i) {
        // Compares pointers: the same settings object comes back, not an equal copy.
        EXPECT_EQ(cache.load("starr.plist"), first);
    }
    EXPECT_EQ(assets.reads["starr.plist"], 1);
    EXPECT_EQ(log.count(), 0u);
}

// A file that gives no settings is one line naming it, however many emitters ask for it.
TEST(ParticleCache, AFileThatGivesNoSettingsIsOneLogLineAndIsNotReadAgain) {
    struct Case {
        const char* file;
        const char* content;  ///< nullptr: not in the package
        const char* reason;
    };
    const Case cases[] = {
        {"missing.plist", nullptr, "not in the app package"},
        {"garbage.plist", "not xml at all", "not a particle property list"},
        {"array.plist", "<plist><array/></plist>", "not a particle property list"},
    };
    // Source, log and cache are made anew for each case, so the counts start at zero.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CountingAssets assets;
        if (c.content) {
            assets.files[c.file] = c.content;
        }
        Log log;
        ParticleCache cache(assets, log);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(cache.load(c.file), nullptr);
        }
        EXPECT_EQ(assets.reads[c.file], 1);
        // An ASSERT, because the next line calls back() on a list that must not be empty.
        ASSERT_EQ(linesNaming(log, c.file), 1);
        EXPECT_NE(log.recent().back().find(c.reason), std::string::npos) << log.recent().back();
    }
}

class EmitterFiles : public test::EngineTest {};

TEST_F(EmitterFiles, EmittersOfOneFileReadItOnceAndAMissingOneIsOneLine) {
    // The temporary stream closes at the end of this statement, so the text is on disk before an
    // emitter looks for it.
    std::ofstream(assets.file("starr.plist")) << kStars;
    std::vector<std::unique_ptr<ParticleEmitter>> emitters;
    for (int i = 0; i < 4; ++i) {
        emitters.push_back(engine->emitter("starr.plist"));
        emitters.push_back(engine->emitter("none.plist"));
    }
    // Eight emitters but two files; the read that failed is counted as well.
    EXPECT_EQ(engine->particles().reads(), 2);
    EXPECT_EQ(linesNaming(engine->log(), "none.plist"), 1);
    EXPECT_EQ(linesNaming(engine->log(), "starr.plist"), 0);
    EXPECT_EQ(emitters[0]->file(), "starr.plist");
    // Without settings there is still an emitter, one with no particles.
    EXPECT_EQ(emitters[1]->liveParticles(), 0u);
}

}  // namespace
}  // namespace hh
