#include "engine/Log.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hh {
namespace {

TEST(Log, WarningsAreDebugLinesAndReachTheWarningSinkOnceEach) {
    std::vector<std::string> debug;
    std::vector<std::string> warned;
    Log log([&](std::string_view line) { debug.emplace_back(line); });
    // Said before a host listens (a service made with the engine), then again after.
    log.warning("audio: no sound device (%s); the game runs silent", "none");
    log.debug("%d", 1);
    log.warn("store: cannot create folder /x; progress will not be saved");
    log.setWarningSink([&](std::string_view line) { warned.emplace_back(line); });
    log.warning("audio: no sound device (%s); the game runs silent", "none");
    log.write("x==>1.000000,y==>2.000000");
    log.warn("renderer: no OpenGL ES 2 context, drawing with SDL's renderer");

    // The debug lines are exactly what they would be without warnings: every call, in order.
    EXPECT_EQ(debug, (std::vector<std::string>{
                         "audio: no sound device (none); the game runs silent", "1",
                         "store: cannot create folder /x; progress will not be saved",
                         "audio: no sound device (none); the game runs silent", "x==>1.000000,y==>2.000000",
                         "renderer: no OpenGL ES 2 context, drawing with SDL's renderer"}));
    // The warnings: the ones before the sink first, each text once, no debug line among them.
    const std::vector<std::string> once{"audio: no sound device (none); the game runs silent",
                                        "store: cannot create folder /x; progress will not be saved",
                                        "renderer: no OpenGL ES 2 context, drawing with SDL's renderer"};
    EXPECT_EQ(warned, once);
    EXPECT_EQ(log.warnings(), once);
}

TEST(Log, MissingFilesAreCountedOnceByNameAndTheFirstIsKept) {
    Log log;
    EXPECT_EQ(log.missingFiles(), 0u);
    EXPECT_EQ(log.firstMissingFile(), "");
    for (const char* name : {"Main_Play.png", "hgfh.plist", "Main_Play.png", "sound 53.mp3", "hgfh.plist"}) {
        log.missingFile(name);
    }
    EXPECT_EQ(log.missingFiles(), 3u);
    EXPECT_EQ(log.firstMissingFile(), "Main_Play.png");
    EXPECT_EQ(log.count(), 0u);  // the callers write their own lines
    EXPECT_TRUE(log.warnings().empty());
}

}  // namespace
}  // namespace hh
