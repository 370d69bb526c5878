#pragma once
// The renderer's GLSL bodies (no version line: GlShader adds the one for the context). Lighting: Lambert from one
// sun plus a hemisphere ambient, worked out per vertex (the window may be drawn by a software rasteriser, where every
// instruction a fragment runs counts); the light-off effect darkens fragments outside a horizontal circle, in a
// fragment program of its own used only while the lights are off.
namespace engine::shaders {

inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 uColor;
uniform float uUnlit;
uniform vec3 uSunDirection;  // the way light travels, unit length
uniform vec3 uSunColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
out vec3 vWorld;
out vec2 vUV;
out vec4 vColor;
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  vWorld = world.xyz;
  vUV = aUV;
  vec3 n = normalize(uNormalMatrix * aNormal);
  float hemi = n.y * 0.5 + 0.5;
  vec3 ambient = mix(uGroundColor, uSkyColor, hemi);
  float lambert = max(dot(n, -uSunDirection), 0.0);
  vec3 lit = uColor.rgb * (ambient + uSunColor * lambert);
  vColor = vec4(mix(lit, uColor.rgb, uUnlit), uColor.a);
  gl_Position = uViewProj * world;
}
)";

// The colour the vertices worked out, as it stands: lit meshes with the lights on, plain colour quads.
inline constexpr const char* kVertexColourFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

inline constexpr const char* kMeshDarkFragment = R"(
in vec3 vWorld;
in vec4 vColor;
out vec4 fragColor;
uniform vec4 uLightOff;        // centre xyz, radius
uniform vec2 uLightOffParams;  // softness, darkness
void main() {
  float d = length(vWorld.xz - uLightOff.xz);
  float outside = smoothstep(uLightOff.w - uLightOffParams.x, uLightOff.w, d);
  fragColor = vec4(vColor.rgb * (1.0 - uLightOffParams.y * outside), vColor.a);
}
)";

inline constexpr const char* kBlobFragment = R"(
in vec2 vUV;
out vec4 fragColor;
uniform float uOpacity;
void main() {
  float d = length(vUV - vec2(0.5)) * 2.0;
  float a = uOpacity * (1.0 - smoothstep(0.25, 1.0, d));
  fragColor = vec4(0.0, 0.0, 0.0, a);
}
)";

inline constexpr const char* kQuadVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aFill;  // radial on, amount, start angle, direction
uniform mat4 uMatrix;
out vec2 vUV;
out vec4 vColor;
out vec2 vLocal;
out vec4 vFill;
void main() {
  vUV = aUV;
  vColor = aColor;
  vLocal = aLocal;
  vFill = aFill;
  gl_Position = uMatrix * vec4(aPos, 1.0);
}
)";

// The quad programs: most quads are plain colour (kVertexColourFragment) or one picture, so each kind has a program
// of its own and only radial fills pay for the angle test.
inline constexpr const char* kQuadColourFragment = R"(
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
void main() { fragColor = vColor * texture(uTexture, vUV); }
)";

inline constexpr const char* kQuadCoverageFragment = R"(
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
void main() { fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUV).r); }
)";

inline constexpr const char* kQuadFragment = R"(
in vec2 vUV;
in vec4 vColor;
in vec2 vLocal;
in vec4 vFill;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform int uTextureMode;  // 0 none, 1 colour, 2 coverage
const float kTwoPi = 6.28318530718;
void main() {
  vec4 c = vColor;
  if (uTextureMode == 1) c *= texture(uTexture, vUV);
  else if (uTextureMode == 2) c.a *= texture(uTexture, vUV).r;
  if (vFill.x > 0.5) {
    vec2 p = vLocal - vec2(0.5);
    float swept = mod((atan(p.y, p.x) - vFill.z) * vFill.w, kTwoPi);
    if (swept > vFill.y * kTwoPi) discard;
  }
  if (c.a <= 0.0) discard;
  fragColor = c;
}
)";

}  // namespace engine::shaders
