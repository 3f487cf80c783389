// Calls each library of the prefix once: parses XML, runs SQL, writes and reads a PNG through libpng
// and stb.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <png.h>
#include <sqlite3.h>
#include <stb/stb_image_write.h>
#include <zlib.h>
#include <pugixml.hpp>

#include <cstdio>
#include <cstring>
#include <vector>

int main() {
    pugi::xml_document xml;
    // A missing node gives pugixml's null handle, whose child value is an empty string, so strcmp
    // reports a mismatch instead of reading a null pointer.
    if (!xml.load_string("<plist><key>a</key></plist>") ||
        std::strcmp(xml.child("plist").child_value("key"), "a")) {
        std::puts("pugixml failed");
        return 1;
    }
    sqlite3* db = nullptr;
    int answer = 0;
    // exec runs only if the open succeeded. The callback gets &answer as out; with no row, answer
    // stays 0 and fails the test against 42.
    if (sqlite3_open(":memory:", &db) != SQLITE_OK ||
        sqlite3_exec(
            db, "select 6 * 7",
            [](void* out, int, char** values, char**) {
                *static_cast<int*>(out) = std::atoi(values[0]);
                // Any other value would make sqlite3_exec stop and return SQLITE_ABORT.
                return 0;
            },
            &answer, nullptr) != SQLITE_OK ||
        answer != 42) {
        std::puts("SQLite failed");
        return 1;
    }
    sqlite3_close(db);
    // Four RGBA pixels; the last one's alpha of 9 would reveal lost or premultiplied alpha, which
    // the opaque ones hide.
    const unsigned char pixels[4 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 9};
    std::vector<unsigned char> file;
    stbi_write_png_to_func(
        [](void* out, void* data, int size) {
            auto* bytes = static_cast<unsigned char*>(data);
            static_cast<std::vector<unsigned char>*>(out)->insert(
                static_cast<std::vector<unsigned char>*>(out)->end(), bytes, bytes + size);
        },
        &file, 2, 2, 4, pixels, 8);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    unsigned char read[4 * 4] = {};
    image.format = PNG_FORMAT_RGBA;
    // A row stride of 0 means tightly packed rows, here 2 * 4 = 8 bytes, matching the layout of
    // pixels for memcmp.
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size()) ||
        !png_image_finish_read(&image, nullptr, read, 0, nullptr) || std::memcmp(read, pixels, sizeof read)) {
        std::puts("libpng failed");
        return 1;
    }
    int w = 0, h = 0, channels = 0;
    // Parses the header without decoding pixels.
    if (!stbi_info_from_memory(file.data(), static_cast<int>(file.size()), &w, &h, &channels) || w != 2 ||
        std::strcmp(zlibVersion(), ZLIB_VERSION) != 0) {
        std::puts("stb or zlib failed");
        return 1;
    }
    std::puts("pugixml, SQLite, libpng, zlib and stb all answer");
    return 0;
}
