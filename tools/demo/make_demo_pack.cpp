// make_demo_pack: writes the game's demo asset pack into a folder: fifteen drawn hidden-object
// scenes, the menus, buttons, popups and house furniture, the particle files and the sounds, every
// one under the file name the game loads, with MANIFEST.txt listing them and CREDITS naming every
// clip-art file drawn.
//
//   make_demo_pack OUTDIR [CLIPART_DIR [SOUND_FONT]]
//
// The drawings come from Debian's openclipart-svg (public domain), rendered with librsvg; the rest
// is drawn with Cairo; the sounds are composed here as MIDI and rendered by fluidsynth with the
// fluid-soundfont-gm instruments, the MP3s encoded by lame. Every run writes the same bytes.

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>

#include "../PackFolder.hpp"
#include "../PackSizes.hpp"
#include "../ParticleFiles.hpp"
#include "ClipArt.hpp"
#include "Painter.hpp"
#include "Scenes.hpp"
#include "ScreenArt.hpp"
#include "Sounds.hpp"
#include "Widgets.hpp"

namespace hh::tools::demo {
namespace {

namespace fs = std::filesystem;

/// The pack folder, with pictures written as PNG.
class DemoPack : public PackFolder {
  public:
    explicit DemoPack(fs::path dir) : PackFolder(std::move(dir), "make_demo_pack") {}

