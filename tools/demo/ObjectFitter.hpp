// Sizes and places the demo pack's hidden objects so that each plays fair: the picture hugs its
// drawing, the drawing is big enough to see and to tap, and a tap on any of its pixels finds it
// (the level tests its buttons, the thumbnail strip and then objects 1 to 10 in order, each by the
// box of its picture).
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ClipArt.hpp"
#include "Mask.hpp"
#include "Painter.hpp"

namespace hh::tools::demo {

/// What every hidden object keeps to, measured on its picture at 1024 x 768 (one pixel a design
/// unit). The generator keeps a little inside the game's own limits (20 px across, 800 drawn
/// pixels, a quarter of the box far from the drawing, a colour change of 0.12, a quarter hidden).
namespace rules {
inline constexpr int kDrawn = 26;      // the alpha from which a pixel counts as drawn
inline constexpr int kNarrowest = 22;  // px across the drawing, both ways
inline constexpr int kArea = 900;      // drawn pixels
// px from the drawing (16 on a 1280 x 720 window, where a design pixel is 1.25 wide) ...
inline constexpr double kFarDistance = 16 / 1.25;
inline constexpr double kFarShare = 0.22;     // ... that at most this share of the box may lie
inline constexpr double kContrast = 0.15;     // mean colour change over the drawn pixels, 0 to 1
inline constexpr double kHiddenShare = 0.2;   // of the drawing a cover may hide
inline constexpr double kSliverShare = 0.02;  // of an object's drawing another object's box may cover
inline constexpr int kMargin = 3;             // px of the picture around the drawing
}  // namespace rules

/// A hidden object's drawing, cut to its picture, and where the picture lies on the level's
/// 1024 x 768 background (y down from the top).
struct FittedObject {
    const ClipArt* art = nullptr;
    int x = 0, y = 0;                  // the picture's top left on the background
    std::shared_ptr<Picture> picture;  // the drawing as clip art gives it, neither tinted nor cut
    PixelBox ink;                      // where the drawing's pixels lie in the picture

    int width() const { return picture->width(); }
    int height() const { return picture->height(); }
    /// The background row the drawing stands on (just below its lowest pixel).
    int baseY() const { return y + ink.y1; }
    int centreX() const { return x + width() / 2; }
};

/// "": the mask keeps to the size rules; otherwise what it breaks.
std::string sizeProblem(const Mask& mask);

/// The mean colour change (0 to 1 per channel, averaged) that the object picture `object` makes
/// over its drawn pixels when laid on `background` with its top left at (x, y).
double colourChange(const Picture& object, const Picture& background, int x, int y);

/// The largest size object `index` (1 to 10) of `level` is tried at: a varied size, smaller where its
/// neighbours stand close.
double firstSize(int level, int index);

/// Fits the ten objects of one level in order, each against the ones before it.
class ObjectFitter {
  public:
    ObjectFitter(int level, ClipArtRenderer& art);

    /// Fits object `index` (1 to 10) with the first of `candidates` that keeps every rule, as large
    /// as it can be up to `largest`; nothing when none does, and then `why` says why and `blockers`
    /// holds the earlier objects (0 to 9) that stood in its way.
    std::optional<FittedObject> fit(int index, const std::vector<const ClipArt*>& candidates, double largest,
                                    std::string& why, std::set<int>& blockers);

    /// Takes `object` as object `index`: the ones fitted after it keep clear of it.
    void keep(const FittedObject& object);

    /// "": `mask` (the picture of a kept object after a cover was cut from it) still keeps every
    /// rule and hides no more than allowed of `kept`'s drawing; otherwise what it breaks.
    static std::string coverProblem(const FittedObject& kept, const Mask& mask);

  private:
    std::string problem(int index, const FittedObject& candidate, const Mask& mask, int& blocker) const;

    int level_;
    ClipArtRenderer& art_;
    struct Kept {
        int x0, y0, x1, y1;  // the box on the background; (x0, y0) is the picture's top left
        Mask mask;
    };
    std::vector<Kept> kept_;
};

}  // namespace hh::tools::demo
