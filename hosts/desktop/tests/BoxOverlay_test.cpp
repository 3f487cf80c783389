/*
 * Checks that the overlay writes a picture's file name just inside the top left of its box, and
 * draws nothing until toggled. A small node tree is drawn through a renderer that only records,
 * with a measurer that gives one fixed size, so the expected place needs neither a window nor a
 * font. The same overlay and recorder serve both draws, before and after the toggle.
 */
#include "desktop/BoxOverlay.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Node.hpp"
#include "engine/Renderer.hpp"
#include "engine/Sprite.hpp"
#include "engine/TextStyle.hpp"

namespace hh::desktop {
namespace {

/// Remembers the text it is asked to draw, and where.
class TextRecorder final : public Renderer {
  public:
    struct Text {
        std::string text;
        Rect dest;
    };
    void beginFrame(Size) override {}
    void drawImage(const Texture&, const Rect&, Color4f) override {}
    void drawText(const std::string& text, const TextStyle&, const Rect& dest, float) override {
        texts.push_back({text, dest});
    }
    void fillRect(const Rect&, Color4f) override { ++fills; }
    void endFrame() override {}

    std::vector<Text> texts;
    int fills = 0;
};

// Gives 90 by 14 whatever the text or style, so the name's expected size is known without loading
// a font.
class FixedMeasure final : public TextMeasurer {
  public:
    Size measure(const std::string&, const TextStyle&) override { return {90.0f, 14.0f}; }
};

std::shared_ptr<const Texture> picture(const std::string& name, int w, int h) {
    auto texture = std::make_shared<Texture>();
    texture->name = name;
    texture->width = w;
    texture->height = h;
    texture->rgba.assign(static_cast<std::size_t>(w * h * 4), 255);
    return texture;
}

TEST(BoxOverlay, WritesEachPicturesFileNameInsideTheTopLeftOfItsBox) {
    Node root;
    auto* sprite = root.addChild(std::make_unique<Sprite>(picture("Level-1_Object01.png", 120, 80)));
    sprite->setPosition({300.0f, 200.0f});
    root.addChild(std::make_unique<Sprite>(picture("", 50, 50)))->setPosition({600.0f, 200.0f});  // no name

    BoxOverlay overlay;
    TextRecorder renderer;
    FixedMeasure fonts;
    overlay.draw(root, renderer, &fonts);
    EXPECT_TRUE(renderer.texts.empty()) << "the overlay is off until toggled";
    EXPECT_EQ(renderer.fills, 0);

    overlay.toggle();
    overlay.draw(root, renderer, &fonts);
    // An assertion that ends the test here, because front() on an empty vector is undefined. The
    // first draw recorded nothing, so the count belongs to the second alone.
    ASSERT_EQ(renderer.texts.size(), 1u) << "one name: the picture without a file name gets none";
    const TextRecorder::Text& name = renderer.texts.front();
    EXPECT_EQ(name.text, "Level-1_Object01.png");
    const Rect box = sprite->boundingBox();
    EXPECT_EQ(name.dest.width, 90.0f);
    EXPECT_EQ(name.dest.height, 14.0f);
    // Strict bounds keep the name off the box's edges yet within 10 units of its corner; y grows
    // upward, so maxY is the top edge.
    EXPECT_GT(name.dest.x, box.x);
    EXPECT_LT(name.dest.x, box.x + 10.0f);
    EXPECT_LT(name.dest.maxY(), box.maxY());
    EXPECT_GT(name.dest.maxY(), box.maxY() - 10.0f);
}

}  // namespace
}  // namespace hh::desktop
