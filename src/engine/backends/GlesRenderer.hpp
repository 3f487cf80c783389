// The OpenGL ES 2.0 renderer: the phone's, and the desktop's by default. It draws with the context
// current on the calling thread into the framebuffer bound there (a window, a pbuffer).
//
// What it supports:
// - pictures of any size: non-power-of-two with clamp-to-edge, linear filtering and no mipmaps, as
//   ES 2.0 allows; one over GL_MAX_TEXTURE_SIZE is drawn from a scaled-down copy, said once in the log;
// - tint and opacity on straight (not premultiplied) RGBA, blended as the software canvas blends:
//   colour = src * src.a + dst * (1 - src.a), alpha = src.a + dst.a * (1 - src.a);
// - boxes placed on whole pixels as the software canvas places them (left and top edges and sizes
//   truncated, at least one pixel), so both draw the same pixels;
// - fills as quads of a 1 x 1 white texture, in the same batch as pictures;
// - labels as bitmaps from the one TextRasterizer, kept while their text, font, size and colour stay;
// - one batch: the frame's vertices go to the GPU in one upload at the end of the frame, and
//   consecutive quads that share a texture go in one draw call;
// - a lost context: reloadTextures() forgets every GL name without deleting it and makes the
//   program, the buffers and the textures again as they are needed (pictures whose decoded pixels
//   went after their upload are read again through the texture cache);
// - GL calls only inside a frame (beginFrame to endFrame, where the context is current) and in the
//   first frame's set-up and the destructor: a dropped picture's texture is deleted at the next frame;
// - a picture lives once: after its upload the texture cache lets go of its decoded pixels;
// - a shader that fails to compile or link, or a GL error after a frame: one log line with the GL's
//   message; the renderer then draws nothing (bad shader) or goes on (GL error), never crashes.
// What it does not: rotated quads (the node tree draws axis-aligned boxes), clipping, render
// targets, mipmaps, keeping GL state that other code set (it owns the context while it draws).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/LabelCache.hpp"
#include "engine/Renderer.hpp"

namespace hh {

class Log;

class GlesRenderer final : public Renderer {
  public:
    struct Options {
        /// The largest texture side used; 0 takes the device's GL_MAX_TEXTURE_SIZE. A lower value
        /// (never a higher one) lets a test try an over-limit picture.
        int maxTextureSize = 0;
        /// The fragment shader's source; empty takes the renderer's own (tests hand in broken ones).
        std::string fragmentShader;
    };

    /// What one frame cost.
    struct FrameStats {
        long quads = 0;
        long drawCalls = 0;
        long textureRuns = 0;  ///< runs of consecutive quads that share a texture, in drawing order
        long pictures = 0;     ///< distinct pictures drawn
    };

    /// A renderer for the context current now; `text` and `log` must outlive it. No GL call is made
    /// until the first frame.
    GlesRenderer(TextRasterizer& text, Log& log, Options options);
    GlesRenderer(TextRasterizer& text, Log& log);
    /// Deletes every GL object it made (the context must still be current, or already be gone
    /// after a reloadTextures()).
    ~GlesRenderer() override;

    GlesRenderer(const GlesRenderer&) = delete;
    GlesRenderer& operator=(const GlesRenderer&) = delete;

    /// Where frames go in the framebuffer, in device pixels from its bottom left: a window shown
    /// larger or smaller than the game's size, letterboxed. A zero size (the default) takes the
    /// whole window size given to beginFrame.
    void setViewport(int x, int y, int width, int height);
    /// Where a frame of `frame`'s size shows in a `width` x `height` framebuffer: as large as it
    /// fits, centred, black bars on the other sides; x and y from the top left, in device pixels.
    struct Letterbox {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;

        /// The point of a frame of `frame`'s size under framebuffer point `at` (both from the top
        /// left): how a pointer on the letterboxed frame maps back to the game's view points.
        Vec2 toFrame(Vec2 at, Size frame) const {
            return {(at.x - static_cast<float>(x)) * frame.width / static_cast<float>(width),
                    (at.y - static_cast<float>(y)) * frame.height / static_cast<float>(height)};
        }
    };
    /// Letterboxes `frame` in the framebuffer, draws there from now on, and says where.
    Letterbox letterbox(Size frame, int width, int height);

