/*
 * Draws into small offscreen GLES frames and checks the pixels read back from them. The GL calls
 * name no frame: they go to whichever context is current, so a test must know which frame that is
 * before it draws. The frames also share a display, whose driver threads have to be gone once the
 * last frame is destroyed.
 */
#include "engine/backends/EglOffscreen.hpp"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <string>
#include <thread>

namespace hh {
namespace {

TEST(EglOffscreen, ReadsBackTopRowFirstAndSurvivesALostContext) {
    std::string error;
    auto offscreen = EglOffscreen::create(4, 2, &error);
    ASSERT_NE(offscreen, nullptr) << error;
    EXPECT_EQ(offscreen->width(), 4);
    EXPECT_EQ(offscreen->height(), 2);

    // Red everywhere, then green in GL's bottom row: the read-back's last row.
    auto paint = [] {
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // glClear honours the scissor box, so the second clear touches only y = 0. Left enabled,
        // the box would also limit later clears in this context.
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 4, 1);
        glClearColor(0, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    };
    paint();
    std::vector<std::uint8_t> rgba = offscreen->readRgba();
    ASSERT_EQ(rgba.size(), 4u * 2u * 4u);
    EXPECT_EQ(rgba[0], 255);  // top left: red
    EXPECT_EQ(rgba[1], 0);
    // A row is 4 pixels of 4 bytes, so byte 16 starts the second and last row.
    EXPECT_EQ(rgba[16 + 0], 0);  // bottom left: green
    EXPECT_EQ(rgba[16 + 1], 255);
    EXPECT_EQ(rgba[16 + 3], 255);
    EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});

    offscreen->destroyContext();
    EXPECT_FALSE(offscreen->hasContext());
    EXPECT_TRUE(offscreen->readRgba().empty());
    ASSERT_TRUE(offscreen->recreateContext(&error)) << error;
    EXPECT_TRUE(offscreen->hasContext());
    paint();
    EXPECT_EQ(offscreen->readRgba(), rgba);
}

/// The threads of this process now.
long threadCount() {
    // Linux lists one entry per thread here. Counting uses the iterator up, so each call opens the
    // directory afresh.
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return std::distance(begin(tasks), end(tasks));
}

TEST(EglOffscreen, TheLastFrameGoneTakesTheDriversThreadsWithIt) {
    const long before = threadCount();
    auto drawOn = [](EglOffscreen& offscreen) {
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        const std::vector<std::uint8_t> rgba = offscreen.readRgba();
        return rgba.size() == 16u * 4u && rgba[2] == 255;
    };
    std::string error;
    auto first = EglOffscreen::create(4, 4, &error);
    ASSERT_NE(first, nullptr) << error;
    auto second = EglOffscreen::create(4, 4, &error);
    ASSERT_NE(second, nullptr) << error;
    // No makeCurrent here: the test relies on the frame created last being the current one.
    EXPECT_TRUE(drawOn(*second));
    second.reset();
    ASSERT_TRUE(first->makeCurrent());  // the display outlives one of its frames
    EXPECT_TRUE(drawOn(*first));
    first.reset();

    // A joined thread leaves the task list a moment after it ends.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The deadline turns a thread that stays into a failed count below instead of a test that
    // hangs.
    while (threadCount() > before && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(threadCount(), before);

    // The display opens again for the next frame.
    auto again = EglOffscreen::create(4, 4, &error);
    ASSERT_NE(again, nullptr) << error;
    EXPECT_TRUE(drawOn(*again));
}

TEST(EglOffscreen, RefusesAnEmptyFrame) {
    std::string error;
    EXPECT_EQ(EglOffscreen::create(0, 10, &error), nullptr);
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace hh
