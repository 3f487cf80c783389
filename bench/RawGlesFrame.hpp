// One frame of the game recorded as its textured quads and drawn again straight through OpenGL ES
// 2.0, batched by hand: the baseline that the GLES2 renderer's drawing is measured against.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace hh {

class SceneManager;
class TextRasterizer;

class RawGlesFrame {
  public:
    /// Records what `scenes` draws in one frame and uploads every picture and text once, in the
    /// GLES2 context current now (it must stay current while this object lives). Empty when the
    /// shader program cannot be made.
    static std::unique_ptr<RawGlesFrame> record(const SceneManager& scenes, TextRasterizer& text);
    ~RawGlesFrame();
    RawGlesFrame(const RawGlesFrame&) = delete;
    RawGlesFrame& operator=(const RawGlesFrame&) = delete;

    /// Draws the frame: clear to black, the prepared vertices in one upload, one draw call per
    /// run of quads that share a texture, glFinish.
    void draw();
    std::size_t quads() const { return vertices_.size() / 4; }
    std::size_t drawCalls() const { return runs_.size(); }

  private:
    struct Vertex {
        float x, y, u, v;
        std::uint8_t rgba[4];
    };
    struct Run {
        unsigned texture;
        int first;
        int quads;
    };
    RawGlesFrame() = default;

    float width_ = 0;
    float height_ = 0;
    unsigned program_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    int scale_ = -1;
    std::vector<unsigned> textures_;
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
};

}  // namespace hh
