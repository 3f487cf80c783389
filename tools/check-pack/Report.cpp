/*
 * Turns a PackResult into marked screenshots and an HTML page. Each screenshot is decoded into a
 * Canvas, gets its red tints, outlines and numbers, and is written back over the same file. The
 * page then links those pictures and lists the rows, faults first and then the whole table. The
 * pictures must already be in the folder, and a result should be reported once, since a second run
 * would draw over the first one's marks.
 */
#include "tools/check-pack/Report.hpp"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/PngDecoder.hpp"

namespace hh::checkpack {

namespace {

struct Rgb {
    std::uint8_t r, g, b;
};
constexpr Rgb kHolds{40, 220, 60};
constexpr Rgb kFails{235, 30, 30};
constexpr Rgb kNote{245, 170, 20};
constexpr Rgb kWhite{255, 255, 255};

/// Digits 0 to 9 in a 3 x 5 grid, one row of three bits a line, top line first.
constexpr std::array<std::array<std::uint8_t, 5>, 10> kDigits{{
    {7, 5, 5, 5, 7},
    {2, 6, 2, 2, 7},
    {7, 1, 7, 4, 7},
    {7, 1, 7, 1, 7},
    {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7},
    {7, 4, 7, 5, 7},
    {7, 1, 1, 1, 1},
    {7, 5, 7, 5, 7},
    {7, 5, 7, 1, 7},
}};

/// An RGBA picture to draw on, in picture coordinates (origin top left).
class Canvas {
  public:
    explicit Canvas(DecodedPicture picture) : p_(std::move(picture)) {}

    // Paints columns x0 to x1 - 1 and rows y0 to y1 - 1. The corners are first cut to the picture,
    // so callers may pass boxes that hang over an edge, and one wholly outside paints nothing.
    void fill(int x0, int y0, int x1, int y1, Rgb c) {
        x0 = std::max(x0, 0), y0 = std::max(y0, 0);
        x1 = std::min(x1, p_.width), y1 = std::min(y1, p_.height);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                // Four bytes a pixel, rows from the top: in a picture 1280 wide, the pixel (2, 1)
                // starts at byte (1280 + 2) * 4 = 5128. The cast comes first so that the product
                // is worked out in size_t.
                std::uint8_t* px = &p_.rgba[(static_cast<std::size_t>(y) * p_.width + x) * 4];
                px[0] = c.r, px[1] = c.g, px[2] = c.b, px[3] = 255;
            }
        }
    }

    /// A frame `thickness` pixels wide just inside (x0, y0)-(x1, y1).
    void outline(int x0, int y0, int x1, int y1, Rgb c, int thickness) {
        fill(x0, y0, x1, y0 + thickness, c);
        fill(x0, y1 - thickness, x1, y1, c);
        fill(x0, y0, x0 + thickness, y1, c);
        fill(x1 - thickness, y0, x1, y1, c);
    }

    /// Halfway from the pixel at (x, y) to `c`.
    void tint(int x, int y, Rgb c) {
        // This writes to the pixel directly and not through fill(), so it needs its own bounds
        // test.
        if (x < 0 || y < 0 || x >= p_.width || y >= p_.height) {
            return;
        }
        std::uint8_t* px = &p_.rgba[(static_cast<std::size_t>(y) * p_.width + x) * 4];
        // The sum is an int, so it does not wrap at 255: a red of 200 tinted with 235 gives 435 /
        // 2 = 217. Alpha stays as it was.
        px[0] = static_cast<std::uint8_t>((px[0] + c.r) / 2);
        px[1] = static_cast<std::uint8_t>((px[1] + c.g) / 2);
        px[2] = static_cast<std::uint8_t>((px[2] + c.b) / 2);
    }

