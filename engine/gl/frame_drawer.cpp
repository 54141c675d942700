// Contents, each part under its "// --- <part> ---" banner:
//   shaders and stream buffers
//   GL objects and set-up
//   passes: shadow map, meshes, UI
//   a frame, and reading pixels back

#include "engine/gl/frame_drawer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "engine/gl/internal/camera_matrices.h"
#include "engine/gl/internal/draw_batches.h"
#include "engine/gl/internal/gl_program.h"
#include "engine/gl/internal/mesh_cache.h"
#include "engine/gl/internal/scene_target.h"
#include "engine/gl/internal/shadow_fit.h"
#include "engine/gl/internal/texture_cache.h"
#include "engine/gl/internal/ui_geometry.h"

namespace engine::gl {
// --- shaders and stream buffers ---
namespace {

// Colours arrive in sRGB, as they are authored; light adds up in linear space and the result is
// encoded back to sRGB on the way out (the default framebuffer is not an sRGB one, here or in WebGL2).
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec4 aTint;
layout(location = 9) in vec4 aSurface;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec4 vLight;
out vec2 vUv;
out vec2 vSurface;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vUv = aUv;
  vWorld = world.xyz;
  vNormal = transpose(inverse(mat3(model))) * aNormal;
  vec4 color = aTint * aColor;
  vColor = vec4(pow(max(color.rgb, vec3(0.0)), vec3(2.2)), color.a);
  vSurface = aSurface.xy;
  vLight = uLightViewProjection * world;
  gl_Position = uViewProjection * world;
}
)";

// The lit surfaces' cost is per pixel, which a software renderer pays for on the CPU: what does not
// change across a mesh is worked out once (the uniforms' colours arrive linear, a vertex's colour is
// made linear at the vertex, the exponents are products), and the shadow's taps are SHADOW_TAPS.
const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec4 vLight;
in vec2 vUv;
in vec2 vSurface;
uniform int uTextured;
uniform sampler2D uTexture;
uniform int uLit;
uniform vec3 uCamera;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform int uShadows;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;
vec3 Linear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
vec3 Encode(vec3 c) { return pow(max(c, vec3(0.0)), vec3(1.0 / 2.2)); }
// Taps on a disc, each a filtered comparison: soft edges without a blur pass. Twelve for the full
// look; four (a rotated square, farther out) when frames must cost less.
#if SHADOW_TAPS == 12
const vec2 kDisc[12] = vec2[12](vec2(-0.326, -0.406), vec2(-0.840, -0.074), vec2(-0.696, 0.457),
    vec2(-0.203, 0.621), vec2(0.962, -0.195), vec2(0.473, -0.480), vec2(0.519, 0.767), vec2(0.185, -0.893),
    vec2(0.507, 0.064), vec2(0.896, 0.412), vec2(-0.322, -0.933), vec2(-0.792, -0.598));
#else
const vec2 kDisc[4] = vec2[4](vec2(-0.25, -0.75), vec2(0.75, -0.25), vec2(0.25, 0.75), vec2(-0.75, 0.25));
#endif
float Shadow(float facing) {
  if (uShadows == 0) return 1.0;
  vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float depth = p.z - mix(0.0025, 0.0006, facing);
  float sum = 0.0;
  for (int i = 0; i < SHADOW_TAPS; ++i) sum += texture(uShadowMap, vec3(p.xy + kDisc[i] * uShadowTexel, depth));
  return sum * (1.0 / float(SHADOW_TAPS));
}
void main() {
  vec4 base = vColor;  // rgb linear
  if (uTextured != 0) {
    vec4 image = texture(uTexture, vUv);
    base *= vec4(Linear(image.rgb), image.a);
  }
  if (uLit == 0) { fragColor = vec4(Encode(base.rgb), base.a); return; }
  vec3 albedo = base.rgb;
  vec3 n = normalize(vNormal);
  vec3 toCamera = uCamera - vWorld;
  float distance = length(toCamera);
  vec3 v = toCamera / max(distance, 1e-4);
  // Faces seen from behind are lit as their visible side, whatever their winding.
  if (dot(n, v) < 0.0) n = -n;
  float facing = max(dot(n, uToLight), 0.0);
  float light = facing * (1.0 - uShadowStrength * (1.0 - Shadow(facing)));
  vec3 ambient = mix(uGroundAmbient, uAmbient, n.y * 0.5 + 0.5);
  vec3 color = albedo * (ambient + uLightColor * light);
  // Ice: a fresnel rim in the sky's colour and a glint toward the light.
  float rim = vSurface.x;
  if (rim > 0.0) {
    float edge = 1.0 - max(dot(n, v), 0.0);
    float fresnel = edge * edge * edge;
    float glint = pow(max(dot(reflect(-uToLight, n), v), 0.0), 48.0) * light;
    color += rim * (fresnel * 0.9 * uFogColor + glint * 1.6 * uLightColor);
  }
  color = mix(color, albedo, vSurface.y);
  float fog = smoothstep(uFog.x, uFog.y, distance);
  color = mix(color, uFogColor, fog);
  fragColor = vec4(Encode(color), base.a);
}
)";

