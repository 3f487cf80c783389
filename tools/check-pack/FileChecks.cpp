/*
 * Reads one file from the pack folder, tries to decode it as its use demands, and appends the
 * outcome as report rows. A file that cannot be read ends with a single failed row; otherwise the
 * use picks the decoder. A particle list can name a picture, which goes back through the same
 * check as a picture and gets a row of its own.
 */
#include "tools/check-pack/FileChecks.hpp"

#include <cstdio>

#include "engine/PngDecoder.hpp"
#include "tools/check-pack/PropertyListReader.hpp"
#include "tools/check-pack/SoundReader.hpp"

namespace hh::checkpack {

namespace {

std::string sizeText(int width, int height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

const char* checkName(FileUse use) {
    switch (use) {
        case FileUse::Picture:
            return "PNG picture";
        case FileUse::Particles:
            return "particle property list";
        case FileUse::Effect:
            return "sound effect";
        case FileUse::Music:
            return "music";
    }
    return "";
}

}  // namespace

void FileChecks::check(const std::string& name, FileUse use, const std::string& screen,
                       std::vector<Row>& rows) {
    // The row starts as passed, and the branches below change only what they find out. The screen
    // is added in brackets when there is one.
    Row row{name, screen.empty() ? checkName(use) : std::string(checkName(use)) + " (" + screen + ")", true,
            "ok"};
    std::string why;
    const auto bytes = assets_.read(name, &why);
    if (!bytes) {
        row.ok = false;
        row.result = "missing (" + why + ")";
        rows.push_back(row);
        return;
    }
    switch (use) {
        case FileUse::Picture:
            if (const auto picture = decodePng(*bytes, &why)) {
                row.result = "ok, " + sizeText(picture->width, picture->height);
            } else {
                row.ok = false;
                row.result = "does not decode as PNG (" + why + ")";
            }
            rows.push_back(row);
            break;
        case FileUse::Particles: {
            // The bytes are viewed as text in place, without a copy, so `bytes` has to outlive
            // this call.
            const ParticleFileCheck plist =
                checkParticleFile({reinterpret_cast<const char*>(bytes->data()), bytes->size()});
            if (!plist.problems.empty()) {
                row.ok = false;
                // The problems share one row, joined by "; ", so a faulty list still counts as one
                // failed check.
                row.result = plist.problems.front();
                for (std::size_t i = 1; i < plist.problems.size(); ++i) {
                    row.result += "; " + plist.problems[i];
                }
            }
            rows.push_back(row);
            // The picture is checked even when the list has problems, and its row follows the
            // list's own. The check text is replaced so that the reader sees which list asked for
            // it.
            if (!plist.texture.empty()) {
                // The emitter loads its particle picture through the texture cache, as a sprite would.
                Row texture = rowForPicture(plist.texture);
                texture.check = "particle picture of " + name;
                rows.push_back(texture);
            }
            break;
        }
        case FileUse::Effect:
        case FileUse::Music: {
            // The name's ending decides the format, not the use, and its case counts: "tap.wav" is
            // read as WAV, while "tap.WAV" is read as MP3.
            const SoundFormat format = name.ends_with(".wav") ? SoundFormat::Wav : SoundFormat::Mp3;
            if (const auto sound = readSound(*bytes, format, &why)) {
                char seconds[32];
                std::snprintf(seconds, sizeof seconds, "ok, %.2f s", sound->seconds);
                row.result = seconds;
            } else {
                row.ok = false;
                row.result = "does not decode (" + why + ")";
            }
            rows.push_back(row);
            break;
        }
    }
}

// A picture check adds exactly one row whether it passes or fails, so `front()` has a row to
// return. It never comes back here, so the recursion is one level deep.
Row FileChecks::rowForPicture(const std::string& name) {
    std::vector<Row> rows;
    check(name, FileUse::Picture, "", rows);
    return rows.front();
}

}  // namespace hh::checkpack
