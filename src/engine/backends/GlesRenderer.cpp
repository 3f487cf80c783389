/*
 * Collects a frame's pictures, texts and filled rectangles as textured quads and draws them with
 * OpenGL ES 2 in one go. beginFrame() makes the GL objects if needed and clears; the draw calls
 * find or upload a texture and append a quad; endFrame() uploads the vertices and draws them run
 * by run. Textures are kept between frames, and dropped ones wait in `doomed_` until a frame has
 * its context current. beginFrame(), endFrame() and destruction with live objects need that
 * context; after a lost context, reloadTextures() must come before the next frame.
 */
#include "engine/backends/GlesRenderer.hpp"

#include <GLES2/gl2.h>

#define STB_IMAGE_RESIZE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_STATIC
#include <stb/stb_image_resize.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <type_traits>

#include "engine/Format.hpp"
#include "engine/Log.hpp"
#include "engine/TextRasterizer.hpp"
#include "engine/backends/GlesShaders.hpp"

namespace hh {

static_assert(std::is_same_v<GLuint, unsigned>, "GL names are kept as unsigned");

namespace {

// Clamps to 0..1 and rounds to the nearest step: 0.5 gives 127.5 and so 128. The draw calls also
// use it to skip alphas that would round to 0.
std::uint8_t toByte(float unit) {
    if (!(unit > 0.0f)) {  // also NaN
        return 0;
    }
    return static_cast<std::uint8_t>(std::lround(std::min(unit, 1.0f) * 255.0f));
}

std::string errorName(GLenum error) {
    switch (error) {
        case GL_INVALID_ENUM:
            return "GL_INVALID_ENUM";
        case GL_INVALID_VALUE:
            return "GL_INVALID_VALUE";
        case GL_INVALID_OPERATION:
            return "GL_INVALID_OPERATION";
        case GL_INVALID_FRAMEBUFFER_OPERATION:
            return "GL_INVALID_FRAMEBUFFER_OPERATION";
        case GL_OUT_OF_MEMORY:
            return "GL_OUT_OF_MEMORY";
        default:
            return format("GL error 0x%04x", static_cast<unsigned>(error));
    }
}

/// The first line of a shader's or program's info log, or `fallback`.
std::string firstLine(std::string text, const char* fallback) {
    text = text.substr(0, text.find('\n'));
    // The caller's buffer is filled with zero bytes beyond what GL wrote, so the end is trimmed of
    // those as well as of spaces and carriage returns.
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\0')) {
        text.pop_back();
    }
    return text.empty() ? fallback : text;
}

/// Compiles one stage; 0 and `error` set when it fails.
GLuint compile(GLenum stage, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    if (shader == 0) {
        error = "glCreateShader failed";
        return 0;
    }
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) {
        return shader;
    }
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one byte, so a driver that reports no log still leaves a valid buffer, and
    // firstLine() then yields the fallback.
    std::string info(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, info.data());
    error = firstLine(info, "no message");
    glDeleteShader(shader);
    return 0;
}

/// A copy of `rgba` (width x height) scaled down to fit `limit` on both sides, each pixel the
/// average of the source pixels it covers (a box filter; colours weighted by their alpha, so a
/// transparent pixel's colour does not bleed into its drawn neighbours).
std::vector<std::uint8_t> scaledDown(const std::uint8_t* rgba, int width, int height, int limit,
                                     int& outWidth, int& outHeight) {
    // The longer side is brought to `limit` and the other follows: 4096x1024 with a limit of 2048
    // becomes 2048x512. The clamp keeps a thin picture alive: 4096x1 would come to a height of 0
    // and is held at 1.
    const double scale = static_cast<double>(limit) / std::max(width, height);
    outWidth = std::clamp(static_cast<int>(width * scale), 1, limit);
    outHeight = std::clamp(static_cast<int>(height * scale), 1, limit);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(outWidth) * outHeight * 4);
    // The zero strides mean tightly packed rows, and 4 and 3 are the channel count and the index
    // of alpha. The linear colour space averages the bytes as stored, with no sRGB conversion.
    stbir_resize_uint8_generic(rgba, width, height, 0, out.data(), outWidth, outHeight, 0, 4, 3, 0,
                               STBIR_EDGE_CLAMP, STBIR_FILTER_BOX, STBIR_COLORSPACE_LINEAR, nullptr);
    return out;
}

}  // namespace