// The sky behind everything: the camera's background at the zenith fading to the fog colour at the
// horizon and below it, so the distance fog meets the sky without a seam.
const char* kSkyVertex = R"(
layout(location = 0) in vec2 aCorner;
uniform mat4 uInverseViewProjection;
out vec3 vRay;
void main() {
  vec4 far = uInverseViewProjection * vec4(aCorner, 1.0, 1.0);
  vec4 near = uInverseViewProjection * vec4(aCorner, -1.0, 1.0);
  vRay = far.xyz / far.w - near.xyz / near.w;
  gl_Position = vec4(aCorner, 1.0, 1.0);
}
)";

// The ray's height picks the blend, mixed in linear light like the fog. At or below the horizon
// smoothstep gives 0, the plain horizon colour; a unit ray with y 0.275 gives an even mix; from
// 0.55 (about 33 degrees up) it is all zenith.
const char* kSkyFragment = R"(
in vec3 vRay;
uniform vec3 uZenith;
uniform vec3 uHorizon;
out vec4 fragColor;
void main() {
  float up = normalize(vRay).y;
  vec3 zenith = pow(uZenith, vec3(2.2));
  vec3 horizon = pow(uHorizon, vec3(2.2));
  vec3 color = mix(horizon, zenith, smoothstep(0.0, 0.55, up));
  fragColor = vec4(pow(color, vec3(1.0 / 2.2)), 1.0);
}
)";

// Locations 0 and 4 to 7 match the mesh vertex shader's, so DrawBatch can feed both programs from
// the same vertex array and instance layout. A location moved in one shader has to move in the
// other and in DrawBatch.
const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0); }
)";

// The body is empty because only depth is kept: the shadow framebuffer has no colour attachment.
// OpenGL ES still needs a fragment shader to link the program.
const char* kDepthFragment = R"(
void main() {}
)";

// Corners run from -0.5 to 0.5, so the instance's w is the full side of the square: size 2 reaches
// one unit each way from the centre. The offset is applied in world space along the camera's right
// and up axes, which keeps the square parallel to the screen.
const char* kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec4 vColor;
void main() {
  vec3 world = aCenterSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * aCenterSize.w;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The colour goes out as authored, with no light, fog or linear step, so particles blend in sRGB
// values.
const char* kParticleFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// One program serves both UI spaces: uMatrix is the camera's view-projection for world items and
// the pixel projection for screen items. There is no model matrix here, so world vertices must
// arrive already placed in the world.
const char* kUiVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// The atlas holds coverage in its red channel, which scales alpha and leaves the colour alone.
// Flat quads take this path too, so the atlas texel their uvs point at decides how solid they
// look.
const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
uniform sampler2D uImage;
uniform int uUseImage;
out vec4 fragColor;
void main() {
  if (uUseImage != 0) fragColor = vColor * texture(uImage, vUv);
  else fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
}
)";

// The layout is read by the attribute pointers set in Init: 32 bytes per particle, the colour at
// byte 16. Reordering the fields means changing those pointers and the shader's inputs together.
struct ParticleInstance {
  // Centre in world space, then the side length in w.
  float centerSize[4];
  float color[4];
};

// Grows a stream buffer when needed and refills it; the same storage is reused every frame.
void Stream(GLuint buffer, GLsizeiptr& capacity, const void* data, GLsizeiptr bytes) {
  // Leaves `buffer` bound to GL_ARRAY_BUFFER. `capacity` must be the one that belongs to this
  // buffer, since it stands for the storage GL holds.
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  if (bytes > capacity) {
    // At least doubling keeps a slowly growing frame from enlarging the storage each time: from
    // 1000 bytes, a need of 1100 gives 2000, while a need of 5000 gives exactly 5000.
    capacity = std::max(bytes, capacity * 2);
    glBufferData(GL_ARRAY_BUFFER, capacity, nullptr, GL_STREAM_DRAW);
  } else {
    glBufferData(GL_ARRAY_BUFFER, capacity, nullptr, GL_STREAM_DRAW);  // orphan: no wait on the last frame
  }
  // Only the first `bytes` are defined after this; the rest of the storage holds nothing usable,
  // so draws must stay within the count just streamed.
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, data);
}

// Drops alpha and keeps the values as they are; LinearRgb is the one that converts.
Vector3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }
// An authored (sRGB) colour in the linear space light adds up in, as the mesh shader's Linear does.
Vector3 LinearRgb(const Color& c) {
  // The clamp matters because pow of a negative base with a fractional exponent is NaN. 0.5
  // becomes about 0.218; 0 and 1 stay put.
  auto linear = [](float v) { return std::pow(std::max(v, 0.0f), 2.2f); };
  return {linear(c.r), linear(c.g), linear(c.b)};
}

}  // namespace

