// An OpenGL ES 2 context with no window: Mesa's surfaceless EGL platform and a pbuffer of a given
// size, current on the thread that made it. The simulator draws its GLES2 frames into it, and tests
// read them back; destroying and making the context again is how they lose it on purpose. Every frame
// of the process shares one EGL display, terminated when the last frame goes: the driver's drawing
// threads end with it, so none is left when the process exits.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hh {

class EglOffscreen {
  public:
    /// A `width` x `height` frame with an ES 2 context current on the calling thread. Empty when
    /// the sizes are not positive or EGL cannot give such a context; `error` (if given) then says
    /// what is missing, in one line.
    static std::unique_ptr<EglOffscreen> create(int width, int height, std::string* error = nullptr);
    ~EglOffscreen();

    EglOffscreen(const EglOffscreen&) = delete;
    EglOffscreen& operator=(const EglOffscreen&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }

    /// Makes the context current on the calling thread again; false when there is none or EGL refuses.
    bool makeCurrent();

    /// Ends a frame as presenting it on a screen would: the GL work queued for it is done (glFinish),
    /// and the driver lets go of what the frame held. Frames nobody reads back still
    /// need it, or the driver keeps queueing and a long run grows without end.
    void present();

    /// The frame drawn so far (glFinish first), straight RGBA, top row first; empty without a context.
    std::vector<std::uint8_t> readRgba();

    /// Destroys the context and its pbuffer as a lost context is gone: every GL name made in it is
    /// dead. The display stays.
    void destroyContext();
    /// Makes a new context and pbuffer of the same size and makes them current; false when it cannot.
    bool recreateContext(std::string* error = nullptr);
    /// Whether a context is alive.
    bool hasContext() const;

    /// Leaves the calling thread with no context current, the context kept: what a phone's GL
    /// thread has after the app stopped. makeCurrent() takes it back.
    void releaseCurrent();
    /// A new pbuffer of `width` x `height` for the same context, made current: the drawing surface
    /// changed size and every GL name lives on. False (the old pbuffer kept) when EGL cannot.
    bool resize(int width, int height, std::string* error = nullptr);
    /// How many of the texture names 1 .. `highest` are textures in the current context
    /// (glIsTexture): what lives on the GPU, whatever a renderer believes it deleted.
    int countTextures(unsigned highest = 65536) const;

    /// The context's GL_RENDERER string ("llvmpipe (LLVM ...)"), empty without a context.
    std::string rendererName() const;

  private:
    struct Egl;
    EglOffscreen(std::unique_ptr<Egl> egl, int width, int height);

    std::unique_ptr<Egl> egl_;
    int width_;
    int height_;
};

}  // namespace hh