    /// `number` in white on a plate of `plate` whose top left corner is (x, y).
    void label(int x, int y, int number, Rgb plate) {
        const std::string digits = std::to_string(number);
        constexpr int kScale = 3;
        // Each digit takes four cells, three for the glyph and one for the gap, and one more cell
        // makes the left margin. Two digits at scale 3 give 2 * 4 * 3 + 3 = 27 pixels. The plate
        // is seven cells high: five rows and a margin above and below.
        const int width = static_cast<int>(digits.size()) * 4 * kScale + kScale;
        // Moves the plate back into the picture: one digit is 15 wide, so at x = 1270 in a picture
        // of 1280 it goes to 1265. The inner max keeps the upper limit from falling below 0 in a
        // tiny picture, which std::clamp does not allow.
        x = std::clamp(x, 0, std::max(0, p_.width - width));
        y = std::clamp(y, 0, std::max(0, p_.height - 7 * kScale));
        fill(x, y, x + width, y + 7 * kScale, plate);
        for (std::size_t d = 0; d < digits.size(); ++d) {
            // Counts on `number` being 0 or more, so that its text holds digits only.
            const auto& glyph = kDigits[static_cast<std::size_t>(digits[d] - '0')];
            for (int row = 0; row < 5; ++row) {
                for (int col = 0; col < 3; ++col) {
                    // 4 >> col is 4, 2, 1 from left to right, so a row of 5 paints the left and
                    // right cells and leaves the middle one.
                    if (glyph[static_cast<std::size_t>(row)] & (4 >> col)) {
                        const int px = x + kScale + (static_cast<int>(d) * 4 + col) * kScale;
                        const int py = y + kScale + row * kScale;
                        fill(px, py, px + kScale, py + kScale, kWhite);
                    }
                }
            }
        }
    }

    int height() const { return p_.height; }
    const DecodedPicture& picture() const { return p_; }

  private:
    DecodedPicture p_;
};

// Returns false whatever happens, so a caller can give the reason and leave in one statement. A
// null `why` drops the reason.
bool fail(std::string* why, std::string reason) {
    if (why) {
        *why = std::move(reason);
    }
    return false;
}

bool annotate(const std::filesystem::path& file, const LevelView& view, std::string* why) {
    std::ifstream in(file, std::ios::binary);
    // The stream itself is not tested: a file that does not open gives an empty vector, which goes
    // to the decoder like any other bytes.
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    std::optional<DecodedPicture> shot = decodePng(bytes);
    if (!shot) {
        return fail(why, "cannot read the screenshot " + file.string());
    }
    Canvas canvas(std::move(*shot));
    const auto draw = [&canvas](const MarkedBox& marked) {
        // An empty box gets no outline, though the loop below still draws its number when it has a
        // fault or a note.
        if (marked.box.empty()) {
            return;
        }
        // Drawing coordinates have y up; the picture's rows run down.
        const int x0 = static_cast<int>(marked.box.minX());
        // The far edges are rounded and the near ones cut down: a box from 10.7 to 100.5 gives x0
        // = 10 and x1 = 101, and so covers columns 10 to 100.
        const int x1 = static_cast<int>(marked.box.maxX() + 0.5f);
        // The top of the box becomes the smaller row. In a picture 720 high, a box from y = 100 to
        // y = 150 runs from row 570 to row 620.
        const int y0 = canvas.height() - static_cast<int>(marked.box.maxY() + 0.5f);
        const int y1 = canvas.height() - static_cast<int>(marked.box.minY());
        const Rgb colour = !marked.ok ? kFails : marked.note ? kNote : kHolds;
        canvas.outline(x0, y0, x1, y1, colour, marked.ok && !marked.note ? 2 : 3);
        if (marked.markCentre) {
            const int cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
            // A cross 13 pixels long and 3 thick, even about the centre: cx - 6 to cx + 6, and cy
            // - 1 to cy + 1.
            canvas.fill(cx - 6, cy - 1, cx + 7, cy + 2, colour);
            canvas.fill(cx - 1, cy - 6, cx + 2, cy + 7, colour);
        }
    };
    // The parts of drawings whose taps find something else first, tinted red.
    for (const auto& [x, y] : view.blockedPixels) {
        // The extra 1 is there because these are pixel rows, not edges: row 0 from the bottom of a
        // picture 720 high is row 719 from the top. Tinting comes before the boxes, so the
        // outlines keep their full colour.
        canvas.tint(x, canvas.height() - 1 - y, kFails);
    }
    // Green first, then amber, then red, so a fault's box is never painted over.
    const auto rank = [](const MarkedBox& box) { return !box.ok ? 2 : box.note ? 1 : 0; };
    // Three passes over the same list, one for each rank. A box that both fails and has a note is
    // drawn once, as a fault.
    for (int layer = 0; layer <= 2; ++layer) {
        for (const MarkedBox& box : view.boxes) {
            if (rank(box) != layer) {
                continue;
            }
            draw(box);
            if (layer > 0) {
                // The number is drawn straight after its own box, so a later box of the same layer
                // can still cover it.
                canvas.label(static_cast<int>(box.box.minX()),
                             canvas.height() - static_cast<int>(box.box.maxY()), box.number,
                             layer == 2 ? kFails : kNote);
            }
        }
    }
    const DecodedPicture& out = canvas.picture();
    // The last argument is the length of a row in bytes; the rows lie end to end without padding.
    // stb returns 0 when it cannot write.
    if (stbi_write_png(file.c_str(), out.width, out.height, 4, out.rgba.data(), out.width * 4) == 0) {
        return fail(why, "cannot write " + file.string());
    }
    return true;
}

}  // namespace