    /// Clears the whole framebuffer to black and starts the batch.
    void beginFrame(Size window) override;
    void drawImage(const Texture& texture, const Rect& dest, Color4f tint) override;
    void drawText(const std::string& text, const TextStyle& style, const Rect& dest, float opacity) override;
    void fillRect(const Rect& dest, Color4f colour) override;
    /// Uploads the frame's vertices, draws the batch and checks for a GL error.
    void endFrame() override;
    /// The context was lost and made anew: forgets every GL name (without deleting: they died
    /// with the old context); program, buffers and textures are made again when next needed.
    void reloadTextures() override;
    /// Forgets the picture's texture and deletes it in the next frame (or at the end of the frame in
    /// progress), when the context is surely current.
    void dropTexture(std::uint64_t textureId) override;
    /// Bytes of the pictures' textures (their uploaded size).
    std::size_t uploadedBytes() const override { return uploadedBytes_; }

    /// The last finished frame's figures.
    const FrameStats& lastFrame() const { return lastFrame_; }
    /// Picture uploads since construction (one per Texture::id while the context lives).
    long textureUploads() const { return textureUploads_; }
    /// Label bitmaps asked of the rasteriser since construction.
    long textRenders() const { return textRenders_; }
    /// Label textures kept now.
    std::size_t cachedTexts() const { return texts_.size(); }
    /// Vertex buffer uploads since construction (one per frame that draws something).
    long vertexUploads() const { return vertexUploads_; }
    /// Pictures that have a texture now.
    std::size_t liveTextures() const;
    /// Texture names dropped and not yet deleted (they go at the next frame).
    std::size_t texturesToDelete() const { return doomed_.size(); }
    /// GL errors seen after frames since construction.
    long glErrors() const { return glErrors_; }
    /// True once the program is made and linked (after the first frame).
    bool drawing() const { return program_ != 0; }

    /// Frames a label's texture is kept without being drawn before it is deleted.
    static constexpr long kTextKeepFrames = LabelCache<unsigned>::kKeepFrames;
    /// Quads in one draw call at most (16-bit indices).
    static constexpr int kMaxQuadsPerDraw = 16384;

  private:
    struct Vertex {
        float x, y, u, v;
        std::uint8_t rgba[4];
    };
    struct Run {
        unsigned texture;
        int firstQuad;
        int quads;
    };
    struct Upload {
        unsigned texture = 0;  ///< 0 when the picture cannot be uploaded
        long lastFrame = 0;    ///< the frame that last drew it
        std::size_t bytes = 0;
    };

    // The one place that makes and the one place that drops every GL object the renderer keeps for
    // the life of the context (program, buffers, white texture) and, on the way out, every texture;
    // pictures' and labels' textures come and go with gles::makeTexture and releaseTexture.
    void createDeviceObjects();
    void destroyDeviceObjects();
    void forgetDeviceObjects();

    Upload& pictureTexture(const Texture& texture);
    unsigned textTexture(const std::string& text, const TextStyle& style);
    /// A picture's or label's texture is no longer drawn: it is deleted in the next frame.
    void releaseTexture(unsigned texture);
    void deleteDoomed();
    void quad(unsigned texture, const Rect& dest, Color4f tint);
    void checkErrors();

    TextRasterizer& text_;
    Log& log_;
    Options options_;

    bool objectsMade_ = false;
    bool programFailed_ = false;  ///< said once; not tried again until the context is made anew
    unsigned program_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    unsigned white_ = 0;
    int maxTextureSize_ = 0;
    int positionAttribute_ = -1;
    int uvAttribute_ = -1;
    int colourAttribute_ = -1;
    int scaleUniform_ = -1;

    Size window_;
    int viewport_[4] = {0, 0, 0, 0};
    bool inFrame_ = false;
    long frame_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
    std::vector<unsigned> doomed_;  ///< texture names to delete when the context is next current
    FrameStats lastFrame_;
    long framePictures_ = 0;

    std::unordered_map<std::uint64_t, Upload> pictures_;  ///< Texture::id -> upload
    LabelCache<unsigned> texts_;                          ///< 0 when the text renders to nothing
    std::unordered_set<std::uint64_t> saidOverLimit_;     ///< pictures whose scaled copy was logged
    bool saidGlError_ = false;

    long textureUploads_ = 0;
    long textRenders_ = 0;
    long vertexUploads_ = 0;
    long glErrors_ = 0;
    std::size_t uploadedBytes_ = 0;
};

}  // namespace hh