// --- GL objects and set-up ---
struct FrameDrawer::Impl {
  // Loaded first in Init, so it is non-null in every drawer that Create hands out; font() relies
  // on that when it dereferences it.
  std::unique_ptr<FontAtlas> font;
  MeshCache meshes;
  // Render raises it before anything else, so the first frame is 1. Both caches get it on lookup
  // and on eviction, which makes idle time a count of rendered frames, not seconds.
  uint64_t frame = 0;

  // 0 until linked, which lets the destructor run after an Init that failed halfway.
  GLuint depthProgram = 0, particleProgram = 0, uiProgram = 0, skyProgram = 0;
  // LinkMesh fills this by position, so the order of the fields must match its list exactly. The
  // locations share one type, and the compiler would not notice two of them swapped.
  struct MeshProgram {
    GLuint program = 0;
    // Locations belong to one linked program, hence a set for each variant. One the linker dropped
    // is -1, and GL ignores writes to it.
    GLint viewProjection, lightViewProjection, lit, camera, toLight, lightColor, ambient, shadows, shadowStrength,
        shadowMap, shadowTexel, textured, texture, groundAmbient, fogColor, fog;
  };
  // Both variants are linked in Init, so a change of quality between frames only moves the `mesh`
  // pointer and compiles nothing.
  MeshProgram softMesh{}, quickMesh{};  // twelve shadow taps, four
  // Points into this same object, so an Impl must stay where it was built. DrawBatch writes
  // uniforms through it, so it has to name the program in use during shaded draws.
  const MeshProgram* mesh = &softMesh;  // the frame's
  GLint skyInverse = -1, skyZenith = -1, skyHorizon = -1;
  GLint depthLight = -1;
  // Every mesh instance of the frame (opaque, shadow casters, transparent), uploaded once per frame.
  GLuint instanceBuffer = 0;
  // Bytes of storage the instance buffer has, kept up to date by Stream.
  GLsizeiptr instanceCapacity = 0;
  // Rebuilt from the draw list each frame. A batch's firstInstance counts into instances(), which
  // is the content of instanceBuffer, so the two must come from the same Build.
  DrawBatches batches;
  GLint particleViewProjection = -1, particleRight = -1, particleUp = -1;
  GLint uiMatrix = -1, uiAtlas = -1, uiImage = -1, uiUseImage = -1;
  TextureCache textures;
  SceneTarget sceneTarget;

  GLuint shadowFbo = 0, shadowTexture = 0;
  // Init creates the texture at this starting size; after that Render changes the texture and this
  // value together.
  int shadowSize = kShadowMapSize;  // the side the shadow texture has now
  GLuint fontTexture = 0;
  GLuint particleVao = 0, particleCorners = 0, particleInstances = 0;
  GLsizeiptr particleCapacity = 0;
  GLuint uiVao = 0, uiBuffer = 0;
  GLuint skyVao = 0, skyCorners = 0;
  GLsizeiptr uiCapacity = 0;

  // Per-frame scratch, reused.
  struct Sorted {
    // View-space z of the particle; DrawParticles puts larger values first.
    float key;
    // Place in the frame's particle list, which also settles equal keys.
    uint32_t index;
  };
  std::vector<Sorted> particleOrder;
  std::vector<ParticleInstance> particleData;
  UiGeometry ui;

  // Makes GL calls, so the context must still be current. It also cleans up after a failed Init:
  // names still 0 are either skipped here or ignored by GL.
  ~Impl() {
    // text_fit keeps a bare pointer to this font, which must be withdrawn before the font is
    // freed. The comparison protects a newer drawer: if B was created after A, destroying A leaves
    // B's metrics in place.
    if (font && &text_fit::CurrentMetrics() == font.get()) text_fit::SetMetrics(nullptr);
    GLuint programs[] = {softMesh.program, quickMesh.program, depthProgram, particleProgram, uiProgram, skyProgram};
    for (GLuint p : programs)
      if (p) glDeleteProgram(p);
    GLuint textures[] = {shadowTexture, fontTexture};
    glDeleteTextures(2, textures);
    if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
    GLuint buffers[] = {particleCorners, particleInstances, uiBuffer, instanceBuffer, skyCorners};
    glDeleteBuffers(5, buffers);
    GLuint arrays[] = {particleVao, uiVao, skyVao};
    glDeleteVertexArrays(3, arrays);
  }

  bool Init(std::string& error, const std::string& fontPath);
  static bool LinkMesh(MeshProgram& out, int shadowTaps, std::string& error);
  // Needs the batches built and the instance buffer streamed for this frame. It leaves the shadow
  // framebuffer bound and the viewport at the map's size, so the caller has to set its own target
  // afterwards.
  void ShadowPass(const Matrix4x4& lightViewProjection, RenderStats& stats);
  // One instanced draw of a batch; false when its mesh has nothing to draw.
  bool DrawBatch(const MeshBatch& batch, bool shaded, RenderStats& stats);
  void DrawParticles(const DrawList& list, const Matrix4x4& viewProjection, const Matrix4x4& view,
                     RenderStats& stats);
  void DrawUi(const std::vector<UiVertex>& vertices, const std::vector<UiRun>& runs, const Matrix4x4& matrix,
              RenderStats& stats);
};

