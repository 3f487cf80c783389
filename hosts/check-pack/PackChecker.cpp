#include "check-pack/PackChecker.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>

#include "check-pack/DrawnMask.hpp"
#include "check-pack/PropertyListReader.hpp"
#include "check-pack/SoundReader.hpp"
#include "content/GameFiles.hpp"
#include "content/LevelDefinition.hpp"
#include "engine/Engine.hpp"
#include "engine/FolderAssets.hpp"
#include "engine/PngDecoder.hpp"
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

/// The checks of a level, in the order the table shows them.
enum Check {
    kReachable,
    kOnScreen,
    kClearOfButtons,
    kThumbnails,
    kDrawingReachable,
    kBoxHugsDrawing,
    kBigEnough,
    kStandsOut,
    kThumbnailsLow,
    kCheckCount
};

constexpr const char* kCheckNames[kCheckCount] = {
    "objects tappable at their centres",  "object boxes on screen",
    "object boxes clear of the buttons",  "thumbnails in the strip",
    "every drawn pixel finds its object", "boxes hug their drawings",
    "objects wide and large enough",      "objects stand out from what lies under them",
    "thumbnails below the strip's top",
};

/// A fault of this check is a note: the table and the report show it, the pack still passes.
constexpr bool isNote(Check check) {
    return check == kThumbnailsLow;
}

// What a fair drawing is, in window pixels at the level's scale.
constexpr double kFarFromDrawing = 16.0;  ///< a box pixel this far from every drawn pixel is far
constexpr double kMostFarShare = 0.25;    ///< of a box's pixels
constexpr double kLeastWidth = 20.0;      ///< across, at the narrowest
constexpr int kLeastArea = 800;           ///< drawn pixels
constexpr double kLeastChange = 0.12;     ///< mean change over the drawn pixels, 0..1 per channel
/// Drawn pixels of each object whose taps are asked of the level itself, against the checker's
/// own hit test, at every picture of the hint meter.
constexpr int kTapSamples = 16;