// Makes no GL calls, so no context is needed yet; the objects are made by the first beginFrame().
GlesRenderer::GlesRenderer(TextRasterizer& text, Log& log, Options options)
    : text_(text), log_(log), options_(std::move(options)) {}

GlesRenderer::GlesRenderer(TextRasterizer& text, Log& log) : GlesRenderer(text, log, Options{}) {}

GlesRenderer::~GlesRenderer() {
    destroyDeviceObjects();
}

// --- GL objects: made in one place, dropped in one place -------------------------------------------

void GlesRenderer::createDeviceObjects() {
    // Set before anything can fail, so a broken shader is not compiled again every frame. Only
    // forgetDeviceObjects() clears it.
    objectsMade_ = true;
    GLint deviceMax = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &deviceMax);
    maxTextureSize_ = std::max(1, static_cast<int>(deviceMax));
    // The option can lower the device's limit but not raise it.
    if (options_.maxTextureSize > 0) {
        maxTextureSize_ = std::min(maxTextureSize_, options_.maxTextureSize);
    }

    std::string error;
    const GLuint vertex = compile(GL_VERTEX_SHADER, gles::kVertexShader, error);
    const std::string& fragmentSource =
        options_.fragmentShader.empty() ? gles::kFragmentShader : options_.fragmentShader;
    const GLuint fragment = vertex != 0 ? compile(GL_FRAGMENT_SHADER, fragmentSource.c_str(), error) : 0;
    if (vertex != 0 && fragment != 0) {
        program_ = glCreateProgram();
        glAttachShader(program_, vertex);
        glAttachShader(program_, fragment);
        glLinkProgram(program_);
        GLint linked = GL_FALSE;
        glGetProgramiv(program_, GL_LINK_STATUS, &linked);
        if (linked != GL_TRUE) {
            GLint length = 0;
            glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
            std::string info(static_cast<std::size_t>(std::max(length, 1)), '\0');
            glGetProgramInfoLog(program_, length, nullptr, info.data());
            error = "link: " + firstLine(info, "no message");
            glDeleteProgram(program_);
            program_ = 0;
        }
    }
    if (vertex != 0) {
        glDeleteShader(vertex);  // the program keeps what it needs
    }
    if (fragment != 0) {
        glDeleteShader(fragment);
    }
    // Without a program the draw calls return early and endFrame() draws nothing, but frames still
    // clear the screen.
    if (program_ == 0) {
        if (!programFailed_) {
            log_.write("gles2: the shader program cannot be made, nothing will be drawn: " + error);
        }
        programFailed_ = true;
        return;
    }
    positionAttribute_ = glGetAttribLocation(program_, "a_position");
    uvAttribute_ = glGetAttribLocation(program_, "a_uv");
    colourAttribute_ = glGetAttribLocation(program_, "a_colour");
    scaleUniform_ = glGetUniformLocation(program_, "u_scale");
    glUseProgram(program_);
    // The sampler reads texture unit 0, the unit endFrame() makes active. The value stays with the
    // program, so setting it once is enough.
    glUniform1i(glGetUniformLocation(program_, "u_texture"), 0);

    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    std::vector<GLushort> indices(static_cast<std::size_t>(kMaxQuadsPerDraw) * 6);
    // Two triangles per quad: quad 2 gets the indices 8, 9, 10 and 10, 11, 8. Indices are 16 bits
    // wide, so kMaxQuadsPerDraw must not exceed 16384, whose last corner is 65535.
    for (int q = 0; q < kMaxQuadsPerDraw; ++q) {
        const auto first = static_cast<GLushort>(q * 4);
        const GLushort corners[6] = {first,
                                     static_cast<GLushort>(first + 1),
                                     static_cast<GLushort>(first + 2),
                                     static_cast<GLushort>(first + 2),
                                     static_cast<GLushort>(first + 3),
                                     first};
        std::copy(std::begin(corners), std::end(corners), indices.begin() + q * 6);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
                 indices.data(), GL_STATIC_DRAW);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    // A single white pixel lets fillRect() go through the same shader and batch as pictures, with
    // the tint as the colour.
    white_ = gles::makeTexture(1, 1, white);
}