// Needs a current GL context. The first step that fails returns false; whatever was made up to
// then is released by the destructor, so there is no clean-up on the error paths.
bool FrameDrawer::Impl::Init(std::string& error, const std::string& fontPath) {
  font = FontAtlas::Load(fontPath, error, 48.0f, 2048, kDisplayFontPath);
  if (!font) return false;
  // The drawer created last supplies the metrics. This runs before steps that can still fail, and
  // the destructor takes it back in that case.
  text_fit::SetMetrics(font.get());
  if (!LinkMesh(softMesh, 12, error) || !LinkMesh(quickMesh, 4, error)) return false;
  // The assignment inside the test is intended: it stores the program's name and checks it for 0
  // at once.
  if (!(depthProgram = LinkProgram("shadow depth", kDepthVertex, kDepthFragment, error))) return false;
  if (!(particleProgram = LinkProgram("particle", kParticleVertex, kParticleFragment, error))) return false;
  if (!(uiProgram = LinkProgram("ui", kUiVertex, kUiFragment, error))) return false;
  if (!(skyProgram = LinkProgram("sky", kSkyVertex, kSkyFragment, error))) return false;
  if (!sceneTarget.Init(error)) return false;

  auto at = [](GLuint p, const char* name) { return glGetUniformLocation(p, name); };
  skyInverse = at(skyProgram, "uInverseViewProjection");
  skyZenith = at(skyProgram, "uZenith");
  skyHorizon = at(skyProgram, "uHorizon");
  glGenBuffers(1, &instanceBuffer);
  depthLight = at(depthProgram, "uLightViewProjection");
  particleViewProjection = at(particleProgram, "uViewProjection");
  particleRight = at(particleProgram, "uRight");
  particleUp = at(particleProgram, "uUp");
  uiMatrix = at(uiProgram, "uMatrix");
  uiAtlas = at(uiProgram, "uAtlas");
  uiImage = at(uiProgram, "uImage");
  uiUseImage = at(uiProgram, "uUseImage");

  glGenTextures(1, &shadowTexture);
  glBindTexture(GL_TEXTURE_2D, shadowTexture);
  // 24-bit depth comes as unsigned ints: the one pairing OpenGL ES (WebGL2) accepts too.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  // With comparison on, linear filtering blends the pass or fail results of neighbouring texels
  // instead of their depths, which softens each tap. The texture has no mipmaps, so a mipmap
  // filter here would leave it incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // A tap pushed past the edge of the map reads the edge texel; with repeat it would read the
  // opposite side of the shadowed area.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // A sampler2DShadow lookup is undefined without this mode. Together with LEQUAL, a lookup yields
  // 1 when the surface is no farther from the light than the stored depth, which is lit, and 0 in
  // shadow.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
  const GLenum noColour = GL_NONE;  // glDrawBuffer is not in OpenGL ES
  // With no colour attachment both the draw and the read buffer have to be none, or desktop GL can
  // report the framebuffer as incomplete.
  glDrawBuffers(1, &noColour);
  glReadBuffer(GL_NONE);
  // The check concerns the framebuffer bound at the moment, so it has to come before the default
  // one is bound again.
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    error = "shadow map: the depth framebuffer is incomplete (status " + std::to_string(status) + ")";
    return false;
  }

  glGenTextures(1, &fontTexture);
  glBindTexture(GL_TEXTURE_2D, fontTexture);
  // The atlas has one byte per pixel with no padding. Under the default alignment of 4, a row of
  // 2047 bytes would be read as 2048 and each following row would slip sideways.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font->width(), font->height(), 0, GL_RED, GL_UNSIGNED_BYTE,
               font->pixels().data());
  // glGenerateMipmap stops at this level, so the limit is set first. A full chain would shrink to
  // a single texel, where glyphs lying side by side run into each other.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, FontAtlas::kMaxMipLevel);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  // Two triangles forming a square of side 1 about the origin, as x, y pairs, so scaling by a
  // particle's size grows it evenly around its centre.
  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
  glGenVertexArrays(1, &particleVao);
  glGenBuffers(1, &particleCorners);
  glGenBuffers(1, &particleInstances);
  glBindVertexArray(particleVao);
  glBindBuffer(GL_ARRAY_BUFFER, particleCorners);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  // glVertexAttribPointer records whichever buffer is bound at the call, so the instance buffer
  // must be bound before attributes 1 and 2 are described. Attribute 0 keeps the corners.
  glBindBuffer(GL_ARRAY_BUFFER, particleInstances);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), nullptr);
  // Steps once per particle, while the corner attribute steps once per vertex. With the default of
  // 0 the six corners of a square would read six different particles.
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                        reinterpret_cast<void*>(offsetof(ParticleInstance, color)));
  glVertexAttribDivisor(2, 1);

  // Clip-space corners covering the whole target, so the sky's vertex shader needs no matrix to
  // place them. SceneTarget::Present is handed this vertex array as well.
  const float screen[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
  glGenVertexArrays(1, &skyVao);
  glGenBuffers(1, &skyCorners);
  glBindVertexArray(skyVao);
  glBindBuffer(GL_ARRAY_BUFFER, skyCorners);
  glBufferData(GL_ARRAY_BUFFER, sizeof(screen), screen, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

  glGenVertexArrays(1, &uiVao);
  glGenBuffers(1, &uiBuffer);
  glBindVertexArray(uiVao);
  // The buffer has no storage yet. The pointers recorded below stay good when Stream allocates or
  // grows it, because the vertex array refers to the buffer object, not to its memory.
  glBindBuffer(GL_ARRAY_BUFFER, uiBuffer);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, color)));
  glBindVertexArray(0);
  return true;
}