/// `value` with `places` decimals. A failing figure that would round to its `limit` is rounded away
/// from it instead, so that it never reads as the limit it fails.
std::string decimals(double value, int places, std::optional<double> limit = {}) {
    const double step = std::pow(10.0, places);
    double shown = std::round(value * step) / step;
    if (limit && shown == std::round(*limit * step) / step && value != *limit) {
        shown = value > *limit ? std::ceil(value * step) / step : std::floor(value * step) / step;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", places, shown);
    return text;
}

std::string percent(double share, std::optional<double> limit = {}) {
    return decimals(share * 100.0, 1, limit ? std::optional(*limit * 100.0) : std::nullopt) + "%";
}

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

/// A box the level tests before an object: what a tap in it reaches, and its name in the table.
struct Blocker {
    Rect box;
    Level::TapTarget target;
    std::string name;
};

/// The node of `level` that is `node`, to hide and show again.
Node* childOf(Level& level, const Node* node) {
    for (const auto& child : level.children()) {
        if (child.get() == node) {
            return child.get();
        }
    }
    return nullptr;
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
            view_.boxes.push_back({level.objectSprite(i)->boundingBox(), true, false, 0, true});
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
        checkDrawings(level, sim);
        // The hint meter changes its picture, and so its box, as it fills: every object is tried
        // under each of them, as a player could meet it.
        for (int second = 0;; second += 2) {
            checkTaps(level);
            checkButtonOverlap(level.hintMeter()->boundingBox(),
                               "the hint meter (" + meterPicture(level) + ")", "the hint meter");
            noteMeter(level);
            if (second >= kHintMeterPictures.back().first) {
                break;
            }
            sim.wait(2.0);
            view_.boxes[meter].box = unionOf(view_.boxes[meter].box, level.hintMeter()->boundingBox());
        }
        checkDrawnPixels(level);
        report();
    }

    LevelView& view() { return view_; }

  private:
    /// The rows of the table and the marks of the report. The faults are numbered as the table
    /// lists them: check by check, each in the order found; a note is numbered like a fault.
    void report() {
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
                std::string result = isNote(check) ? "note #" : "#";
                result += std::to_string(number);
                result += ' ';
                result += fault.text;
                rows_.push_back({subject_, kCheckNames[c], isNote(check), std::move(result), isNote(check)});
                MarkedBox& box = view_.boxes[fault.box];
                if (isNote(check) && box.ok && !box.note) {
                    box.note = true;
                    box.number = number;
                } else if (!isNote(check) && box.ok) {
                    box.ok = false;
                    box.note = false;
                    box.number = number;
                }
            }
            if (!any) {
                const std::string& best = okText_[static_cast<std::size_t>(c)];
                rows_.push_back({subject_, kCheckNames[c], true, best.empty() ? "ok" : "ok, " + best});
            }
        }
        view_.ok =
            std::none_of(faults_.begin(), faults_.end(), [](const Fault& f) { return !isNote(f.check); });
    }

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
            } else if (thumb.maxY() > strip.maxY()) {
                // Its top part stands in the scene, where a tap on it is tested against the objects.
                fail(kThumbnailsLow, at,
                     name + " reaches " + decimals(thumb.maxY() - strip.maxY(), 0) +
                         " px above the strip, into the scene");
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

    // --- the drawings ------------------------------------------------------------------------------

    /// Each object's drawn pixels, its size and its box's reach beyond them, and the change it makes
    /// to the scene: the frame with it against the frame without it (what the level draws beneath
    /// it, and over it, stays).
    void checkDrawings(Level& level, sim::Simulator& sim) {
        masks_.clear();
        samples_.clear();
        for (int i = 0; i < kObjectsPerLevel; ++i) {
            const Sprite* sprite = level.objectSprite(i);
            const std::shared_ptr<const Texture> picture = sprite->texture();
            masks_.push_back(picture ? DrawnMask::of(*picture, sim.engine().textures().pixels(*picture),
                                                     sprite->boundingBox(), window_)
                                     : DrawnMask{});
            const int every = std::max(1, masks_.back().area() / kTapSamples);
            int seen = 0;
            samples_.emplace_back();
            forEachDrawn(masks_.back(), [&](Vec2 p) {
                if (seen++ % every == 0) {
                    samples_.back().push_back(p);
                }
            });
        }
        const std::vector<std::uint8_t> scene = sim.frameRgba();
        Worst farthest, narrowest, smallest, faintest;
        for (int i = 0; i < kObjectsPerLevel; ++i) {
            const DrawnMask& mask = masks_[static_cast<std::size_t>(i)];
            const auto at = static_cast<std::size_t>(i);
            if (mask.width() == 0 || mask.height() == 0) {
                continue;  // no picture, or wholly off the screen: told by the checks above
            }
            const double far = mask.shareFartherThan(kFarFromDrawing);
            farthest.keep(far, i, far > farthest.value);
            if (far > kMostFarShare) {
                fail(kBoxHugsDrawing, at,
                     objectName(i) + ": " + percent(far, kMostFarShare) + " of its box lies over " +
                         decimals(kFarFromDrawing, 0) + " px from its drawing (at most " +
                         percent(kMostFarShare) + ")");
            }
            const double width = mask.narrowestWidth();
            narrowest.keep(width, i, width < narrowest.value);
            if (width < kLeastWidth) {
                fail(kBigEnough, at,
                     objectName(i) + " is " + decimals(width, 1, kLeastWidth) +
                         " px across at its narrowest (at least " + decimals(kLeastWidth, 0) + ")");
            }
            smallest.keep(mask.area(), i, mask.area() < smallest.value);
            if (mask.area() < kLeastArea) {
                fail(kBigEnough, at,
                     objectName(i) + " draws " + std::to_string(mask.area()) + " pixels (at least " +
                         std::to_string(kLeastArea) + ")");
            }
            Node* node = childOf(level, level.objectSprite(i));
            if (!node || scene.empty()) {
                continue;
            }
            node->setVisible(false);
            const std::vector<std::uint8_t> without = sim.frameRgba();
            node->setVisible(true);
            const double change = mask.meanChange(scene, without, window_);
            faintest.keep(change, i, change < faintest.value);
            if (change < kLeastChange) {
                fail(kStandsOut, at,
                     objectName(i) + " changes what lies under it by " + decimals(change, 3, kLeastChange) +
                         " on average over its drawn pixels (at least " + decimals(kLeastChange, 2) + ")");
            }
        }
        if (farthest.object >= 0) {
            okText_[kBoxHugsDrawing] =
                "at most " + percent(farthest.value) + " far (" + objectName(farthest.object) + ")";
        }
        if (narrowest.object >= 0) {
            okText_[kBigEnough] = "narrowest " + decimals(narrowest.value, 1) + " px (" +
                                  objectName(narrowest.object) + "), fewest " + decimals(smallest.value, 0) +
                                  " pixels (" + objectName(smallest.object) + ")";
        }
        if (faintest.object >= 0) {
            okText_[kStandsOut] =
                "least " + decimals(faintest.value, 3) + " (" + objectName(faintest.object) + ")";
        }
    }

    /// Keeps the hint meter's box at its picture now, once per box, and asks the level itself
    /// what a sample of each object's drawn pixels reaches, against the checker's own answer.
    void noteMeter(const Level& level) {
        const Rect box = level.hintMeter()->boundingBox();
        if (std::none_of(meters_.begin(), meters_.end(), [&](const Blocker& b) { return b.box == box; })) {
            meters_.push_back(
                {box, {Level::TapTarget::Kind::HintMeter}, "the hint meter (" + meterPicture(level) + ")"});
        }
        const std::vector<Blocker> now = blockers(level, {box, {Level::TapTarget::Kind::HintMeter}, ""});
        for (int i = 0; i < kObjectsPerLevel; ++i) {
            for (const Vec2 p : samples_[static_cast<std::size_t>(i)]) {
                const Level::TapTarget mine = firstHit(now, p, i);
                const Level::TapTarget theirs = level.tapTarget(p);
                if (mine.kind != theirs.kind || mine.object != theirs.object) {
                    fail(kDrawingReachable, static_cast<std::size_t>(i),
                         objectName(i) + ": at (" + decimals(p.x, 1) + ", " + decimals(p.y, 1) +
                             ") the checker's hit test and the level's differ",
                         objectName(i) + " differs");
                }
            }
        }
    }

    /// Every drawn pixel of every object, tried as the level tries a tap: the buttons, the hint
    /// meter at each of its pictures, the strip, then the objects in order.
    void checkDrawnPixels(const Level& level) {
        const std::vector<Blocker> all = blockers(level, {});
        for (int i = 0; i < kObjectsPerLevel; ++i) {
            const DrawnMask& mask = masks_[static_cast<std::size_t>(i)];
            std::vector<std::pair<std::string, int>> lost;  // by what takes the tap, in the level's order
            int blocked = 0;
            forEachDrawn(mask, [&](Vec2 p) {
                const Blocker* first = firstBlocker(all, p, i);
                if (!first) {
                    return;
                }
                ++blocked;
                view_.blockedPixels.push_back({static_cast<int>(p.x), static_cast<int>(p.y)});
                auto it = std::find_if(lost.begin(), lost.end(),
                                       [&](const auto& l) { return l.first == first->name; });
                if (it == lost.end()) {
                    lost.push_back({first->name, 1});
                } else {
                    ++it->second;
                }
            });
            if (blocked == 0) {
                continue;
            }
            std::sort(lost.begin(), lost.end(), [&](const auto& a, const auto& b) {
                return rankOf(all, a.first) < rankOf(all, b.first);
            });
            std::string text = objectName(i) + ": ";
            for (std::size_t k = 0; k < lost.size(); ++k) {
                const double share = static_cast<double>(lost[k].second) / mask.area();
                text += k == 0 ? "" : "; ";
                text += percent(share) +
                        (k == 0 ? " of its drawn pixels (" + std::to_string(lost[k].second) + " of " +
                                      std::to_string(mask.area()) + ")"
                                : " (" + std::to_string(lost[k].second) + ")") +
                        " reach " + lost[k].first;
            }
            fail(kDrawingReachable, static_cast<std::size_t>(i), text, objectName(i) + " blocked");
        }
    }

    /// What the level tests before an object, in its order: the home and pause buttons, the hint
    /// meter (`meter`, or every picture of it met so far when its box is empty), the strip, then
    /// the ten objects.
    std::vector<Blocker> blockers(const Level& level, const Blocker& meter) const {
        using Kind = Level::TapTarget::Kind;
        std::vector<Blocker> list{
            {level.homeButton()->boundingBox(), {Kind::HomeButton}, "the home button"},
            {level.pauseButton()->boundingBox(), {Kind::PauseButton}, "the pause button"}};
        if (meter.box.empty()) {
            list.insert(list.end(), meters_.begin(), meters_.end());
        } else {
            list.push_back(meter);
        }
        list.push_back(
            {level.thumbnailStrip(), {Kind::ThumbnailStrip}, "the thumbnail strip, whose taps are ignored"});
        for (int j = 0; j < kObjectsPerLevel; ++j) {
            list.push_back({objects_[static_cast<std::size_t>(j)],
                            {Kind::Object, j},
                            objectName(j) + ", which is tested first"});
        }
        return list;
    }

    /// The first of `list` before object `object` that holds `p`, or nothing.
    static const Blocker* firstBlocker(const std::vector<Blocker>& list, Vec2 p, int object) {
        for (const Blocker& b : list) {
            if (b.target.kind == Level::TapTarget::Kind::Object && b.target.object >= object) {
                break;
            }
            if (b.box.contains(p)) {
                return &b;
            }
        }
        return nullptr;
    }

    /// What a tap at `p`, one of object `object`'s drawn pixels, reaches by the checker's reckoning.
    static Level::TapTarget firstHit(const std::vector<Blocker>& list, Vec2 p, int object) {
        const Blocker* first = firstBlocker(list, p, object);
        return first ? first->target : Level::TapTarget{Level::TapTarget::Kind::Object, object};
    }

    static std::size_t rankOf(const std::vector<Blocker>& list, const std::string& name) {
        return static_cast<std::size_t>(
            std::find_if(list.begin(), list.end(), [&](const Blocker& b) { return b.name == name; }) -
            list.begin());
    }

    template <class F>
    static void forEachDrawn(const DrawnMask& mask, F&& f) {
        for (int row = 0; row < mask.height(); ++row) {
            for (int column = 0; column < mask.width(); ++column) {
                if (mask.drawn(column, row)) {
                    f(mask.point(column, row));
                }
            }
        }
    }

    /// The worst figure of a measured check over the level's objects, for its "ok" line.
    struct Worst {
        double value = 0.0;
        int object = -1;  ///< none measured yet
        void keep(double v, int i, bool worse) {
            if (worse || object < 0) {
                value = v;
                object = i;
            }
        }
    };

    Size window_;
    std::vector<Row>& rows_;
    std::string subject_;
    LevelView view_;
    std::vector<Rect> objects_;
    std::vector<DrawnMask> masks_;
    std::vector<std::vector<Vec2>> samples_;  ///< drawn pixels of each object whose taps the level is asked
    std::vector<Blocker> meters_;             ///< the hint meter at each box it has had
    std::array<std::string, kCheckCount> okText_;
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

PackResult checkPack(const std::string& packDir, const std::string& reportDir,
                     const std::vector<int>& levels) {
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
            if (!levels.empty() && std::find(levels.begin(), levels.end(), n) == levels.end()) {
                continue;
            }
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