// Gathers the names from the pictures, the texts, the waiting list and the white pixel, then
// deletes them in one call. The context that made them must be current. Names of 0 are left out
// because they stand for failed uploads.
void GlesRenderer::destroyDeviceObjects() {
    std::vector<GLuint> textures;
    for (const auto& [id, upload] : pictures_) {
        if (upload.texture != 0) {
            textures.push_back(upload.texture);
        }
    }
    texts_.dropAll([&](GLuint texture) {
        if (texture != 0) {
            textures.push_back(texture);
        }
    });
    textures.insert(textures.end(), doomed_.begin(), doomed_.end());
    if (white_ != 0) {
        textures.push_back(white_);
    }
    if (!textures.empty()) {
        glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
    }
    const GLuint buffers[2] = {vertexBuffer_, indexBuffer_};
    if (vertexBuffer_ != 0 || indexBuffer_ != 0) {
        glDeleteBuffers(2, buffers);
    }
    if (program_ != 0) {
        glDeleteProgram(program_);
    }
    forgetDeviceObjects();
}

// Resets the bookkeeping without a GL call. `saidOverLimit_` is left as it is, so an oversized
// picture uploaded again later is not logged a second time.
void GlesRenderer::forgetDeviceObjects() {
    pictures_.clear();
    uploadedBytes_ = 0;
    texts_.forget();
    doomed_.clear();
    vertices_.clear();
    runs_.clear();
    program_ = vertexBuffer_ = indexBuffer_ = white_ = 0;
    objectsMade_ = false;
    programFailed_ = false;
}

void GlesRenderer::reloadTextures() {
    // The names are forgotten, not deleted: in a new context the same numbers may belong to other
    // objects. The next beginFrame() makes everything again.
    forgetDeviceObjects();
    inFrame_ = false;
}

void GlesRenderer::dropTexture(std::uint64_t textureId) {
    auto found = pictures_.find(textureId);
    if (found == pictures_.end()) {
        return;
    }
    releaseTexture(found->second.texture);
    // A failed upload has 0 bytes, so the sum stays right. Erasing the entry also means that
    // drawing the picture again tries a fresh upload.
    uploadedBytes_ -= found->second.bytes;
    pictures_.erase(found);
}

void GlesRenderer::releaseTexture(GLuint texture) {
    // Never deleted here: the call may come on the GL thread with no context current (a memory
    // warning after the app stopped), where a delete does nothing and the texture would live on. A
    // frame has its context current, so the names go at the start or the end of the next one.
    if (texture != 0) {
        doomed_.push_back(texture);
    }
}

void GlesRenderer::deleteDoomed() {
    if (!doomed_.empty()) {
        glDeleteTextures(static_cast<GLsizei>(doomed_.size()), doomed_.data());
        doomed_.clear();
    }
}

// Counts pictures only: cached texts, the white pixel and names waiting in `doomed_` are not
// included.
std::size_t GlesRenderer::liveTextures() const {
    return static_cast<std::size_t>(std::count_if(
        pictures_.begin(), pictures_.end(), [](const auto& entry) { return entry.second.texture != 0; }));
}

// --- textures -------------------------------------------------------------------------------------

