/*
 * Turns a set of feature flags into a ready GLSL program for drawing a mesh. One vertex and one
 * fragment source are specialised by the define lines put in front of them, so each flag
 * combination compiles to its own program. Use asks Get for the variant, which is built on first
 * request and kept, then binds it and uploads the frame's shared uniforms once per frame number.
 * Per-draw values such as uModel, uUvTransform, uColor and uEmission are not set here; the caller
 * sets them on the returned program while it is bound.
 */
#include "engine/render/LitPrograms.h"

namespace pb {

namespace {

// Colours are linear inside the shaders with a gamma of 2 (squares in, square roots out):
// close to sRGB and far cheaper than pow() per pixel.
const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec4 uUvTransform;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
#ifdef SHADOWS
uniform mat4 uLightViewProjection;
uniform float uShadowNormalOffset;
out vec3 vShadow;
#endif
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 n = normalize(uNormalMatrix * aNormal);
  vWorld = world.xyz;
  vNormal = n;
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  vColor = vec4(aColor.rgb * aColor.rgb, aColor.a);
#ifdef SHADOWS
  // Sampling the shadow map a little off the surface keeps it from shadowing itself. The
  // sun's projection is orthographic, so the map coordinates (0..1, a little bias on the
  // depth) are linear in the world and interpolate exactly.
  vShadow = (uLightViewProjection * vec4(world.xyz + n * uShadowNormalOffset, 1.0)).xyz * 0.5 + vec3(0.5, 0.5, 0.4992);
#endif
  gl_Position = uViewProjection * world;
}
)";

// Texels are taken as premultiplied: rgb is divided by alpha before squaring, with 0.001 as the
// floor against a zero divide. The output is premultiplied again after the square root, so it
// suits blending with a source factor of one. uColor, uEmission, light and fog colours are used as
// they come and must already be linear. The shoulder maps a lit 1.0 to 0.8 + 0.2 / 2 = 0.9 and
// approaches 1.0 without reaching it.
const char* kFragment = R"(
precision highp float;
precision highp sampler2DShadow;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uCameraPosition;
out vec4 fragColor;
#ifdef TEXTURED
uniform sampler2D uTexture;
#else
uniform float uNoUv;
#endif
#ifndef UNLIT
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform float uSpecularExponent;
uniform float uSpecularStrength;
uniform float uRim;
#endif
#ifdef SHADOWS
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
float ShadowVisibility() {
  vec3 p = vShadow;
  // One bilinear comparison: a texel of the map is about a pixel of a board at 720p, so its
  // one-texel ramp already reads as a soft edge, at a quarter of the cost of four taps (on a
  // software renderer the shadow taps were the dearest part of the frame).
  float v = texture(uShadowMap, p);
  // Outside the map nothing is shadowed.
  vec3 inside = step(vec3(0.0), p) * step(p, vec3(1.0));
  return mix(1.0, v, inside.x * inside.y * inside.z);
}
#endif
#ifdef FOG
uniform vec3 uFogColor;
uniform vec2 uFog;
#endif

void main() {
  vec4 base = uColor * vColor;
#ifdef TEXTURED
  vec4 t = texture(uTexture, vUv);
  vec3 straight = t.rgb / max(t.a, 0.001);
  base *= vec4(straight * straight, t.a);
#else
  // Never set, so always zero: an untextured surface still reads its texture coordinates, so
  // it takes the same fragment inputs as a textured one, and a software driver's triangle
  // set-up compiled for those (one per set of inputs, 3-8 ms at a first draw) serves both.
  base.rgb += uNoUv * vec3(vUv, 0.0);
#endif
#ifdef UNLIT
  vec3 color = base.rgb + uEmission;
#else
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 toEye = uCameraPosition - vWorld;
  float eyeDistanceSquared = max(dot(toEye, toEye), 1e-8);
  float inverseEyeDistance = inversesqrt(eyeDistanceSquared);
  vec3 v = toEye * inverseEyeDistance;
  float ndl = dot(n, uLightDirection);
  float shadow = 1.0;
#ifdef SHADOWS
  shadow = mix(1.0, ShadowVisibility(), uShadowStrength);
#endif
  vec3 ambient = mix(uAmbientEquator, n.y >= 0.0 ? uAmbientSky : uAmbientGround, abs(n.y));
  vec3 h = normalize(uLightDirection + v);
  // exp(k (x - 1)) stands in for pow(x, k) near the highlight.
  float specular = exp2(uSpecularExponent * (max(dot(n, h), 0.0) - 1.0)) * uSpecularStrength * step(0.0, ndl);
  float edge = 1.0 - max(dot(n, v), 0.0);
  vec3 color = base.rgb * (ambient + uLightColor * (max(ndl, 0.0) * shadow)) + uLightColor * (specular * shadow) +
               uAmbientSky * (edge * edge * edge * uRim * 0.35) + uEmission;
  // A soft shoulder instead of a hard clip for the brightest highlights.
  vec3 over = max(color - 0.8, 0.0);
  color = min(color, 0.8) + over / (1.0 + over * 5.0);
#endif
#ifdef FOG
#ifdef UNLIT
  float eyeDistance = distance(vWorld, uCameraPosition);
#else
  // The view direction's length is the distance to the eye: no second square root.
  float eyeDistance = eyeDistanceSquared * inverseEyeDistance;
#endif
  float f = clamp((eyeDistance - uFog.x) * uFog.y, 0.0, 1.0);
  color = mix(color, uFogColor, f);
#endif
  fragColor = vec4(sqrt(max(color, 0.0)) * base.a, base.a);
}
)";