// On failure `out` is left untouched and `error` comes from LinkProgram.
bool FrameDrawer::Impl::LinkMesh(MeshProgram& out, int shadowTaps, std::string& error) {
  // The define must precede the shader text, whose #if picks the tap table from it. Any count
  // other than 12 selects the table of four, so a new count needs its own table or the loop would
  // index past the end.
  const std::string source = "#define SHADOW_TAPS " + std::to_string(shadowTaps) + "\n" + kMeshFragment;
  const std::string name = "mesh (" + std::to_string(shadowTaps) + " shadow taps)";
  const GLuint p = LinkProgram(name.c_str(), kMeshVertex, source.c_str(), error);
  if (!p) return false;
  auto at = [p](const char* uniform) { return glGetUniformLocation(p, uniform); };
  out = {p,
         at("uViewProjection"), at("uLightViewProjection"), at("uLit"),           at("uCamera"),
         at("uToLight"),        at("uLightColor"),          at("uAmbient"),       at("uShadows"),
         at("uShadowStrength"), at("uShadowMap"),           at("uShadowTexel"),   at("uTextured"),
         at("uTexture"),        at("uGroundAmbient"),       at("uFogColor"),      at("uFog")};
  return true;
}

FrameDrawer::FrameDrawer() : impl_(std::make_unique<Impl>()) {}
// Defaulted here, where Impl is complete; destroying the unique_ptr needs its full definition.
FrameDrawer::~FrameDrawer() = default;

// Returns null with `error` filled when set-up fails; the half-built drawer is destroyed on the
// way out and frees what it had made.
std::unique_ptr<FrameDrawer> FrameDrawer::Create(std::string& error, const std::string& fontPath) {
  std::unique_ptr<FrameDrawer> renderer(new FrameDrawer());
  if (!renderer->impl_->Init(error, fontPath)) return nullptr;
  return renderer;
}

const FontAtlas& FrameDrawer::font() const { return *impl_->font; }

// Doubles from 512 until the longer side is covered or the limit is reached. 400 by 300 stays at
// 512; 800 by 600 goes to 1024 if kShadowMapSize allows it. The steps mean that small window
// changes seldom reallocate the map. The limit holds exactly only while kShadowMapSize is 512
// times a power of two.
int FrameDrawer::ShadowMapSize(int framebufferWidth, int framebufferHeight) {
  const int longer = std::max(framebufferWidth, framebufferHeight);
  int size = 512;
  while (size < longer && size < kShadowMapSize) size *= 2;
  return size;
}

