/*
 * Looks up drawings in a fixed table and renders their SVG files into Cairo contexts, cropped to
 * the part that is visibly painted. Before a drawing is placed, it is rendered once into an
 * off-screen square to measure its ink box, and that result is cached by file path. Both the
 * aspect query and the real drawing start from this cached box, so they agree on the shape.
 * Drawing then opens the SVG again and renders it through a transform that fits the box into the
 * caller's rectangle. An unknown name ends the program, while a file that can't be rendered is
 * reported on stderr and leads to a false return.
 */
#include "ClipArt.hpp"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace hh::tools::demo {

namespace {

// clang-format off
constexpr std::array<ClipArt, 93> kClipArt{{
    {"old key",      "tools/chiave_architetto_france_01.svg",              "key"},
    {"keyring",      "tools/keyring_as_.svg",                              "key"},
    {"padlock",      "tools/padlock_aj_ashton_01.svg",                     "lock"},
    {"yellow lock",  "tools/lock.svg",                                     "lock"},
    {"hammer",       "tools/hammer_nicu_buculei_01.svg",                   "tool"},
    {"screwdriver",  "tools/screwdriver_peterm_.svg",                      "tool"},
    {"saw",          "tools/saw_peterm_.svg",                              "tool"},
    {"axe",          "tools/axe_peterm_.svg",                              "tool"},
    {"mallet",       "tools/wooden_mallot_benji_park_.svg",                "tool"},
    {"trowel",       "tools/trowel_benji_park_01.svg",                     "tool"},
    {"broom",        "tools/broom_nicu_buculei_01.svg",                    "brush"},
    {"paint roller", "tools/paint_roller_gerald_g._01.svg",                "brush"},
    {"toothbrush",   "tools/toothbrush_and_paste_ganson.svg",              "brush"},
    {"magnet",       "tools/calamita_architetto_fran_01.svg",              "metal"},
    {"cog",          "tools/cog_01.svg",                                   "metal"},
    {"iron",         "tools/ferro_da_stiro_architett_01.svg",              "metal"},
    {"anvil",        "tools/blacksmith_anvil_ganson.svg",                  "metal"},
    {"lantern",      "tools/hurricane_lamp_ganson.svg",                    "lamp"},
    {"oil lamp",     "tools/lampada_di_aladino_alad_01.svg",               "lamp"},
    {"magnifier",    "tools/magnifying_glass_01.svg",                      "glass"},
    {"binoculars",   "tools/binocolo_bn_architetto_f_01.svg",              "glass"},
    {"frying pan",   "tools/pan_frouke_01.svg",                            "kitchen"},
    {"scissors",     "tools/scissors.svg",                                 "office"},
    {"umbrella",     "tools/umbrella.svg",                                 "umbrella"},
    {"camera",       "tools/digital_camera_nicu_bucu_01.svg",              "gadget"},
    {"hourglass",    "office/clessidra_architetto_fra_01.svg",             "time"},
    {"yellow cup",   "office/cup_rollandin_francesco_.svg",                "cup"},
    {"feather",      "office/feather.svg",                                 "feather"},
    {"eraser",       "office/eraser.svg",                                  "office"},
    {"paperclip",    "office/paperclip.svg",                               "office"},
    {"tape",         "office/scotch_rollandin_france_01.svg",              "office"},
    {"stapler",      "office/stappler.svg",                                "office"},
    {"pushpin",      "office/pin_-red_nicu_buculei_01.svg",                "office"},
    {"picture frame","office/picture_frame_jakob_chao_.svg",               "frame"},
    {"megaphone",    "office/megaphone_nicu_buculei_01.svg",               "gadget"},
    {"apple",        "food/apple_bitten_dan_gerhard_01.svg",               "fruit"},
    {"juice",        "food/juice_glass_andremarcel._01.svg",               "cup"},
    {"pumpkin",      "food/pumpkin_erik_postma_01.svg",                    "fruit"},
    {"watermelon",   "food/watermelon_james_kilfige_01.svg",               "fruit"},
    {"tomatoes",     "food/pomodori_architetto_fran_01.svg",               "fruit"},
    {"candy apples", "food/candied_apples_ganson.svg",                     "fruit"},
    {"acorn",        "plants/acorn_jonathan_dietrich_01.svg",              "nut"},
    {"daffodil",     "plants/daffodil_jonathan_dietri_01.svg",             "flower"},
    {"maple leaf",   "plants/fall_coloured_leaf_geral_01.svg",             "leaf"},
    {"leaf",         "plants/leaf_01.svg",                                 "leaf"},
    {"toadstool",    "plants/mushroom.svg",                                "mushroom"},
    {"small toadstool", "plants/toadstool_daniel_steele_r.svg",            "mushroom"},
    {"tulips",       "plants/tulips_ganson.svg",                           "flower"},
    {"potato",       "plants/potato_nicu_buculei_01.svg",                  "nut"},
    {"daisies",      "plants/flowers_jonathan_dietric_01.svg",             "flower"},
    {"dice",         "recreation/dice.svg",                                "toy"},
    {"sledge",       "recreation/sledge_01.svg",                           "toy"},
    {"disc",         "electronics/cd.svg",                                 "round"},
    {"basket",       "containers/cesto_architetto_frances_01.svg",         "bag"},
    {"paper bag",    "containers/paperbag1_juliane_krug.svg",              "bag"},
    {"wreath",       "decorations/evergreen_wreath_with_large_holly_01.svg", "round"},
    {"blossom",      "decorations/sakura_01.svg",                          "flower"},
    {"bells",        "recreation/holiday/christmas/jingle_bells_01.svg",   "bell"},
    {"teapot",       "food/beverages/teapot_ganson.svg",                   "teapot"},
    {"teacup",       "food/beverages/teacup_ganson.svg",                   "cup"},
    {"guitar",       "recreation/music/guitar_ganson.svg",                 "string"},
    {"violin",       "recreation/music/violin_colour_ganson.svg",          "string"},
    {"trumpet",      "recreation/music/trumpet_b_flat_colour_ganso.svg",   "brass"},
    {"balloon",      "recreation/party/balloon-purple-aj.svg",             "ball"},
    {"teddy bear",   "recreation/toys/teddybear_jarno_vasamaa_.svg",       "bear"},
    {"small bear",   "recreation/toys/simple_teddy_bear_gerald_01.svg",    "bear"},
    {"sneaker",      "recreation/sports/tennis_shoe_jarno_vasama_.svg",    "shoe"},
    {"party hat",    "recreation/party/hat_01.svg",                        "hat"},
    {"top hat",      "recreation/party/tophat_benji_park_01.svg",          "hat"},
    {"butterfly",    "animals/bugs/butterfly_jonathan_dietr_01.svg",       "butterfly"},
    {"moth",         "animals/bugs/butterfly_jonvdveen_01.svg",            "butterfly"},
    {"cat",          "animals/mammals/housecats/gatto_cat_architetto_fra_01.svg", "animal"},
    {"ladybird",     "animals/bugs/ladybug_01.svg",                        "bug"},
    {"anchor",       "transportation/anchor.svg",                          "anchor"},
    {"blue book",    "education/books/book_01.svg",                        "book"},
    {"green book",   "education/books/closed_book_01.svg",                 "book"},
    {"books",        "education/books/stack_of_books_01.svg",              "book"},
    {"rubber duck",  "recreation/toys/rubber_duck1_ganson.svg",            "animal"},
    {"banana",       "food/fruit/banana.svg",                              "fruit"},
    {"pear",         "food/fruit/pear_01.svg",                             "fruit"},
    {"cherry",       "food/fruit/cherry_jonathan_dietrich_01.svg",         "fruit"},
    {"strawberry",   "food/fruit/strawberry_01.svg",                       "fruit"},
    {"lemon",        "food/fruit/lemon_whole_ganson.svg",                  "fruit"},
    {"orange",       "food/fruit/orange.svg",                              "fruit"},
    {"bread",        "food/breads_and_carbs/bread_01.svg",                 "bread"},
    {"cheese",       "food/dairy/cheese_01.svg",                           "bread"},
    {"snail",        "animals/bugs/lumaca_architetto_france_01.svg",       "bug"},
    {"mug",          "food/beverages/mug.svg",                             "cup"},
    {"maracas",      "recreation/music/maracas_ganson.svg",                "brass"},
    {"record",       "recreation/music/45_rpm_record_gerald_g._01.svg",    "round"},
    {"beach ball",   "recreation/toys/beach_ball_01.svg",                  "ball"},
    {"toy train",    "recreation/toys/kiddy_train_orlando_kara_.svg",      "toy"},
    {"wagon",        "recreation/toys/wagon_01.svg",                       "toy"},
}};
// clang-format on

}  // namespace

