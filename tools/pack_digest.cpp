// pack_digest: the digest of a pack folder, as a recording's "pack" line names it and as the desktop
// and the simulator compute it at launch (content/PackDigest.hpp). The page and the phone cannot read
// their whole pack at every launch, so their builds run this once and ship the digest file beside
// the pack (hosts/web/make-pack.js, tools/build-apk.sh).
//
//   pack_digest PACK_DIR            prints the digest
//   pack_digest PACK_DIR OUT_DIR    writes OUT_DIR/pack.digest, the file the game reads, and prints its path

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "content/PackDigest.hpp"
#include "engine/FolderAssets.hpp"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: pack_digest PACK_DIR [OUT_DIR]\n");
        return 2;
    }
    std::error_code error;
    if (!fs::is_directory(argv[1], error)) {
        std::fprintf(stderr, "pack_digest: %s is not a folder\n", argv[1]);
        return 1;
    }
    hh::FolderAssets pack(argv[1]);
    const std::string digest = hh::packDigest(pack);
    if (argc == 2) {
        std::printf("%s\n", digest.c_str());
        return 0;
    }
    const fs::path out = fs::path(argv[2]) / std::string(hh::kPackDigestFile);
    fs::create_directories(argv[2], error);
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file << digest << '\n';
    file.close();
    if (!file) {
        std::fprintf(stderr, "pack_digest: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("%s\n", out.c_str());
    return 0;
}
