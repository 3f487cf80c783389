#include "check-pack/PackChecker.hpp"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>

#include "check-pack/PropertyListReader.hpp"
#include "check-pack/SoundReader.hpp"
#include "content/GameFiles.hpp"
#include "content/LevelDefinition.hpp"
#include "engine/Engine.hpp"
#include "engine/PngDecoder.hpp"
#include "engine/backends/FolderAssets.hpp"
#include "level/Level.hpp"
#include "shell/Moves.hpp"
#include "sim/Simulator.hpp"
#include "state/Globals.hpp"

namespace hh::checkpack {

namespace {

std::string sizeText(int width, int height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

std::string windowText(Size window) {
    return std::to_string(static_cast<int>(window.width)) + "x" +
           std::to_string(static_cast<int>(window.height));
}

// --- files ------------------------------------------------------------------------------------------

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

class FileChecks {
  public:
    explicit FileChecks(const std::string& packDir) : assets_(packDir) {}

    /// Checks `name`, which the game loads as `use` on `screen` (empty for a particle picture).
    void check(const std::string& name, FileUse use, const std::string& screen, std::vector<Row>& rows) {
        Row row{name, screen.empty() ? checkName(use) : std::string(checkName(use)) + " (" + screen + ")",
                true, "ok"};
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
                const ParticleFileCheck plist =
                    checkParticleFile({reinterpret_cast<const char*>(bytes->data()), bytes->size()});
                if (!plist.problems.empty()) {
                    row.ok = false;
                    row.result = plist.problems.front();
                    for (std::size_t i = 1; i < plist.problems.size(); ++i) {
                        row.result += "; " + plist.problems[i];
                    }
                }
                rows.push_back(row);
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

  private:
    Row rowForPicture(const std::string& name) {
        std::vector<Row> rows;
        check(name, FileUse::Picture, "", rows);
        return rows.front();
    }

    FolderAssets assets_;
};

// --- levels -----------------------------------------------------------------------------------------

/// The four checks of a level, in the order the table shows them.
enum Check { kReachable, kOnScreen, kClearOfButtons, kThumbnails, kCheckCount };

constexpr const char* kCheckNames[kCheckCount] = {
    "objects tappable at their centres",
    "object boxes on screen",
    "object boxes clear of the buttons",
    "thumbnails in the strip",
};

bool insideWindow(const Rect& box, Size window) {
    return box.minX() >= 0 && box.minY() >= 0 && box.maxX() <= window.width && box.maxY() <= window.height;
}

bool overlap(const Rect& a, const Rect& b) {
    return !a.empty() && !b.empty() && a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() &&
           b.minY() < a.maxY();
}

std::string objectName(int index) {
    return "object " + std::to_string(index + 1);
}

/// What stands in the way of a tap, by the level's answer.
std::string blockerName(const Level::TapTarget& target, const Level& level) {
    using Kind = Level::TapTarget::Kind;
    switch (target.kind) {
        case Kind::HomeButton:
            return "is under the home button";
        case Kind::PauseButton:
            return "is under the pause button";
        case Kind::HintMeter: {
            const Sprite* meter = level.hintMeter();
            const std::string picture = meter && meter->texture() ? meter->texture()->name : "";
            return "is under the hint meter (" + picture + ")";
        }
        case Kind::ThumbnailStrip:
            return "lies in the thumbnail strip, whose taps are ignored";
        case Kind::Object:
            return "is under " + objectName(target.object) + ", which is tested first";
        case Kind::Nothing:
            return "reaches nothing (the object has no picture)";
    }
    return "";
}

class LevelChecks {
  public:
    LevelChecks(int number, Size window, std::vector<Row>& rows) : window_(window), rows_(rows) {
        view_.level = number;
        view_.window = window;
        subject_ = "level " + std::to_string(number) + " at " + windowText(window);
    }

    /// Notes a fault of `check` on the box at `boxIndex` of the view; a fault already noted under
    /// the same `key` (the hint meter's next picture in the way of the same object) is not repeated.
    void fail(Check check, std::size_t boxIndex, const std::string& what, const std::string& key = {}) {
        Fault fault{check, boxIndex, what, key.empty() ? what : key};
        const bool seen = std::any_of(faults_.begin(), faults_.end(),
                                      [&](const Fault& f) { return f.check == check && f.key == fault.key; });
        if (!seen) {
            faults_.push_back(std::move(fault));
        }
    }

    void run(Level& level, sim::Simulator& sim) {
        // The boxes the report draws: the objects, the thumbnails, the buttons and the strip.
        for (int i = 0; i < kObjectsPerLevel; ++i) {
            view_.boxes.push_back({level.objectSprite(i)->boundingBox(), true, 0, true});
        }
        for (int i = 0; i < kObjectsPerLevel; ++i) {
            view_.boxes.push_back({level.thumbnailSprite(i)->boundingBox()});
        }
        view_.boxes.push_back({level.homeButton()->boundingBox()});
        view_.boxes.push_back({level.pauseButton()->boundingBox()});
        const std::size_t meter = view_.boxes.size();
        view_.boxes.push_back({level.hintMeter()->boundingBox()});
        view_.boxes.push_back({level.thumbnailStrip()});

        checkStillParts(level);
        // The hint meter changes its picture, and so its box, as it fills: every object is tried
        // under each of them, as a player could meet it.
        for (int second = 0;; second += 2) {
            checkTaps(level);
            checkButtonOverlap(level.hintMeter()->boundingBox(),
                               "the hint meter (" + meterPicture(level) + ")", "the hint meter");
            if (second >= kHintMeterPictures.back().first) {
                break;
            }
            sim.wait(2.0);
            view_.boxes[meter].box = unionOf(view_.boxes[meter].box, level.hintMeter()->boundingBox());
        }
        // The faults are numbered as the table lists them: check by check, each in the order found.
        std::stable_sort(faults_.begin(), faults_.end(),
                         [](const Fault& a, const Fault& b) { return a.check < b.check; });
        int number = 0;
        for (int c = 0; c < kCheckCount; ++c) {
            const auto check = static_cast<Check>(c);
            bool any = false;
            for (const Fault& fault : faults_) {
                if (fault.check != check) {
                    continue;
                }
                any = true;
                ++number;
                std::string result = "#";
                result += std::to_string(number);
                result += ' ';
                result += fault.text;
                rows_.push_back({subject_, kCheckNames[c], false, std::move(result)});
                MarkedBox& box = view_.boxes[fault.box];
                if (box.ok) {
                    box.ok = false;
                    box.number = number;
                }
            }
            if (!any) {
                rows_.push_back({subject_, kCheckNames[c], true, "ok"});
            }
        }
        view_.ok = faults_.empty();
    }

    LevelView& view() { return view_; }

  private:
    static Rect unionOf(const Rect& a, const Rect& b) {
        const float x0 = std::min(a.minX(), b.minX()), y0 = std::min(a.minY(), b.minY());
        const float x1 = std::max(a.maxX(), b.maxX()), y1 = std::max(a.maxY(), b.maxY());
        return {x0, y0, x1 - x0, y1 - y0};
    }

    static std::string meterPicture(const Level& level) {
        const Sprite* meter = level.hintMeter();
        return meter && meter->texture() ? meter->texture()->name : "no picture";
    }

    void checkStillParts(const Level& level) {
        objects_.clear();
        for (int i = 0; i < kObjectsPerLevel; ++i) {
            const Rect box = level.objectSprite(i)->boundingBox();
            objects_.push_back(box);
            if (!box.empty() && !insideWindow(box, window_)) {
                fail(kOnScreen, static_cast<std::size_t>(i), objectName(i) + "'s box reaches off the screen");
            }
        }
        checkButtonOverlap(level.homeButton()->boundingBox(), "the home button", "the home button");
        checkButtonOverlap(level.pauseButton()->boundingBox(), "the pause button", "the pause button");
        const Rect strip = level.thumbnailStrip();
        for (int i = 0; i < kObjectsPerLevel; ++i) {
            const std::size_t at = static_cast<std::size_t>(kObjectsPerLevel + i);
            const Rect thumb = level.thumbnailSprite(i)->boundingBox();
            const std::string name = "thumbnail " + std::to_string(i + 1);
            if (thumb.empty()) {
                fail(kThumbnails, at, name + " has no picture");
                continue;
            }
            if (!insideWindow(thumb, window_)) {
                fail(kThumbnails, at, name + "'s box reaches off the screen");
            }
            if (thumb.minY() > strip.maxY()) {
                fail(kThumbnails, at, name + " stands above the strip");
            }
            for (int j = 0; j < kObjectsPerLevel; ++j) {
                if (overlap(thumb, objects_[static_cast<std::size_t>(j)])) {
                    fail(kThumbnails, at, name + " covers part of " + objectName(j));
                }
            }
        }
    }

    void checkButtonOverlap(const Rect& button, const std::string& name, const std::string& key) {
        for (int i = 0; i < kObjectsPerLevel; ++i) {
            if (overlap(objects_[static_cast<std::size_t>(i)], button)) {
                fail(kClearOfButtons, static_cast<std::size_t>(i),
                     objectName(i) + " overlaps " + name + ": a tap there reaches the button",
                     objectName(i) + " " + key);
            }
        }
    }

    void checkTaps(const Level& level) {
        using Kind = Level::TapTarget::Kind;
        for (int i = 0; i < kObjectsPerLevel; ++i) {
            const Vec2 centre = level.objectSprite(i)->position();
            const Level::TapTarget target = level.tapTarget(centre);
            if (target.kind != Kind::Object || target.object != i) {
                fail(kReachable, static_cast<std::size_t>(i),
                     objectName(i) + "'s centre " + blockerName(target, level),
                     objectName(i) + " " + std::to_string(static_cast<int>(target.kind)) + " " +
                         std::to_string(target.object));
            }
        }
    }

    Size window_;
    std::vector<Row>& rows_;
    std::string subject_;
    LevelView view_;
    std::vector<Rect> objects_;
    struct Fault {
        Check check;
        std::size_t box;   ///< index into the view's boxes
        std::string text;  ///< what the table says
        std::string key;   ///< what makes two faults the same one
    };
    std::vector<Fault> faults_;
};

}  // namespace

bool PackResult::ok() const {
    return std::all_of(rows.begin(), rows.end(), [](const Row& row) { return row.ok; });
}

PackResult checkPack(const std::string& packDir, const std::string& reportDir) {
    PackResult result;
    FileChecks files(packDir);
    for (const GameFile& file : gameFiles()) {
        files.check(file.name, file.use, file.screen, result.rows);
    }

    for (const Size window : kCheckedWindows) {
        sim::SimOptions options;
        options.window = window;
        options.assetsDir = packDir;
        sim::Simulator sim(options);
        for (int n = 1; n <= kLevelCount; ++n) {
            moveTo(ScreenId::Level, kAtOnce, n);
            sim.frame();
            Level* level = sim.level();
            if (!level) {
                result.rows.push_back({"level " + std::to_string(n) + " at " + windowText(window), "builds",
                                       false, "the level was not built"});
                continue;
            }
            LevelChecks checks(n, window, result.rows);
            if (!reportDir.empty()) {
                const std::string file = "level-" + std::to_string(n) + "-" + windowText(window) + ".png";
                if (sim.screenshot(reportDir + "/" + file)) {
                    checks.view().screenshot = file;
                }
            }
            checks.run(*level, sim);
            result.levels.push_back(checks.view());
        }
    }
    return result;
}

}  // namespace hh::checkpack
