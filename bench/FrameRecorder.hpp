// A renderer that keeps one frame's draw calls instead of drawing them: the raw baselines replay
// exactly the engine's quads through the bare device API.
#pragma once

#include <string>
#include <vector>

#include "engine/Renderer.hpp"

namespace hh::bench {

class FrameRecorder final : public Renderer {
  public:
    struct Call {
        const Texture* texture = nullptr;  ///< a picture
        std::string text;                  ///< or a text, when isText
        TextStyle style;
        bool isText = false;
        Rect dest;
        Color4f colour;
    };

    void beginFrame(Size window) override { window_ = window; }
    void drawImage(const Texture& texture, const Rect& dest, Color4f tint) override {
        calls.push_back({&texture, {}, {}, false, dest, tint});
    }
    void drawText(const std::string& text, const TextStyle& style, const Rect& dest, float opacity) override {
        calls.push_back({nullptr, text, style, true, dest, {1, 1, 1, opacity}});
    }
    void fillRect(const Rect& dest, Color4f colour) override {
        calls.push_back({nullptr, {}, {}, false, dest, colour});
    }
    void endFrame() override {}

    Size window() const { return window_; }
    std::vector<Call> calls;

  private:
    Size window_;
};

}  // namespace hh::bench
