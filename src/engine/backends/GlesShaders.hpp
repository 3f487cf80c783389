// The GLES2 renderer's shader program and texture set-up. The hand-batched baseline in bench/
// draws with them too, so that both put the same work on the GPU.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>

namespace hh::gles {

/// Attributes a_position (pixels from the bottom left), a_uv and a_colour; u_scale is 2 / the
/// viewport's size, taking pixels to clip space.
inline constexpr const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_colour;
uniform vec2 u_scale;
varying vec2 v_uv;
varying vec4 v_colour;
void main() {
    v_uv = a_uv;
    v_colour = a_colour;
    gl_Position = vec4(a_position * u_scale - 1.0, 0.0, 1.0);
}
)";

/// u_texture's texel (unit 0) times the vertex colour: tint and opacity on straight alpha. Texture
/// coordinates need more than mediump's 10 bits on a 2048-pixel picture, or a phone's GPU samples
/// between pixels: highp where the device has it in fragment shaders.
inline constexpr const char* kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_texture;
varying vec2 v_uv;
varying vec4 v_colour;
void main() {
    gl_FragColor = texture2D(u_texture, v_uv) * v_colour;
}
)";

/// A texture of `width` x `height` straight RGBA bytes, rows packed: linear filtering, clamped to
/// the edge, no mipmaps (ES 2.0 allows non-power-of-two sizes only so). Left bound.
inline GLuint makeTexture(int width, int height, const std::uint8_t* rgba) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return texture;
}

}  // namespace hh::gles