GlesRenderer::Upload& GlesRenderer::pictureTexture(const Texture& texture) {
    if (auto found = pictures_.find(texture.id); found != pictures_.end()) {
        return found->second;
    }
    Upload upload;
    // Negative sizes count as 0, so the conversion to an unsigned size cannot wrap. A 10x5 picture
    // needs 200 bytes.
    const std::size_t bytes = static_cast<std::size_t>(std::max(texture.width, 0)) *
                              static_cast<std::size_t>(std::max(texture.height, 0)) * 4;
    const std::span<const std::uint8_t> rgba =
        texture.width > 0 && texture.height > 0 ? pixelsToUpload(texture) : std::span<const std::uint8_t>{};
    // A buffer shorter than the size promises is refused, since GL would read past its end.
    if (!rgba.empty() && rgba.size() >= bytes) {
        int width = texture.width;
        int height = texture.height;
        if (width <= maxTextureSize_ && height <= maxTextureSize_) {
            upload.texture = gles::makeTexture(width, height, rgba.data());
        } else {
            const std::vector<std::uint8_t> copy =
                scaledDown(rgba.data(), texture.width, texture.height, maxTextureSize_, width, height);
            // insert() reports true only the first time, so each picture id is logged once.
            if (saidOverLimit_.insert(texture.id).second) {
                log_.debug("gles2: picture %s is %dx%d, over the texture limit %d: drawn from a %dx%d copy",
                           texture.name.c_str(), texture.width, texture.height, maxTextureSize_, width,
                           height);
            }
            upload.texture = gles::makeTexture(width, height, copy.data());
        }
        if (upload.texture != 0) {
            // Counts the size really uploaded, which for a scaled copy is smaller than the
            // picture. dropTexture() subtracts this same figure.
            upload.bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
            uploadedBytes_ += upload.bytes;
            uploaded(texture);  // the GPU holds the picture now: the decoded pixels may go
        }
    }
    // Counts failed attempts too, not just textures that were made.
    ++textureUploads_;
    // A picture that cannot be uploaded is kept too, so it is not retried per frame.
    return pictures_.emplace(texture.id, upload).first->second;
}

GLuint GlesRenderer::textTexture(const std::string& text, const TextStyle& style) {
    return texts_.get(text, style, frame_, [&]() -> GLuint {
        const TextBitmap bitmap = text_.render(text, style);
        ++textRenders_;
        const std::size_t bytes = static_cast<std::size_t>(std::max(bitmap.width, 0)) *
                                  static_cast<std::size_t>(std::max(bitmap.height, 0)) * 4;
        // Unlike a picture, a text over the texture limit is not scaled down: it gives 0, and
        // drawText() then draws nothing.
        if (!bitmap.empty() && bitmap.rgba.size() >= bytes && bitmap.width <= maxTextureSize_ &&
            bitmap.height <= maxTextureSize_) {
            return gles::makeTexture(bitmap.width, bitmap.height, bitmap.rgba.data());
        }
        return 0;
    });
}

// --- the frame ------------------------------------------------------------------------------------

void GlesRenderer::beginFrame(Size window) {
    // Done here and not in the constructor because a context is sure to be needed, and current,
    // only once a frame starts.
    if (!objectsMade_) {
        createDeviceObjects();
    }
    deleteDoomed();  // dropped since the last frame, maybe while no context was current
    ++frame_;
    window_ = window;
    inFrame_ = true;
    vertices_.clear();
    runs_.clear();
    framePictures_ = 0;
    // Texts dropped here join `doomed_` after the deletion above, so they go at endFrame().
    texts_.dropUnused(frame_, [this](GLuint texture) { releaseTexture(texture); });
    // An enabled scissor would limit the clear. The viewport does not limit it, so the bars around
    // a letterboxed frame turn black too.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (viewport_[2] > 0 && viewport_[3] > 0) {
        glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
    } else {
        glViewport(0, 0, static_cast<GLsizei>(window.width), static_cast<GLsizei>(window.height));
    }
}

// Only stored; it takes effect at the next beginFrame(). A width or height of 0 or less selects
// the whole window.
void GlesRenderer::setViewport(int x, int y, int width, int height) {
    viewport_[0] = x;
    viewport_[1] = y;
    viewport_[2] = width;
    viewport_[3] = height;
}