    // The name is recorded before the write is tried, so it is registered even if the write fails.
    // The result is the pack's ok(), the same state run checks at the end, rather than writePng's
    // own answer.
    bool picture(const std::string& name, const Picture& p) {
        record(name);
        if (!p.writePng((dir() / name).string())) {
            fail("cannot write " + name);
        }
        return ok();
    }
};

// ---- all of it ----------------------------------------------------------------------------------

std::string two(int n) {
    // Pads to two digits: 7 becomes "07", while 15 stays "15".
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// Draws every picture of the pack. Nothing is returned: failures gather in the pack, and drawing
// goes on after one, so a single run can report several. The renderer's list of used clip art,
// which credits reads, is filled along the way.
void writePictures(DemoPack& pack, ClipArtRenderer& art) {
    for (int level = 1; level <= kLevelCount; ++level) {
        // The callback lets writeLevel choose the names and number of its pictures while the pack
        // does the recording and writing.
        if (!writeLevel(level, art,
                        [&](const std::string& name, const Picture& p) { return pack.picture(name, p); })) {
            pack.fail("level " + std::to_string(level) + " did not draw");
        }
    }
    pack.picture("Main_Bg.png", mainMenuBackground(art));
    pack.picture("LevelScreen_bg.png", houseBackground());
    pack.picture("Level-2Bg.png", mapBackground(art));
    {
        // A screen-sized sheet of black at 150/255 opacity, about 59 percent, so what lies behind
        // a popup is dimmed but still visible.
        Picture backdrop(kScreenWidth, kScreenHeight);
        cairo_set_source_rgba(backdrop.cr(), 0, 0, 0, 150.0 / 255.0);
        cairo_paint(backdrop.cr());
        pack.picture("Popap_Bg.png", backdrop);
    }

    // In a level.
    pack.picture(
        "Home_Butten.png",
        iconButton(
            80, 80, kBlue,
            [](cairo_t* cr, double x, double y, double s) { house(cr, x, y, s, hex(0x2A6AA8)); }, 18));
    // The top of 18 leaves a body 62 px high in the 80 px picture. The icon then gets s = 62 *
    // 0.62 = 38.44 and is centred at (40, 48).
    pack.picture("Pause_Butten.png", iconButton(
                                         80, 80, kBlue,
                                         [](cairo_t* cr, double x, double y, double s) {
                                             // Both bars are added to the path before one
                                             // iconFill. They span 0.1 s to 0.32 s on either side
                                             // of the centre, so the pair is symmetrical.
                                             roundedRect(cr, x - s * 0.32, y - s * 0.4, s * 0.22, s * 0.8, 3);
                                             roundedRect(cr, x + s * 0.1, y - s * 0.4, s * 0.22, s * 0.8, 3);
                                             iconFill(cr);
                                         },
                                         18));
    // The order of this list, not the number in a name, decides how full a meter is drawn. The
    // names are spelled out because they follow no single pattern: "Hint-08.png" is followed by
    // "Hint-010.png" and then "Hint-11.png".
    const std::array<const char*, 14> hints{"Hint-02.png", "Hint-03.png", "Hint-04.png", "Hint-05.png",
                                            "Hint-06.png", "Hint-07.png", "Hint-08.png", "Hint-010.png",
                                            "Hint-11.png", "Hint-12.png", "Hint-13.png", "Hint-14.png",
                                            "Hint-15.png", "Hint-16.png"};
    // The number of steps is one less than the number of pictures, so the first is step 0 of 13
    // and the last is step 13 of 13, the full meter.
    for (std::size_t i = 0; i < hints.size(); ++i) {
        pack.picture(hints[i], hintMeter(art, static_cast<int>(i), static_cast<int>(hints.size()) - 1));
    }
    {
        Picture box = panel(600, 420, "Well done!");
        coin(box.cr(), 250, 159, 22);
        valueSlot(box.cr(), 382, 159, 180, 56);
        clockIcon(box.cr(), 190, 237, 20);
        valueSlot(box.cr(), 322, 237, 160, 52);
        // The stars stand at x = 240, 300 and 360, centred on the middle of the 600 px panel.
        for (int s = 0; s < 3; ++s) {
            starPath(box.cr(), 240 + s * 60, 316, 24, 11);
            setColour(box.cr(), kGold);
            cairo_fill(box.cr());
        }
        pack.picture("Complet_Box.png", box);
    }
    // A 150 by 70 button gives its icon s = 70 * 0.62 = 43.4, centred at (75, 34).
    pack.picture("Complet_Next.png", iconButton(150, 70, kGreen, arrowRight));
    pack.picture("Complet_Reload.png", iconButton(150, 70, kOrange, replayArrow));
    {
        Picture box = panel(560, 360, "Go home?");
        house(box.cr(), 280, 160, 90, hex(0xC8945E));
        bodyText(box.cr(), "Leave this level for the main menu?", 280, 240, 440, 24);
        pack.picture("Back_Box.png", box);
    }
    pack.picture("Back_Yes.png", iconButton(150, 70, kGreen, tick));
    pack.picture("Back_No.png", iconButton(150, 70, kRed, cross));
    {
        Picture box = panel(500, 340, "Paused");
        cairo_t* cr = box.cr();
        // The bars cover 212 to 240 and 260 to 288, symmetrical about the panel's middle at 250.
        // Both belong to the path of the single fill below.
        roundedRect(cr, 212, 110, 28, 90, 6);
        roundedRect(cr, 260, 110, 28, 90, 6);
        setColour(cr, hex(0xB08A5A));
        cairo_fill(cr);
        pack.picture("Pause_Box.png", box);
    }
    pack.picture("Play.png", iconButton(150, 70, kGreen, playTriangle));
    {
        // Tall enough to cover the completion box's buttons, which stay beneath it (their bottoms
        // at design y 180; the box's centre at 419).
        Picture box = panel(600, 520, "The End");
        bodyText(box.cr(), "You found them all!", 300, 140, 480, 30);
        bodyText(box.cr(), "Your house is a home.", 300, 190, 480, 26);
        house(box.cr(), 300, 272, 70, hex(0xC8945E));
        pack.picture("End_Box.png", box);
    }
    pack.picture("End_Skip.png", iconButton(150, 70, kBlue, arrowRight));

    // Main menu.
    pack.picture("Of-the.png", title(art));
    pack.picture("Main_Play.png", textButton(260, 110, kGreen, "Play", 54));
    pack.picture("Main_Music_On.png",
                 iconButton(
                     100, 100, kGreen,
                     [](cairo_t* cr, double x, double y, double s) { speaker(cr, x, y, s, true); }, 12));
    // Size and top match the "on" picture, so the speaker sits at the same spot in both; only the
    // body colour and the mark beside the speaker differ.
    pack.picture("Main_Music_Off.png",
                 iconButton(
                     100, 100, hex(0x8A8A8A),
                     [](cairo_t* cr, double x, double y, double s) { speaker(cr, x, y, s, false); }, 12));
    {
        Picture box = panel(600, 420, "Welcome home!");
        bodyText(box.cr(), "Find the hidden objects in each room.", 300, 120, 500, 24);
        // One sentence split by hand over two lines, 36 px apart. Each line is fitted to the width
        // on its own, so a much longer one could come out in smaller type than its neighbour.
        bodyText(box.cr(), "Earn coins, and buy furniture", 300, 160, 500, 24);
        bodyText(box.cr(), "to make your house a home.", 300, 196, 500, 24);
        // The 90 px square starts at (150, 240), which puts its middle at y = 285, level with the
        // coin and the house beside it.
        art.draw(box.cr(), clipArt("magnifier"), 150, 240, 90, 90);
        coin(box.cr(), 300, 285, 34);
        house(box.cr(), 420, 285, 80, hex(0xC8945E));
        pack.picture("Start_Box.png", box);
    }
    pack.picture("Start_Skip.png", iconButton(150, 70, kGreen, playTriangle));

    // House.
    pack.picture("Level_Back.png", iconButton(110, 80, kBlue, arrowLeft));
    pack.picture("Image-1.png", paintingItem());
    pack.picture("Image-2.png", plantItem(art));
    pack.picture("Image-3.png", sofaItem());
    pack.picture("Image-4.png", lampItem());
    pack.picture("Image-5.png", tableItem(art));
    // These amounts end up only as drawn digits on the tags; nothing else in the pack is derived
    // from them.
    constexpr std::array<int, 5> kPrices{650, 700, 500, 600, 550};
    // File names count from 1 and the array from 0: "Level-3_Text.png" shows kPrices[2], which is
    // 500.
    for (int n = 1; n <= 5; ++n) {
        pack.picture("Level-" + std::to_string(n) + ".png", textButton(120, 70, kBlue, "Buy", 34));
        pack.picture("Level-" + std::to_string(n) + "_Text.png",
                     priceTag(kPrices[static_cast<std::size_t>(n - 1)]));
    }
    {
        Picture earn(220, 90);
        buttonBody(earn, kGold);
        // The coin covers x = 15 to 53. The caption is centred on 134 and fitted to 128 px, so it
        // stays between 70 and 198, clear of the coin.
        coin(earn.cr(), 34, 44, 19);
        centredText(earn.cr(), "Earn coins", 134, 43, fittedSize(earn.cr(), "Earn coins", 128, 30), kWhite,
                    2.5, withAlpha(hex(0x7A5A08), 0.9));
        pack.picture("Level_Earn_Money.png", earn);
    }
    pack.picture("Level_Score_Boad.png", scoreBoard());
    {
        Picture box = panel(560, 360, "Not enough coins");
        bodyText(box.cr(), "Find hidden objects to earn more.", 280, 130, 460, 26);
        coin(box.cr(), 230, 220, 36);
        coin(box.cr(), 290, 236, 36);
        coin(box.cr(), 350, 220, 36);
        pack.picture("Earn_Box.png", box);
    }
    pack.picture("Earn_Skip.png", iconButton(150, 70, kBlue, tick));

    // Level map.
    pack.picture("Thread-1.png", rope(50));
    pack.picture("Thread-2.png", rope(4));
    // The two names of a level differ in padding as well as wording: level 7 gives
    // "L-2_Level-7.png" for the open button and "L-2_Level-right-07.png" for the done one.
    for (int level = 1; level <= kLevelCount; ++level) {
        pack.picture("L-2_Level-" + std::to_string(level) + ".png", levelButton(level, false));
        pack.picture("L-2_Level-right-" + two(level) + ".png", levelButton(level, true));
    }
    pack.picture("particle.png", particleDot());
}

// Lists the files the renderer reports as used, so it must be called after the last picture is
// drawn, or the list would be too short.
std::string credits(const ClipArtRenderer& art) {
    std::string text =
        "Hidden Home demo pack\n"
        "\n"
        "Drawn by tools/demo/make_demo_pack from the public-domain clip art of Debian's\n"
        "openclipart-svg package (Open Clip Art Library). Every file below is in the public domain;\n"
        "its author is named in its file name. The rest of the pictures are drawn with Cairo; the\n"
        "words are set in Liberation Sans (SIL Open Font License). The sounds are played by fluidsynth\n"
        "with the FluidR3 General MIDI sound font (MIT licence) from notes written in the generator.\n"
        "\n"
        "Clip-art files used (under /usr/share/openclipart/svg/):\n";
    for (const std::string& file : art.used()) {
        text += "  " + file + "\n";
    }
    return text;
}

// Builds the whole pack and returns the exit code: 2 for a wrong number of arguments, 1 when a
// folder cannot be made or any step has marked the pack as failed, 0 otherwise.
int run(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::cerr << "usage: make_demo_pack OUTDIR [CLIPART_DIR [SOUND_FONT]]\n";
        return 2;
    }
    DemoPack pack(argv[1]);
    const std::string clipArtDir = argc > 2 ? argv[2] : "/usr/share/openclipart/svg";
    const std::string soundFont = argc > 3 ? argv[3] : "/usr/share/sounds/sf2/FluidR3_GM.sf2";
    std::error_code error;
    fs::create_directories(pack.dir(), error);
    // The working folder lies inside the pack folder, so it cannot be created unless that one
    // exists. This is why one check of the error after both calls is enough, although the second
    // call overwrites the first one's result.
    const fs::path scratch = pack.dir() / ".scratch";
    fs::create_directories(scratch, error);
    if (error) {
        std::cerr << "make_demo_pack: cannot create " << pack.dir().string() << ": " << error.message()
                  << "\n";
        return 1;
    }
    // One renderer serves all the drawing and must live until credits has read its list.
    ClipArtRenderer art(clipArtDir);
    writePictures(pack, art);
    writeParticleFiles([&](const std::string& name, const std::string& text) { pack.file(name, text); });

    // The three sounds share the scratch folder, where their working files are kept apart by the
    // names "click", "wrong" and "music".
    const SoundTools tools{soundFont, scratch};
    const Samples click = buttonClick(tools);
    const Samples wrong = wrongTap(tools);
    const Samples music = musicLoop(tools);
    if (click.empty() || wrong.empty() || music.empty()) {
        pack.fail("fluidsynth could not render the sounds (apt-get install fluidsynth fluid-soundfont-gm)");
    }
    pack.file("Wrong_tap.wav", wavBytes(wrong));
    // The encoder is given full paths and writes the MP3s itself, bypassing pack.file, so their
    // names are recorded by hand here. They must stay the same as the names in the paths below.
    pack.record("sound 53.mp3");
    pack.record("sound 50.mp3");
    // The music goes through writeLoopMp3, which keeps its length so that the loop still joins up;
    // the click needs no such care. If the click fails to encode, the music is not attempted.
    if (!writeMp3(click, pack.dir() / "sound 53.mp3", scratch) ||
        !writeLoopMp3(music, pack.dir() / "sound 50.mp3", scratch)) {
        pack.fail("lame could not encode the MP3 sounds (apt-get install lame)");
    }
    // Removed once the last encoder has run, and also after a failed sound, so that no working
    // files stay in the pack. An error here is ignored and does not fail the run.
    fs::remove_all(scratch, error);

    pack.file("CREDITS", credits(art));
    // The manifest comes last, when every name has been recorded, CREDITS included. A failed run
    // returns before this step and writes none.
    if (!pack.ok()) {
        return 1;
    }
    pack.writeManifest();
    return 0;
}

}  // namespace
}  // namespace hh::tools::demo

int main(int argc, char** argv) {
    return hh::tools::demo::run(argc, argv);
}
