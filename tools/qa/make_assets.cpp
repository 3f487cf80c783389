// make_assets: writes the game's placeholder asset pack into a folder: every picture, particle file
// and sound the game loads, under its exact file name, and MANIFEST.txt listing them.
//
//   make_assets OUTDIR
//
// Pictures are flat colour with a darker border and their own file name written in, sized for play;
// hidden objects are sized so that each one can be tapped at its centre. Every run writes the same
// bytes. The two MP3 sounds are encoded by the `lame` command-line encoder, which is needed only to
// remake the pack (apt-get install lame).

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "../PackFolder.hpp"
#include "../PackSizes.hpp"
#include "../ParticleFiles.hpp"
#include "../SoundFiles.hpp"
#include "Canvas.hpp"
#include "PlateText.hpp"
#include "Tones.hpp"

namespace hh::tools {
namespace {

namespace fs = std::filesystem;
using namespace qa;

// ---- picture kinds ------------------------------------------------------------------------------

/// Flat colour with a darker border.
Canvas plate(int w, int h, Colour fill, float border = 3.0f) {
    Canvas c(w, h, fill);
    // The border goes on after the flat fill, so it covers the outer pixels of the plate and the
    // size stays w by h.
    c.frame(border, shade(fill, 0.6f));
    return c;
}

/// A rounded plate with a darker border; the corners are transparent.
Canvas roundedPlate(int w, int h, Colour fill, float radius, float border = 3.0f) {
    Canvas c(w, h);
    c.roundedRect(whole(c), radius, shade(fill, 0.6f));
    // The inner radius shrinks by the border's width so that both curves share a centre and the
    // border keeps its thickness round the corners: radius 14 and border 3 give 11. The floor of 1
    // keeps the radius positive when the border is as wide as the radius.
    c.roundedRect(inset(whole(c), border), std::max(radius - border, 1.0f), fill);
    return c;
}

/// A button: a rounded plate with a big caption above its own file name, both below `top` (for
/// buttons whose top edge stands above the screen).
Canvas button(const std::string& name, int w, int h, Colour fill, const std::string& caption,
              float top = 0.0f) {
    // The corner radius follows the shorter side, so wide and square buttons look alike: 150 by 70
    // gives 12.6.
    Canvas c = roundedPlate(w, h, fill, static_cast<float>(std::min(w, h)) * 0.18f);
    const auto fw = static_cast<float>(w);
    const auto fh = static_cast<float>(h);
    // The caption gets the upper 60% of the height left below `top`, the file name the rest. For a
    // 150 by 70 button with `top` 0 the split is at 42: the caption's area runs from y 7 to 41 and
    // the name's from 42 to 65. For a 100 px high button with `top` 12 the split moves to 64.8 and
    // the caption starts at 19.
    const float split = top + (fh - top) * 0.6f;
    drawText(c, caption, {6.0f, top + 7.0f, fw - 12.0f, split - top - 8.0f}, 6.0f, styleOn(fill));
    TextStyle small = styleOn(fill);
    small.ink = withAlpha(small.ink, 0.85f);
    drawText(c, name, {6.0f, split, fw - 12.0f, fh - split - 5.0f}, 2.0f, small);
    return c;
}

/// A popup box: a cream panel with a heading, an optional line of text and its own file name.
struct BoxText {
    // Callers fill these fields by position in a brace list, so their order matters and a new
    // field belongs at the end. `nameTop` has to be given: its default of 0 would put the name at
    // the top edge, above the heading.
    std::string heading;
    std::string body;
    float headingTop = 24.0f;
    float headingHeight = 60.0f;
    float nameTop = 0.0f;  // y of the file name's band, 40 px high
    bool tiles = false;    // a row of bright tiles, like hidden objects, above the name
};

constexpr Colour kBoxFill{0.99f, 0.95f, 0.86f, 1.0f};
constexpr Colour kBoxBorder{0.50f, 0.32f, 0.18f, 1.0f};
// Also used outside box(), for the words on the completion box and the price captions, so a change
// here reaches those pictures too.
constexpr Colour kBoxHeading{0.42f, 0.22f, 0.10f, 1.0f};

Canvas box(const std::string& name, int w, int h, const BoxText& text) {
    Canvas c(w, h);
    // Four nested shapes, from the outside in: a 5 px border, the cream panel, a faint tint
    // starting 12 px in, and cream again from 14 px in. The last covers all of the tint but a 2 px
    // line, so the order matters.
    c.roundedRect(whole(c), 22.0f, kBoxBorder);
    c.roundedRect(inset(whole(c), 5.0f), 18.0f, kBoxFill);
    c.roundedRect(inset(whole(c), 12.0f), 12.0f, withAlpha(kBoxBorder, 0.12f));
    c.roundedRect(inset(whole(c), 14.0f), 10.0f, kBoxFill);
    const auto fw = static_cast<float>(w);
    drawText(c, text.heading, {24.0f, text.headingTop, fw - 48.0f, text.headingHeight}, 6.0f,
             {kBoxHeading, withAlpha(kBoxBorder, 0.25f)});
    if (!text.body.empty()) {
        // The body's area starts 18 px under the heading's and is 64 px high, and nothing here
        // checks that it clears what follows. With heading top 34 and height 64 it spans y 116 to
        // 180, just above tiles that start at 182 when `nameTop` is 250.
        drawText(c, text.body, {40.0f, text.headingTop + text.headingHeight + 18.0f, fw - 80.0f, 64.0f}, 2.5f,
                 {kDarkInk, kClear});
    }
    if (text.tiles) {
        for (int i = 0; i < 6; ++i) {
            const Colour tile = hsv(static_cast<float>(i) * 60.0f + 10.0f, 0.75f, 0.95f);
            // Six tiles of 48 px at a pitch of 62, centred on the box: the offsets -2.5 to 2.5 put
            // the row from 179 px left of the middle to 179 px right of it. In a box 600 wide that
            // is x 121 to 479.
            const float x = fw / 2.0f + (static_cast<float>(i) - 2.5f) * 62.0f - 24.0f;
            // A darker square first, then a bright one 3 px smaller on each side, leaves a border
            // like that of plate(). The row ends 20 px above the name's band.
            c.fillRect(x, text.nameTop - 68.0f, x + 48.0f, text.nameTop - 20.0f, shade(tile, 0.6f));
            c.fillRect(x + 3.0f, text.nameTop - 65.0f, x + 45.0f, text.nameTop - 23.0f, tile);
        }
    }
    drawText(c, name, {24.0f, text.nameTop, fw - 48.0f, 40.0f}, 2.0f, {withAlpha(kBoxBorder, 0.9f), kClear});
    return c;
}

/// Places text of a picture's own name over a full picture, with a margin.
void nameOver(Canvas& c, const std::string& name, Colour fill, float maxScale, float margin = 4.0f) {
    drawText(c, name, inset(whole(c), margin), maxScale, styleOn(fill));
}

// ---- the pack -----------------------------------------------------------------------------------

/// The pack folder, with pictures written as PNG.
class PackWriter : public PackFolder {
  public:
    explicit PackWriter(fs::path dir) : PackFolder(std::move(dir), "make_assets") {}

