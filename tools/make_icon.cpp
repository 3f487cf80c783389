// make_icon: the desktop icon, made from the game's own art (see desktop/IconPicture.hpp). Run by
// the build once for each installed size, so an icon made after new art dropped into the pack shows
// that art.
//
//   make_icon BACKGROUND.png TITLE.png SIDE OUT.png [maskable]
//
// "maskable" draws the square to its edges with the title inside the circle a launcher may cut.

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "desktop/IconPicture.hpp"

namespace {

bool load(const char* path, hh::DecodedPicture& picture) {
    int channels = 0;
    unsigned char* data = stbi_load(path, &picture.width, &picture.height, &channels, 4);
    if (data == nullptr) {
        std::fprintf(stderr, "make_icon: cannot read %s (%s)\n", path, stbi_failure_reason());
        return false;
    }
    picture.rgba.assign(data, data + static_cast<std::size_t>(picture.width) * picture.height * 4);
    stbi_image_free(data);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const bool maskable = argc == 6 && std::strcmp(argv[5], "maskable") == 0;
    if (argc != 5 && !maskable) {
        std::fprintf(stderr, "usage: make_icon BACKGROUND.png TITLE.png SIDE OUT.png [maskable]\n");
        return 2;
    }
    const int side = std::atoi(argv[3]);
    hh::DecodedPicture background;
    hh::DecodedPicture title;
    if (side < 16 || side > 1024 || !load(argv[1], background) || !load(argv[2], title)) {
        return 1;
    }
    const hh::DecodedPicture icon =
        hh::desktop::drawIcon(background, title, side,
                              maskable ? hh::desktop::IconShape::FullBleed : hh::desktop::IconShape::Rounded);
    if (stbi_write_png(argv[4], side, side, 4, icon.rgba.data(), side * 4) == 0) {
        std::fprintf(stderr, "make_icon: cannot write %s\n", argv[4]);
        return 1;
    }
    return 0;
}
