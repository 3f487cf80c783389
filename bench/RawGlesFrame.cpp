/*
 * Captures one frame of draw calls through a recorder and turns it into vertices, shared textures
 * and runs of quads, which can then be replayed with plain GL calls. The recording step makes the
 * GL objects the frame needs, and drawing only reads what it left behind. Quads stay in recorded
 * order from start to end, because blending makes the result depend on it. Recording, drawing and
 * destruction all need the same GL context to be current.
 */
#include "RawGlesFrame.hpp"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <string>
#include <tuple>

#include "FrameRecorder.hpp"
#include "engine/SceneManager.hpp"
#include "engine/TextRasterizer.hpp"
#include "engine/backends/GlesShaders.hpp"

namespace hh {

namespace {

// Maps 0..1 to 0..255, rounding to nearest: 0.5 gives 127.5 and so 128. Negative values and NaN
// fail the comparison and give 0, and values above 1 are capped before the cast.
std::uint8_t toByte(float unit) {
    return unit > 0.0f ? static_cast<std::uint8_t>(std::lround(std::min(unit, 1.0f) * 255.0f)) : 0;
}

// Returns 0 when compilation fails, which GL never uses as a shader name, so the caller can test
// for it.
GLuint shader(GLenum stage, const char* source) {
    const GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = GL_FALSE;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    return ok == GL_TRUE ? s : 0;
}

}  // namespace

std::unique_ptr<RawGlesFrame> RawGlesFrame::record(const SceneManager& scenes, TextRasterizer& text) {
    bench::FrameRecorder recorder;
    recorder.beginFrame(scenes.windowSize());
    scenes.draw(recorder);
    recorder.endFrame();

    std::unique_ptr<RawGlesFrame> frame(new RawGlesFrame());
    frame->width_ = recorder.window().width;
    frame->height_ = recorder.window().height;
    // The renderer's own shaders, so that the two differ only in how they get the quads to the GPU.
    const GLuint vs = shader(GL_VERTEX_SHADER, gles::kVertexShader);
    const GLuint fs = shader(GL_FRAGMENT_SHADER, gles::kFragmentShader);
    if (vs == 0 || fs == 0) {
        // The half-made frame is destroyed here with its names still 0, which the glDelete calls
        // ignore.
        return nullptr;
    }
    frame->program_ = glCreateProgram();
    glAttachShader(frame->program_, vs);
    glAttachShader(frame->program_, fs);
    // Attribute locations take effect only at linking, so they are bound first. The numbers 0, 1
    // and 2 must match those draw() passes to glVertexAttribPointer.
    glBindAttribLocation(frame->program_, 0, "a_position");
    glBindAttribLocation(frame->program_, 1, "a_uv");
    glBindAttribLocation(frame->program_, 2, "a_colour");
    glLinkProgram(frame->program_);
    // Attached shaders are only marked for deletion and go away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    frame->scale_ = glGetUniformLocation(frame->program_, "u_scale");

    // A filled box samples this white pixel, so its tint comes out unchanged and boxes need no
    // second shader. Neighbouring boxes also share a texture and can be drawn in one call.
    const std::uint8_t whitePixel[4] = {255, 255, 255, 255};
    const GLuint white = gles::makeTexture(1, 1, whitePixel);
    frame->textures_.push_back(white);
    std::map<const Texture*, GLuint> pictures;
    std::map<std::tuple<std::string, std::string, float, int, int, int>, GLuint> texts;
    for (const bench::FrameRecorder::Call& call : recorder.calls) {
        if (call.dest.empty() || toByte(call.colour.a) == 0 || (call.isText && call.text.empty())) {
            continue;  // what the engine's renderer skips is not a quad
        }
        GLuint name = white;
        Color4f tint = call.colour;
        if (call.texture) {
            // A picture is uploaded at its first use and found by its address afterwards. One
            // without pixels keeps the name 0, so its later uses are skipped too.
            auto [at, fresh] = pictures.try_emplace(call.texture, 0);
            if (fresh && !call.texture->rgba.empty()) {
                at->second =
                    gles::makeTexture(call.texture->width, call.texture->height, call.texture->rgba.data());
                frame->textures_.push_back(at->second);
            }
            name = at->second;
        } else if (call.isText) {
            // The key holds the text and the style's font, size and colour, so equal strings in
            // different colours get their own textures. An empty bitmap is remembered as 0 and not
            // rendered again.
            auto [at, fresh] = texts.try_emplace({call.text, call.style.font, call.style.size,
                                                  call.style.color.r, call.style.color.g, call.style.color.b},
                                                 0);
            if (fresh) {
                const TextBitmap bitmap = text.render(call.text, call.style);
                if (!bitmap.empty()) {
                    at->second = gles::makeTexture(bitmap.width, bitmap.height, bitmap.rgba.data());
                    frame->textures_.push_back(at->second);
                }
            }
            name = at->second;
        }
        if (name == 0) {
            continue;
        }
        // Whole pixels, as the engine's renderers place boxes.
        const float h = std::max(std::trunc(call.dest.height), 1.0f);
        const float x0 = std::trunc(call.dest.x);
        const float x1 = x0 + std::max(std::trunc(call.dest.width), 1.0f);
        // The top edge is truncated as a distance from the window's top, then the bottom follows
        // from the whole height. In a window 100 high, a box at y 10.4 and 20.3 high has its top
        // 69.3 down, so y1 is 31, h is 20 and y0 is 11.
        const float y1 = frame->height_ - std::trunc(frame->height_ - (call.dest.y + call.dest.height));
        const float y0 = y1 - h;
        const std::uint8_t c[4] = {toByte(tint.r), toByte(tint.g), toByte(tint.b), toByte(tint.a)};
        const int index = static_cast<int>(frame->vertices_.size() / 4);
        // The corners run bottom left, bottom right, top right, top left. The top edge has v = 0
        // because the first row of the uploaded pixels is the picture's top.
        frame->vertices_.push_back({x0, y0, 0, 1, {c[0], c[1], c[2], c[3]}});
        frame->vertices_.push_back({x1, y0, 1, 1, {c[0], c[1], c[2], c[3]}});
        frame->vertices_.push_back({x1, y1, 1, 0, {c[0], c[1], c[2], c[3]}});
        frame->vertices_.push_back({x0, y1, 0, 0, {c[0], c[1], c[2], c[3]}});
        // Only the latest run may grow, since joining an earlier one would change what is painted
        // over what. Textures W, W, A, W give three runs: {W, 0, 2}, {A, 2, 1} and {W, 3, 1}.
        if (!frame->runs_.empty() && frame->runs_.back().texture == name) {
            ++frame->runs_.back().quads;
        } else {
            frame->runs_.push_back({name, index, 1});
        }
    }
    std::vector<GLushort> indices;
    for (std::size_t q = 0; q < frame->vertices_.size() / 4; ++q) {
        const auto b = static_cast<GLushort>(q * 4);
        // Two triangles per quad share the diagonal from b to b + 2; quad 1 gives 4, 5, 6, 6, 7,
        // 4.
        indices.insert(indices.end(), {b, static_cast<GLushort>(b + 1), static_cast<GLushort>(b + 2),
                                       static_cast<GLushort>(b + 2), static_cast<GLushort>(b + 3), b});
    }
    glGenBuffers(1, &frame->vertexBuffer_);
    glGenBuffers(1, &frame->indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, frame->indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
                 indices.data(), GL_STATIC_DRAW);
    return frame;
}

// The context the frame was recorded in must still be current, since GL names mean nothing outside
// it.
RawGlesFrame::~RawGlesFrame() {
    glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
    const GLuint buffers[2] = {vertexBuffer_, indexBuffer_};
    glDeleteBuffers(2, buffers);
    glDeleteProgram(program_);
}

void RawGlesFrame::draw() {
    glViewport(0, 0, static_cast<GLsizei>(width_), static_cast<GLsizei>(height_));
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(program_);
    // Clip space is 2 units across, so in a window 800 wide one pixel becomes 0.0025.
    glUniform2f(scale_, 2.0f / width_, 2.0f / height_);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: alpha 0.5 over 1 gives 0.5
    // + 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    // The pointers are byte offsets into the buffer bound to GL_ARRAY_BUFFER at this moment, so
    // that binding has to come first.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    // GL_TRUE scales the bytes so that the shader receives 255 as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, rgba)));
    for (const Run& run : runs_) {
        glBindTexture(GL_TEXTURE_2D, run.texture);
        // The last argument is a byte offset into the index buffer: a run starting at quad 3
        // begins at 3 * 6 * 2 = 36.
        glDrawElements(
            GL_TRIANGLES, run.quads * 6, GL_UNSIGNED_SHORT,
            reinterpret_cast<const void*>(static_cast<std::size_t>(run.first) * 6 * sizeof(GLushort)));
    }
    // Waits until the GPU work is done, so that a timing around draw() includes it and not just
    // the queuing of commands.
    glFinish();
}

}  // namespace hh
