// The demo pack's drawings: a fixed list of public-domain SVG files from Debian's openclipart-svg,
// each checked by eye (no logos, flags, people or writing), rendered with librsvg into Cairo.
#pragma once

#include <cairo.h>

#include <map>
#include <set>
#include <span>
#include <string>
#include <utility>

namespace hh::tools::demo {

/// One curated drawing. Drawings of the same `kind` look alike (two keys, two butterflies), so
/// one can stand near the other as a decoy.
struct ClipArt {
    const char* name;  // what a player would call it
    const char* file;  // under the clip-art folder
    const char* kind;
};

/// Every drawing the pack may use, hidden objects and clutter alike.
std::span<const ClipArt> clipArtList();

/// The drawing called `name`; aborts on a name that is not in the list (a typo in a level's table).
const ClipArt& clipArt(const std::string& name);

/// Renders SVG files fitted into boxes, cropped to their ink, and remembers which files it used.
class ClipArtRenderer {
  public:
    explicit ClipArtRenderer(std::string folder);

    /// Draws `art` into the box (x, y, w, h) of `cr`, as large as fits with its aspect kept, its
    /// ink centred, and counts it as used unless `trial` (a drawing tried and maybe not kept).
    /// Returns false when the file is missing or does not render.
    bool draw(cairo_t* cr, const ClipArt& art, double x, double y, double w, double h, bool trial = false);

    /// The ink's width over its height.
    double aspect(const ClipArt& art);

    /// The files drawn so far, relative to the clip-art folder.
    const std::set<std::string>& used() const { return used_; }
    /// Puts the files used back to an earlier `used()`, when what was drawn since is thrown away.
    void setUsed(std::set<std::string> used) { used_ = std::move(used); }

  private:
    struct Ink {
        double docWidth = 0, docHeight = 0;  // the viewport the document is rendered into
        double x = 0, y = 0, w = 0, h = 0;   // the ink's box in that viewport
        bool ok = false;
    };
    const Ink& ink(const ClipArt& art);

    std::string folder_;
    std::map<std::string, Ink> inks_;
    std::set<std::string> used_;
};

}  // namespace hh::tools::demo
