// The pack's digest tells apart packs that differ in any file the game loads, and the digest file a
// build ships beside a pack is read in one small read, anything but a digest in it meaning unknown.
#include "content/PackDigest.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "content/GameFiles.hpp"
#include "engine/PlatformAssets.hpp"

namespace hh {
namespace {

using Bytes = std::vector<std::uint8_t>;

/// A pack in memory, read as the phone reads its package (through the platform's fetch); every name
/// asked for is noted.
struct MemoryPack {
    std::map<std::string, std::string, std::less<>> files;
    std::vector<std::string> asked;

    PlatformAssets source() {
        return PlatformAssets([this](std::string_view name, std::string*) -> std::optional<Bytes> {
            asked.emplace_back(name);
            const auto it = files.find(name);
            if (it == files.end()) {
                return std::nullopt;
            }
            return Bytes(it->second.begin(), it->second.end());
        });
    }
    std::string digest() {
        PlatformAssets assets = source();
        return packDigest(assets);
    }
};

/// Every file the game names, each holding its own name.
MemoryPack fullPack() {
    MemoryPack pack;
    for (const GameFile& file : gameFiles()) {
        pack.files[file.name] = file.name;
    }
    return pack;
}

TEST(PackDigest, TellsApartPacksThatDifferInAFileTheGameLoads) {
    const std::vector<GameFile> names = gameFiles();
    ASSERT_GE(names.size(), 2u);
    const std::string first = names[0].name;
    const std::string second = names[1].name;
    const std::string base = fullPack().digest();
    EXPECT_EQ(base.size(), 16u);
    EXPECT_EQ(base.find_first_not_of("0123456789abcdef"), std::string::npos) << base;
    EXPECT_EQ(fullPack().digest(), base) << "the same pack, another digest";

    const struct {
        const char* what;
        void (*change)(MemoryPack&, const std::string& first, const std::string& second);
        bool same;
    } kCases[] = {
        {"one byte of a file changed",
         [](MemoryPack& p, const std::string& f, const std::string&) { p.files[f][0] ^= 1; }, false},
        {"a file missing", [](MemoryPack& p, const std::string& f, const std::string&) { p.files.erase(f); },
         false},
        {"a file emptied",
         [](MemoryPack& p, const std::string& f, const std::string&) { p.files[f].clear(); }, false},
        {"the last byte of a file moved to the start of the next",
         [](MemoryPack& p, const std::string& f, const std::string& s) {
             const char last = p.files[f].back();
             p.files[f].pop_back();
             p.files[s].insert(p.files[s].begin(), last);
         },
         false},
        {"a file the game does not name added",
         [](MemoryPack& p, const std::string&, const std::string&) { p.files["notes.txt"] = "anything"; },
         true},
        {"a digest file beside the pack",
         [](MemoryPack& p, const std::string&, const std::string&) {
             p.files[std::string(kPackDigestFile)] = "0123456789abcdef\n";
         },
         true},
    };
    for (const auto& c : kCases) {
        MemoryPack pack = fullPack();
        c.change(pack, first, second);
        EXPECT_EQ(pack.digest() == base, c.same) << c.what;
    }
    // An empty pack is a pack too, and none of the above.
    MemoryPack empty;
    EXPECT_NE(empty.digest(), base);
}

TEST(PackDigest, ReadsTheShippedDigestFileInOneReadAndAnythingElseIsUnknown) {
    const std::string unknown(kUnknownPackDigest);
    const struct {
        const char* what;
        std::optional<std::string> file;  // nullopt: no digest file in the pack
        std::string expected;
    } kCases[] = {
        {"as pack_digest writes it", "0123456789abcdef\n", "0123456789abcdef"},
        {"without its newline", "fedcba9876543210", "fedcba9876543210"},
        {"with a line end of another system", "00000000ffffffff\r\n", "00000000ffffffff"},
        {"none in the pack", std::nullopt, unknown},
        {"empty", "", unknown},
        {"a digit short", "0123456789abcde\n", unknown},
        {"a digit too many", "0123456789abcdef0\n", unknown},
        {"upper-case digits", "0123456789ABCDEF\n", unknown},
        {"not hex", "0123456789abcdeg\n", unknown},
        {"the word itself", "unknown\n", unknown},
        {"more after the digest", "0123456789abcdef\nfedcba9876543210\n", unknown},
        {"a zero byte after it", std::string("0123456789abcdef\0", 17), unknown},
    };
    for (const auto& c : kCases) {
        MemoryPack pack = fullPack();
        if (c.file) {
            pack.files[std::string(kPackDigestFile)] = *c.file;
        }
        PlatformAssets assets = pack.source();
        EXPECT_EQ(shippedPackDigest(assets), c.expected) << c.what;
        EXPECT_EQ(pack.asked, std::vector<std::string>{std::string(kPackDigestFile)})
            << c.what << ": the pack itself was read";
    }
}

}  // namespace
}  // namespace hh
