/*
 * Paints with plain GL calls into an offscreen EGL surface and checks the bytes read back,
 * including after the context has been destroyed and made again. It also checks that a frame of
 * zero width is refused with an error text.
 */
#include "engine/backends/EglOffscreen.hpp"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <string>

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
    // A row is 4 pixels of 4 bytes, so offset 16 starts the second and last row.
    EXPECT_EQ(rgba[16 + 0], 0);  // bottom left: green
    EXPECT_EQ(rgba[16 + 1], 255);
    EXPECT_EQ(rgba[16 + 3], 255);
    EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});

    offscreen->destroyContext();
    EXPECT_FALSE(offscreen->hasContext());
    EXPECT_TRUE(offscreen->readRgba().empty());
    ASSERT_TRUE(offscreen->recreateContext(&error)) << error;
    EXPECT_TRUE(offscreen->hasContext());
    // A new context starts with GL's default state and none of the old contents, so everything is
    // painted again before comparing.
    paint();
    EXPECT_EQ(offscreen->readRgba(), rgba);
}

TEST(EglOffscreen, RefusesAnEmptyFrame) {
    std::string error;
    EXPECT_EQ(EglOffscreen::create(0, 10, &error), nullptr);
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace hh
