/*
 * Builds the names of the files the game loads and gathers them into one list without repeats.
 * Fixed names, table entries and names formatted from a level number all pass through one local
 * function, which drops a name it already holds. The order of the calls therefore matters: a file
 * used in several places carries the screen that added it first.
 */
#include "content/GameFiles.hpp"

#include <algorithm>
#include <cstdio>

#include "content/HouseItems.hpp"
#include "content/LevelDefinition.hpp"
#include "state/Globals.hpp"
#include "state/Sound.hpp"

namespace hh {

// Matches exact counts only, so 3 or 30 gives nullptr and the meter keeps its picture. The entry
// at 0 is skipped too, since it is the picture the level starts with.
const char* hintMeterPicture(int ticks) {
    for (const auto& [at, file] : kHintMeterPictures) {
        if (at == ticks && at > 0) {
            return file;
        }
    }
    return nullptr;
}

// Only the completed form pads the number to two digits: level 7 gives "L-2_Level-right-07.png" or
// "L-2_Level-7.png". The buffer holds the longer form for any int.
std::string levelButtonPicture(int number, bool completed) {
    char name[48];
    if (completed) {
        std::snprintf(name, sizeof name, "L-2_Level-right-%02d.png", number);
    } else {
        std::snprintf(name, sizeof name, "L-2_Level-%d.png", number);
    }
    return name;
}

std::vector<GameFile> gameFiles() {
    std::vector<GameFile> all;
    auto add = [&all](std::string name, FileUse use, const std::string& screen) {
        // The name alone decides, so a repeat's use and screen are discarded. "Hint-08.png" stands
        // in the meter table at 12 and 14 but is listed once.
        const bool listed =
            std::any_of(all.begin(), all.end(), [&](const GameFile& f) { return f.name == name; });
        if (!listed) {
            all.push_back({std::move(name), use, screen});
        }
    };
    // A function that adds the pictures first shown on `screen`.
    const auto picture = [&add](std::string screen) {
        // The returned function owns its screen name, because the parameter ends with this call;
        // `add` is held by reference and must outlive it.
        return [&add, screen = std::move(screen)](std::string_view name) {
            add(std::string(name), FileUse::Picture, screen);
        };
    };

    const auto every = picture("every screen");
    every(files::kPopupBackdrop);

    const auto menu = picture("main menu");
    add(files::kSparkles, FileUse::Particles, "main menu");
    for (const char* name : {files::kMainBackground, files::kTitle, files::kMainPlay, files::kMusicOn,
                             files::kMusicOff, files::kStartBox, files::kStartSkip}) {
        menu(name);
    }

    const auto house = picture("house");
    for (const char* name : {files::kHouseBackground, files::kBackButton, files::kEarnButton,
                             files::kCoinBoard, files::kEarnBox, files::kEarnSkip}) {
        house(name);
    }
    for (const HouseItem& item : houseItems()) {
        house(item.caption);
        house(item.picture);
        house(item.buyButton);
    }

    const auto map = picture("level map");
    for (const char* name : {files::kMapBackground, files::kThreadAbove, files::kThreadBetween}) {
        map(name);
    }
    for (int n = 1; n <= kLevelCount; ++n) {
        map(levelButtonPicture(n, false));
        map(levelButtonPicture(n, true));
    }

    const auto level = picture("level");
    add(files::kLevelParticles, FileUse::Particles, "level");
    add(files::kFoundStars, FileUse::Particles, "level");
    add(files::kHintMarker, FileUse::Particles, "level");
    for (const char* name : {files::kPauseButton, files::kHomeButton}) {
        level(name);
    }
    for (const auto& [ticks, name] : kHintMeterPictures) {
        level(name);
    }
    for (const char* name : {files::kCompletionBox, files::kCompletionNext, files::kCompletionReload,
                             files::kBackBox, files::kBackYes, files::kBackNo, files::kPauseBox, files::kPlay,
                             files::kFinaleBox, files::kFinaleSkip}) {
        level(name);
    }
    // A picture shared by levels 2 and 5 stays under "level 2", as levels are walked upwards.
    for (int n = 1; n <= kLevelCount; ++n) {
        const LevelDefinition& definition = levelDefinition(n);
        const auto thisLevel = picture("level " + std::to_string(n));
        thisLevel(definition.backgroundImage);
        for (const PlacedPicture& object : definition.objects) {
            thisLevel(object.image);
        }
        for (const PlacedPicture& thumbnail : definition.thumbnails) {
            thisLevel(thumbnail.image);
        }
    }

    add(sounds::kMusic, FileUse::Music, "main menu");
    add(sounds::kClick, FileUse::Effect, "every screen");
    add(sounds::kWrongTap, FileUse::Effect, "level");
    return all;
}

}  // namespace hh
