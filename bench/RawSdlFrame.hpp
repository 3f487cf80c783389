// One frame of the game recorded as its textured quads and drawn again straight through SDL2, with
// no scene tree in between: the baseline that the engine's own drawing is measured against.
#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

namespace hh {

class SceneManager;
class TextRasterizer;

class RawSdlFrame {
  public:
    /// Records what `scenes` draws in one frame (pictures, texts, filled boxes, in order) and uploads
    /// every picture and text once to a new software renderer of the window's size, like the one
    /// the simulator draws with. Empty when SDL cannot make the surface or the renderer.
    static std::unique_ptr<RawSdlFrame> record(const SceneManager& scenes, TextRasterizer& text);
    ~RawSdlFrame();
    RawSdlFrame(const RawSdlFrame&) = delete;
    RawSdlFrame& operator=(const RawSdlFrame&) = delete;

    /// Draws the frame: clear to black, every quad with SDL_RenderCopyF (or SDL_RenderFillRectF),
    /// present.
    void draw();
    /// The quads of the frame.
    std::size_t quads() const { return quads_.size(); }

  private:
    struct Quad {
        SDL_Texture* texture;  ///< null for a filled box
        SDL_FRect rect;        ///< in SDL's coordinates (y down)
        SDL_Color colour;      ///< colour and alpha modulation, or the fill colour
    };

    RawSdlFrame(SDL_Surface* surface, SDL_Renderer* renderer) : surface_(surface), renderer_(renderer) {}

    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    std::vector<SDL_Texture*> textures_;  ///< owned, one per picture or text
    std::vector<Quad> quads_;
};

}  // namespace hh

// Why record and replay: the baseline must draw exactly the engine's quads (same count, same
// pictures, same sizes and tints) on the same kind of renderer, so the only difference left between
// the two is the engine's own work per frame: walking the tree, boxes, caches and state changes.
