// What the demo pack's rooms are drawn with: the drawing kit of a scene (its Cairo context, the clip
// art, the surfaces clutter may stand on, the light), the walls, floors and furniture drawn into it
// (Furniture.cpp), and the fifteen rooms with the drawings each hides (Rooms.cpp). Scenes.cpp lays a
// level out and draws it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <vector>

#include "../PackSizes.hpp"
#include "ClipArt.hpp"
#include "Painter.hpp"

namespace hh::tools::demo::room {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kTrayTop = kScreenHeight - 200;  // picture y of the thumbnail tray's top edge
inline constexpr double kBandBottom = 64;                // the band behind the clock and the buttons

/// A deterministic stream of numbers from a seed.
class Rng {
  public:
    explicit Rng(std::uint32_t seed) : state_(mixBits(seed * 2654435761U + 12345U)) {}
    std::uint32_t next() { return state_ = mixBits(state_ + 0x9E3779B9U); }
    double uniform(double lo, double hi) {
        return lo + (hi - lo) * static_cast<double>(next() % 100000) / 100000.0;
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
    bool chance(double p) { return uniform(0, 1) < p; }

  private:
    std::uint32_t state_;
};

/// Where clutter may stand: a level top edge from x0 to x1, with room above it.
struct Surface {
    double x0, x1, y, room;
};

/// What a scene is drawn with.
struct Kit {
    cairo_t* cr;
    ClipArtRenderer& art;
    Rng rng;
    std::vector<Surface> surfaces;
    std::vector<const ClipArt*> clutter;  // drawings the scene may scatter (never its hidden ones)
    std::size_t dealt = 0;                // how many of them pick() has dealt
    Colour light = hex(0xFFF1C8);
    double lightX = 512, lightY = 200;
    double darkness = 0.42;      // of the corners, from the light outwards
    double floorTop = kTrayTop;  // where the floor or the ground begins
    bool outdoor = false;        // a ledge outdoors stands on a post
};

// ---- walls, floors and furniture (Furniture.cpp) --------------------------------------------------

enum class Wall { Stripes, Diamonds, Bricks, Boards, Tiles, Flowers, Panels, Dots };
enum class Floor { Boards, Checker, Grass, Stone, Sand, Carpet };
enum class Sky { Day, Dusk, Night };

void drawWall(Kit& k, Wall kind, Colour a, Colour b, double y0, double y1);
void drawFloor(Kit& k, Floor kind, Colour a, Colour b, double y0);
void skirting(Kit& k, double y, Colour c);
/// A painted landscape in a frame.
void painting(Kit& k, double x, double y, double w, double h, Colour frame);
void skyGradient(cairo_t* cr, double x, double y, double w, double h, Sky sky);

void window(Kit& k, double x, double y, double w, double h, Sky sky, Colour frame, Colour curtain);
void shelf(Kit& k, double x0, double x1, double y, Colour wood, double room = 80);
/// A bookcase: rows of books with gaps where clutter stands.
void bookcase(Kit& k, double x, double y, double w, double h, Colour wood, int rows);
void cabinet(Kit& k, double x, double y, double w, double h, Colour wood);
void table(Kit& k, double x, double y, double w, double floorY, Colour wood, Colour cloth);
void plant(Kit& k, double cx, double baseY, double height, Colour pot);
void rug(Kit& k, double cx, double cy, double rx, double ry, Colour a, Colour b);
void hangingLamp(Kit& k, double x, double y, Colour shadeColour);
void fireplace(Kit& k, double x, double y, double w, double h);
void jars(Kit& k, double x0, double x1, double y);
void tree(Kit& k, double x, double baseY, double h, Colour leaves);
void fence(Kit& k, double y, double h, Colour c);
void flowers(Kit& k, double y0, double y1, int count);
void outdoors(Kit& k, Sky sky, double horizon);

// ---- the fifteen rooms (Rooms.cpp) ----------------------------------------------------------------

struct LevelTheme {
    std::array<const char*, 10> hidden;
    void (*scene)(Kit&);
    const char* kinds;  // the kinds of drawing that belong in the scene: its clutter is mostly these
};

/// The room of level `level` (1 to 15).
const LevelTheme& levelTheme(int level);

}  // namespace hh::tools::demo::room