// Fits the frame into the surface with its proportions kept, centred. A 1280x720 frame in
// 1000x1001 has scale 0.78125, giving a box of 1000x562 at x 0, y 219. The frame's sides must not
// be zero, as they are divisors.
GlesRenderer::Letterbox GlesRenderer::letterbox(Size frame, int width, int height) {
    const float scale =
        std::min(static_cast<float>(width) / frame.width, static_cast<float>(height) / frame.height);
    Letterbox box;
    box.width = std::max(1, static_cast<int>(frame.width * scale));
    box.height = std::max(1, static_cast<int>(frame.height * scale));
    box.x = (width - box.width) / 2;
    box.y = (height - box.height) / 2;
    // The box counts y from the top but GL from the bottom, so y is turned over: 1001 - 219 - 562
    // = 220. The returned box keeps the 219.
    setViewport(box.x, height - box.y - box.height, box.width, box.height);
    return box;
}

void GlesRenderer::quad(GLuint texture, const Rect& dest, Color4f tint) {
    // On whole pixels as the software canvas puts them: the top-left corner and the size truncated,
    // at least one pixel each way.
    const float left = std::trunc(dest.x);
    // `dest` has y up, so the distance from the window's top is worked out before truncating. In a
    // window 100 high, y 10.5 and height 20.7 give 68.8, hence 68; the quad then spans 12 to 32.
    const float top = std::trunc(window_.height - (dest.y + dest.height));
    const float width = std::max(std::trunc(dest.width), 1.0f);
    const float height = std::max(std::trunc(dest.height), 1.0f);
    const float x0 = left;
    const float x1 = left + width;
    const float y1 = window_.height - top;  // back to y up
    const float y0 = y1 - height;
    const std::uint8_t r = toByte(tint.r);
    const std::uint8_t g = toByte(tint.g);
    const std::uint8_t b = toByte(tint.b);
    const std::uint8_t a = toByte(tint.a);
    // The order matches the index buffer: bottom left, bottom right, top right, top left. v is 0
    // at the top edge because a texture's first row is the picture's top row.
    const Vertex corners[4] = {
        {x0, y0, 0.0f, 1.0f, {r, g, b, a}},
        {x1, y0, 1.0f, 1.0f, {r, g, b, a}},
        {x1, y1, 1.0f, 0.0f, {r, g, b, a}},
        {x0, y1, 0.0f, 0.0f, {r, g, b, a}},
    };
    const int quadIndex = static_cast<int>(vertices_.size() / 4);
    vertices_.insert(vertices_.end(), std::begin(corners), std::end(corners));
    // Only neighbours in drawing order are merged, as blending depends on that order. Textures A,
    // A, B, A give three runs of 2, 1 and 1 quads.
    if (!runs_.empty() && runs_.back().texture == texture) {
        ++runs_.back().quads;
    } else {
        runs_.push_back({texture, quadIndex, 1});
    }
}

void GlesRenderer::drawImage(const Texture& texture, const Rect& dest, Color4f tint) {
    if (!inFrame_ || program_ == 0 || dest.empty() || toByte(tint.a) == 0) {
        return;
    }
    Upload& upload = pictureTexture(texture);
    if (upload.texture == 0) {
        return;
    }
    // A picture drawn several times in one frame adds just one to the frame's picture count.
    if (upload.lastFrame != frame_) {
        upload.lastFrame = frame_;
        ++framePictures_;
    }
    quad(upload.texture, dest, tint);
}

void GlesRenderer::drawText(const std::string& text, const TextStyle& style, const Rect& dest,
                            float opacity) {
    if (!inFrame_ || program_ == 0 || dest.empty() || toByte(opacity) == 0 || text.empty()) {
        return;
    }
    if (const GLuint name = textTexture(text, style); name != 0) {
        quad(name, dest, {1.0f, 1.0f, 1.0f, opacity});
    }
}