// The span views a table with static storage, so it and references to its entries stay valid for
// the whole run.
std::span<const ClipArt> clipArtList() {
    return kClipArt;
}

// Scans the table in order and compares the text of the names, so if two entries shared a name,
// the second could never be reached.
const ClipArt& clipArt(const std::string& name) {
    for (const ClipArt& art : kClipArt) {
        if (name == art.name) {
            return art;
        }
    }
    std::fprintf(stderr, "make_demo_pack: no drawing called '%s'\n", name.c_str());
    // The function returns a reference and has no entry to fall back on, so it stops here after
    // naming the missing drawing.
    std::abort();
}

// The folder is joined to file names with a "/" later on, and nothing is opened until a drawing is
// first measured.
ClipArtRenderer::ClipArtRenderer(std::string folder) : folder_(std::move(folder)) {}

namespace {

// Returns a handle the caller owns and must release with g_object_unref, or null when the file
// can't be loaded. The error's details are freed here and not passed on; ink() prints a general
// message instead.
RsvgHandle* openSvg(const std::string& path) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &error);
    if (error != nullptr) {
        g_error_free(error);
    }
    return handle;
}

}  // namespace

// Measures a drawing on first use and answers from the cache afterwards. Failures are cached too,
// so a bad file is reported once and not tried again. The returned reference stays valid as more
// drawings are added, because std::map doesn't move its elements.
const ClipArtRenderer::Ink& ClipArtRenderer::ink(const ClipArt& art) {
    auto found = inks_.find(art.file);
    if (found != inks_.end()) {
        return found->second;
    }
    Ink ink;
    if (RsvgHandle* handle = openSvg(folder_ + "/" + art.file)) {
        // Render the whole document into a square viewport and find where its ink lies.
        constexpr int kProbe = 512;
        // The ink box is measured in this viewport's units, so draw() must render into a viewport
        // of the same size for the numbers to match.
        ink.docWidth = kProbe;
        ink.docHeight = kProbe;
        cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kProbe, kProbe);
        cairo_t* cr = cairo_create(probe);
        const RsvgRectangle viewport{0, 0, kProbe, kProbe};
        GError* error = nullptr;
        // librsvg scales the document to fit the viewport and centres it, keeping its proportions.
        // A document twice as wide as high fills 512 by 256 with empty bands of 128 above and
        // below, which is one reason the ink has to be searched for.
        if (rsvg_handle_render_document(handle, cr, &viewport, &error)) {
            // Cairo requires a flush before the surface's pixels are read directly.
            cairo_surface_flush(probe);
            const unsigned char* data = cairo_image_surface_get_data(probe);
            const int stride = cairo_image_surface_get_stride(probe);
            // The box starts inside out, so the first ink pixel sets all four edges, and x1 stays
            // at -1 when there is none.
            int x0 = kProbe, y0 = kProbe, x1 = -1, y1 = -1;
            for (int y = 0; y < kProbe; ++y) {
                // The stride is in bytes, so the row offset is added to the byte pointer before
                // the cast to 32-bit pixels.
                const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
                for (int x = 0; x < kProbe; ++x) {
                    // Alpha is the top byte of an ARGB32 pixel, whatever the machine's byte order.
                    // Pixels with alpha of 24 or less out of 255 are ignored, so faint fringes and
                    // soft shadows don't enlarge the box.
                    if ((row[x] >> 24) > 24) {
                        x0 = std::min(x0, x), x1 = std::max(x1, x);
                        y0 = std::min(y0, y), y1 = std::max(y1, y);
                    }
                }
            }
            // A document that renders but shows no ink stays not ok, which keeps a zero width or
            // height out of the divisions in aspect() and draw().
            if (x1 >= x0) {
                // Both edges are inclusive, hence the + 1: ink from column 100 to column 355 is
                // 256 wide.
                ink.x = x0, ink.y = y0, ink.w = x1 - x0 + 1, ink.h = y1 - y0 + 1;
                ink.ok = true;
            }
        } else if (error != nullptr) {
            g_error_free(error);
        }
        // The pixel pointer taken above belongs to the surface and must not be used after this
        // point.
        cairo_destroy(cr);
        cairo_surface_destroy(probe);
        g_object_unref(handle);
    }
    // Reached for a file that didn't open, one that failed to render and one that came out blank.
    if (!ink.ok) {
        std::fprintf(stderr, "make_demo_pack: cannot render %s/%s\n", folder_.c_str(), art.file);
    }
    return inks_.emplace(art.file, ink).first->second;
}

