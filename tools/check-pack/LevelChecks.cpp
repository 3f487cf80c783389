/*
 * Measures one level at one window size and turns what it finds into report rows and marked boxes.
 * `run` drives it: the still parts and the drawings are checked first, then the taps under each
 * state of the hint meter, then each drawn pixel against whatever could take its tap. The early
 * steps fill the object boxes, masks and sample points that the later ones read, so their order
 * matters. Findings are gathered through `fail`, which drops repeats, and only `report` numbers
 * them and writes them out.
 */
#include "tools/check-pack/LevelChecks.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "content/GameFiles.hpp"
#include "content/LevelDefinition.hpp"
#include "engine/TextureCache.hpp"
#include "sim/Simulator.hpp"
#include "state/Globals.hpp"

namespace hh::checkpack {

namespace {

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
    // Width 19.97 at one place rounds to 20.0, the limit it fails, so it is cut down to 19.9
    // instead. A value above its limit goes up the same way, and one equal to the limit is left
    // alone.
    double shown = std::round(value * step) / step;
    if (limit && shown == std::round(*limit * step) / step && value != *limit) {
        shown = value > *limit ? std::ceil(value * step) / step : std::floor(value * step) / step;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", places, shown);
    return text;
}

std::string percent(double share, std::optional<double> limit = {}) {
    // The limit is scaled along with the share, so both are compared as percentages: 0.2503
    // against 0.25 shows as 25.1%, not 25.0%.
    return decimals(share * 100.0, 1, limit ? std::optional(*limit * 100.0) : std::nullopt) + "%";
}

// A box that just touches the window's edge is inside.
bool insideWindow(const Rect& box, Size window) {
    return box.minX() >= 0 && box.minY() >= 0 && box.maxX() <= window.width && box.maxY() <= window.height;
}

// Boxes that only share an edge do not overlap, and an empty box overlaps nothing.
bool overlap(const Rect& a, const Rect& b) {
    return !a.empty() && !b.empty() && a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() &&
           b.minY() < a.maxY();
}

std::string objectName(int index) {
    // Indexes count from 0 and names from 1, so index 0 reads "object 1".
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

/// The node of `level` that is `node`, to hide and show again.
Node* childOf(Level& level, const Node* node) {
    // The level hands out its sprites as const, but hiding one takes a node that can be changed.
    // Only direct children are searched; anything deeper gives null.
    for (const auto& child : level.children()) {
        if (child.get() == node) {
            return child.get();
        }
    }
    return nullptr;
}

}  // namespace

std::string windowText(Size window) {
    return std::to_string(static_cast<int>(window.width)) + "x" +
           std::to_string(static_cast<int>(window.height));
}

// Calls `f` with the centre of each drawn pixel, from the bottom row up and left to right within a
// row. The sampling in `checkDrawings` counts on these calls to spread its points over the
// drawing.
template <class F>
void LevelChecks::forEachDrawn(const DrawnMask& mask, F&& f) {
    for (int row = 0; row < mask.height(); ++row) {
        for (int column = 0; column < mask.width(); ++column) {
            if (mask.drawn(column, row)) {
                f(mask.point(column, row));
            }
        }
    }
}

LevelChecks::LevelChecks(int number, Size window, std::vector<Row>& rows) : window_(window), rows_(rows) {
    view_.level = number;
    view_.window = window;
    subject_ = "level " + std::to_string(number) + " at " + windowText(window);
}

// The first finding with a given check and key stays, and later ones are dropped. That matters
// because the tap and meter checks run again for each state of the meter. Without a key the text
// itself serves, so two different texts are both kept.
void LevelChecks::fail(Check check, std::size_t boxIndex, const std::string& what, const std::string& key) {
    Fault fault{check, boxIndex, what, key.empty() ? what : key};
    const bool seen = std::any_of(faults_.begin(), faults_.end(),
                                  [&](const Fault& f) { return f.check == check && f.key == fault.key; });
    if (!seen) {
        faults_.push_back(std::move(fault));
    }
}

void LevelChecks::run(Level& level, sim::Simulator& sim) {
    // The boxes the report draws: the objects, the thumbnails, the buttons and the strip.
    for (int i = 0; i < kObjectsPerLevel; ++i) {
        // The order of these boxes is a contract with `fail`: object i is box i, and thumbnail i
        // is box kObjectsPerLevel + i. Anything added before them would put the marks on the wrong
        // boxes.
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

    // This has to come first, as it fills the object boxes that the overlap and blocker checks
    // below compare with.
    checkStillParts(level);
    // This fills the masks and the sample points, which `noteMeter` and `checkDrawnPixels` need.
    // It also takes its frames before the first wait.
    checkDrawings(level, sim);
    // The hint meter changes its picture, and so its box, as it fills: every object is tried
    // under each of them, as a player could meet it.
    for (int second = 0;; second += 2) {
        checkTaps(level);
        checkButtonOverlap(level.hintMeter()->boundingBox(), "the hint meter (" + meterPicture(level) + ")",
                           "the hint meter");
        noteMeter(level);
        // The test stands after the checks, so the last state is tried too. If the last entry were
        // at 10, the checks would run at 0, 2, 4, 6, 8 and 10, with five waits between them.
        if (second >= kHintMeterPictures.back().first) {
            break;
        }
        sim.wait(2.0);
        // The meter's marked box grows to hold each box the meter has had, so the report shows its
        // whole reach.
        view_.boxes[meter].box = unionOf(view_.boxes[meter].box, level.hintMeter()->boundingBox());
    }
    // This comes after the loop because it needs the meter boxes that `noteMeter` gathered there.
    checkDrawnPixels(level);
    report();
}

void LevelChecks::report() {
    // Sorting by check makes the numbers run in the order of the rows. The sort is stable, so
    // findings of one check stay in the order they were found.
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
            // A box carries one number, that of its first failure. A note marks it only while it
            // has no mark at all, and a later failure takes the note's place: note #2 followed by
            // failure #5 leaves the box at 5.
            if (isNote(check) && box.ok && !box.note) {
                box.note = true;
                box.number = number;
            } else if (!isNote(check) && box.ok) {
                box.ok = false;
                box.note = false;
                box.number = number;
            }
        }
        // A check without findings still gets a row, with its closest measurement when one was
        // stored.
        if (!any) {
            const std::string& best = okText_[static_cast<std::size_t>(c)];
            rows_.push_back({subject_, kCheckNames[c], true, best.empty() ? "ok" : "ok, " + best});
        }
    }
    // Notes do not count against the level; one real failure does.
    view_.ok = std::none_of(faults_.begin(), faults_.end(), [](const Fault& f) { return !isNote(f.check); });
}

Rect LevelChecks::unionOf(const Rect& a, const Rect& b) {
    // Both boxes count even when one is empty, so an empty box still stretches the union to its
    // own position.
    const float x0 = std::min(a.minX(), b.minX()), y0 = std::min(a.minY(), b.minY());
    const float x1 = std::max(a.maxX(), b.maxX()), y1 = std::max(a.maxY(), b.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

std::string LevelChecks::meterPicture(const Level& level) {
    const Sprite* meter = level.hintMeter();
    return meter && meter->texture() ? meter->texture()->name : "no picture";
}

void LevelChecks::checkStillParts(const Level& level) {
    objects_.clear();
    for (int i = 0; i < kObjectsPerLevel; ++i) {
        const Rect box = level.objectSprite(i)->boundingBox();
        objects_.push_back(box);
        // An object with an empty box is passed over here, as it has no edge that could leave the
        // screen.
        if (!box.empty() && !insideWindow(box, window_)) {
            fail(kOnScreen, static_cast<std::size_t>(i), objectName(i) + "'s box reaches off the screen");
        }
    }
    // The buttons are compared with the object boxes, so this can only follow the loop that
    // gathers them.
    checkButtonOverlap(level.homeButton()->boundingBox(), "the home button", "the home button");
    checkButtonOverlap(level.pauseButton()->boundingBox(), "the pause button", "the pause button");
    const Rect strip = level.thumbnailStrip();
    for (int i = 0; i < kObjectsPerLevel; ++i) {
        const std::size_t at = static_cast<std::size_t>(kObjectsPerLevel + i);
        const Rect thumb = level.thumbnailSprite(i)->boundingBox();
        const std::string name = "thumbnail " + std::to_string(i + 1);
        if (thumb.empty()) {
            fail(kThumbnails, at, name + " has no picture");
            // The tests below compare edges, which would mean nothing for an empty box.
            continue;
        }
        if (!insideWindow(thumb, window_)) {
            fail(kThumbnails, at, name + "'s box reaches off the screen");
        }
        // With the strip's top at 80, a thumbnail from 85 up stands above it, while one from 10 to
        // 92 reaches 12 px into the scene. One that starts exactly at 80 falls under the second
        // case, as the first needs a gap.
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

void LevelChecks::checkButtonOverlap(const Rect& button, const std::string& name, const std::string& key) {
    for (int i = 0; i < kObjectsPerLevel; ++i) {
        if (overlap(objects_[static_cast<std::size_t>(i)], button)) {
            fail(kClearOfButtons, static_cast<std::size_t>(i),
                 objectName(i) + " overlaps " + name + ": a tap there reaches the button",
                 objectName(i) + " " + key);
        }
    }
}

void LevelChecks::checkTaps(const Level& level) {
    using Kind = Level::TapTarget::Kind;
    for (int i = 0; i < kObjectsPerLevel; ++i) {
        const Vec2 centre = level.objectSprite(i)->position();
        const Level::TapTarget target = level.tapTarget(centre);
        // A tap at the object's centre must come back as this very object; reaching another object
        // fails as well.
        if (target.kind != Kind::Object || target.object != i) {
            fail(kReachable, static_cast<std::size_t>(i),
                 objectName(i) + "'s centre " + blockerName(target, level),
                 objectName(i) + " " + std::to_string(static_cast<int>(target.kind)) + " " +
                     std::to_string(target.object));
        }
    }
}

void LevelChecks::checkDrawings(Level& level, sim::Simulator& sim) {
    masks_.clear();
    samples_.clear();
    for (int i = 0; i < kObjectsPerLevel; ++i) {
        const Sprite* sprite = level.objectSprite(i);
        const std::shared_ptr<const Texture> picture = sprite->texture();
        // An object without a picture gets an empty mask, so that mask i still belongs to object
        // i.
        masks_.push_back(picture ? DrawnMask::of(*picture, sim.engine().textures().pixels(*picture),
                                                 sprite->boundingBox(), window_)
                                 : DrawnMask{});
        // With 800 drawn pixels every 50th is taken, which gives 16 samples; 815 pixels also give
        // a step of 50 and so 17 samples. Below 16 pixels the division gives 0, and the max turns
        // it into 1 so that the remainder can be taken.
        const int every = std::max(1, masks_.back().area() / kTapSamples);
        int seen = 0;
        samples_.emplace_back();
        forEachDrawn(masks_.back(), [&](Vec2 p) {
            if (seen++ % every == 0) {
                samples_.back().push_back(p);
            }
        });
    }
    // One frame with everything in place serves as the "with" picture for all the objects.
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
        // Exactly a quarter still passes. The share is taken of the box's pixels inside the
        // window, so a part off the screen does not weigh in.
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
        // Width and area fall under the same check, but their texts differ, so an object that
        // fails both gets two findings.
        if (mask.area() < kLeastArea) {
            fail(kBigEnough, at,
                 objectName(i) + " draws " + std::to_string(mask.area()) + " pixels (at least " +
                     std::to_string(kLeastArea) + ")");
        }
        Node* node = childOf(level, level.objectSprite(i));
        if (!node || scene.empty()) {
            continue;
        }
        // The object is hidden for one frame and shown again at once. Left hidden, it would be
        // missing from the next object's frame too, and that object's change would be measured
        // wrongly.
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
    // These texts show up only when their check has no findings: they tell how close the level
    // came to the limit, and by which object.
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

void LevelChecks::noteMeter(const Level& level) {
    const Rect box = level.hintMeter()->boundingBox();
    // Each box is kept once. A picture that leaves the meter's box as it was adds nothing to what
    // the meter can cover.
    if (std::none_of(meters_.begin(), meters_.end(), [&](const Blocker& b) { return b.box == box; })) {
        meters_.push_back(
            {box, {Level::TapTarget::Kind::HintMeter}, "the hint meter (" + meterPicture(level) + ")"});
    }
    // Only the box the meter has right now goes in, because the level's own answers below are for
    // this moment. The name is left empty as just the targets are compared.
    const std::vector<Blocker> now = blockers(level, {box, {Level::TapTarget::Kind::HintMeter}, ""});
    for (int i = 0; i < kObjectsPerLevel; ++i) {
        for (const Vec2 p : samples_[static_cast<std::size_t>(i)]) {
            const Level::TapTarget mine = firstHit(now, p, i);
            const Level::TapTarget theirs = level.tapTarget(p);
            // The blocker list is the checker's own copy of the level's tap order. This comparison
            // shows when the two part ways, which would make the counts in `checkDrawnPixels`
            // wrong; the key limits it to one finding per object.
            if (mine.kind != theirs.kind || mine.object != theirs.object) {
                fail(kDrawingReachable, static_cast<std::size_t>(i),
                     objectName(i) + ": at (" + decimals(p.x, 1) + ", " + decimals(p.y, 1) +
                         ") the checker's hit test and the level's differ",
                     objectName(i) + " differs");
            }
        }
    }
}

void LevelChecks::checkDrawnPixels(const Level& level) {
    // An empty meter asks for all the meter boxes seen, so a pixel covered in even one state of
    // the meter counts as blocked.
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
            // The point is a pixel's centre, so cutting the fraction gives the pixel itself: 10.5
            // becomes column 10. A pixel blocked for two overlapping objects is listed twice.
            view_.blockedPixels.push_back({static_cast<int>(p.x), static_cast<int>(p.y)});
            // Each pixel counts once, for the first blocker in the list, so the counts in `lost`
            // add up to `blocked`.
            auto it =
                std::find_if(lost.begin(), lost.end(), [&](const auto& l) { return l.first == first->name; });
            if (it == lost.end()) {
                lost.push_back({first->name, 1});
            } else {
                ++it->second;
            }
        });
        if (blocked == 0) {
            continue;
        }
        // The counts stand in the order their blockers were first met on the drawing; this puts
        // them in the order the level tests them.
        std::sort(lost.begin(), lost.end(),
                  [&](const auto& a, const auto& b) { return rankOf(all, a.first) < rankOf(all, b.first); });
        std::string text = objectName(i) + ": ";
        for (std::size_t k = 0; k < lost.size(); ++k) {
            // The area cannot be 0 here, since at least one drawn pixel was blocked. With 120 and
            // 30 of 1000 pixels lost, the text reads "12.0% of its drawn pixels (120 of 1000)
            // reach ...; 3.0% (30) reach ...".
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

std::vector<Blocker> LevelChecks::blockers(const Level& level, const Blocker& meter) const {
    using Kind = Level::TapTarget::Kind;
    // The order of this list is the order in which a tap is tested: buttons, meter, strip, then
    // the objects by index. `firstBlocker` takes the first box that holds the point, so moving an
    // entry changes the answers.
    std::vector<Blocker> list{{level.homeButton()->boundingBox(), {Kind::HomeButton}, "the home button"},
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

const Blocker* LevelChecks::firstBlocker(const std::vector<Blocker>& list, Vec2 p, int object) {
    for (const Blocker& b : list) {
        // Objects come last and in rising order, so the search can end at the object itself: those
        // after it are tested later and cannot take its tap. For object 0 only the buttons, the
        // meter and the strip can.
        if (b.target.kind == Level::TapTarget::Kind::Object && b.target.object >= object) {
            break;
        }
        if (b.box.contains(p)) {
            // The pointer leads into `list`, so it is good only as long as the caller keeps that
            // list unchanged.
            return &b;
        }
    }
    return nullptr;
}

// The point has to be one of the object's own, as it is not tested against the object's box: with
// no blocker in the way, the answer is simply the object.
Level::TapTarget LevelChecks::firstHit(const std::vector<Blocker>& list, Vec2 p, int object) {
    const Blocker* first = firstBlocker(list, p, object);
    return first ? first->target : Level::TapTarget{Level::TapTarget::Kind::Object, object};
}

// A name that is not in the list ranks after all the others, and one that stands there twice takes
// its first place.
std::size_t LevelChecks::rankOf(const std::vector<Blocker>& list, const std::string& name) {
    return static_cast<std::size_t>(
        std::find_if(list.begin(), list.end(), [&](const Blocker& b) { return b.name == name; }) -
        list.begin());
}

}  // namespace hh::checkpack
