// The renderer's shader sources. The bodies are written in GLSL ES 1.00 words; the headers turn
// them into 1.00 source, or into 3.00 source with flat (non-perspective) varyings.
#pragma once

namespace engine::shaders {

inline constexpr const char* kVertexShader = R"(
ATTRIBUTE vec2 a_position;
ATTRIBUTE vec2 a_uv;
ATTRIBUTE vec4 a_color;
uniform vec4 u_projection;
VARYING vec2 v_uv;
VARYING vec4 v_color;
void main() {
  gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
  v_uv = a_uv;
  v_color = a_color;
}
)";

// Most sprites are drawn untinted and fully opaque: their batches skip the colour altogether,
// which saves the software rasteriser a varying and a multiply on every pixel.
inline constexpr const char* kPlainVertexShader = R"(
ATTRIBUTE vec2 a_position;
ATTRIBUTE vec2 a_uv;
uniform vec4 u_projection;
VARYING vec2 v_uv;
void main() {
  gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
  v_uv = a_uv;
}
)";

inline constexpr const char* kPlainShader = R"(
uniform sampler2D u_texture;
VARYING vec2 v_uv;
void main() {
  FRAG_COLOR = TEXTURE(u_texture, v_uv);
}
)";

inline constexpr const char* kTexturedShader = R"(
uniform sampler2D u_texture;
VARYING vec2 v_uv;
VARYING vec4 v_color;
void main() {
  FRAG_COLOR = TEXTURE(u_texture, v_uv) * v_color;
}
)";

// Stencil shapes from pictures: only pixels more opaque than the threshold count.
inline constexpr const char* kAlphaTestedShader = R"(
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
VARYING vec2 v_uv;
VARYING vec4 v_color;
void main() {
  vec4 color = TEXTURE(u_texture, v_uv) * v_color;
  if (color.a <= u_alphaThreshold) discard;
  FRAG_COLOR = color;
}
)";

inline constexpr const char* kVertexHeader = R"(#define ATTRIBUTE attribute
#define VARYING varying
)";
inline constexpr const char* kFragmentHeader = R"(#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
#define VARYING varying
#define TEXTURE texture2D
#define FRAG_COLOR gl_FragColor
)";

// Everything is drawn flat (w is always 1), so where the driver offers it the varyings skip
// perspective correction: the software rasteriser then saves a divide and multiplies per pixel.
inline constexpr const char* kNoPerspective = "GL_NV_shader_noperspective_interpolation";
inline constexpr const char* kFlatVertexHeader = R"(#version 300 es
#extension GL_NV_shader_noperspective_interpolation : require
#define ATTRIBUTE in
#define VARYING noperspective out
)";
inline constexpr const char* kFlatFragmentHeader = R"(#version 300 es
#extension GL_NV_shader_noperspective_interpolation : require
precision highp float;
#define VARYING noperspective in
#define TEXTURE texture
#define FRAG_COLOR fragColor
out vec4 fragColor;
)";

}  // namespace engine::shaders