// An ink box of 256 by 128 gives 2.0. A drawing that can't be rendered counts as square, so
// callers still get a usable number; draw() is what reports the failure to them.
double ClipArtRenderer::aspect(const ClipArt& art) {
    const Ink& i = ink(art);
    return i.ok ? i.w / i.h : 1.0;
}

// Maps the cached ink box onto the caller's rectangle and renders the SVG through that mapping.
// Nothing is clipped, so faint pixels left out of the ink box may fall slightly outside the
// rectangle.
bool ClipArtRenderer::draw(cairo_t* cr, const ClipArt& art, double x, double y, double w, double h,
                           bool trial) {
    const Ink& i = ink(art);
    if (!i.ok) {
        return false;
    }
    // The cache keeps only measurements, not handles, so the file is opened again for each
    // drawing.
    RsvgHandle* handle = openSvg(folder_ + "/" + art.file);
    if (handle == nullptr) {
        return false;
    }
    // Comes after the file has been measured and opened, so a missing or blank file never enters
    // the set.
    if (!trial) {
        used_.insert(art.file);
    }
    // The smaller ratio lets both sides fit. Ink of 256 by 128 in a 100 by 100 box gives min(0.39,
    // 0.78), so it is drawn 100 by 50 with 25 left free above and below.
    const double scale = std::min(w / i.w, h / i.h);
    cairo_save(cr);
    // Cairo applies the last transform first: a point is moved so the ink's corner is at the
    // origin, then scaled, then moved to its centred place in the box. Reordering these calls
    // would scale the offsets as well.
    cairo_translate(cr, x + (w - i.w * scale) / 2.0, y + (h - i.h * scale) / 2.0);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -i.x, -i.y);
    // The same viewport as in the probe, so the ink lands at the measured coordinates.
    const RsvgRectangle viewport{0, 0, i.docWidth, i.docHeight};
    GError* error = nullptr;
    const bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
    if (error != nullptr) {
        g_error_free(error);
    }
    // Undoes the translate and scale calls, so the caller's next drawing isn't affected.
    cairo_restore(cr);
    g_object_unref(handle);
    return ok;
}

}  // namespace hh::tools::demo