// --- passes: shadow map, meshes, UI ---
void FrameDrawer::Impl::ShadowPass(const Matrix4x4& lightViewProjection, RenderStats& stats) {
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
  glViewport(0, 0, shadowSize, shadowSize);
  // A clear obeys the depth mask, so writing must be on here; Render switches it on at the start
  // of the frame.
  glClear(GL_DEPTH_BUFFER_BIT);
  glUseProgram(depthProgram);
  glUniformMatrix4fv(depthLight, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes stored depths away from the light, more on steep surfaces, so that a lit face does not
  // shadow itself through rounding. The fragment shader's own small bias works in the same
  // direction.
  glPolygonOffset(1.5f, 3.0f);
  for (const MeshBatch& batch : batches.shadowCasters()) DrawBatch(batch, false, stats);
  // Left on, this would shift the depths of the filled triangles drawn afterwards in the camera's
  // passes.
  glDisable(GL_POLYGON_OFFSET_FILL);
}

// With `shaded`, the program behind `mesh` must already be in use. The instance attributes are
// described anew on each call because a mesh's vertex array is shared by the shadow and colour
// passes and by batches that start at different instances.
bool FrameDrawer::Impl::DrawBatch(const MeshBatch& batch, bool shaded, RenderStats& stats) {
  const MeshCache::Entry& e = meshes.Get(*batch.mesh, frame);
  if (!e.indexCount) return false;
  if (shaded) {
    glUniform1i(mesh->lit, batch.lit ? 1 : 0);
    // Without a texture, or when the cache gives 0, the shader skips sampling and the tint and
    // vertex colours stand alone.
    const GLuint image = batch.texture ? textures.Get(*batch.texture, frame) : 0;
    glUniform1i(mesh->textured, image ? 1 : 0);
    if (image) {
      // Units are fixed across the frame: 0 the font atlas, 1 the shadow map, 2 images. Binding on
      // unit 1 would replace the shadow map for the draws that follow.
      glActiveTexture(GL_TEXTURE2);
      glBindTexture(GL_TEXTURE_2D, image);
    }
  }
  glBindVertexArray(e.vao);
  // The instance attributes point into this frame's instance buffer at the batch's first instance
  // (GLES 3.0 has no base instance: the offset does it).
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  const GLsizei stride = sizeof(MeshInstance);
  // Byte offset of the batch's first instance: firstInstance 10 starts ten whole MeshInstance
  // records into the buffer.
  const size_t first = static_cast<size_t>(batch.firstInstance) * sizeof(MeshInstance);
  // A matrix attribute takes one location per column, so columns 0 to 3 go to locations 4 to 7,
  // each 16 bytes after the last.
  for (GLuint c = 0; c < 4; ++c) {
    glEnableVertexAttribArray(4 + c);
    glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(first + offsetof(MeshInstance, model) + c * 4 * sizeof(float)));
    glVertexAttribDivisor(4 + c, 1);
  }
  if (shaded) {
    glEnableVertexAttribArray(8);
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(first + offsetof(MeshInstance, tint)));
    glVertexAttribDivisor(8, 1);
    glEnableVertexAttribArray(9);
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(first + offsetof(MeshInstance, surface)));
    glVertexAttribDivisor(9, 1);
  } else {
    // The mesh's vertex array may still have these enabled from an earlier shaded draw, with that
    // draw's offsets. The depth shader does not read them.
    glDisableVertexAttribArray(8);
    glDisableVertexAttribArray(9);
  }
  // The null pointer is offset 0 into the index buffer recorded in the mesh's vertex array.
  glDrawElementsInstanced(GL_TRIANGLES, e.indexCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(batch.instanceCount));
  ++stats.drawCalls;
  // Shadow draws count as draw calls only, so meshes and triangles describe what the camera passes
  // drew. A mesh of 36 indices with 5 instances adds 12 × 5 = 60 triangles.
  if (shaded) {
    stats.meshesDrawn += static_cast<int>(batch.instanceCount);
    stats.triangles += e.indexCount / 3 * static_cast<int>(batch.instanceCount);
  }
  return true;
}

// Relies on Render having turned blending on and depth writes off. All particles go out in one
// instanced draw, so their order in the buffer is the order in which they blend.
void FrameDrawer::Impl::DrawParticles(const DrawList& list, const Matrix4x4& viewProjection, const Matrix4x4& view,
                                   RenderStats& stats) {
  const std::vector<ParticleDraw>& all = list.particles();
  if (all.empty()) return;
  particleOrder.clear();
  for (uint32_t i = 0; i < all.size(); ++i)
    particleOrder.push_back({(view * Vector4(all[i].position, 1.0f)).z, i});
  // std::sort does not keep equal elements in order, so the index breaks ties; otherwise
  // overlapping particles at one depth could swap between frames and flicker.
  std::sort(particleOrder.begin(), particleOrder.end(),
            [](const Sorted& a, const Sorted& b) { return a.key != b.key ? a.key > b.key : a.index < b.index; });
  particleData.clear();
  for (const Sorted& s : particleOrder) {
    const ParticleDraw& p = all[s.index];
    particleData.push_back({{p.position.x, p.position.y, p.position.z, p.size},
                            {p.color.r, p.color.g, p.color.b, p.color.a}});
  }
  glUseProgram(particleProgram);
  glUniformMatrix4fv(particleViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  // glm stores columns, so these three values are the first row of the view rotation, which is the
  // camera's right axis in world space. The next line takes the second row, its up axis.
  glUniform3f(particleRight, view[0][0], view[1][0], view[2][0]);
  glUniform3f(particleUp, view[0][1], view[1][1], view[2][1]);
  glBindVertexArray(particleVao);
  Stream(particleInstances, particleCapacity, particleData.data(),
         static_cast<GLsizeiptr>(particleData.size() * sizeof(ParticleInstance)));
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(particleData.size()));
  ++stats.drawCalls;
  stats.triangles += static_cast<int>(particleData.size()) * 2;
}

