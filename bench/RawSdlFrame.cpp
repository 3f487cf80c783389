/*
 * Captures one frame of draw calls through a recorder and replays it on an SDL software renderer
 * that paints into a surface of its own. Recording converts each visible call into a quad with a
 * ready texture, an SDL rectangle and a colour, so replaying needs no lookups or text rendering.
 * The frame owns the surface, the renderer and the textures, and quads merely point at textures
 * they may share.
 */
#include "RawSdlFrame.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "FrameRecorder.hpp"
#include "engine/Renderer.hpp"
#include "engine/SceneManager.hpp"
#include "engine/TextRasterizer.hpp"

namespace hh {

namespace {

// Rounds to the nearest byte, with 0.5 becoming 128. An alpha below about 0.002 becomes 0, and
// record() then drops the call as invisible.
std::uint8_t toByte(float unit) {
    return unit > 0.0f ? static_cast<std::uint8_t>(std::lround(std::min(unit, 1.0f) * 255.0f)) : 0;
}

using Recorder = bench::FrameRecorder;

}  // namespace

std::unique_ptr<RawSdlFrame> RawSdlFrame::record(const SceneManager& scenes, TextRasterizer& text) {
    Recorder recorder;
    recorder.beginFrame(scenes.windowSize());
    scenes.draw(recorder);
    recorder.endFrame();

    const Size window = recorder.window();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(window.width), static_cast<int>(window.height), 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        // A software renderer does not own its surface, so the surface is freed separately, here
        // and in the destructor.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    // From here on the frame owns both, and later returns need no clean-up.
    std::unique_ptr<RawSdlFrame> frame(new RawSdlFrame(surface, renderer));

    // Prepares a new texture and hands it to the frame for destruction. A null from a failed
    // creation passes through and is not stored.
    const auto keep = [&](SDL_Texture* texture) {
        if (texture) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
            frame->textures_.push_back(texture);
        }
        return texture;
    };
    std::map<const Texture*, SDL_Texture*> pictures;
    std::map<std::tuple<std::string, std::string, float, int, int, int>, SDL_Texture*> texts;
    for (const Recorder::Call& call : recorder.calls) {
        // What the engine's renderer skips is not a quad.
        if (call.dest.empty() || toByte(call.colour.a) == 0 || (call.isText && call.text.empty())) {
            continue;
        }
        SDL_Texture* texture = nullptr;
        SDL_Color colour{toByte(call.colour.r), toByte(call.colour.g), toByte(call.colour.b),
                         toByte(call.colour.a)};
        if (call.texture) {
            // A failed creation stays in the map as null, so it is not tried again for later calls
            // with the same picture.
            auto [at, fresh] = pictures.try_emplace(call.texture, nullptr);
            if (fresh) {
                const Texture& t = *call.texture;
                at->second = keep(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                                    SDL_TEXTUREACCESS_STATIC, t.width, t.height));
                if (at->second) {
                    // The pitch is in bytes, four per pixel: a picture 32 wide has rows of 128.
                    SDL_UpdateTexture(at->second, nullptr, t.rgba.data(), t.width * 4);
                }
            }
            texture = at->second;
        } else if (call.isText) {
            auto [at, fresh] = texts.try_emplace({call.text, call.style.font, call.style.size,
                                                  call.style.color.r, call.style.color.g, call.style.color.b},
                                                 nullptr);
            if (fresh) {
                const TextBitmap bitmap = text.render(call.text, call.style);
                if (!bitmap.empty()) {
                    at->second =
                        keep(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                               bitmap.width, bitmap.height));
                    if (at->second) {
                        SDL_UpdateTexture(at->second, nullptr, bitmap.rgba.data(), bitmap.width * 4);
                    }
                }
            }
            texture = at->second;
            // The style given to the rasterizer already carries the text's colour, so modulating
            // by white keeps it and only the call's alpha still applies.
            colour = {255, 255, 255, toByte(call.colour.a)};
        }
        // A null texture in a quad means a filled box, so a picture or text without one must not
        // get that far, or it would be painted as a solid rectangle.
        if ((call.texture || call.isText) && !texture) {
            continue;  // the engine draws nothing for it either
        }
        // The recorded y runs up from the window's bottom and SDL's runs down from the top. In a
        // window 600 high, a box at y 100 and 50 high starts at 600 - 150 = 450.
        const SDL_FRect rect{call.dest.x, window.height - (call.dest.y + call.dest.height), call.dest.width,
                             call.dest.height};
        frame->quads_.push_back({texture, rect, colour});
    }
    return frame;
}

RawSdlFrame::~RawSdlFrame() {
    // Textures go before the renderer, because SDL_DestroyRenderer frees those still left and the
    // pointers here would then dangle.
    for (SDL_Texture* texture : textures_) {
        SDL_DestroyTexture(texture);
    }
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

void RawSdlFrame::draw() {
    // Filled boxes change the renderer's draw colour, so black is set again for each frame's
    // clear.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (const Quad& q : quads_) {
        if (q.texture) {
            // Modulation is stored in the texture, and several quads may share one with different
            // tints, so it is set before every copy.
            SDL_SetTextureColorMod(q.texture, q.colour.r, q.colour.g, q.colour.b);
            SDL_SetTextureAlphaMod(q.texture, q.colour.a);
            SDL_RenderCopyF(renderer_, q.texture, nullptr, &q.rect);
        } else {
            // Fills use the renderer's own blend mode, not a texture's; without this a translucent
            // box would overwrite what lies under it.
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, q.colour.r, q.colour.g, q.colour.b, q.colour.a);
            SDL_RenderFillRectF(renderer_, &q.rect);
        }
    }
    SDL_RenderPresent(renderer_);
}

}  // namespace hh