void GlesRenderer::fillRect(const Rect& dest, Color4f colour) {
    if (!inFrame_ || program_ == 0 || dest.empty() || toByte(colour.a) == 0) {
        return;
    }
    quad(white_, dest, colour);
}

void GlesRenderer::endFrame() {
    if (!inFrame_) {
        return;
    }
    // Cleared first, so draws outside a frame are ignored and a second endFrame() does nothing.
    inFrame_ = false;
    FrameStats stats;
    stats.quads = static_cast<long>(vertices_.size() / 4);
    stats.textureRuns = static_cast<long>(runs_.size());
    stats.pictures = framePictures_;
    if (program_ != 0 && !vertices_.empty()) {
        // The state is set anew for each drawn frame, so nothing depends on what other GL code
        // left behind.
        glUseProgram(program_);
        glUniform2f(scaleUniform_, 2.0f / window_.width, 2.0f / window_.height);
        glEnable(GL_BLEND);
        // Alpha has its own factors so that an opaque target stays opaque: drawing alpha 0.5 over
        // 1 gives 0.5 + 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glActiveTexture(GL_TEXTURE0);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                     vertices_.data(), GL_STREAM_DRAW);
        ++vertexUploads_;
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        glEnableVertexAttribArray(static_cast<GLuint>(positionAttribute_));
        glEnableVertexAttribArray(static_cast<GLuint>(uvAttribute_));
        glEnableVertexAttribArray(static_cast<GLuint>(colourAttribute_));
        for (const Run& run : runs_) {
            glBindTexture(GL_TEXTURE_2D, run.texture);
            // A run longer than the index buffer covers is split into several draws; the last one
            // takes what remains.
            for (int first = run.firstQuad; first < run.firstQuad + run.quads; first += kMaxQuadsPerDraw) {
                const int count = std::min(kMaxQuadsPerDraw, run.firstQuad + run.quads - first);
                // The quad's vertices start where the attributes point: the indices are the same for every
                // draw.
                const std::size_t offset = static_cast<std::size_t>(first) * 4 * sizeof(Vertex);
                // The last argument is a byte offset into the vertex buffer bound above, not a
                // real address. The pointers are set again for each draw because the offset moves.
                glVertexAttribPointer(static_cast<GLuint>(positionAttribute_), 2, GL_FLOAT, GL_FALSE,
                                      sizeof(Vertex),
                                      reinterpret_cast<const void*>(offset + offsetof(Vertex, x)));
                glVertexAttribPointer(static_cast<GLuint>(uvAttribute_), 2, GL_FLOAT, GL_FALSE,
                                      sizeof(Vertex),
                                      reinterpret_cast<const void*>(offset + offsetof(Vertex, u)));
                glVertexAttribPointer(static_cast<GLuint>(colourAttribute_), 4, GL_UNSIGNED_BYTE, GL_TRUE,
                                      sizeof(Vertex),
                                      reinterpret_cast<const void*>(offset + offsetof(Vertex, rgba)));
                glDrawElements(GL_TRIANGLES, count * 6, GL_UNSIGNED_SHORT, nullptr);
                ++stats.drawCalls;
            }
        }
    }
    deleteDoomed();  // the batch that may have drawn them is drawn
    lastFrame_ = stats;
    checkErrors();
}

void GlesRenderer::checkErrors() {
    std::string names;
    // The count of 16 bounds the loop in case glGetError keeps reporting, as it may when the
    // context is lost.
    for (GLenum error = glGetError(), guard = 0; error != GL_NO_ERROR && guard < 16;
         error = glGetError(), ++guard) {
        ++glErrors_;
        names += (names.empty() ? "" : ", ") + errorName(error);
    }
    // `glErrors_` goes on counting after the first message, so later errors still show in the
    // total.
    if (!names.empty() && !saidGlError_) {
        saidGlError_ = true;
        log_.debug("gles2: %s after frame %ld (later errors are not logged)", names.c_str(), frame_);
    }
}

}  // namespace hh
