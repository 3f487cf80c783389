// The checks of one level at one window size, built for real in the simulator: its hidden objects
// tappable at their centres and on every drawn pixel, on screen and clear of the buttons, boxes that
// hug their drawings, drawings wide, large and plain enough to see, and its thumbnails in their
// strip. It writes the level's rows of the table and the boxes its report picture marks.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "level/Level.hpp"
#include "tools/check-pack/DrawnMask.hpp"
#include "tools/check-pack/PackChecker.hpp"

namespace hh::sim {
class Simulator;
}

namespace hh::checkpack {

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

inline constexpr const char* kCheckNames[kCheckCount] = {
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

/// A box the level tests before an object: what a tap in it reaches, and its name in the table.
struct Blocker {
    Rect box;
    Level::TapTarget target;
    std::string name;
};

/// "1280x720" for a window of 1280 x 720.
std::string windowText(Size window);

class LevelChecks {
  public:
    /// The checks of level `number` at `window`, whose rows go into `rows`.
    LevelChecks(int number, Size window, std::vector<Row>& rows);

    /// Notes a fault of `check` on the box at `boxIndex` of the view; a fault already noted under
    /// the same `key` (the hint meter's next picture in the way of the same object) is not repeated.
    void fail(Check check, std::size_t boxIndex, const std::string& what, const std::string& key = {});

    /// Runs every check on `level`, built in `sim`, then writes the level's rows and marks.
    void run(Level& level, sim::Simulator& sim);

    /// What the level's report picture shows.
    LevelView& view() { return view_; }

  private:
    /// The rows of the table and the marks of the report. The faults are numbered as the table
    /// lists them: check by check, each in the order found; a note is numbered like a fault.
    void report();

    static Rect unionOf(const Rect& a, const Rect& b);

    static std::string meterPicture(const Level& level);

    void checkStillParts(const Level& level);

    void checkButtonOverlap(const Rect& button, const std::string& name, const std::string& key);

    void checkTaps(const Level& level);

    // --- the drawings ------------------------------------------------------------------------------

    /// Each object's drawn pixels, its size and its box's reach beyond them, and the change it makes
    /// to the scene: the frame with it against the frame without it (what the level draws beneath
    /// it, and over it, stays).
    void checkDrawings(Level& level, sim::Simulator& sim);

    /// Keeps the hint meter's box at its picture now, once per box, and asks the level itself
    /// what a sample of each object's drawn pixels reaches, against the checker's own answer.
    void noteMeter(const Level& level);

    /// Every drawn pixel of every object, tried as the level tries a tap: the buttons, the hint
    /// meter at each of its pictures, the strip, then the objects in order.
    void checkDrawnPixels(const Level& level);

    /// What the level tests before an object, in its order: the home and pause buttons, the hint
    /// meter (`meter`, or every picture of it met so far when its box is empty), the strip, then
    /// the ten objects.
    std::vector<Blocker> blockers(const Level& level, const Blocker& meter) const;

    /// The first of `list` before object `object` that holds `p`, or nothing.
    static const Blocker* firstBlocker(const std::vector<Blocker>& list, Vec2 p, int object);

    /// What a tap at `p`, one of object `object`'s drawn pixels, reaches by the checker's reckoning.
    static Level::TapTarget firstHit(const std::vector<Blocker>& list, Vec2 p, int object);

    static std::size_t rankOf(const std::vector<Blocker>& list, const std::string& name);

    template <class F>
    static void forEachDrawn(const DrawnMask& mask, F&& f);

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

}  // namespace hh::checkpack