    void picture(const std::string& name, const Canvas& c) {
        record(name);
        const std::vector<unsigned char> rgba = c.rgba8();
        const fs::path path = dir() / name;
        // Four channels of one byte each, so a row takes width * 4 bytes with no padding. stb
        // returns 0 on failure, which is passed to fail(); run() asks ok() once the whole pack has
        // been attempted.
        if (stbi_write_png(path.string().c_str(), c.width(), c.height(), 4, rgba.data(), c.width() * 4) ==
            0) {
            fail("cannot write " + path.string());
        }
    }
};

// ---- backgrounds --------------------------------------------------------------------------------

/// Large faint round shapes that give a flat gradient some depth.
void addBokeh(Canvas& c, std::uint32_t seed, int count, Colour colour) {
    for (int i = 0; i < count; ++i) {
        // One mixed number supplies the whole shape: x from its remainder, y from bit 10 up, the
        // radius from bit 20 up and the opacity from bit 28 up. It depends only on the seed and i,
        // which keeps the pictures the same on each run. The factor 977 keeps the inputs of
        // different seeds apart as long as `count` stays below it.
        const std::uint32_t r = mixBits(seed * 977U + static_cast<std::uint32_t>(i));
        const auto x = static_cast<float>(r % kScreenWidth);
        const auto y = static_cast<float>((r >> 10) % kScreenHeight);
        // Radii run from 40 to 149 px. The opacity is the given alpha times 0.6, 0.75, 0.9 or
        // 1.05, so an alpha near 1 could end up slightly above 1.
        const auto radius = static_cast<float>(40 + (r >> 20) % 110);
        c.disc(x, y, radius,
               withAlpha(colour, colour.a * (0.6f + static_cast<float>((r >> 28) % 4) * 0.15f)));
    }
}

void watermark(Canvas& c, const std::string& name, float y) {
    drawText(c, name, {40.0f, y, kScreenWidth - 80.0f, 60.0f}, 5.0f,
             {withAlpha(kWhite, 0.55f), {0.0f, 0.0f, 0.0f, 0.18f}});
}

/// A distinct hue per level, neighbours far apart on the colour wheel.
float levelHue(int level) {
    // Going up one level moves 7 places of 24 degrees, or 168 degrees, nearly across the wheel,
    // until the remainder wraps. The wheel holds 15 such places, so more than 15 levels would
    // repeat hues, and a level count divisible by 7 would make the remainders themselves repeat.
    return static_cast<float>((level * 7) % kLevelCount) * 24.0f + 8.0f;
}

Canvas levelBackground(int level, const std::string& name) {
    const float hue = levelHue(level);
    Canvas c(kScreenWidth, kScreenHeight);
    c.verticalGradient(0, kScreenHeight, hsv(hue, 0.26f, 0.94f), hsv(hue + 18.0f, 0.48f, 0.56f));
    // The level number is the seed, so each level has its own pattern of shapes. They go on before
    // the bars, which then darken them along with the gradient.
    addBokeh(c, static_cast<std::uint32_t>(level), 12, withAlpha(kWhite, 0.08f));
    // The band behind the home and pause buttons, the clock and the coins.
    c.fillRect(0, 0, kScreenWidth, 64, {0.0f, 0.0f, 0.0f, 0.22f});
    c.fillRect(0, 64, kScreenWidth, 66, withAlpha(kWhite, 0.25f));
    // The tray behind the thumbnails (design y 0 to 200).
    c.fillRect(0, 568, kScreenWidth, kScreenHeight, withAlpha(hsv(hue, 0.45f, 0.28f), 0.55f));
    // A light 3 px edge directly above the tray, matching the 2 px line under the top bar.
    c.fillRect(0, 565, kScreenWidth, 568, withAlpha(kWhite, 0.35f));
    watermark(c, name, 300.0f);
    // The frame comes last because the bars above run the full width and would otherwise tint its
    // sides. Its colour is the gradient's bottom colour, darkened.
    c.frame(3.0f, shade(hsv(hue + 18.0f, 0.48f, 0.56f), 0.6f));
    return c;
}

Canvas mainMenuBackground(const std::string& name) {
    Canvas c(kScreenWidth, kScreenHeight);
    c.verticalGradient(0, kScreenHeight, hsv(228.0f, 0.45f, 0.55f), hsv(270.0f, 0.55f, 0.25f));
    addBokeh(c, 101U, 16, withAlpha(hsv(300.0f, 0.3f, 1.0f), 0.07f));
    for (int i = 0; i < 60; ++i) {  // a few stars
        const std::uint32_t r = mixBits(5000U + static_cast<std::uint32_t>(i));
        // The remainder of 420 keeps the stars' centres in the upper part of the sky, above the
        // name at y 640. Radii are 1.0, 1.6 or 2.2 px.
        c.disc(static_cast<float>(r % kScreenWidth), static_cast<float>((r >> 10) % 420),
               1.0f + static_cast<float>((r >> 20) % 3) * 0.6f, withAlpha(kWhite, 0.7f));
    }
    watermark(c, name, 640.0f);
    c.frame(3.0f, hsv(270.0f, 0.55f, 0.15f));
    return c;
}

Canvas houseBackground(const std::string& name) {
    Canvas c(kScreenWidth, kScreenHeight);
    const Colour wallTop = hsv(38.0f, 0.22f, 0.97f);
    const Colour wallBottom = hsv(32.0f, 0.35f, 0.82f);
    // The wall fills y 0 to 500, the skirting board 500 to 514 and the floor the rest. These
    // numbers recur in the loops below and have to move together.
    c.verticalGradient(0, 500, wallTop, wallBottom);
    for (int x = 32; x < kScreenWidth; x += 64) {  // wallpaper stripes
        // Stripes 22 px wide every 64 px, the first at x 32.
        c.fillRect(static_cast<float>(x), 0, static_cast<float>(x + 22), 500, withAlpha(kWhite, 0.12f));
    }
    const Colour floorTop = hsv(28.0f, 0.55f, 0.62f);
    const Colour floorBottom = hsv(22.0f, 0.65f, 0.38f);
    c.fillRect(0, 500, kScreenWidth, 514, hsv(25.0f, 0.5f, 0.35f));  // skirting board
    for (int y = 514; y < kScreenHeight; ++y) {
        // The floor is blended by hand, one row of pixels at a time: t is 0 at y 514 and stays
        // just below 1 on the last row.
        const float t = static_cast<float>(y - 514) / static_cast<float>(kScreenHeight - 514);
        c.fillRect(0, static_cast<float>(y), kScreenWidth, static_cast<float>(y + 1),
                   mixColours(floorTop, floorBottom, t));
    }
    // The lines between the boards have to follow the floor rows, which would paint over them.
    for (int y = 560; y < kScreenHeight; y += 50) {  // floor boards
        c.fillRect(0, static_cast<float>(y), kScreenWidth, static_cast<float>(y + 2),
                   withAlpha(kDarkInk, 0.25f));
    }
    watermark(c, name, 250.0f);
    c.frame(3.0f, hsv(22.0f, 0.65f, 0.25f));
    return c;
}

Canvas mapBackground(const std::string& name) {
    Canvas c(kScreenWidth, kScreenHeight);
    c.verticalGradient(0, kScreenHeight, hsv(160.0f, 0.30f, 0.85f), hsv(135.0f, 0.55f, 0.45f));
    addBokeh(c, 202U, 14, withAlpha(kWhite, 0.08f));
    // Soft bands behind the three rows of level buttons.
    for (float row : {208.0f, 423.0f, 628.0f}) {
        // Each row value is the middle of a band 150 px high, so the bands cover y 133 to 283, 348
        // to 498 and 553 to 703. The name at y 12 to 72 stays clear of the first.
        c.roundedRect({30.0f, row - 75.0f, kScreenWidth - 60.0f, 150.0f}, 30.0f, withAlpha(kWhite, 0.12f));
    }
    watermark(c, name, 12.0f);
    c.frame(3.0f, hsv(135.0f, 0.55f, 0.27f));
    return c;
}

Canvas popupBackdrop() {
    // Plain translucent black with neither name nor border, unlike the other backgrounds. The
    // alpha is written as 150 of 255 to land on a whole byte value.
    return Canvas(kScreenWidth, kScreenHeight, {0.0f, 0.0f, 0.0f, 150.0f / 255.0f});
}

// ---- hidden objects and thumbnails --------------------------------------------------------------

/// Ten bright, distinct colours per level; thumbnail i shares object i's colour.
Colour objectColour(int level, int index) {
    // Steps of 36 degrees give ten consecutive indexes ten different hues, and the level turns the
    // whole set by 17 degrees. Hues can pass 360, so hsv() has to accept them: level 1, object 10
    // asks for 377.
    const float hue = static_cast<float>(index) * 36.0f + static_cast<float>(level) * 17.0f;
    // Saturation alternates and every third colour is darker, which helps to tell neighbouring
    // hues apart. Level 1, object 3 gets hue 125, saturation 0.72 and value 0.78.
    return hsv(hue, index % 2 == 0 ? 0.9f : 0.72f, index % 3 == 0 ? 0.78f : 0.97f);
}

/// Object `index` of `level`: a plate with its name, cut away wherever it lies in the box of a
/// lower-numbered object (with two pixels to spare for the rounding of a stretched window). The
/// level tests that object first, so a tap there could never find this one: what is left of the
/// plate is exactly where a tap finds it.
Canvas hiddenObject(int level, int index, const std::string& name, PixelSize size, Colour fill) {
    Canvas c = plate(size.w, size.h, fill);
    // The name is written before the cuts below, so parts of it may be erased with the plate.
    nameOver(c, name, fill, 3.0f);
    const LevelLayout& layout = levelLayout(level);
    // Objects are numbered from 1 while the layout array starts at 0.
    const DesignPoint at = layout.objects[static_cast<std::size_t>(index - 1)];
    const float left = static_cast<float>(at.x) - static_cast<float>(size.w) / 2.0f;
    // Layout points are the centres of objects, with y running upwards, so the top edge is the
    // centre plus half the height. `left` and `top` are where this picture's own pixel (0, 0) lies
    // in the design.
    const float top = static_cast<float>(at.y) + static_cast<float>(size.h) / 2.0f;
    constexpr float kSpare = 2.0f;
    // Only lower numbers are cut out, so object 1 stays whole and of two overlapping objects just
    // the later one loses pixels.
    for (int lower = 1; lower < index; ++lower) {
        const DesignPoint o = layout.objects[static_cast<std::size_t>(lower - 1)];
        const PixelSize box = objectSize(level, lower);
        const float x0 = static_cast<float>(o.x) - static_cast<float>(box.w) / 2.0f - left;
        // Subtracting from `top` turns upward design y into downward picture y. Say this object is
        // 80 by 60 at (300, 400), giving left 260 and top 430, and a lower one is 40 by 40 at
        // (330, 420). Then x0 is 50 and y0 is -10, and with the spare pixels x 48 to 92 and y -12
        // to 32 are erased. Such areas can reach past the picture or miss it entirely, so erase()
        // has to cope with both.
        const float y0 = top - (static_cast<float>(o.y) + static_cast<float>(box.h) / 2.0f);
        c.erase(x0 - kSpare, y0 - kSpare, x0 + static_cast<float>(box.w) + kSpare,
                y0 + static_cast<float>(box.h) + kSpare);
    }
    return c;
}

Canvas thumbnail(const std::string& name, PixelSize size, Colour fill) {
    Canvas c = plate(size.w, size.h, fill);
    // The light outline sits 6 px inside the plate and is drawn as four strips 1.5 px thick. The
    // name is held 3 px further in, so it clears them.
    const Area card = inset(whole(c), 6.0f);
    c.fillRect(card.x, card.y, card.x + card.w, card.y + 1.5f, withAlpha(kWhite, 0.7f));
    c.fillRect(card.x, card.y + card.h - 1.5f, card.x + card.w, card.y + card.h, withAlpha(kWhite, 0.7f));
    c.fillRect(card.x, card.y, card.x + 1.5f, card.y + card.h, withAlpha(kWhite, 0.7f));
    c.fillRect(card.x + card.w - 1.5f, card.y, card.x + card.w, card.y + card.h, withAlpha(kWhite, 0.7f));
    drawText(c, name, inset(card, 3.0f), 2.5f, styleOn(fill));
    return c;
}

// ---- level furniture ----------------------------------------------------------------------------

Canvas homeButton(const std::string& name) {
    const Colour fill = hsv(190.0f, 0.65f, 0.72f);
    Canvas c = roundedPlate(kHomeButtonSize.w, kHomeButtonSize.h, fill, 14.0f);
    // The top 18 px stand above the screen at the button's place, so the drawing sits lower.
    c.triangle({40.0f, 20.0f, 20.0f, 37.0f, 60.0f, 37.0f}, kWhite);  // roof
    // The walls start at y 36, one pixel above the roof's base at 37, so no gap shows between
    // them. These positions are fixed numbers and do not follow kHomeButtonSize.
    c.fillRect(25.0f, 36.0f, 55.0f, 52.0f, kWhite);
    // The door is painted in the plate's own colour, so it looks like an opening in the white
    // house.
    c.fillRect(36.5f, 42.0f, 43.5f, 52.0f, fill);  // door
    drawText(c, name, {5.0f, 54.0f, 70.0f, 22.0f}, 2.0f, styleOn(fill));
    return c;
}

Canvas pauseButton(const std::string& name) {
    const Colour fill = hsv(210.0f, 0.6f, 0.72f);
    Canvas c = roundedPlate(kPauseButtonSize.w, kPauseButtonSize.h, fill, 14.0f);
    c.roundedRect({26.0f, 20.0f, 10.0f, 31.0f}, 3.0f, kWhite);  // below the part above the screen
    // The two bars, x 26 to 36 and 44 to 54, are symmetrical about x 40. As on the home button,
    // the numbers do not follow the size constant.
    c.roundedRect({44.0f, 20.0f, 10.0f, 31.0f}, 3.0f, kWhite);
    drawText(c, name, {5.0f, 54.0f, 70.0f, 22.0f}, 2.0f, styleOn(fill));
    return c;
}

/// The hint meter after `step` of `steps` fill steps: a track of segments that fills from the
/// bottom, gold and glowing when full.
Canvas hintMeter(const std::string& name, int step, int steps) {
    const Colour fill = hsv(230.0f, 0.35f, 0.32f);
    Canvas c = roundedPlate(kHintMeterSize.w, kHintMeterSize.h, fill, 12.0f);
    const bool full = step == steps;
    const Area track{17.0f, 34.0f, 36.0f, 108.0f};
    if (full) {
        // The glow is drawn before the track, which covers its middle and leaves a 5 px rim.
        c.roundedRect(inset(track, -5.0f), 9.0f, withAlpha(hsv(50.0f, 0.7f, 1.0f), 0.45f));
    }
    c.roundedRect(track, 5.0f, hsv(230.0f, 0.4f, 0.15f));
    const float gap = 1.5f;
    // The track's height, less 2 px at each end and the gaps, is shared out equally. With 13 steps
    // that is (108 - 4 - 18) / 13, about 6.6 px per segment, and the thirteenth ends exactly 2 px
    // below the track's top.
    const float segment = (track.h - 4.0f - gap * static_cast<float>(steps - 1)) / static_cast<float>(steps);
    for (int i = 0; i < step; ++i) {
        // t runs from 0 at the lowest segment to 1 at the highest, taking the hue from 190 down to
        // 40. `steps` must be at least 2, or the divisor is 0. With `step` 0 the loop does not run
        // and the track stays empty.
        const float t = static_cast<float>(i) / static_cast<float>(steps - 1);
        const Colour colour = full ? hsv(48.0f, 0.85f, 1.0f) : hsv(190.0f - 150.0f * t, 0.75f, 0.95f);
        const float bottom = track.y + track.h - 2.0f - static_cast<float>(i) * (segment + gap);
        c.fillRect(track.x + 3.0f, bottom - segment, track.x + track.w - 3.0f, bottom, colour);
    }
    drawText(c, name, {5.0f, 4.0f, 60.0f, 27.0f}, 2.0f, styleOn(fill));
    return c;
}

/// The completion box, with panels where the coin balance (kCompletionCoinLabelCentre) and the time
/// (kCompletionTimeLabelCentre) are written over it when it is centred at kCompletionBoxCentre.
Canvas completionBox(const std::string& name) {
    constexpr int w = 600;
    constexpr int h = 420;
    constexpr DesignPoint boxCentre = kCompletionBoxCentre;
    // Converts a design point to a pixel of this picture, taking the box's centre to (300, 210)
    // and flipping y. A label 50 above the box's centre in the design lands at picture y 160. The
    // panels therefore follow the label constants if those change.
    auto toPicture = [&](DesignPoint p) {
        return std::pair{static_cast<float>(w / 2 + p.x - boxCentre.x),
                         static_cast<float>(h / 2 - (p.y - boxCentre.y))};
    };
    Canvas c = box(name, w, h, {"LEVEL COMPLETE!", "", 26.0f, 56.0f, 300.0f});
    const auto [coinX, coinY] = toPicture(kCompletionCoinLabelCentre);
    const auto [timeX, timeY] = toPicture(kCompletionTimeLabelCentre);
    const Colour panel = withAlpha(kBoxBorder, 0.85f);
    // The panel is centred on the label's point. To its left come the coin, 105 to 139 px from
    // that point, and the word, 150 to 250 px from it, so the three do not overlap.
    c.roundedRect({coinX - 90.0f, coinY - 30.0f, 180.0f, 60.0f}, 12.0f, panel);
    c.roundedRect({timeX - 80.0f, timeY - 28.0f, 160.0f, 56.0f}, 12.0f, panel);
    // A light disc with a smaller, darker one on top makes a coin with a rim; the price caption
    // and the score board use the same colours.
    c.disc(coinX - 122.0f, coinY, 17.0f, hsv(45.0f, 0.85f, 0.95f));
    c.disc(coinX - 122.0f, coinY, 12.0f, hsv(40.0f, 0.9f, 0.8f));
    drawText(c, "COINS", {coinX - 250.0f, coinY - 16.0f, 100.0f, 32.0f}, 3.0f, {kBoxHeading, kClear});
    drawText(c, "TIME", {timeX - 200.0f, timeY - 16.0f, 100.0f, 32.0f}, 3.0f, {kBoxHeading, kClear});
    return c;
}

// ---- house items --------------------------------------------------------------------------------

struct HouseItem {
    int price;
    PixelSize size;
    float hue;
};

// Entry n - 1 belongs to item n, as the loop in writePictures() reads it. In this program the
// price is only painted into the item's caption picture, so a change shows once the pack is
// remade.
constexpr std::array<HouseItem, 5> kHouseItems{{{650, {200, 150}, 200.0f},
                                                {700, {170, 230}, 330.0f},
                                                {500, {230, 160}, 95.0f},
                                                {600, {160, 220}, 20.0f},
                                                {550, {210, 150}, 270.0f}}};

Canvas houseItem(const std::string& name, int number, const HouseItem& item) {
    const Colour fill = hsv(item.hue, 0.55f, 0.85f);
    Canvas c = roundedPlate(item.size.w, item.size.h, fill, 16.0f);
    const auto fw = static_cast<float>(item.size.w);
    const auto fh = static_cast<float>(item.size.h);
    // The light panel and the two texts scale with the item's height. For 200 by 150 the panel
    // spans y 14 to 89, the title's area 20 to 83 and the name's 95 to 140.
    c.roundedRect({14.0f, 14.0f, fw - 28.0f, fh * 0.5f}, 10.0f, withAlpha(kWhite, 0.25f));
    drawText(c, "ITEM " + std::to_string(number), {20.0f, 20.0f, fw - 40.0f, fh * 0.5f - 12.0f}, 6.0f,
             styleOn(fill));
    drawText(c, name, {10.0f, fh * 0.5f + 20.0f, fw - 20.0f, fh * 0.5f - 30.0f}, 2.5f, styleOn(fill));
    return c;
}

Canvas priceCaption(const std::string& name, int price) {
    const Colour fill = hsv(42.0f, 0.25f, 0.98f);
    Canvas c = roundedPlate(150, 50, fill, 10.0f);
    c.disc(22.0f, 18.0f, 11.0f, hsv(45.0f, 0.85f, 0.95f));
    c.disc(22.0f, 18.0f, 7.5f, hsv(40.0f, 0.9f, 0.8f));
    drawText(c, std::to_string(price), {40.0f, 5.0f, 100.0f, 26.0f}, 3.0f, {kBoxHeading, kClear});
    // The price's area ends at y 31 and the name's runs from 33 to 46, just inside the 3 px border
    // of the 50 px plate.
    drawText(c, name, {6.0f, 33.0f, 138.0f, 13.0f}, 1.5f, {withAlpha(kBoxBorder, 0.9f), kClear});
    return c;
}

Canvas scoreBoard(const std::string& name) {
    const Colour fill = hsv(220.0f, 0.4f, 0.25f);
    Canvas c = roundedPlate(200, 70, fill, 16.0f);
    c.disc(34.0f, 35.0f, 22.0f, hsv(45.0f, 0.85f, 0.95f));
    c.disc(34.0f, 35.0f, 16.0f, hsv(40.0f, 0.9f, 0.8f));
    // The panel is left blank, and the file name goes into the narrow strip below it.
    c.roundedRect({64.0f, 8.0f, 124.0f, 36.0f}, 8.0f, withAlpha(kWhite, 0.1f));  // under the coin count
    drawText(c, name, {62.0f, 49.0f, 130.0f, 15.0f}, 1.5f, {withAlpha(kWhite, 0.8f), kClear});
    return c;
}

// ---- level map ----------------------------------------------------------------------------------

Canvas thread(const std::string& name, Colour fill) {
    Canvas c = plate(20, 90, fill, 2.0f);
    drawText(c, name, inset(whole(c), 3.0f), 2.0f, styleOn(fill));
    return c;
}

Canvas levelButton(const std::string& name, int level, bool completed) {
    const Colour fill = completed ? hsv(128.0f, 0.62f, 0.70f) : hsv(28.0f, 0.72f, 0.96f);
    Canvas c = roundedPlate(120, 120, fill, 22.0f, 4.0f);
    c.disc(60.0f, 46.0f, 36.0f, withAlpha(kWhite, 0.18f));
    if (completed) {  // a tick
        c.segment(82.0f, 24.0f, 91.0f, 33.0f, 4.0f, kWhite);
        c.segment(91.0f, 33.0f, 107.0f, 13.0f, 4.0f, kWhite);
        // The number's area ends at x 76 instead of 108 to leave the upper right corner to the
        // tick, and its largest scale drops from 8 to 7.
        drawText(c, std::to_string(level), {10.0f, 14.0f, 66.0f, 62.0f}, 7.0f, styleOn(fill));
    } else {
        drawText(c, std::to_string(level), {12.0f, 14.0f, 96.0f, 62.0f}, 8.0f, styleOn(fill));
    }
    drawText(c, name, {7.0f, 82.0f, 106.0f, 32.0f}, 1.6f, styleOn(fill));
    return c;
}

// ---- particles ----------------------------------------------------------------------------------

Canvas particleDot() {
    Canvas c(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const float d =
                std::hypot(static_cast<float>(x) + 0.5f - 16.0f, static_cast<float>(y) + 0.5f - 16.0f);
            // Distances are measured from pixel centres to the middle of the picture, and t falls
            // from nearly 1 there to 0 at 16 px. The clamp matters: a corner pixel is about 21.9
            // px away, and its negative t would give an opacity of about 0.5 in the next line
            // instead of 0.
            const float t = std::clamp(1.0f - d / 16.0f, 0.0f, 1.0f);
            // This smooth curve is flat at both ends, so the dot has no hard edge: half way out,
            // at 8 px, t is 0.5 and so is the opacity.
            c.blend(x, y, kWhite, t * t * (3.0f - 2.0f * t));
        }
    }
    return c;
}

// ---- sounds -------------------------------------------------------------------------------------

/// Encodes samples as a mono MP3 through `lame` (32 kbit/s), via a temporary WAV beside it.
void addMp3(PackWriter& pack, const std::string& name, const std::vector<double>& samples) {
    if (!writeMp3(samples, pack.dir() / name, pack.dir())) {
        pack.fail("lame could not encode " + name + " (the MP3 sounds need lame: apt-get install lame)");
    }
    pack.record(name);
}

// ---- all of it ----------------------------------------------------------------------------------

void writePictures(PackWriter& pack) {
    // Backgrounds.
    for (int level = 1; level <= kLevelCount; ++level) {
        const std::string name = "Level-" + std::to_string(level) + "_Bg.png";
        pack.picture(name, levelBackground(level, name));
    }
    // The name is given twice, as the file to write and as the text drawn in the picture. Keep the
    // two the same when changing one.
    pack.picture("Main_Bg.png", mainMenuBackground("Main_Bg.png"));
    pack.picture("LevelScreen_bg.png", houseBackground("LevelScreen_bg.png"));
    // This is the level map's background. Level 2's own background is `Level-2_Bg.png` from the
    // loop above, which differs by one underscore.
    pack.picture("Level-2Bg.png", mapBackground("Level-2Bg.png"));
    pack.picture("Popap_Bg.png", popupBackdrop());

    // Hidden objects and their thumbnails.
    for (int level = 1; level <= kLevelCount; ++level) {
        for (int index = 1; index <= kObjectsPerLevel; ++index) {
            // Worked out once and passed to both pictures, which is what keeps an object and its
            // thumbnail the same colour.
            const Colour colour = objectColour(level, index);
            const std::string object = objectPictureName(level, index);
            // objectSize() can leave a message here while the arguments of the next call are
            // worked out, so it is looked at only afterwards. The picture is still made, and a
            // message that is not empty then goes to fail().
            std::string problem;
            pack.picture(object,
                         hiddenObject(level, index, object, objectSize(level, index, &problem), colour));
            if (!problem.empty()) {
                pack.fail(problem);
            }
            const std::string thumb = thumbnailPictureName(level, index);
            pack.picture(thumb, thumbnail(thumb, thumbnailSize(level, index), colour));
        }
    }

    // Level buttons, hint meter and popups.
    pack.picture("Home_Butten.png", homeButton("Home_Butten.png"));
    pack.picture("Pause_Butten.png", pauseButton("Pause_Butten.png"));
    // The position in this list sets the fill step, not the number in the name. The names skip 09
    // and spell the next one 010, so they cannot be built by counting: `Hint-010.png` is step 7.
    const std::array<const char*, 14> hintPictures{
        "Hint-02.png", "Hint-03.png", "Hint-04.png",  "Hint-05.png", "Hint-06.png",
        "Hint-07.png", "Hint-08.png", "Hint-010.png", "Hint-11.png", "Hint-12.png",
        "Hint-13.png", "Hint-14.png", "Hint-15.png",  "Hint-16.png"};
    for (std::size_t i = 0; i < hintPictures.size(); ++i) {
        // Fourteen pictures are the empty meter plus 13 fill steps, hence the size less one.
        // `Hint-02.png` is step 0 and `Hint-16.png` is step 13, the full one.
        pack.picture(hintPictures[i], hintMeter(hintPictures[i], static_cast<int>(i),
                                                static_cast<int>(hintPictures.size()) - 1));
    }
    const Colour go = hsv(130.0f, 0.6f, 0.68f);
    const Colour again = hsv(32.0f, 0.75f, 0.92f);
    const Colour stop = hsv(2.0f, 0.65f, 0.82f);
    const Colour ok = hsv(205.0f, 0.65f, 0.78f);
    pack.picture("Complet_Box.png", completionBox("Complet_Box.png"));
    pack.picture("Complet_Next.png", button("Complet_Next.png", 150, 70, go, "NEXT"));
    pack.picture("Complet_Reload.png", button("Complet_Reload.png", 150, 70, again, "REPLAY"));
    // The values after the texts are heading top, heading height and name top. Here the body spans
    // y 104 to 168, above the name at 200.
    pack.picture("Back_Box.png", box("Back_Box.png", 560, 360,
                                     {"GO HOME?", "Leave for the main menu?", 30.0f, 56.0f, 200.0f}));
    pack.picture("Back_Yes.png", button("Back_Yes.png", 150, 70, go, "YES"));
    pack.picture("Back_No.png", button("Back_No.png", 150, 70, stop, "NO"));
    pack.picture("Pause_Box.png", box("Pause_Box.png", 500, 340, {"PAUSED", "", 40.0f, 70.0f, 150.0f}));
    pack.picture("Play.png", button("Play.png", 150, 70, go, "RESUME"));
    pack.picture("End_Box.png", box("End_Box.png", 600, 420,
                                    {"THE END", "You found them all!", 34.0f, 64.0f, 250.0f, true}));
    pack.picture("End_Skip.png", button("End_Skip.png", 150, 70, ok, "CONTINUE"));

    // Main menu.
    {
        const Colour fill = hsv(275.0f, 0.55f, 0.45f);
        Canvas title = roundedPlate(450, 250, fill, 28.0f, 5.0f);
        title.roundedRect({14.0f, 14.0f, 422.0f, 222.0f}, 20.0f, withAlpha(hsv(48.0f, 0.8f, 1.0f), 0.25f));
        // Filling again 4 px further in leaves only a thin golden outline of the shape before it.
        title.roundedRect({18.0f, 18.0f, 414.0f, 214.0f}, 17.0f, fill);
        drawText(title, "HIDDEN HOME", {30.0f, 26.0f, 390.0f, 150.0f}, 9.0f,
                 {hsv(48.0f, 0.75f, 1.0f), {0.0f, 0.0f, 0.0f, 0.5f}});
        drawText(title, "Of-the.png", {30.0f, 190.0f, 390.0f, 36.0f}, 2.5f, styleOn(fill));
        pack.picture("Of-the.png", title);
    }
    pack.picture("Main_Play.png", button("Main_Play.png", 260, 110, go, "PLAY"));
    pack.picture("Main_Music_On.png",
                 button("Main_Music_On.png", 100, 100, hsv(150.0f, 0.6f, 0.7f), "ON", 12.0f));
    pack.picture("Main_Music_Off.png",
                 button("Main_Music_Off.png", 100, 100, hsv(0.0f, 0.0f, 0.55f), "OFF", 12.0f));
    pack.picture("Start_Box.png",
                 box("Start_Box.png", 600, 420,
                     {"WELCOME HOME", "Find the hidden objects, earn coins and buy things for your house.",
                      34.0f, 60.0f, 320.0f, true}));
    pack.picture("Start_Skip.png", button("Start_Skip.png", 150, 70, go, "START"));

    // House screen.
    pack.picture("Level_Back.png", button("Level_Back.png", 110, 80, ok, "BACK"));
    // The bound must match the number of entries in kHouseItems.
    for (int n = 1; n <= 5; ++n) {
        const HouseItem& item = kHouseItems[static_cast<std::size_t>(n - 1)];
        const std::string number = std::to_string(n);
        pack.picture("Image-" + number + ".png", houseItem("Image-" + number + ".png", n, item));
        // Despite the names, `Level-1.png` to `Level-5.png` are the BUY buttons of the house
        // items, and the matching `_Text` files are their price captions.
        pack.picture("Level-" + number + ".png", button("Level-" + number + ".png", 120, 70, ok, "BUY"));
        pack.picture("Level-" + number + "_Text.png",
                     priceCaption("Level-" + number + "_Text.png", item.price));
    }
    pack.picture("Level_Earn_Money.png",
                 button("Level_Earn_Money.png", 220, 90, hsv(44.0f, 0.8f, 0.95f), "EARN COINS"));
    pack.picture("Level_Score_Boad.png", scoreBoard("Level_Score_Boad.png"));
    pack.picture("Earn_Box.png",
                 box("Earn_Box.png", 560, 360,
                     {"NOT ENOUGH COINS", "Play levels to earn more coins.", 30.0f, 56.0f, 230.0f}));
    pack.picture("Earn_Skip.png", button("Earn_Skip.png", 150, 70, ok, "OK"));

    // Level map.
    pack.picture("Thread-1.png", thread("Thread-1.png", hsv(30.0f, 0.55f, 0.7f)));
    pack.picture("Thread-2.png", thread("Thread-2.png", hsv(35.0f, 0.4f, 0.82f)));
    for (int level = 1; level <= kLevelCount; ++level) {
        // The `L-2` part is fixed and has nothing to do with the level. The number is plain here
        // but goes through twoDigits() in the completed button's name, so the two patterns differ
        // in more than the word in the middle.
        const std::string plain = "L-2_Level-" + std::to_string(level) + ".png";
        pack.picture(plain, levelButton(plain, level, false));
        const std::string done = "L-2_Level-right-" + twoDigits(level) + ".png";
        pack.picture(done, levelButton(done, level, true));
    }

    pack.picture("particle.png", particleDot());
}

int run(int argc, char** argv) {
    // Exit code 2 means wrong usage and 1 means that the folder or some part of the pack failed; 0
    // means the whole pack was written.
    if (argc != 2) {
        std::cerr << "usage: make_assets OUTDIR\n";
        return 2;
    }
    PackWriter pack(argv[1]);
    std::error_code error;
    // This has to come before the first file is written. A folder that already exists is not an
    // error, and the error_code form reports a failure here instead of throwing.
    fs::create_directories(pack.dir(), error);
    if (error) {
        std::cerr << "make_assets: cannot create " << pack.dir().string() << ": " << error.message() << "\n";
        return 1;
    }
    // A global setting of stb_image_write, so it has to be set before the first picture. It
    // affects the size of the files and the time taken, not the pixels.
    stbi_write_png_compression_level = 9;

    writePictures(pack);
    // The callback sends each particle file through the pack, so these go the same way as the WAV
    // below.
    writeParticleFiles([&](const std::string& name, const std::string& text) { pack.file(name, text); });
    pack.file("Wrong_tap.wav", wavBytes(wrongTapBuzz()));
    addMp3(pack, "sound 53.mp3", clickBlip());
    addMp3(pack, "sound 50.mp3", musicLoop());

    // Checked before the manifest, so that a pack with a failure does not get a new one from this
    // run.
    if (!pack.ok()) {
        return 1;
    }
    pack.writeManifest();
    // Asked again because writing the manifest can fail as well.
    return pack.ok() ? 0 : 1;
}

}  // namespace
}  // namespace hh::tools

int main(int argc, char** argv) {
    return hh::tools::run(argc, argv);
}