// Runs twice a frame, for world and then screen items, through the same buffer. Stream gives the
// second call fresh storage, so the first call's draws keep their vertices.
void FrameDrawer::Impl::DrawUi(const std::vector<UiVertex>& vertices, const std::vector<UiRun>& runs,
                            const Matrix4x4& matrix, RenderStats& stats) {
  if (vertices.empty()) return;
  glUseProgram(uiProgram);
  glUniformMatrix4fv(uiMatrix, 1, GL_FALSE, glm::value_ptr(matrix));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, fontTexture);
  glUniform1i(uiAtlas, 0);
  glUniform1i(uiImage, 2);
  glBindVertexArray(uiVao);
  Stream(uiBuffer, uiCapacity, vertices.data(), static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)));
  // One draw per run of vertices sharing an image; text and flat quads share the font atlas.
  for (const UiRun& run : runs) {
    const GLuint image = run.texture ? textures.Get(*run.texture, frame) : 0;
    // Set for each run, since the flag from the previous run would otherwise carry over and a text
    // run after an image would sample that image.
    glUniform1i(uiUseImage, image ? 1 : 0);
    if (image) {
      glActiveTexture(GL_TEXTURE2);
      glBindTexture(GL_TEXTURE_2D, image);
    }
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
    ++stats.drawCalls;
  }
  stats.triangles += static_cast<int>(vertices.size()) / 3;
}

