#pragma once
// The GLSL ES 3.00 sources of the renderer's passes.

namespace engine::SceneShaders {

// Lit meshes. Lighting runs per vertex: the meshes are low-poly and flat-faced, so it looks
// the same as per pixel, and software rasterisers (llvmpipe) spend their time on pixels.
// Soft wrapped diffuse and a sky/ground ambient: bright and toy-like rather than harsh.
inline constexpr const char* kMeshLighting = R"(
uniform mat4 uViewProj;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPos;
out vec4 vColor;
vec4 Shade(vec3 world, vec3 n, vec4 color, float emission) {
  vec3 v = normalize(uCameraPos - world);
  float diffuse = clamp(dot(n, uToLight) * 0.8 + 0.2, 0.0, 1.0);
  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  vec3 lit = color.rgb * (ambient + uLightColor * diffuse * 0.47);
  float shine = clamp(dot(n, normalize(uToLight + v)), 0.0, 1.0);
  shine *= shine; shine *= shine; shine *= shine; shine *= shine;
  lit += uLightColor * shine * 0.08;
  float rim = clamp(1.0 - dot(n, v), 0.0, 1.0);
  lit += vec3(rim * rim * rim * 0.1);
  lit = mix(lit, color.rgb * (1.0 + emission * 0.5), clamp(emission, 0.0, 1.0));
  return vec4(lit, color.a);
}
)";

// The scene program, for everything drawn in the world. Lit meshes are instanced: per
// instance an affine model matrix (three rows), a colour and emission. Unlit, it draws
// coloured vertices as they are (trail ribbons; the sky in clip space), their colour in the
// normal's place: one program and one vertex layout, so a software rasteriser compiles one
// shader for all of them.
inline constexpr const char* kMeshVertexInstanced = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aNormal;  // unlit: the vertex's colour
layout(location = 2) in vec4 aRow0;
layout(location = 3) in vec4 aRow1;
layout(location = 4) in vec4 aRow2;
layout(location = 5) in vec4 aColor;
layout(location = 6) in vec4 aExtra;
uniform int uUnlit;
void main() {
  if (uUnlit != 0) {
    vColor = aNormal;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
    return;
  }
  vec4 p = vec4(aPosition, 1.0);
  vec3 world = vec3(dot(aRow0, p), dot(aRow1, p), dot(aRow2, p));
  mat3 m = transpose(mat3(aRow0.xyz, aRow1.xyz, aRow2.xyz));
  // Inverse-transpose of rotation times scale, without a matrix inverse.
  vec3 s2 = max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-10));
  vColor = Shade(world, normalize(m * (aNormal.xyz / s2)), aColor, aExtra.x);
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

inline constexpr const char* kMeshFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Signed-distance-field glyphs with an outline; 0.5 in the atlas is the glyph's edge. 3D labels
// and the interface's text both: uViewProj takes the interface's pixels to the screen.
inline constexpr const char* kTextVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutline;
layout(location = 4) in float aOutlineWidth;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out vec4 vOutline;
out float vOutlineWidth;
void main() {
  vUv = aUv;
  vColor = aColor;
  vOutline = aOutline;
  vOutlineWidth = aOutlineWidth;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kTextFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec4 vOutline;
in float vOutlineWidth;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
  float d = texture(uAtlas, vUv).r;
  float w = max(fwidth(d) * 0.7, 1e-3);
  float fill = smoothstep(0.5 - w, 0.5 + w, d);
  float edge = 0.5 - vOutlineWidth;
  float outline = vOutlineWidth > 0.0 ? smoothstep(edge - w, edge + w, d) : 0.0;
  vec4 c = mix(vec4(vOutline.rgb, vOutline.a * outline), vColor, fill);
  if (c.a < 0.004) discard;
  fragColor = c;
}
)";

// The interface overlay's rectangles: rounded (a distance to the rounded box), soft or radially
// filled, in pixels with the origin at the top-left corner. Its glyphs go through the text
// program: a software rasteriser runs every side of a branch that differs between pixels, so
// one shader for both would pay for the glyph lookup on every rectangle pixel.
inline constexpr const char* kOverlayVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec4 aShape;
layout(location = 3) in vec4 aColor;
layout(location = 5) in vec4 aEffect;
uniform vec2 uScreen;
out vec2 vLocal;
out vec4 vShape;
out vec4 vColor;
out vec4 vEffect;
out vec4 vRadial;
void main() {
  vLocal = aLocal;
  vEffect = aEffect;
  // The radial fill's start and end directions (clockwise on screen for a positive turn), once
  // per corner rather than per pixel.
  float end = aEffect.z + aEffect.y * 6.2831853 * aEffect.w;
  vRadial = vec4(sin(aEffect.z), -cos(aEffect.z), sin(end), -cos(end));
  vShape = aShape;
  vColor = aColor;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

inline constexpr const char* kOverlayFragment = R"(#version 300 es
precision mediump float;
in vec2 vLocal;
in vec4 vShape;
in vec4 vColor;
in vec4 vEffect;
in vec4 vRadial;
out vec4 fragColor;
void main() {
  vec2 q = abs(vLocal) - vShape.xy + vShape.z;
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
  // One pixel of smoothing, or the soft edge's width.
  float cover = clamp(0.5 - d / max(vEffect.x * 2.0, 1.0), 0.0, 1.0);
  if (vEffect.x > 0.0) cover = cover * cover * (3.0 - 2.0 * cover);
  if (vEffect.y < 1.0) {
    // Radial fill: the wedge from the start direction to the end one, turning the chosen way;
    // its edges are lines through the centre, so their distances are cross products (no angle).
    float fromStart = (vRadial.x * vLocal.y - vRadial.y * vLocal.x) * vEffect.w;
    float toEnd = (vLocal.x * vRadial.w - vLocal.y * vRadial.z) * vEffect.w;
    float a = clamp(fromStart + 0.5, 0.0, 1.0), b = clamp(toEnd + 0.5, 0.0, 1.0);
    cover *= vEffect.y <= 0.0 ? 0.0 : vEffect.y <= 0.5 ? min(a, b) : max(a, b);
  }
  if (vColor.a * cover < 0.004) discard;
  fragColor = vec4(vColor.rgb, vColor.a * cover);
}
)";

}  // namespace engine::SceneShaders
