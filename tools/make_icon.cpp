// make_icon: the desktop icon, made from the game's own art (see desktop/IconPicture.hpp). Run by
// the build once for each installed size, so an icon made after new art dropped into the pack shows
// that art; the phone's launcher icons are drawn by it too (tools/make-android-icons.sh), in the
// shapes its launchers ask for, and the page's maskable one (hosts/web/make-pack.js).
//
//   make_icon BACKGROUND.png TITLE.png SIDE OUT.png [square|round|back|front|maskable]

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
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
    const struct {
        const char* name;
        hh::desktop::IconShape shape;
    } shapes[] = {{"square", hh::desktop::IconShape::roundedSquare},
                  {"round", hh::desktop::IconShape::circle},
                  {"back", hh::desktop::IconShape::backLayer},
                  {"front", hh::desktop::IconShape::frontLayer},
                  {"maskable", hh::desktop::IconShape::maskable}};
    const char* shapeName = argc == 6 ? argv[5] : "square";
    const auto* shape = std::find_if(std::begin(shapes), std::end(shapes),
                                     [&](const auto& s) { return std::strcmp(s.name, shapeName) == 0; });
    if ((argc != 5 && argc != 6) || shape == std::end(shapes)) {
        std::fprintf(
            stderr,
            "usage: make_icon BACKGROUND.png TITLE.png SIDE OUT.png [square|round|back|front|maskable]\n");
        return 2;
    }
    const int side = std::atoi(argv[3]);
    hh::DecodedPicture background;
    hh::DecodedPicture title;
    if (side < 16 || side > 1024 || !load(argv[1], background) || !load(argv[2], title)) {
        return 1;
    }
    const hh::DecodedPicture icon = hh::desktop::drawIcon(background, title, side, shape->shape);
    if (stbi_write_png(argv[4], side, side, 4, icon.rgba.data(), side * 4) == 0) {
        std::fprintf(stderr, "make_icon: cannot write %s\n", argv[4]);
        return 1;
    }
    return 0;
}
