/*
 * Paints the backdrops of the fifteen rooms and keeps the table that ties each level to its
 * painter, the ten drawings it hides and the kinds its clutter is chosen from. A level's row comes
 * from levelTheme(); drawLevel() fits the hidden objects first, then calls the row's scene
 * function with a Kit. What a scene leaves in that Kit steers the later steps: ledges and clutter
 * go by its surfaces, shading by its light and darkness. The scenes also share the Kit's random
 * stream, so an extra number drawn in a scene changes the clutter and decoys that follow.
 */
#include "RoomKit.hpp"

namespace hh::tools::demo::room {

namespace {

// Shows the order used wherever there is a drawWall(): wall, then floor, then furniture from back
// to front, because later paint covers earlier. With y running downwards, the cabinet starts at
// 360, is 90 high and ends at 450, 10 px below the wall's foot at 440, so it stands on the floor
// instead of floating against the wall.
void livingRoom(Kit& k) {
    drawWall(k, Wall::Stripes, hex(0xE9D6B0), hex(0xD8BE8E, 0.8), 0, 440);
    drawFloor(k, Floor::Boards, hex(0x9C6A3E), hex(0x5A3A20), 440);
    skirting(k, 440, hex(0xF2E9D8));
    window(k, 90, 110, 200, 210, Sky::Day, hex(0xF4F0E6), hex(0xB5463C));
    painting(k, 430, 96, 150, 110, hex(0x8C6A2A));
    painting(k, 640, 120, 90, 120, hex(0x5C3B1E));
    shelf(k, 400, 760, 280, hex(0x8C5A32));
    bookcase(k, 800, 120, 200, 330, hex(0x7A4A2A), 4);
    cabinet(k, 330, 360, 300, 90, hex(0x9A6236));
    rug(k, 520, 520, 300, 40, hex(0xA8483A), hex(0xD99A4A));
    plant(k, 60, 470, 130, hex(0xB8643A));
}

void kitchen(Kit& k) {
    drawWall(k, Wall::Tiles, hex(0xF3F1EA), hex(0x5D8FB5), 0, 430);
    drawFloor(k, Floor::Checker, hex(0xE8E2D4), hex(0x6B4C3A), 430);
    window(k, 400, 100, 220, 160, Sky::Day, hex(0xFFFFFF), hex(0xE7C65A));
    shelf(k, 40, 330, 170, hex(0xA8744A));
    // The spacing of the two shelves goes with the default room of 80: clutter standing at 290
    // reaches up to about 210 at most, which stays clear of the shelf at 170. Shelves set closer
    // together need a smaller room.
    shelf(k, 40, 330, 290, hex(0xA8744A));
    shelf(k, 690, 990, 170, hex(0xA8744A));
    shelf(k, 690, 990, 290, hex(0xA8744A));
    cabinet(k, 20, 370, 980, 100, hex(0x6F9A8A));
    hangingLamp(k, 512, 60, hex(0xC8553D));
}

void workshop(Kit& k) {
    drawWall(k, Wall::Boards, hex(0xB48A5C), hex(0x6E4A2A), 0, 450);
    drawFloor(k, Floor::Stone, hex(0x8A8580), hex(0x55504A), 450);
    // A pegboard full of holes.
    setColour(k.cr, hex(0xC9A673));
    cairo_rectangle(k.cr, 330, 90, 380, 230);
    cairo_fill(k.cr);
    setColour(k.cr, hex(0x6E5230));
    // The holes start 10 px inside the board and run in 14 rows (100 to 308) of 23 (340 to 692).
    // They are gathered into one path and filled once after the loops.
    for (double y = 100; y < 315; y += 16) {
        for (double x = 340; x < 705; x += 16) {
            cairo_arc(k.cr, x, y, 2, 0, 2 * kPi);
            // cairo_arc() joins a new circle to the current point with a line. Closing returns
            // that point to the start of the path, so the line runs out and back over itself and
            // encloses nothing. Left open, the lines from the end of one row to the start of the
            // next would enclose wedges, and the fill would colour them.
            cairo_close_path(k.cr);
        }
    }
    cairo_fill(k.cr);
    shelf(k, 30, 290, 160, hex(0x6E4A2A));
    shelf(k, 30, 290, 300, hex(0x6E4A2A));
    shelf(k, 750, 1000, 200, hex(0x6E4A2A));
    // The cloth colour has an alpha of 0, which leaves the workbench bare.
    table(k, 240, 380, 560, 520, hex(0x8A5A30), {0, 0, 0, 0});
    hangingLamp(k, 520, 56, hex(0x4A6A5A));
    // The darkness reached at the corner furthest from the light. Up to a quarter of that distance
    // nothing is darkened, and from there it rises evenly: at 0.625 of the way it is (0.625 -
    // 0.25) / 0.75 = 0.5 of this value, so 0.25.
    k.darkness = 0.5;
}

void garden(Kit& k) {
    outdoors(k, Sky::Day, 300);
    drawFloor(k, Floor::Grass, hex(0x5E9A48), hex(0x86B85A), 340);
    tree(k, 120, 380, 330, hex(0x4C8A3E));
    tree(k, 930, 370, 300, hex(0x5A9A44));
    fence(k, 270, 90, hex(0xEDE6D6));
    // Scattered from 360 down to 560, just short of the tray's top edge at 568, and painted before
    // the bench so that the bench stands in front of them.
    flowers(k, 360, 560, 160);
    // A garden bench.
    table(k, 560, 400, 260, 470, hex(0x7A5A3A), {0, 0, 0, 0});
    // The y must match the top given to fence() above. Clutter here stays within 60 px, and a
    // hidden object whose foot is within 6 px of 270 counts as standing on the fence and gets no
    // ledge.
    k.surfaces.push_back({0, 1024, 270, 60});  // the fence top
    k.darkness = 0.3;
}

void library(Kit& k) {
    drawWall(k, Wall::Panels, hex(0x2F5140), hex(0x24402F), 0, 460);
    drawFloor(k, Floor::Carpet, hex(0x7A2E2E), hex(0xB55A3A), 460);
    // The two bookcases mirror each other, 20 px from either edge (700 + 304 = 1004), and leave
    // the middle free for the painting and the table.
    bookcase(k, 20, 80, 300, 400, hex(0x5C3A20), 5);
    bookcase(k, 700, 80, 304, 400, hex(0x5C3A20), 5);
    painting(k, 410, 100, 200, 140, hex(0xB08A3A));
    table(k, 370, 360, 290, 520, hex(0x6A4222), hex(0x8C2F2F));
    hangingLamp(k, 512, 60, hex(0x3F6A4A));
    k.darkness = 0.5;
}

void kidsRoom(Kit& k) {
    drawWall(k, Wall::Dots, hex(0xBFE0EE), hex(0xFFFFFF, 0.7), 0, 430);
    drawFloor(k, Floor::Boards, hex(0xD9B98C), hex(0x9A7A50), 430);
    window(k, 700, 90, 180, 180, Sky::Day, hex(0xFFFFFF), hex(0xF0B23C));
    shelf(k, 60, 420, 170, hex(0xE86A5A));
    shelf(k, 60, 420, 290, hex(0x5AA0E8));
    cabinet(k, 430, 340, 230, 110, hex(0xF2C14E));
    rug(k, 512, 510, 340, 44, hex(0x6BBF7A), hex(0xF4E27A));
    // A row of bunting.
    for (double x = 30; x < 1000; x += 40) {
        cairo_move_to(k.cr, x, 70);
        cairo_line_to(k.cr, x + 36, 72);
        cairo_line_to(k.cr, x + 18, 104);
        cairo_close_path(k.cr);
        // Dividing by the step turns x into the flag's number: 30 gives 0, 70 gives 1, 150 gives
        // 3, and 190 gives 4, which wraps to the first colour. A new step in the loop needs the
        // same divisor here.
        setColour(k.cr, hex(std::array<std::uint32_t, 4>{0xE85A5A, 0x5AB0E8, 0xF2C14E,
                                                         0x6BBF7A}[static_cast<std::size_t>(x / 40) % 4]));
        cairo_fill(k.cr);
    }
    k.darkness = 0.3;
}

void attic(Kit& k) {
    drawWall(k, Wall::Boards, hex(0x8A6A4A), hex(0x4A3420), 0, 460);
    drawFloor(k, Floor::Boards, hex(0x7A5636), hex(0x3A2818), 460);
    // Roof beams leaning in from both sides.
    for (int side = 0; side < 2; ++side) {
        cairo_move_to(k.cr, side == 0 ? 0 : kScreenWidth, 300);
        cairo_line_to(k.cr, side == 0 ? 360 : kScreenWidth - 360, 0);
        cairo_line_to(k.cr, side == 0 ? 420 : kScreenWidth - 420, 0);
        cairo_line_to(k.cr, side == 0 ? 0 : kScreenWidth, 360);
        cairo_close_path(k.cr);
        setColour(k.cr, hex(0x4A3220));
        cairo_fill(k.cr);
    }
    window(k, 450, 90, 120, 120, Sky::Dusk, hex(0x5A4028), hex(0x6A5A8A));
    // Trunks and boxes.
    for (double x : {60.0, 300.0, 640.0, 860.0}) {
        // Width and height are drawn in separate statements, which fixes their order in the random
        // stream. At most 170 wide, the first trunk ends by 230, clear of the next at 300.
        const double w = k.rng.uniform(130, 170);
        const double h = k.rng.uniform(70, 110);
        // Starting at 460 - h puts the bottom of a trunk on the wall's foot whatever its height.
        cabinet(k, x, 460 - h, w, h, hex(0x8A5A2A));
    }
    shelf(k, 620, 960, 260, hex(0x5A3E24));
    k.darkness = 0.55;
}

void musicRoom(Kit& k) {
    drawWall(k, Wall::Flowers, hex(0x7A2F3A), hex(0x9C4A52, 0.9), 0, 450);
    drawFloor(k, Floor::Boards, hex(0x6A3F22), hex(0x2E1A0E), 450);
    skirting(k, 450, hex(0x3A1E14));
    painting(k, 80, 90, 150, 110, hex(0xC8A050));
    painting(k, 800, 90, 130, 150, hex(0xC8A050));
    shelf(k, 300, 720, 170, hex(0x3A2414));
    shelf(k, 300, 720, 290, hex(0x3A2414));
    // A piano's dark body with its keys.
    cabinet(k, 40, 330, 300, 140, hex(0x2A1A14));
    setColour(k.cr, hex(0xF4F0E6));
    cairo_rectangle(k.cr, 50, 350, 280, 20);
    cairo_fill(k.cr);
    setColour(k.cr, hex(0x111111));
    // Twenty dark keys, the last from 322 to 329, just inside the white strip that ends at 330.
    // They are 12 px deep on a strip of 20, so white shows below them.
    for (double x = 56; x < 326; x += 14) {
        cairo_rectangle(k.cr, x, 350, 7, 12);
    }
    cairo_fill(k.cr);
    cabinet(k, 760, 360, 220, 110, hex(0x5A2E1E));
    hangingLamp(k, 520, 56, hex(0xE8C060));
}

void greenhouse(Kit& k) {
    outdoors(k, Sky::Day, 260);
    // Glass panes over the garden.
    setColour(k.cr, withAlpha(hex(0xE8F6F0), 0.25));
    // At an alpha of 0.25 the pane only pales the garden, which therefore has to be painted before
    // it.
    cairo_rectangle(k.cr, 0, 0, kScreenWidth, 440);
    cairo_fill(k.cr);
    setColour(k.cr, hex(0xF0F0EA));
    // The bound is inclusive so that a bar also falls on the right edge at 1024. Bars are centred
    // on x, so the first and last show only half their width.
    for (double x = 0; x <= kScreenWidth; x += 128) {
        cairo_rectangle(k.cr, x - 4, 0, 8, 440);
    }
    cairo_rectangle(k.cr, 0, 150, kScreenWidth, 7);
    cairo_rectangle(k.cr, 0, 300, kScreenWidth, 7);
    // Uprights and crossbars are filled as one path. Cairo's default winding rule keeps their
    // crossings solid, where the even-odd rule would leave holes.
    cairo_fill(k.cr);
    drawFloor(k, Floor::Stone, hex(0xB09A7A), hex(0x7A6A52), 440);
    shelf(k, 20, 480, 200, hex(0x8A6A4A));
    shelf(k, 560, 1004, 200, hex(0x8A6A4A));
    table(k, 40, 360, 940, 540, hex(0x8A6A4A), {0, 0, 0, 0});
    for (double x : {90.0, 330.0, 700.0, 930.0}) {
        // The pots' base of 360 is the table's top, so the two numbers have to move together.
        plant(k, x, 360, 110, hex(0xB8643A));
    }
    k.darkness = 0.3;
}

void shed(Kit& k) {
    drawWall(k, Wall::Bricks, hex(0x6A4A3A), hex(0x9A5A40), 0, 450);
    drawFloor(k, Floor::Stone, hex(0x7A746A), hex(0x4A4640), 450);
    window(k, 420, 100, 160, 130, Sky::Dusk, hex(0x4A3A2A), hex(0x5A6A4A));
    shelf(k, 30, 360, 160, hex(0x7A5A3A));
    shelf(k, 30, 360, 290, hex(0x7A5A3A));
    shelf(k, 640, 1000, 160, hex(0x7A5A3A));
    shelf(k, 640, 1000, 290, hex(0x7A5A3A));
    table(k, 300, 390, 420, 520, hex(0x6A4A2A), {0, 0, 0, 0});
    k.darkness = 0.5;
}

void pantry(Kit& k) {
    drawWall(k, Wall::Diamonds, hex(0xE6D3A8), hex(0xD4B97A, 0.8), 0, 450);
    drawFloor(k, Floor::Checker, hex(0xC9B08A), hex(0x8A6A4A), 450);
    for (double y : {150.0, 270.0, 390.0}) {
        // Shelves 120 px apart with a room of 90 leave 30 px between the tallest clutter and the
        // shelf above.
        shelf(k, 20, 1004, y, hex(0x8A5A32), 90);
        jars(k, 30 + k.rng.uniform(0, 60), 300, y);
        jars(k, 720, 1000, y);
    }
    // The jars took the shelves' ends: clutter stands only in the middle.
    for (Surface& s : k.surfaces) {
        s.x0 = 310;
        s.x1 = 710;
    }
    hangingLamp(k, 512, 50, hex(0xD4A03A));
}

void study(Kit& k) {
    drawWall(k, Wall::Panels, hex(0x8C6A44), hex(0x6A4C2C), 0, 440);
    drawFloor(k, Floor::Carpet, hex(0x2E4A6A), hex(0x4A6A8A), 440);
    window(k, 60, 100, 180, 170, Sky::Day, hex(0xEDE6D6), hex(0x2E5A8A));
    bookcase(k, 770, 80, 230, 380, hex(0x5A3A20), 4);
    painting(k, 360, 90, 160, 110, hex(0x3A2A1A));
    table(k, 250, 330, 480, 520, hex(0x6A4222), {0, 0, 0, 0});
    shelf(k, 300, 700, 230, hex(0x5A3A20));
}

void bedroom(Kit& k) {
    drawWall(k, Wall::Stripes, hex(0x2E3A66), hex(0x3A4A7A, 0.8), 0, 440);
    drawFloor(k, Floor::Boards, hex(0x5A4030), hex(0x2A1C14), 440);
    window(k, 420, 90, 190, 190, Sky::Night, hex(0xC9C2B0), hex(0x6A4A8A));
    // The bed, its quilt patched in squares.
    fillVertical(k.cr, 620, 290, 380, 180, hex(0x6A4A30), hex(0x3A2A1A));
    // Four rows of twelve patches. Each is 29 px on a step of 30, so a 1 px seam of the bed shows
    // between them, and each is filled at once because its colour is its own.
    for (double y = 340; y < 460; y += 30) {
        for (double x = 640; x < 990; x += 30) {
            setColour(k.cr,
                      hex(std::array<std::uint32_t, 4>{0xB55A6A, 0xE8C07A, 0x6A8AB5,
                                                       0xF0E6D0}[static_cast<std::size_t>(k.rng.below(4))]));
            cairo_rectangle(k.cr, x, y, 29, 29);
            cairo_fill(k.cr);
        }
    }
    shelf(k, 60, 380, 170, hex(0x4A3424));
    cabinet(k, 40, 330, 240, 140, hex(0x6A4A30));
    hangingLamp(k, 300, 60, hex(0xF0D080));
    k.darkness = 0.5;
    k.light = hex(0xFFE0A0);
}

void terrace(Kit& k) {
    // Set by hand because this scene paints its sky itself instead of calling outdoors(). It makes
    // ledgeUnder() put a post beneath a ledge.
    k.outdoor = true;
    skyGradient(k.cr, 0, 0, kScreenWidth, 330, Sky::Day);
    glow(k.cr, 200, 110, 140, withAlpha(hex(0xFFF7C0), 0.9));
    setColour(k.cr, hex(0xFFF3A8));
    cairo_arc(k.cr, 200, 110, 36, 0, 2 * kPi);
    cairo_fill(k.cr);
    // Moves the light onto the sun, so glow and shading spread from there. The furthest corner is
    // then the bottom right, hypot(824, 658) or about 1054 px away, and the scene is darkest
    // there.
    k.lightX = 200;
    k.lightY = 110;
    fillVertical(k.cr, 0, 250, kScreenWidth, 110, hex(0x3A8AC0), hex(0x6AB8D8));  // the sea
    setColour(k.cr, withAlpha(hex(0xFFFFFF), 0.5));
    for (int w = 0; w < 60; ++w) {
        cairo_rectangle(k.cr, k.rng.uniform(0, 1000), k.rng.uniform(260, 350), k.rng.uniform(10, 40), 2);
    }
    // One fill for all the glints keeps them evenly half clear: where two overlap, filling them
    // singly would make a brighter patch.
    cairo_fill(k.cr);
    // The sand starts at 350, over the last 10 px of the sea, which runs to 360, so no gap shows
    // at the shore.
    drawFloor(k, Floor::Sand, hex(0xE8D2A0), hex(0xB89A6A), 350);
    // Railing posts and a striped awning.
    for (double x = 0; x < kScreenWidth; x += 80) {
        fillVertical(k.cr, x, 0, 40, 60, hex(0xE85A4A), hex(0xC84A3A));
        fillVertical(k.cr, x + 40, 0, 40, 60, hex(0xFFFFFF), hex(0xE6E6E6));
    }
    table(k, 120, 380, 300, 530, hex(0xEDE6D6), hex(0x5AA0D8));
    table(k, 620, 400, 300, 540, hex(0xEDE6D6), hex(0xF2C14E));
    // Lets clutter stand in a row along the top of the sand, up to 60 px high.
    k.surfaces.push_back({0, 1024, 350, 60});
    k.darkness = 0.25;
}

void parlour(Kit& k) {
    drawWall(k, Wall::Flowers, hex(0x2E5A3A), hex(0xC8A050, 0.6), 0, 450);
    drawFloor(k, Floor::Carpet, hex(0x8A2A2A), hex(0xC8A050), 450);
    fireplace(k, 380, 220, 270, 230);
    painting(k, 420, 70, 190, 110, hex(0xC8A050));
    bookcase(k, 20, 100, 250, 360, hex(0x5A3420), 4);
    cabinet(k, 760, 340, 240, 120, hex(0x6A3A22));
    // With its foot at 330 the tree stands on the cabinet, whose box begins at 340, and not on the
    // floor at 450.
    tree(k, 860, 330, 250, hex(0x2E6A3A));
    k.darkness = 0.5;
    k.light = hex(0xFFC070);
}

// clang-format off
const std::array<LevelTheme, 15> kThemes{{
    {{"old key", "teacup", "bells", "butterfly", "apple", "umbrella", "hourglass", "teddy bear", "dice", "lantern"}, livingRoom, "cup teapot book frame lamp bear time fruit round"},
    {{"frying pan", "teapot", "banana", "cherry", "cheese", "bread", "mug", "lemon", "orange", "juice"}, kitchen, "fruit cup teapot kitchen bread nut"},
    {{"hammer", "saw", "screwdriver", "padlock", "cog", "magnet", "mallet", "paint roller", "trowel", "anvil"}, workshop, "tool metal brush lock key gadget lamp"},
    {{"ladybird", "snail", "daffodil", "tulips", "toadstool", "acorn", "pumpkin", "watermelon", "moth", "wagon"}, garden, "flower leaf mushroom bug butterfly nut fruit bag"},
    {{"blue book", "magnifier", "feather", "oil lamp", "mug", "old key", "hourglass", "teacup", "picture frame", "binoculars"}, library, "book glass lamp time feather frame key cup"},
    {{"rubber duck", "beach ball", "toy train", "small bear", "balloon", "party hat", "dice", "sledge", "toadstool", "sneaker"}, kidsRoom, "toy ball bear hat animal shoe book fruit round"},
    {{"top hat", "binoculars", "lantern", "keyring", "umbrella", "record", "basket", "old key", "camera", "iron"}, attic, "hat lamp bag key lock time frame book toy"},
    {{"guitar", "violin", "trumpet", "maracas", "record", "bells", "disc", "megaphone", "teacup", "cat"}, musicRoom, "string brass round bell cup book frame lamp"},
    {{"daisies", "blossom", "maple leaf", "leaf", "cherry", "strawberry", "pear", "small toadstool", "paper bag", "ladybird"}, greenhouse, "flower leaf fruit mushroom bug nut bag"},
    {{"broom", "axe", "yellow lock", "mallet", "potato", "paper bag", "acorn", "snail", "sneaker", "magnifier"}, shed, "tool brush metal lock nut bag lamp key"},
    {{"tomatoes", "potato", "orange", "pear", "strawberry", "cheese", "bread", "candy apples", "watermelon", "basket"}, pantry, "fruit bread nut cup kitchen bag"},
    {{"scissors", "stapler", "tape", "paperclip", "pushpin", "eraser", "magnifier", "camera", "megaphone", "yellow cup"}, study, "office book glass gadget cup lamp time frame feather"},
    {{"small bear", "green book", "toothbrush", "sneaker", "moth", "party hat", "balloon", "keyring", "mug", "cat"}, bedroom, "bear book toy shoe hat cup round lamp time"},
    {{"anchor", "beach ball", "umbrella", "lemon", "orange", "juice", "binoculars", "camera", "sneaker", "rubber duck"}, terrace, "ball cup fruit anchor glass umbrella bag"},
    {{"wreath", "bells", "candy apples", "teddy bear", "toy train", "top hat", "teapot", "books", "violin", "butterfly"}, parlour, "bell round toy book teapot cup frame lamp time bear"},
}};
// clang-format on

}  // namespace

// The level must be 1 to 15, as the array's [] does not check: level 1 reads row 0 and level 15
// row 14. A row's position is its level, so moving one renumbers rooms. Names in `hidden` are
// looked up with clipArt(), and their order is the order of fitting. belongs() matches `kinds` as
// whole words, so they must be parted by single spaces. The reference points into a constant table
// and stays valid.
const LevelTheme& levelTheme(int level) {
    return kThemes[static_cast<std::size_t>(level - 1)];
}

}  // namespace hh::tools::demo::room
