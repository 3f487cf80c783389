// The developers' overlay: an outline round every node's box in the running scene, which is what
// a tap is tested against.
#pragma once

namespace hh {
class Node;
class Renderer;
class TextMeasurer;
}  // namespace hh

namespace hh::desktop {

class BoxOverlay {
  public:
    /// Switches the overlay on or off.
    void toggle() { on_ = !on_; }
    bool on() const { return on_; }

    /// When on, outlines the box of every node under `root` (itself excluded), on top of what is
    /// drawn: buttons magenta, sprites green, labels yellow, anything else cyan; nodes that are
    /// hidden (or under a hidden parent) are outlined faintly. Empty boxes (a node shrunk to 0)
    /// cannot be hit and get no outline. A sprite's or a button's picture file name is written
    /// inside the top left corner of its outline, measured by `fonts` (a rough estimate without).
    void draw(const Node& root, Renderer& renderer, TextMeasurer* fonts = nullptr) const;

    /// Outline width in drawing pixels.
    static constexpr float kLineWidth = 2.0f;
    /// Height of the file names' text in drawing pixels.
    static constexpr float kNameSize = 12.0f;

  private:
    bool on_ = false;
};

}  // namespace hh::desktop

// Drawn through the engine's Renderer with filled strips rather than with SDL directly, so the same
// outlines land in the window and in an F12 screenshot. The boxes are the nodes' own bounding boxes,
// the very rectangles the game's hit tests use, so what is outlined is what a tap would hit. The
// names let QA see which file each box shows without any writing in the art itself.
