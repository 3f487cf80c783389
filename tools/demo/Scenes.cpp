#include "Scenes.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <optional>
#include <set>
#include <vector>

#include "../PackSizes.hpp"
#include "ObjectFitter.hpp"
#include "RoomKit.hpp"

namespace hh::tools::demo {

namespace {

using namespace room;

// ---- clutter, decoys, light ---------------------------------------------------------------------

/// The next drawing of the clutter, dealt like cards: every one comes up once before any repeats.
const ClipArt& pick(Kit& k) {
    const std::size_t n = k.clutter.size();
    // Shuffles when a deal begins, swapping each place from the back with a random one at or
    // before it. clutter must hold at least one drawing, because n is the divisor.
    if (k.dealt % n == 0) {
        for (std::size_t i = n - 1; i > 0; --i) {
            std::swap(k.clutter[i],
                      k.clutter[static_cast<std::size_t>(k.rng.below(static_cast<int>(i + 1)))]);
        }
    }
    // dealt keeps counting and n folds it into a position: with 5 drawings, number 5 starts the
    // second deal at position 0. This needs the number of drawings to stay the same while the
    // scene is painted.
    return *k.clutter[k.dealt++ % n];
}

/// Draws a drawing standing on (cx, baseY), h high, with a shadow.
void standing(Kit& k, const ClipArt& art, double cx, double baseY, double w, double h) {
    // The shadow comes first so that the drawing stands on it; it spreads from 0.42 of the width
    // to either side.
    softShadow(k.cr, cx, baseY - 2, w * 0.42, 4, 0.35);
    k.art.draw(k.cr, art, cx - w / 2, baseY - h, w, h);
}

/// Fills every surface with drawings standing side by side.
void fillSurfaces(Kit& k) {
    for (const Surface& s : k.surfaces) {
        double x = s.x0 + k.rng.uniform(0, 14);
        while (true) {
            const ClipArt& art = pick(k);
            // The height lies between 34 and the room above the surface, with 90 as the most. The
            // 36 keeps the range the right way round on low surfaces: room 20 gives 34 to 36.
            const double h = k.rng.uniform(34, std::max(36.0, std::min(90.0, s.room)));
            const double w = std::min(110.0, h * k.art.aspect(art));
            // The first drawing that does not fit ends the row, though it has been dealt already.
            // No narrower one is looked for, so the end of a surface may stay bare.
            if (x + w > s.x1) {
                break;
            }
            standing(k, art, x + w / 2, s.y, w, h);
            x += w + k.rng.uniform(2, 20);
        }
    }
}

/// Scatters drawings over a region, lying at angles.
void scatter(Kit& k, double x0, double y0, double x1, double y1, int count, double minSize, double maxSize) {
    for (int i = 0; i < count; ++i) {
        const ClipArt& art = pick(k);
        const double s = k.rng.uniform(minSize, maxSize);
        // The region bounds the centres, so drawings may hang over its edges. On the floor the
        // tray is painted later and covers what hangs over it.
        const double cx = k.rng.uniform(x0, x1);
        const double cy = k.rng.uniform(y0, y1);
        cairo_save(k.cr);
        cairo_translate(k.cr, cx, cy);
        cairo_rotate(k.cr, k.rng.uniform(-0.5, 0.5));
        // The shadow is drawn in the tilted frame, so it turns with the drawing.
        softShadow(k.cr, 3, s * 0.35, s * 0.4, s * 0.1, 0.25);
        k.art.draw(k.cr, art, -s / 2, -s / 2, s, s);
        cairo_restore(k.cr);
    }
}

double darknessAt(const Kit& k, double x, double y) {
    // The distance from the light to the farthest corner, so that the full darkness is reached
    // exactly there.
    const double far =
        std::hypot(std::max(k.lightX, kScreenWidth - k.lightX), std::max(k.lightY, kScreenHeight - k.lightY));
    // Mirrors the gradient in lightAndShade(), and the two must change together. The first quarter
    // of the way stays clear: at half the way (0.5 - 0.25) / 0.75 is a third, so a darkness of
    // 0.42 gives 0.14.
    const double t = std::clamp((std::hypot(x - k.lightX, y - k.lightY) / far - 0.25) / 0.75, 0.0, 1.0);
    return t * k.darkness;
}

// Warms the surroundings of the light and darkens the corners of the finished background. The
// object pictures are separate and not touched by this; drawLevel() shades them with the value
// from darknessAt().
void lightAndShade(Kit& k) {
    cairo_t* cr = k.cr;
    glow(cr, k.lightX, k.lightY, 420, withAlpha(k.light, 0.22));
    const double far =
        std::hypot(std::max(k.lightX, kScreenWidth - k.lightX), std::max(k.lightY, kScreenHeight - k.lightY));
    cairo_pattern_t* p = cairo_pattern_create_radial(k.lightX, k.lightY, 0, k.lightX, k.lightY, far);
    // Up to a quarter of the radius nothing is darkened; the shade then grows evenly to the
    // corner.
    cairo_pattern_add_color_stop_rgba(p, 0.25, 0.05, 0.03, 0.08, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.05, 0.03, 0.08, k.darkness);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

/// The band behind the buttons and the clock, and the tray the thumbnails sit in.
void hudAndTray(Kit& k, const LevelLayout& layout, const std::array<PixelSize, 10>& thumbs) {
    cairo_t* cr = k.cr;
    fillVertical(cr, 0, 0, kScreenWidth, kBandBottom + 10, {0.08, 0.05, 0.03, 0.6}, {0.08, 0.05, 0.03, 0.0});
    const Colour wood = hex(0x7A4E2D);
    fillVertical(cr, 0, kTrayTop, kScreenWidth, kScreenHeight - kTrayTop, shade(wood, 1.15),
                 shade(wood, 0.7));
    setColour(cr, withAlpha(hex(0x3A2210), 0.5));
    for (double y = kTrayTop + 28; y < kScreenHeight; y += 28) {
        cairo_rectangle(cr, 0, y, kScreenWidth, 1.5);
    }
    cairo_fill(cr);
    fillVertical(cr, 0, kTrayTop - 6, kScreenWidth, 12, hex(0xC8955E), hex(0x5E3A1E));
    for (std::size_t i = 0; i < layout.thumbnails.size(); ++i) {
        const double cx = layout.thumbnails[i].x;
        const double cy = kScreenHeight - layout.thumbnails[i].y;
        // Each slot is 4 px larger than its thumbnail on all sides, so a dark rim stays visible
        // around it.
        const double w = thumbs[i].w + 8;
        const double h = thumbs[i].h + 8;
        roundedRect(cr, cx - w / 2, cy - h / 2, w, h, 12);
        setColour(cr, withAlpha(hex(0x2A170A), 0.55));
        cairo_fill(cr);
    }
}

/// A look-alike of `art` for a decoy: another drawing of its kind when there is one the level does
/// not hide, otherwise any clutter.
const ClipArt& lookAlike(Kit& k, const ClipArt& art, const std::set<std::string>& hidden) {
    std::vector<const ClipArt*> same;
    for (const ClipArt& other : clipArtList()) {
        // Drawings hidden in this level are passed over, the object's own among them, so a decoy
        // is not a second right answer.
        if (std::string(other.kind) == art.kind && !hidden.contains(other.name)) {
            same.push_back(&other);
        }
    }
    if (same.empty()) {
        // This takes a card from the clutter's deal, so it also shifts what later calls of pick()
        // return.
        return pick(k);
    }
    return *same[static_cast<std::size_t>(k.rng.below(static_cast<int>(same.size())))];
}

/// Whether drawing `c` belongs in a scene whose kinds are `kinds`.
bool belongs(const LevelTheme& theme, const ClipArt& c) {
    // The spaces around both sides make it match whole words: a kind "ear" is not found in "bear",
    // and the first and last words match too.
    const std::string kinds = std::string(" ") + theme.kinds + " ";
    return kinds.find(std::string(" ") + c.kind + " ") != std::string::npos;
}

/// The drawings tried for object `index` (0 to 9): the theme's own first, then the others that
/// belong in the scene and are hidden nowhere else in it, in an order of the level's own.
std::vector<const ClipArt*> candidates(int level, const LevelTheme& theme, std::size_t index,
                                       const std::set<std::string>& taken,
                                       const std::set<std::pair<std::size_t, std::string>>& refused) {
    std::vector<const ClipArt*> list;
    const ClipArt& own = clipArt(theme.hidden[index]);
    // Refusals belong to a place: a drawing too dull as object 3 can still be used for another
    // object.
    if (!refused.contains({index, own.name})) {
        list.push_back(&own);
    }
    std::vector<std::pair<std::uint32_t, const ClipArt*>> spares;
    for (const ClipArt& c : clipArtList()) {
        // Looks at all ten names of the theme, also those of objects not fitted yet, so that a
        // spare does not take the drawing a later object wants first.
        const bool hiddenHere = std::find_if(theme.hidden.begin(), theme.hidden.end(), [&](const char* name) {
                                    return name == std::string(c.name);
                                }) != theme.hidden.end();
        if (belongs(theme, c) && !hiddenHere && !taken.contains(c.name) &&
            !refused.contains({index, c.name})) {
            // The key depends on the level, the object and how many spares came before, so the
            // order is shuffled but the same in each run. A new refusal shifts the numbers after
            // it and can reorder the rest.
            const auto key = static_cast<std::uint32_t>(level * 1000 + static_cast<int>(index) * 37) +
                             static_cast<std::uint32_t>(spares.size()) * 7919U;
            spares.emplace_back(mixBits(key), &c);
        }
    }
    std::sort(spares.begin(), spares.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [key, c] : spares) {
        list.push_back(c);
    }
    return list;
}

/// A ledge under a hidden object that would otherwise hang in the air: a shelf indoors, a board on
/// a post outdoors. Clutter is set on it like on any other surface.
void ledgeUnder(Kit& k, const FittedObject& object) {
    // The picture has a margin around its ink, so the foot of the drawing counts here and not the
    // picture's lower edge.
    const double base = object.baseY();
    const double cx = object.centreX();
    if (base >= k.floorTop + 4) {
        return;  // on the floor or the ground
    }
    for (const Surface& s : k.surfaces) {
        // The object's middle must be over the surface, and its foot within 6 px of it, which the
        // eye takes as standing there.
        if (cx >= s.x0 && cx <= s.x1 && std::abs(s.y - base) <= 6) {
            return;  // already on a shelf, a table or a sill
        }
    }
    // The ledge reaches 90 px beyond the object on both sides: one 80 wide gets 260, cut short 8
    // px from the screen's edges.
    const double half = object.width() / 2.0 + 90;
    const double x0 = std::max(8.0, cx - half), x1 = std::min(kScreenWidth - 8.0, cx + half);
    const Colour wood = hex(0x7A5A3A);
    if (k.outdoor) {
        // The post starts inside the board and ends 30 px below the top of the ground: a base at
        // 200 with ground at 340 gives 206 to 370. It is drawn first, so the board covers its
        // head.
        fillVertical(k.cr, cx - 6, base + 6, 12, std::max(0.0, k.floorTop + 24 - base), shade(wood, 0.9),
                     shade(wood, 0.7));
    }
    // shelf() notes the ledge as a surface, so a later object at the same height over it needs no
    // ledge of its own.
    shelf(k, x0, x1, base, wood, 70);
}

/// Lays `tint` over what `cr` holds, on its drawn pixels only, and then darkens it by `darkness`.
/// Leaves `cr` with the ATOP operator.
void tintAndDarken(cairo_t* cr, Colour tint, double darkness) {
    // ATOP paints where the picture has ink and keeps its alpha, so the outline of the drawing
    // stays as it was.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    setColour(cr, tint);
    cairo_paint(cr);
    // The same dark colour as in lightAndShade(), so objects and background darken alike.
    cairo_set_source_rgba(cr, 0.05, 0.03, 0.08, darkness);
    cairo_paint(cr);
}

/// Paints `art` into (x, y, w, h) of `cr` in the light of its place: `tint` over it and darkened by
/// `darkness`, as the scene around it is.
void paintLit(cairo_t* cr, ClipArtRenderer& art, const ClipArt& drawing, double x, double y, double w,
              double h, Colour tint, double darkness, bool& ok) {
    // Inside the group there is nothing but the drawing. Painted directly, the ATOP tint would
    // also colour the card already lying below it.
    cairo_push_group(cr);
    // The drawing is called first and `ok` joined after, so an earlier failure does not stop this
    // one from being drawn.
    ok = art.draw(cr, drawing, x, y, w, h) && ok;
    tintAndDarken(cr, tint, darkness);
    // Ending the group also brings back the operator from before it, so the result is laid over
    // the card in the normal way.
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

/// The light an object takes from its place: the tint laid over its drawing and how much it is darkened.
struct Lit {
    Colour tint;
    double darkness;
};

/// One level's pictures, before they are written.
struct DrawnLevel {
    Picture background{kScreenWidth, kScreenHeight};
    // objects, thumbnails, names and measures run in the order of the hidden objects, so one index
    // fits them all.
    std::vector<Picture> objects;
    std::vector<Picture> thumbnails;
    std::vector<std::size_t> dull;  // objects that change the picture under them too little
    std::vector<std::string> names;
    std::vector<std::string> measures;  // one line an object: what it is drawn as and how it keeps the rules
};

// Draws one level in memory and writes nothing. Returns nothing, with the reason in `why`, when
// the objects cannot be placed or a drawing fails. Objects that hardly show are not a failure
// here: they are listed in `dull`, and the caller decides.
std::optional<DrawnLevel> drawLevel(int level, const LevelTheme& theme, ClipArtRenderer& art,
                                    const std::set<std::pair<std::size_t, std::string>>& refused,
                                    std::string& why) {
    const LevelLayout layout = levelLayout(level);
    // The objects first: their sizes come from their drawings, and the scene is laid out around them.
    // When one finds no room, the earlier ones in its way are made smaller and all are fitted again.
    std::vector<FittedObject> fitted;
    std::set<std::string> hidden;
    // The size limits outlive the rounds below: a round that fails lowers some of them, and the
    // next one starts from there.
    std::array<double, 10> largest{};
    for (std::size_t i = 0; i < largest.size(); ++i) {
        largest[i] = firstSize(level, static_cast<int>(i) + 1);
    }
    for (int round = 0; fitted.size() < theme.hidden.size(); ++round) {
        // A new fitter each time, because a smaller earlier object changes what is free for all
        // that follow.
        ObjectFitter fitter(level, art);
        fitted.clear();
        hidden.clear();
        std::set<int> blockers;
        for (std::size_t i = 0; i < theme.hidden.size(); ++i) {
            std::optional<FittedObject> f =
                fitter.fit(static_cast<int>(i) + 1, candidates(level, theme, i, hidden, refused), largest[i],
                           why, blockers);
            if (!f) {
                why = objectPictureName(level, static_cast<int>(i) + 1) + ": no drawing fits (" + why + ")";
                break;
            }
            fitter.keep(*f);
            hidden.insert(f->art->name);
            fitted.push_back(std::move(*f));
        }
        if (fitted.size() == theme.hidden.size()) {
            break;
        }
        bool shrunk = false;
        // Holds the objects that got in the way at any point of this round, also for objects that
        // found a place in the end.
        for (int b : blockers) {
            double& size = largest[static_cast<std::size_t>(b)];
            if (size > 30) {
                // Each step takes 15 percent off: 100 becomes 85, then 72.25, and so on down to
                // 30.
                size = std::max(30.0, size * 0.85);
                shrunk = true;
            }
        }
        // Without a blocker left to shrink the next round would be the same as this one. The limit
        // on the rounds is a second stop.
        if (!shrunk || round > 60) {
            return std::nullopt;
        }
    }

    DrawnLevel out;
    // The seed depends on the level and not on the attempt, so a repeated level differs only
    // through the drawings that were changed.
    Kit k{out.background.cr(), art, Rng(static_cast<std::uint32_t>(level) * 7919U), {}, {}};
    for (const ClipArt& c : clipArtList()) {
        // Hidden drawings stay out of the clutter, otherwise the player would see a copy that
        // cannot be tapped.
        if (!hidden.contains(c.name) && belongs(theme, c)) {
            k.clutter.push_back(&c);
        }
    }
    std::array<PixelSize, 10> thumbs{};
    for (int i = 0; i < kObjectsPerLevel; ++i) {
        thumbs[static_cast<std::size_t>(i)] = thumbnailSize(level, i + 1);
    }

    // Must run before the ledges: they need the surfaces, the top of the floor and the outdoor
    // flag that the scene sets.
    theme.scene(k);
    // Ledges come before fillSurfaces(), so that clutter is set on them as well and they do not
    // give the object away.
    for (const FittedObject& f : fitted) {
        ledgeUnder(k, f);
    }
    fillSurfaces(k);
    scatter(k, 20, k.floorTop + 24, 1004, kTrayTop - 16, 22, 40, 80);  // things left on the floor

    // A look-alike standing beside every hidden object, and for some of them something standing
    // in front of a corner.
    struct Cover {
        const ClipArt* art;
        double x, y, w, h;
    };
    // One place for each object, empty where nothing stands in front; the same index is used when
    // the object pictures are cut.
    std::vector<std::optional<Cover>> covers(fitted.size());
    for (std::size_t i = 0; i < fitted.size(); ++i) {
        const FittedObject& f = fitted[i];
        const ClipArt& decoy = lookAlike(k, *f.art, hidden);
        // The longer side of the decoy is 70 to 95 percent of the object's, so the two look alike
        // in size.
        const double s = std::max(f.width(), f.height()) * k.rng.uniform(0.7, 0.95);
        const double aspect = k.art.aspect(decoy);
        // aspect is width over height: with s = 80, an aspect of 2 gives 80 x 40 and one of 0.5
        // gives 40 x 80.
        const double dw = aspect >= 1 ? s : s * aspect, dh = aspect >= 1 ? s / aspect : s;
        const double side = k.rng.chance(0.5) ? 1.0 : -1.0;
        // Half of both widths plus 6 to 30 px, so that a free strip stays between the object's
        // picture and the decoy.
        const double gap = f.width() / 2.0 + dw / 2 + k.rng.uniform(6, 30);
        double dx = f.centreX() + side * gap;
        // Where the decoy would leave the screen it goes to the object's other side.
        if (dx - dw / 2 < 4 || dx + dw / 2 > kScreenWidth - 4) {
            dx = f.centreX() - side * gap;
        }
        standing(k, decoy, dx, f.baseY(), dw, dh);
        if (k.rng.chance(0.45)) {
            const ClipArt& coverArt = pick(k);
            const double cs = std::min(f.width(), f.height()) * 0.62;
            const double ca = k.art.aspect(coverArt);
            const double cw = ca >= 1 ? cs : cs * ca, ch = ca >= 1 ? cs / ca : cs;
            // The cover's middle lies 20 percent of its width inside the object's edge. With an
            // object 80 wide and a cover of 40 it spans 12 to 52 from the centre, so 28 px of it
            // overlap.
            const double cx = f.centreX() + (k.rng.chance(0.5) ? 1 : -1) * (f.width() / 2.0 - cw * 0.2);
            // The cover's foot is 3 px lower than the object's, which makes it look nearer to the
            // viewer.
            const Cover cover{&coverArt, cx - cw / 2, f.baseY() + 3 - ch, cw, ch};
            // The cut is tried on a copy, because f.picture has to stay whole for the lighting and
            // the contrast tests below.
            Picture cut(f.width(), f.height());
            cairo_set_source_surface(cut.cr(), f.picture->surface(), 0, 0);
            cairo_paint(cut.cr());
            // DEST_OUT erases what is already there wherever the next drawing has ink.
            cairo_set_operator(cut.cr(), CAIRO_OPERATOR_DEST_OUT);
            // Cover positions are on the background; taking off f.x and f.y turns them into
            // positions in the object's picture.
            art.draw(cut.cr(), coverArt, cover.x - f.x, cover.y - f.y, cover.w, cover.h, true);
            // A cover that hides too much, or leaves a rest that breaks the size rules, is
            // dropped, and the object stays uncovered.
            if (ObjectFitter::coverProblem(f, Mask(cut.surface())).empty()) {
                covers[i] = cover;
            }
        }
    }
    // The covers are drawn after every decoy so that nothing lies on them.
    std::vector<Lit> lit;
    for (const FittedObject& f : fitted) {
        // Measured with the decoys in place but before the covers and lightAndShade(). The tint is
        // thus the plain colour around the object, and the shade comes separately from
        // darknessAt(); measured later it would count twice.
        lit.push_back(
            {withAlpha(out.background.average(f.x - 10, f.y - 10, f.width() + 20, f.height() + 20), 0.28),
             darknessAt(k, f.centreX(), f.y + f.height() / 2.0)});
    }
    for (const auto& cover : covers) {
        if (cover) {
            // The cover is painted into the background. The object picture lies on top of it in
            // play, which is why the same shape has to be cut out of the object.
            softShadow(k.cr, cover->x + cover->w / 2, cover->y + cover->h - 2, cover->w * 0.42, 4, 0.35);
            k.art.draw(k.cr, *cover->art, cover->x, cover->y, cover->w, cover->h);
        }
    }
    // The light goes over everything painted so far, and the tray and the band are added after it
    // so that they stay unshaded.
    lightAndShade(k);
    hudAndTray(k, layout, thumbs);

    bool ok = true;
    for (std::size_t i = 0; i < fitted.size(); ++i) {
        const FittedObject& f = fitted[i];
        // Take on the colour and the light of the place it lies in, softer where that would hide it.
        const auto light = [&](Picture& object, const Lit& l) {
            cairo_t* cr = object.cr();
            // SOURCE replaces all that is in the picture, so the function can run a second time on
            // the same object and start again from the clean drawing.
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_set_source_surface(cr, f.picture->surface(), 0, 0);
            cairo_paint(cr);
            tintAndDarken(cr, l.tint, l.darkness);
            // Cut after the tint, with the same box as on the background, so the edges of hole and
            // cover meet.
            if (covers[i]) {  // cut away what stands in front of it
                cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
                art.draw(cr, *covers[i]->art, covers[i]->x - f.x, covers[i]->y - f.y, covers[i]->w,
                         covers[i]->h);
            }
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        };
        Picture object(f.width(), f.height());
        light(object, lit[i]);
        // Compared with the finished background, cover and shade included, since that is what the
        // player sees around the object.
        if (colourChange(object, out.background, f.x, f.y) < rules::kContrast) {
            // The second try keeps 0.1 of the tint and 40 percent of the shade: 0.3 becomes 0.12.
            // It is stored in lit[i], so the thumbnail gets the same softer light.
            lit[i] = {withAlpha(lit[i].tint, 0.1), lit[i].darkness * 0.4};
            light(object, lit[i]);
            if (colourChange(object, out.background, f.x, f.y) < rules::kContrast) {
                out.dull.push_back(i);
            }
        }
        {
            // Measured on the lit and cut picture, so the printed numbers are those of the object
            // as it is written.
            const Mask mask(object.surface());
            char line[200];
            std::snprintf(line, sizeof line,
                          "%-22s %-16s %3d x %3d  drawn %4d px, %4.1f px across  far %4.1f%%  change %.3f%s",
                          objectPictureName(level, static_cast<int>(i) + 1).c_str(), f.art->name, f.width(),
                          f.height(), mask.count(rules::kDrawn), mask.narrowest(rules::kDrawn),
                          100 * mask.farShare(rules::kDrawn, rules::kFarDistance),
                          colourChange(object, out.background, f.x, f.y), covers[i] ? "  covered" : "");
            out.measures.emplace_back(line);
        }
        out.objects.push_back(std::move(object));
        out.names.push_back(f.art->name);

        const PixelSize t = thumbs[i];
        Picture thumb(t.w, t.h);
        cairo_t* tc = thumb.cr();
        // The card is 1 px in from the edge on all sides, so its outline of 2 px fits into the
        // picture in full.
        roundedRect(tc, 1, 1, t.w - 2, t.h - 2, 12);
        cairo_pattern_t* card =
            cairo_pattern_create_radial(t.w / 2.0, t.h / 2.0, 4, t.w / 2.0, t.h / 2.0, t.w * 0.7);
        cairo_pattern_add_color_stop_rgb(card, 0, 1.0, 0.98, 0.92);
        cairo_pattern_add_color_stop_rgb(card, 1, 0.9, 0.82, 0.66);
        cairo_set_source(tc, card);
        // The path is kept for the outline stroked below.
        cairo_fill_preserve(tc);
        cairo_pattern_destroy(card);
        setColour(tc, hex(0x6A4424));
        cairo_set_line_width(tc, 2);
        cairo_stroke(tc);
        // The thumbnail shows the whole drawing, without the part a cover cuts away, 7 px in from
        // the card's edges.
        paintLit(tc, art, *f.art, 7, 7, t.w - 14, t.h - 14, lit[i].tint, lit[i].darkness, ok);
        out.thumbnails.push_back(std::move(thumb));
    }
    if (!ok) {
        why = "a drawing did not render";
        return std::nullopt;
    }
    return out;
}

}  // namespace

bool writeLevel(int level, ClipArtRenderer& art, const PictureSink& write) {
    const LevelTheme& theme = levelTheme(level);
    // A drawing that barely changes the picture under it is refused for its place, and the level
    // is drawn again with the next one.
    std::set<std::pair<std::size_t, std::string>> refused;
    for (int attempt = 0; attempt < 8; ++attempt) {
        const std::set<std::string> usedBefore = art.used();
        std::string why;
        std::optional<DrawnLevel> drawn = drawLevel(level, theme, art, refused, why);
        if (!drawn) {
            std::fprintf(stderr, "make_demo_pack: level %d: %s\n", level, why.c_str());
            return false;
        }
        if (!drawn->dull.empty()) {
            for (std::size_t i : drawn->dull) {
                refused.insert({i, drawn->names[i]});
            }
            art.setUsed(usedBefore);  // this drawing of the level is thrown away
            continue;
        }
        for (const std::string& line : drawn->measures) {
            std::printf("%s\n", line.c_str());
        }
        bool ok = write("Level-" + std::to_string(level) + "_Bg.png", drawn->background);
        for (std::size_t i = 0; i < drawn->objects.size(); ++i) {
            const int index = static_cast<int>(i) + 1;
            ok = write(objectPictureName(level, index), drawn->objects[i]) && ok;
            ok = write(thumbnailPictureName(level, index), drawn->thumbnails[i]) && ok;
        }
        return ok;
    }
    std::fprintf(stderr, "make_demo_pack: level %d: objects that stay too dull to see\n", level);
    return false;
}

}  // namespace hh::tools::demo
