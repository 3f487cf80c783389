/*
 * Finds a drawing, a size and a place for one hidden object at a time. fit() renders a candidate,
 * crops it to its ink, centres the crop on the object's design point and tests it, first against
 * the size rules and then against the screen, the buttons and the objects handed to keep() before.
 * Each refusal leads to a smaller size or to the next candidate. The caller must keep() the
 * objects in index order, because the place in kept_ stands for the object's number.
 */
#include "ObjectFitter.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "../PackSizes.hpp"

namespace hh::tools::demo {

namespace {

// Design y runs upwards and picture y downwards, hence the subtraction from the screen height here
// and in the code below.
constexpr int kLowestBottom = kScreenHeight - kThumbnailRowTop;  // background row above the thumbnails
constexpr double kSmallestSize = 26;
constexpr double kSizeStep = 3;

struct Rect {
    int x0, y0, x1, y1;
    bool overlaps(const Rect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool holds(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
    Rect grown(int by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
};

/// A level's button on the background (y down), from its design centre and picture size.
Rect buttonRect(DesignPoint centre, PixelSize size) {
    const int top = kScreenHeight - centre.y - size.h / 2;
    // The odd pixel goes to the right: a width of 41 centred on 100 runs from 80 to 121.
    return {centre.x - size.w / 2, top, centre.x + size.w / 2 + size.w % 2, top + size.h};
}

int evenAtLeast(int n, int least) {
    n = std::max(n, least);
    // Even sides let the picture be centred on a whole design point: 47 becomes 48, 24 on either
    // side.
    return n + n % 2;
}

}  // namespace

double firstSize(int level, int index) {
    const LevelLayout layout = levelLayout(level);
    const DesignPoint c = layout.objects[static_cast<std::size_t>(index - 1)];
    double size = 62 + mixBits(static_cast<std::uint32_t>(level * 100 + index)) % 39;  // 62 to 100
    for (const DesignPoint& o : layout.objects) {
        const double d = std::hypot(o.x - c.x, o.y - c.y);
        // Distance 0 is the object itself, which must not shrink its own size to nothing.
        if (d > 0) {
            // A neighbour 50 units away caps the size at 65.
            size = std::min(size, 1.3 * d);
        }
    }
    return size;
}

// fit() tells the failures apart by how these texts begin: "narrow" and "small" end the tries with
// a drawing, while the third lets it go on to smaller sizes. Change the words in both places
// together.
std::string sizeProblem(const Mask& mask) {
    const double narrowest = mask.narrowest(rules::kDrawn);
    if (narrowest < rules::kNarrowest) {
        return "narrow (" + std::to_string(static_cast<int>(narrowest)) + " px)";
    }
    if (mask.count(rules::kDrawn) < rules::kArea) {
        return "small (" + std::to_string(mask.count(rules::kDrawn)) + " px)";
    }
    if (mask.farShare(rules::kDrawn, rules::kFarDistance) > rules::kFarShare) {
        return "far from its box";
    }
    return "";
}

double colourChange(const Picture& object, const Picture& background, int x, int y) {
    cairo_surface_flush(object.surface());
    cairo_surface_flush(background.surface());
    const unsigned char* o = cairo_image_surface_get_data(object.surface());
    const unsigned char* b = cairo_image_surface_get_data(background.surface());
    const int os = cairo_image_surface_get_stride(object.surface());
    const int bs = cairo_image_surface_get_stride(background.surface());
    double sum = 0;
    int count = 0;
    for (int py = 0; py < object.height(); ++py) {
        for (int px = 0; px < object.width(); ++px) {
            const int bx = x + px, by = y + py;
            const std::uint32_t op = reinterpret_cast<const std::uint32_t*>(o + py * os)[px];
            const int alpha = static_cast<int>(op >> 24);
            // Faint pixels and those beyond the background are left out of the mean.
            if (alpha < rules::kDrawn || bx < 0 || by < 0 || bx >= background.width() ||
                by >= background.height()) {
                continue;
            }
            const std::uint32_t bp = reinterpret_cast<const std::uint32_t*>(b + by * bs)[bx];
            double change = 0;
            for (int shift : {16, 8, 0}) {  // premultiplied: over = o + (1 - a) b, so over - b = o - a b
                const double oc = (op >> shift) & 0xFF, bc = (bp >> shift) & 0xFF;
                change += std::abs(oc - alpha / 255.0 * bc) / 255.0;
            }
            sum += change / 3;
            ++count;
        }
    }
    // Nothing measured counts as no change at all, which the contrast rule then refuses.
    return count == 0 ? 0.0 : sum / count;
}

ObjectFitter::ObjectFitter(int level, ClipArtRenderer& art) : level_(level), art_(art) {}

std::optional<FittedObject> ObjectFitter::fit(int index, const std::vector<const ClipArt*>& candidates,
                                              double largest, std::string& why, std::set<int>& blockers) {
    const DesignPoint c = levelLayout(level_).objects[static_cast<std::size_t>(index - 1)];
    // The text starts afresh on each call, but blockers is added to, so the caller can gather it
    // over a whole round.
    why.clear();
    for (const ClipArt* art : candidates) {
        for (double size = largest; size >= kSmallestSize; size -= kSizeStep) {
            constexpr int kPad = 6;
            const int side = static_cast<int>(std::ceil(size)) + 2 * kPad;
            Picture rendered(side, side);
            if (!art_.draw(rendered.cr(), *art, kPad, kPad, size, size, true)) {
                // A drawing that fails to render, or leaves no ink, is dropped for the next
                // candidate without a note in `why`.
                break;
            }
            // Threshold 1 takes in the faintest edge pixels, so the crop cuts off none of the ink.
            const PixelBox ink = Mask(rendered.surface()).bounds(1);
            if (ink.empty()) {
                break;
            }
            const int w = evenAtLeast(ink.width() + 2 * rules::kMargin, kMinObjectSide);
            const int h = evenAtLeast(ink.height() + 2 * rules::kMargin, kMinObjectSide);
            if (w > kMaxObjectSide || h > kMaxObjectSide) {
                continue;
            }
            FittedObject fitted;
            fitted.art = art;
            fitted.x = c.x - w / 2;
            fitted.y = kScreenHeight - c.y - h / 2;
            fitted.picture = std::make_shared<Picture>(w, h);
            // Ink 41 wide asks for 47 and gets 48, unless the minimum side is larger: 3 px stay
            // free on the left and 4 on the right.
            const int ox = (w - ink.width()) / 2, oy = (h - ink.height()) / 2;
            cairo_set_source_surface(fitted.picture->cr(), rendered.surface(), ox - ink.x0, oy - ink.y0);
            cairo_paint(fitted.picture->cr());
            fitted.ink = {ox, oy, ox + ink.width(), oy + ink.height()};
            const Mask mask(fitted.picture->surface());
            const std::string sizeWhy = sizeProblem(mask);
            if (sizeWhy.starts_with("narrow") || sizeWhy.starts_with("small")) {
                why += std::string(art->name) + ": " + sizeWhy + "; ";
                break;  // smaller is only worse
            }
            int blocker = -1;
            const std::string problemWhy = sizeWhy.empty() ? problem(index, fitted, mask, blocker) : sizeWhy;
            // Noted for each size that was refused, even when a smaller one fits afterwards, so a
            // successful call can add blockers too.
            if (blocker >= 0) {
                blockers.insert(blocker);
            }
            if (problemWhy.empty()) {
                return fitted;
            }
            // The reason is written down once for a drawing, at the last size tried.
            if (size - kSizeStep < kSmallestSize) {
                why += std::string(art->name) + ": " + problemWhy + "; ";
            }
        }
    }
    return std::nullopt;
}

std::string ObjectFitter::problem(int index, const FittedObject& f, const Mask& mask, int& blocker) const {
    const Rect box{f.x, f.y, f.x + f.width(), f.y + f.height()};
    if (box.x0 < 0 || box.y0 < 0 || box.x1 > kScreenWidth || box.y1 > kLowestBottom) {
        return "off the play area";
    }
    for (const auto& [centre, size] : kLevelButtons) {
        if (box.overlaps(buttonRect(centre, size).grown(2))) {
            return "over a button";
        }
    }
    // index counts from 1 and j from 0, so this visits the earlier objects and neither this one
    // nor later ones.
    for (std::size_t j = 0; j < kept_.size() && static_cast<int>(j) < index - 1; ++j) {
        const Kept& other = kept_[j];
        // A tap on any pixel of this drawing must not land in an earlier object's box ...
        const Rect otherBox = Rect{other.x0, other.y0, other.x1, other.y1}.grown(1);
        for (int py = 0; py < mask.height(); ++py) {
            for (int px = 0; px < mask.width(); ++px) {
                if (mask.at(px, py) > 0 && otherBox.holds(f.x + px, f.y + py)) {
                    blocker = static_cast<int>(j);
                    return "drawn in the box of object " + std::to_string(j + 1);
                }
            }
        }
        // ... and this box may take only a sliver of the earlier drawing.
        const Rect mine = box.grown(1);
        int covered = 0;
        for (int py = 0; py < other.mask.height(); ++py) {
            for (int px = 0; px < other.mask.width(); ++px) {
                covered +=
                    other.mask.drawn(px, py, rules::kDrawn) && mine.holds(other.x0 + px, other.y0 + py);
            }
        }
        // Of an earlier drawing of 900 pixels, 18 may be covered; 19 are too many.
        if (covered > rules::kSliverShare * other.mask.count(rules::kDrawn)) {
            blocker = static_cast<int>(j);
            return "its box covers object " + std::to_string(j + 1);
        }
    }
    return "";
}

void ObjectFitter::keep(const FittedObject& f) {
    // The mask is taken now, so the kept shape stays as it was fitted.
    kept_.push_back({f.x, f.y, f.x + f.width(), f.y + f.height(), Mask(f.picture->surface())});
}

std::string ObjectFitter::coverProblem(const FittedObject& kept, const Mask& mask) {
    const int before = Mask(kept.picture->surface()).count(rules::kDrawn);
    // Of 1000 drawn pixels at least 800 must be left, and what is left must still pass the size
    // rules by itself.
    if (mask.count(rules::kDrawn) < (1.0 - rules::kHiddenShare) * before) {
        return "the cover hides too much";
    }
    return sizeProblem(mask);
}

}  // namespace hh::tools::demo