// The version directive has to come before everything else in a GLSL ES shader, so it starts this
// text and the sources carry none. Flags 19 (1 + 2 + 16) define TEXTURED, SHADOWS and FOG.
std::string Defines(int flags) {
  std::string d = "#version 300 es\n";
  if (flags & LitPrograms::kTextured) d += "#define TEXTURED 1\n";
  if (flags & LitPrograms::kUnlit) {
    d += "#define UNLIT 1\n";
  } else if (flags & LitPrograms::kShadows) {
    d += "#define SHADOWS 1\n";
  }
  if (flags & LitPrograms::kFog) d += "#define FOG 1\n";
  return d;
}

}  // namespace

LitPrograms::Variant* LitPrograms::Get(int flags, std::string& error) {
  // Unlit surfaces take no shadows: those variants are the same program.
  if (flags & kUnlit) flags &= ~kShadows;
  // Indexing adds an empty slot for a new combination, so built() counts failed variants too.
  auto& slot = variants_[flags];
  if (!slot) {
    slot = std::make_unique<Variant>();
    std::string defines = Defines(flags);
    std::string vs = defines + kVertex, fs = defines + kFragment;
    // The failure is remembered so a broken variant is not recompiled at every draw. Later
    // requests return null without touching the error text, so the caller has to keep the first
    // message.
    slot->failed = !slot->program.Build("lit variant " + std::to_string(flags), vs.c_str(), fs.c_str(), {}, error);
  }
  return slot->failed ? nullptr : slot.get();
}

// The returned pointer stays owned by variants_. Each variant sits in its own allocation, so its
// address survives the map growing.
GlProgram* LitPrograms::Use(int flags, const LitFrame& f, std::int64_t frameNumber, std::string& error) {
  Variant* v = Get(flags, error);
  if (!v) return nullptr;
  GlProgram& p = v->program;
  p.Use();
  // Uniform values live in the program object and survive binding another one, so the check is per
  // variant. A LitFrame altered under the same frame number does not reach a variant already used
  // in that frame.
  if (v->frame == frameNumber) return &p;
  v->frame = frameNumber;
  glUniformMatrix4fv(p.Uniform("uViewProjection"), 1, GL_FALSE, f.viewProjection.m);
  glUniform3f(p.Uniform("uCameraPosition"), f.eye.x, f.eye.y, f.eye.z);
  // Samplers take texture unit numbers: the colour texture belongs on unit 0 and the shadow map on
  // unit 1. Variants lacking a feature lack its uniforms; GL gives those location -1 and ignores
  // writes to it.
  glUniform1i(p.Uniform("uTexture"), 0);
  glUniformMatrix4fv(p.Uniform("uLightViewProjection"), 1, GL_FALSE, f.lightViewProjection.m);
  glUniform1f(p.Uniform("uShadowNormalOffset"), f.shadowNormalOffset);
  glUniform1i(p.Uniform("uShadowMap"), 1);
  // At strength 0.75 a fully shadowed point keeps 0.25 of the sunlight.
  glUniform1f(p.Uniform("uShadowStrength"), f.shadowStrength);
  // Must be unit length and point from the surface to the light, as the shader uses it in dot
  // products without normalizing.
  glUniform3f(p.Uniform("uLightDirection"), f.towardsLight.x, f.towardsLight.y, f.towardsLight.z);
  glUniform3f(p.Uniform("uLightColor"), f.lightColor.x, f.lightColor.y, f.lightColor.z);
  glUniform3f(p.Uniform("uAmbientSky"), f.ambientSky.x, f.ambientSky.y, f.ambientSky.z);
  glUniform3f(p.Uniform("uAmbientEquator"), f.ambientEquator.x, f.ambientEquator.y, f.ambientEquator.z);
  glUniform3f(p.Uniform("uAmbientGround"), f.ambientGround.x, f.ambientGround.y, f.ambientGround.z);
  glUniform3f(p.Uniform("uFogColor"), f.fogColor.x, f.fogColor.y, f.fogColor.z);
  // The shader computes (distance - start) * inverse span, clamped to 0..1: start 10 and inverse
  // span 0.05 give half fog at distance 20.
  glUniform2f(p.Uniform("uFog"), f.fogStart, f.fogInverseSpan);
  return &p;
}

}  // namespace pb