// --- a frame, and reading pixels back ---
void FrameDrawer::Render(const DrawList& list, int width, int height, const FrameQuality& quality) {
  Impl& m = *impl_;
  ++m.frame;
  RenderStats stats;
  // A minimised window can report a height of 0, which would make the aspect ratio a division by
  // zero.
  width = std::max(width, 1);
  height = std::max(height, 1);
  const int sceneWidth = SceneTarget::ScaledSide(width, quality.sceneScale);
  const int sceneHeight = SceneTarget::ScaledSide(height, quality.sceneScale);
  // Taken from the window and not from the scaled sides, so rounding those to whole pixels does
  // not stretch the picture.
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  const CameraDesc& camera = list.camera;
  const LightDesc& light = list.light;
  const Matrix4x4 view = ViewMatrix(camera.position, camera.rotation);
  const Matrix4x4 viewProjection = ProjectionMatrix(camera.fieldOfView, aspect, camera.nearClip, camera.farClip) * view;

  // State is set afresh because other code drawing in the same context, such as an overlay, may
  // have changed it since the last frame.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  // Both sides of a triangle are drawn; the mesh shader turns the normal towards the camera to
  // match.
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);

  const bool shadows = light.shadows && light.shadowStrength > 0;
  // Follows the scaled scene, so a scene drawn with fewer pixels may also get a smaller map.
  const int shadowSize = ShadowMapSize(sceneWidth, sceneHeight);
  if (shadows && shadowSize != m.shadowSize) {  // the screen changed size: the map follows it
    glBindTexture(GL_TEXTURE_2D, m.shadowTexture);
    // New storage under the same texture name keeps its filter and comparison settings and its
    // place in the shadow framebuffer, so none of that is repeated.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize, shadowSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    m.shadowSize = shadowSize;
  }
  // Computed even with shadows off, since the mesh vertex shader uses the matrix either way. It
  // takes the map's actual size, which lags behind the local `shadowSize` while shadows are off.
  const Matrix4x4 lightViewProjection = FitShadow(camera, light, aspect, m.shadowSize);
  // Has to come before the stream and each mesh pass: it produces both the instances and the
  // batches that index them.
  m.batches.Build(list, view);
  const std::vector<MeshInstance>& instances = m.batches.instances();
  if (!instances.empty())
    Stream(m.instanceBuffer, m.instanceCapacity, instances.data(),
           static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)));
  if (shadows) m.ShadowPass(lightViewProjection, stats);

  // A scene of fewer pixels goes to its own target; a target the driver refuses draws it full size.
  const bool scaled = (sceneWidth != width || sceneHeight != height) && m.sceneTarget.Bind(sceneWidth, sceneHeight);
  // Also needed after a shadow pass, which leaves its own framebuffer bound.
  if (!scaled) glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, scaled ? sceneWidth : width, scaled ? sceneHeight : height);
  glClearColor(camera.background.r, camera.background.g, camera.background.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // The sky: one triangle pair behind everything, the particle corners' buffer reused.
  glDisable(GL_DEPTH_TEST);
  // The sky leaves the cleared depth alone, so whatever is drawn next passes the depth test
  // against it.
  glDepthMask(GL_FALSE);
  glUseProgram(m.skyProgram);
  const Matrix4x4 inverseViewProjection = glm::inverse(viewProjection);
  glUniformMatrix4fv(m.skyInverse, 1, GL_FALSE, glm::value_ptr(inverseViewProjection));
  // Sent as authored: the sky shader makes both colours linear itself, unlike the mesh shader's
  // ambient and fog, which are converted before upload.
  glUniform3f(m.skyZenith, camera.background.r, camera.background.g, camera.background.b);
  glUniform3f(m.skyHorizon, light.fogColor.r, light.fogColor.g, light.fogColor.b);
  glBindVertexArray(m.skyVao);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  ++stats.drawCalls;
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);

  // The shader wants the direction from a surface to the light, the opposite of how the light
  // travels. If normalising yields the zero vector, the light is taken to stand straight overhead.
  Vector3 toLight = -Normalized(light.direction);
  if (Magnitude(toLight) == 0) toLight = vec::up;
  Vector3 lightColor = Rgb(light.color) * light.intensity;
  m.mesh = quality.softShadows ? &m.softMesh : &m.quickMesh;
  const Impl::MeshProgram& mp = *m.mesh;
  glUseProgram(mp.program);
  glUniformMatrix4fv(mp.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniformMatrix4fv(mp.lightViewProjection, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
  glUniform3fv(mp.camera, 1, glm::value_ptr(camera.position));
  glUniform3fv(mp.toLight, 1, glm::value_ptr(toLight));
  glUniform3fv(mp.lightColor, 1, glm::value_ptr(lightColor));
  const Vector3 ambient = LinearRgb(light.ambient);
  glUniform3fv(mp.ambient, 1, glm::value_ptr(ambient));
  const Vector3 groundAmbient = LinearRgb(light.groundAmbient), fogColor = LinearRgb(light.fogColor);
  glUniform3fv(mp.groundAmbient, 1, glm::value_ptr(groundAmbient));
  glUniform3fv(mp.fogColor, 1, glm::value_ptr(fogColor));
  // smoothstep is undefined when its edges are equal or reversed, so the end is kept just past the
  // start: start 50 and end 50 give 50.001, an abrupt wall of fog.
  glUniform2f(mp.fog, light.fogStart, std::max(light.fogEnd, light.fogStart + 0.001f));
  glUniform1i(mp.shadows, shadows ? 1 : 0);
  glUniform1f(mp.shadowStrength, std::clamp(light.shadowStrength, 0.0f, 1.0f));
  // Scales the tap disc to 2.2 texels, about 0.00215 of the map's width at 1024. The blur is
  // therefore fixed in texels, and a smaller map over the same area gives wider soft edges.
  glUniform2f(mp.shadowTexel, 2.2f / static_cast<float>(m.shadowSize), 2.2f / static_cast<float>(m.shadowSize));
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, m.shadowTexture);
  glUniform1i(mp.shadowMap, 1);
  // Set even when no mesh has a texture: GL refuses a draw if two samplers of different types,
  // here the image and the shadow map, point at the same unit.
  glUniform1i(mp.texture, 2);

  for (const MeshBatch& batch : m.batches.opaque()) m.DrawBatch(batch, true, stats);

  glEnable(GL_BLEND);
  // Alpha has its own factors so an opaque target stays opaque: blending 0.5 over 1 gives 0.5 + 1
  // × 0.5 = 1. With the colour factors it would drop to 0.75, and a web page could show through
  // the canvas.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Still tested, so opaque meshes hide what is behind them, but not written, so one see-through
  // surface does not cut out another drawn after it.
  glDepthMask(GL_FALSE);
  for (const MeshBatch& batch : m.batches.transparent()) m.DrawBatch(batch, true, stats);
  // Particles are sorted among themselves only and blend over the transparent meshes whatever
  // their distance.
  m.DrawParticles(list, viewProjection, view, stats);

  m.ui.Build(list, *m.font, camera.position);
  // Drawn before the scene target is presented, while its depth is still bound, so meshes in front
  // can cover world labels. Screen items wait until afterwards and keep the window's full
  // resolution.
  m.DrawUi(m.ui.world(), m.ui.worldRuns(), viewProjection, stats);
  if (scaled) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    m.sceneTarget.Present(m.skyVao);
    ++stats.drawCalls;
    // The screen UI needs blending, whatever state Present leaves behind.
    glEnable(GL_BLEND);
  }
  glDisable(GL_DEPTH_TEST);
  m.DrawUi(m.ui.screen(), m.ui.screenRuns(), ScreenProjection(width, height), stats);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);

  // Eviction waits until the draws are done, so meshes and images fetched this frame already carry
  // its number.
  m.meshes.Evict(m.frame, kMeshIdleFrames);
  m.textures.Evict(m.frame, kMeshIdleFrames);
  stats.meshUploads = m.meshes.uploads();
  // Counted in a local and stored once at the end, so a reader never sees a half-counted frame.
  stats_ = stats;
}

// Rows come bottom first and tightly packed. Call it after Render and before the buffers are
// swapped, since the back buffer's content is undefined after a swap.
void FrameDrawer::ReadPixels(int width, int height, std::vector<uint8_t>& rgba) const {
  // Negative sides count as 0, which empties the vector and returns early. Widening before the
  // product avoids int overflow; 640 by 480 takes 1,228,800 bytes.
  rgba.resize(static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)) * 4);
  if (rgba.empty()) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  // Guards against a larger alignment set elsewhere: at 8, a row of 3 pixels (12 bytes) would be
  // padded to 16 and the read would run past the vector.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
}

}  // namespace engine::gl
