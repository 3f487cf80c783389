// pack_list: every file the game loads by name, one a line as "SCREEN<TAB>USE<TAB>NAME", in the
// game's own order (content/GameFiles.hpp). The page's packer (make-pack.js) splits the pack by it.

#include <cstdio>

#include "content/GameFiles.hpp"

int main() {
    static constexpr const char* kUses[] = {"picture", "particles", "effect", "music"};
    for (const hh::GameFile& file : hh::gameFiles()) {
        std::printf("%s\t%s\t%s\n", file.screen.c_str(), kUses[static_cast<int>(file.use)],
                    file.name.c_str());
    }
    return 0;
}