// Goes through the text once, so the '&' of an entity it has just written is not escaped again:
// "<" gives "&lt;", not "&amp;lt;". With both quotes covered, the result also fits inside an
// attribute value.
std::string escapeHtml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The pictures are marked before the page is begun. If one cannot be read or written, no new
// index.html is made, while the pictures before it in the list already carry their marks.
bool writeReport(const std::string& dir, const PackResult& result, std::string* why) {
    const std::filesystem::path folder(dir);
    for (const LevelView& view : result.levels) {
        if (!view.screenshot.empty() && !annotate(folder / view.screenshot, view, why)) {
            return false;
        }
    }
    const auto failed =
        std::count_if(result.rows.begin(), result.rows.end(), [](const Row& r) { return !r.ok; });
    const auto notes =
        std::count_if(result.rows.begin(), result.rows.end(), [](const Row& r) { return r.note; });
    std::ofstream html(folder / "index.html");
    html << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         << "<title>Hidden Home pack check</title>\n<style>\n"
         << "body{font-family:sans-serif;margin:2em;background:#fafafa}\n"
         << "table{border-collapse:collapse}td,th{border:1px solid #ccc;padding:2px 8px;text-align:left}\n"
         << "tr.fail td{background:#fdd}tr.note td{background:#fec}\n"
         << "figure{display:inline-block;margin:1em}img{max-width:640px;border:1px solid #888}\n"
         << ".ok{color:#080}.bad{color:#c00}\n</style>\n</head>\n<body>\n"
         << "<h1>Hidden Home pack check</h1>\n<p class=\"" << (failed == 0 ? "ok" : "bad") << "\">"
         << result.rows.size() << " checks, " << failed << " failed, " << notes << " notes.</p>\n"
         << "<p>Each level, as the game builds it: every box outlined, green where it holds, red with "
         << "the number of its fault in the table where it does not, amber with its number where "
         << "the table has a note on it; the parts of drawings whose taps find something else "
         << "first are tinted red.</p>\n";
    const auto table = [&html](const std::vector<Row>& rows, bool onlyFaults) {
        html << "<table>\n<tr><th>file or level</th><th>check</th><th>result</th></tr>\n";
        for (const Row& row : rows) {
            // Notes keep ok true, so they are left out of the fault table and show only in the
            // full one.
            if (onlyFaults && row.ok) {
                continue;
            }
            // A failed row is marked as failed even if it also has a note.
            html << "<tr"
                 << (!row.ok    ? " class=\"fail\""
                     : row.note ? " class=\"note\""
                                : "")
                 << "><td>" << escapeHtml(row.subject) << "</td><td>" << escapeHtml(row.check) << "</td><td>"
                 << (row.ok ? "" : "FAIL ") << escapeHtml(row.result) << "</td></tr>\n";
        }
        html << "</table>\n";
    };
    // The faults are shown above the pictures and again among all the rows at the end; without
    // faults, the first table is left out.
    if (failed > 0) {
        html << "<h2>What fails</h2>\n";
        table(result.rows, true);
    }
    html << "<h2>Levels</h2>\n";
    for (const LevelView& view : result.levels) {
        if (view.screenshot.empty()) {
            continue;
        }
        // The sizes are cast to int so that the caption reads "1280x720". It holds only numbers
        // and fixed words, so it goes into the page unescaped.
        const std::string caption = "level " + std::to_string(view.level) + " at " +
                                    std::to_string(static_cast<int>(view.window.width)) + "x" +
                                    std::to_string(static_cast<int>(view.window.height));
        html << "<figure><a href=\"" << escapeHtml(view.screenshot) << "\"><img src=\""
             << escapeHtml(view.screenshot) << "\" alt=\"" << caption << "\"></a><figcaption class=\""
             << (view.ok ? "ok" : "bad") << "\">" << caption << (view.ok ? ": holds" : ": fails")
             << "</figcaption></figure>\n";
    }
    html << "<h2>Every check</h2>\n";
    table(result.rows, false);
    html << "</body>\n</html>\n";
    // Closing first pushes out what is still buffered. The test below then sees a late write error
    // as well as a page that could not be opened at all.
    html.close();
    if (!html) {
        return fail(why, "cannot write " + (folder / "index.html").string());
    }
    return true;
}

}  // namespace hh::checkpack
