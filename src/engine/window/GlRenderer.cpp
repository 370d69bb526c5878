/*
 * Turns one draw list per frame into OpenGL calls. Init must succeed first; until then Submit and
 * CaptureFrame do nothing. Submit runs each camera pass in list order (clear, opaque meshes,
 * shadow blobs, transparent meshes, billboard quads) and then lays the screen-space quads over the
 * result. Geometry and pictures reach the GPU through MeshFor and TextureFor, which stamp each
 * entry with the frame counter so that Evict can drop stale ones. GL state carries over from step
 * to step, so several methods restore what they change because the next step relies on it.
 */
#include "engine/window/GlRenderer.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Mesh.h"
#include "engine/window/GlShaderSources.h"

namespace engine {

namespace {
// Eviction runs on every 120th frame and needs more than 600 idle frames, so an entry goes between
// 601 and 720 frames after its last use.
constexpr int kEvictEvery = 120;      // frames
constexpr int kEvictUnusedFor = 600;  // frames
}  // namespace

// GL ignores deletion of name 0, but the single objects are still tested, as they stay 0 when Init
// stopped early.
GlRenderer::~GlRenderer() {
  for (auto& [id, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
  if (quadVao_) glDeleteVertexArrays(1, &quadVao_);
  if (quadVbo_) glDeleteBuffers(1, &quadVbo_);
  if (quadIbo_) glDeleteBuffers(1, &quadIbo_);
  if (whiteTexture_) glDeleteTextures(1, &whiteTexture_);
}

// Stops at the first program that fails to build, leaving ready_ false. The uniform lookups come
// after the builds because locations belong to a linked program.
bool GlRenderer::Init(bool gles, std::string* error) {
  gles_ = gles;
  if (!meshShader_.Build("mesh", shaders::kMeshVertex, shaders::kVertexColourFragment, gles, error)) return false;
  if (!meshDarkShader_.Build("mesh in the dark", shaders::kMeshVertex, shaders::kMeshDarkFragment, gles, error))
    return false;
  if (!blobShader_.Build("shadow blob", shaders::kMeshVertex, shaders::kBlobFragment, gles, error)) return false;
  // Both arrays follow the order of the QuadProgram enum, because DrawQuads picks quadShaders_ and
  // quadUniforms_ by that value. A new program needs its entry at the same position in each.
  const char* quadFragments[kQuadProgramCount] = {shaders::kVertexColourFragment, shaders::kQuadColourFragment,
                                                  shaders::kQuadCoverageFragment, shaders::kQuadFragment};
  const char* quadNames[kQuadProgramCount] = {"quad", "picture quad", "glyph quad", "radial quad"};
  for (int k = 0; k < kQuadProgramCount; ++k) {
    GlShader& shader = quadShaders_[k];
    if (!shader.Build(quadNames[k], shaders::kQuadVertex, quadFragments[k], gles, error)) return false;
    quadUniforms_[k] = {shader.Uniform("uMatrix"), shader.Uniform("uTexture"), shader.Uniform("uTextureMode")};
  }

  meshUniforms_.Find(meshShader_);
  meshDarkUniforms_.Find(meshDarkShader_);
  blobUniforms_.Find(blobShader_);

  glGenVertexArrays(1, &quadVao_);
  glGenBuffers(1, &quadVbo_);
  glGenBuffers(1, &quadIbo_);
  glBindVertexArray(quadVao_);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  // The vertex array object records this element buffer binding, so EnsureQuadIndices and
  // DrawQuads only have to bind quadVao_ to reach quadIbo_.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
  const GLsizei stride = sizeof(QuadVertex);
  glEnableVertexAttribArray(0);
  // Each attribute pointer remembers the buffer bound to GL_ARRAY_BUFFER at this moment. DrawQuads
  // later refills the same buffer name, so the layout is set just once.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, local)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, fill)));
  glBindVertexArray(0);

  // One white texel stands in for the picture of untextured quads, so a texture is bound for every
  // batch.
  const unsigned char white[4] = {255, 255, 255, 255};
  glGenTextures(1, &whiteTexture_);
  glBindTexture(GL_TEXTURE_2D, whiteTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter expects mipmaps; with only level 0 uploaded the texture would
  // count as incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  ready_ = glGetError() == GL_NO_ERROR;
  if (!ready_ && error) *error = "OpenGL reported an error while setting up the renderer";
  return ready_;
}

// The mesh, dark mesh and blob programs share this struct. GL ignores writes to location -1, the
// value a field holds before the lookup. The locations are valid only for the program passed in.
void GlRenderer::MeshUniforms::Find(const GlShader& s) {
  model = s.Uniform("uModel");
  viewProj = s.Uniform("uViewProj");
  normalMatrix = s.Uniform("uNormalMatrix");
  color = s.Uniform("uColor");
  unlit = s.Uniform("uUnlit");
  sunDirection = s.Uniform("uSunDirection");
  sunColor = s.Uniform("uSunColor");
  skyColor = s.Uniform("uSkyColor");
  groundColor = s.Uniform("uGroundColor");
  lightOff = s.Uniform("uLightOff");
  lightOffParams = s.Uniform("uLightOffParams");
  opacity = s.Uniform("uOpacity");
}

// Returns the GPU copy of a mesh, creating it on first use and uploading again when the version
// differs. The reference stays valid while other meshes are added, since unordered_map does not
// move its elements; only erasing the entry ends it. An upload leaves no vertex array bound, so
// callers bind the returned one afterwards.
const GlRenderer::GpuMesh& GlRenderer::MeshFor(const Mesh& mesh) {
  auto it = meshes_.find(mesh.id());
  const bool fresh = it == meshes_.end();
  if (fresh) {
    GpuMesh g;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    const GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    glBindVertexArray(0);
    it = meshes_.emplace(mesh.id(), g).first;
  }
  GpuMesh& g = it->second;
  // A new entry starts at version 0, the same as a mesh that was never changed, so the version
  // test alone would skip its first upload.
  if (fresh || g.version != mesh.version()) {
    // A mesh whose geometry changes (version past 0) is refreshed in place, frame after frame.
    const GLenum usage = mesh.version() == 0 ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW;
    // Bound before the element buffer below, because that binding is stored in whichever vertex
    // array is current.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(MeshVertex)),
                 mesh.vertices().data(), usage);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
                 mesh.indices().data(), usage);
    glBindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(mesh.indices().size());
    g.version = mesh.version();
  }
  g.lastUsed = frameCounter_;
  return g;
}

// Leaves the texture bound to the active unit, whether or not it uploads. DrawQuads relies on this
// binding and ignores the returned name.
GLuint GlRenderer::TextureFor(const Texture& texture) {
  GpuTexture& t = textures_[texture.id()];
  if (!t.id) glGenTextures(1, &t.id);
  t.lastUsed = frameCounter_;
  glBindTexture(GL_TEXTURE_2D, t.id);
  if (t.version != texture.version()) {
    t.version = texture.version();
    // Rows are tightly packed. With the default alignment of 4, a coverage picture 5 pixels wide
    // would be read as 8 bytes a row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    bool coverage = texture.format() == TextureFormat::R8;
    glTexImage2D(GL_TEXTURE_2D, 0, coverage ? GL_R8 : GL_RGBA8, texture.width(), texture.height(), 0,
                 coverage ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, texture.pixels().data());
    GLint filter = texture.filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  return t.id;
}

// Writes to the program in use, so the program owning these locations must be made current first.
void GlRenderer::SetLightUniforms(const MeshUniforms& u, const DrawList& frame) {
  const SceneLighting& l = frame.lighting;
  // Normalising a zero vector would give NaN, so a missing direction becomes straight down.
  glm::vec3 sun = glm::length(l.sunDirection) > 1e-6f ? glm::normalize(l.sunDirection) : glm::vec3(0, -1, 0);
  glUniform3fv(u.sunDirection, 1, glm::value_ptr(sun));
  glUniform3fv(u.sunColor, 1, glm::value_ptr(l.sunColor));
  glUniform3fv(u.skyColor, 1, glm::value_ptr(l.skyColor));
  glUniform3fv(u.groundColor, 1, glm::value_ptr(l.groundColor));
  const LightOff& off = frame.lightOff;
  glUniform4f(u.lightOff, off.center.x, off.center.y, off.center.z, off.radius);
  // Softness is kept above zero. Darkness is sent as 0 when the effect is disabled and otherwise
  // clamped, so 1.5 arrives as 1.
  glUniform2f(u.lightOffParams, std::max(off.softness, 1e-3f), off.enabled ? std::clamp(off.darkness, 0.f, 1.f) : 0.f);
}

// Draws the whole frame: camera passes first, then the 2D layer on top. The frame counter moves on
// before any drawing, so everything touched below is stamped with this frame's number.
void GlRenderer::Submit(const DrawList& frame) {
  if (!ready_) return;
  ++frameCounter_;
  drawCalls_ = 0;
  glViewport(0, 0, framebuffer_.x, framebuffer_.y);
  // glClear obeys the scissor box and the write masks, so state left by earlier drawing could keep
  // parts of the frame from being cleared.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // Without a camera nothing else would clear the framebuffer, and the 2D layer would be drawn
  // over old contents.
  if (frame.cameras.empty()) {
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (const CameraPass& pass : frame.cameras) DrawCameraPass(frame, pass);
  // Hands the scene to the driver now, so a rasteriser running on threads of its own (a software one) draws it while
  // this thread goes on with the 2D layer and the next frame's game, instead of starting at the swap.
  glFlush();

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // At least one unit each way, as a zero size would make the projection divide by zero. The
  // origin is the bottom left corner, with y upwards.
  glm::vec2 screen = glm::max(glm::vec2(frame.screenSize), glm::vec2(1.f));
  DrawQuads(frame, glm::ortho(0.f, screen.x, 0.f, screen.y, -1.f, 1.f), nullptr);
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  // Comes last, so whatever this frame used already carries a fresh stamp.
  if (frameCounter_ % kEvictEvery == 0) Evict();
}

// Draws one camera's view over what earlier passes left, as far as its clear flags let that
// remain. The order matters: opaque meshes fill the depth buffer first, and blobs and transparent
// meshes are then tested against it without writing to it.
void GlRenderer::DrawCameraPass(const DrawList& frame, const CameraPass& pass) {
  switch (pass.clear) {
    case CameraClearFlags::SolidColor: {
      glm::vec3 c = glm::vec3(pass.clearColor);
      // The background has no mesh shader to darken it, so the clear colour is scaled here: 0.4 at
      // darkness 0.75 becomes 0.1.
      if (frame.lightOff.enabled) c *= 1.f - std::clamp(frame.lightOff.darkness, 0.f, 1.f);
      glClearColor(c.r, c.g, c.b, 1.f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    case CameraClearFlags::DepthOnly:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Nothing:
      break;
  }
  viewProj_ = pass.projection * pass.view;

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  // An enabled effect with darkness 0 changes nothing, so it keeps the plain program.
  const bool dark = frame.lightOff.enabled && frame.lightOff.darkness > 0.f;
  const GlShader& meshShader = dark ? meshDarkShader_ : meshShader_;
  // DrawMesh writes its uniforms through this pointer, so it must always match the program put in
  // use next.
  activeMesh_ = dark ? &meshDarkUniforms_ : &meshUniforms_;
  meshShader.Use();
  glUniformMatrix4fv(activeMesh_->viewProj, 1, GL_FALSE, glm::value_ptr(viewProj_));
  SetLightUniforms(*activeMesh_, frame);
  SortNearestFirst(frame, pass);
  for (const auto& nearest : opaqueOrder_) DrawMesh(frame.meshes[nearest.second]);

  DrawBlobs(frame, pass);

  if (!pass.transparent.empty()) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent meshes are hidden by nearer opaque ones but do not hide each other. They are
    // drawn in the order of the pass's list, which is not sorted here.
    glDepthMask(GL_FALSE);
    // DrawBlobs may have switched to its own program. The camera and light uniforms set above are
    // still stored in this one.
    meshShader.Use();
    for (std::uint32_t i : pass.transparent) DrawMesh(frame.meshes[i]);
    // The next pass clears before it sets its own depth mask, and with writes off its depth clear
    // would do nothing.
    glDepthMask(GL_TRUE);
  }

  // Overhead HUDs: facing this camera, over its scene.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  DrawQuads(frame, viewProj_, &pass);
}

void GlRenderer::SortNearestFirst(const DrawList& frame, const CameraPass& pass) {
  // Software rasterisers pay for every fragment they shade; near things first lets the depth test turn away what
  // lies behind them (the floor under walls and characters, far walls behind near ones) before it is shaded.
  opaqueOrder_.clear();
  // Squared distance gives the same order as distance without a square root: 3 and 4 units compare
  // as 9 and 16. An entry without a mesh gets distance 0 and is skipped later by DrawMesh.
  for (std::uint32_t i : pass.opaque) {
    const MeshDraw& d = frame.meshes[i];
    glm::vec3 centre = d.mesh ? glm::vec3(d.model * glm::vec4(d.mesh->bounds().center(), 1.f)) : pass.position;
    glm::vec3 offset = centre - pass.position;
    opaqueOrder_.emplace_back(glm::dot(offset, offset), i);
  }
  // Meshes at equal distance keep their list order, so the result is the same for the same input.
  std::stable_sort(opaqueOrder_.begin(), opaqueOrder_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
}

// Expects the program behind activeMesh_ to be in use with its camera and light uniforms set. Only
// the values that differ from mesh to mesh are written here.
void GlRenderer::DrawMesh(const MeshDraw& d) {
  if (!d.mesh) return;
  glm::mat3 m3(d.model);
  // The determinant is the volume scale of the model matrix. Near zero the inverse below would
  // blow up, and a negative value means mirroring: scale (1, 1, -1) gives -1 and swaps the front
  // face.
  float det = glm::determinant(m3);
  if (std::abs(det) < 1e-12f) return;  // scaled to nothing
  const GpuMesh& g = MeshFor(*d.mesh);
  glFrontFace(det > 0.f ? GL_CW : GL_CCW);
  // The inverse transpose keeps normals perpendicular to stretched surfaces. A scale of 2 along x
  // halves a normal's x part instead of doubling it.
  glm::mat3 normalMatrix = glm::transpose(glm::inverse(m3));
  glUniformMatrix4fv(activeMesh_->model, 1, GL_FALSE, glm::value_ptr(d.model));
  glUniformMatrix3fv(activeMesh_->normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
  glUniform4fv(activeMesh_->color, 1, glm::value_ptr(d.color));
  glUniform1f(activeMesh_->unlit, d.unlit ? 1.f : 0.f);
  glBindVertexArray(g.vao);
  glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
  ++drawCalls_;
}

// Draws the pass's round shadows as flat discs with one shared mesh. It runs between the opaque
// and transparent meshes and puts depth writes, culling and blending back as the opaque step had
// them.
void GlRenderer::DrawBlobs(const DrawList& frame, const CameraPass& pass) {
  if (pass.blobs.empty()) return;
  blobShader_.Use();
  glUniformMatrix4fv(blobUniforms_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj_));
  glUniform1f(blobUniforms_.opacity, frame.lighting.shadowBlobOpacity);
  glEnable(GL_BLEND);
  // The alpha factors keep the framebuffer's alpha as it was; only colour is blended.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pulls the discs' depth towards the viewer, on top of the small lift in the model matrix, so
  // they do not flicker against the ground they lie on.
  glPolygonOffset(-1.f, -4.f);
  const GpuMesh& disc = MeshFor(*Mesh::Primitive(PrimitiveMesh::Disc));
  glBindVertexArray(disc.vao);
  for (std::uint32_t i : pass.blobs) {
    const ShadowBlob& b = frame.blobs[i];
    glm::mat4 model = glm::translate(glm::mat4(1.f), b.center + glm::vec3(0.f, 0.01f, 0.f)) *
                      glm::scale(glm::mat4(1.f), glm::vec3(2.f * b.radius, 1.f, 2.f * b.radius));
    glUniformMatrix4fv(blobUniforms_.model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(blobUniforms_.normalMatrix, 1, GL_FALSE, glm::value_ptr(glm::mat3(1.f)));
    glDrawElements(GL_TRIANGLES, disc.indexCount, GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glDisable(GL_BLEND);
}

// Grows the shared index buffer to hold at least this many quads. The indices depend only on a
// quad's position in the buffer, so they are written again only on growth. Capacity starts at 1024
// and at least doubles: a need of 1025 gives 2048.
void GlRenderer::EnsureQuadIndices(size_t quads) {
  if (quads <= quadIndexCapacity_) return;
  size_t capacity = std::max<size_t>(quads, std::max<size_t>(1024, quadIndexCapacity_ * 2));
  std::vector<std::uint32_t> indices(capacity * 6);
  for (size_t q = 0; q < capacity; ++q) {
    auto base = static_cast<std::uint32_t>(q * 4);
    std::uint32_t* out = &indices[q * 6];
    // Two triangles share the diagonal from corner 0 to corner 2. The second quad, for example,
    // gets 4, 5, 6 and 4, 6, 7.
    out[0] = base, out[1] = base + 1, out[2] = base + 2, out[3] = base, out[4] = base + 2, out[5] = base + 3;
  }
  // The element buffer is reached through this vertex array, so another one bound here would have
  // its own indices overwritten.
  glBindVertexArray(quadVao_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  quadIndexCapacity_ = capacity;
}

// With a null pass it draws the screen-space quads, otherwise the billboard quads that camera can
// see. All chosen quads are first expanded to four vertices each and uploaded at once, then drawn
// as batches that are ranges of that upload. Blending and depth state are the caller's job.
void GlRenderer::DrawQuads(const DrawList& frame, const glm::mat4& matrix, const CameraPass* pass) {
  struct Batch {
    size_t first, count;
    const Texture* texture;
    int clip;
    bool radial;
  };
  std::vector<Batch> batches;
  quadVertices_.clear();
  for (const Quad2D& q : frame.quads) {
    if (pass) {
      if (q.billboard < 0) continue;
      const Billboard& b = frame.billboards[static_cast<size_t>(q.billboard)];
      // The layer is checked before the shift, since shifting a 32-bit value by a negative amount
      // or by 32 and more is undefined.
      if (b.layer < 0 || b.layer > 31 || !(pass->cullingMask & (1u << static_cast<unsigned>(b.layer)))) continue;
    } else if (q.billboard >= 0) {
      continue;
    }
    const Texture* tex = q.texture.get();
    // Clip rectangles apply to the screen layer alone. Ignoring them for billboards also leaves
    // the scissor test off, so the next pass's clear reaches the whole framebuffer.
    int clip = pass ? -1 : q.clip;
    // Only neighbouring quads are merged, because blending depends on the order. Textures A, A, B,
    // A therefore make three batches, not two.
    if (batches.empty() || batches.back().texture != tex || batches.back().clip != clip ||
        batches.back().radial != q.radial)
      batches.push_back({quadVertices_.size() / 4, 0, tex, clip, q.radial});
    ++batches.back().count;
    const Billboard* b = q.billboard >= 0 ? &frame.billboards[static_cast<size_t>(q.billboard)] : nullptr;
    for (int k = 0; k < 4; ++k) {
      QuadVertex v;
      // A billboard is chosen only when a pass is given, so pass is not null here. Corners are
      // pixel offsets from the anchor along the camera's right and up axes: 50 pixels at 0.01
      // units per pixel move a corner by 0.5 units.
      glm::vec3 p = b ? b->anchor + (pass->right * q.corners[k].x + pass->up * q.corners[k].y) * b->unitsPerPixel
                      : glm::vec3(q.corners[k], 0.f);
      v.pos[0] = p.x, v.pos[1] = p.y, v.pos[2] = p.z;
      v.uv[0] = q.uvs[k].x, v.uv[1] = q.uvs[k].y;
      v.color[0] = q.color.x, v.color[1] = q.color.y, v.color[2] = q.color.z, v.color[3] = q.color.w;
      v.local[0] = q.local[k].x, v.local[1] = q.local[k].y;
      v.fill[0] = q.radial ? 1.f : 0.f, v.fill[1] = q.radialAmount, v.fill[2] = q.radialStart,
      v.fill[3] = q.radialDirection;
      quadVertices_.push_back(v);
    }
  }
  if (batches.empty()) return;

  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(quadVao_);
  EnsureQuadIndices(quadVertices_.size() / 4);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadVertices_.size() * sizeof(QuadVertex)),
               quadVertices_.data(), GL_STREAM_DRAW);
  // No program counts as set at the start. Each program still holds the matrix of an earlier call,
  // so its first batch here must write the new one.
  int current = -1;
  // Clip rectangles are in screen units but the scissor box is in framebuffer pixels. A 1280 wide
  // screen on a 1920 wide framebuffer scales by 1.5, so x 10 becomes 15.
  glm::vec2 scale = glm::vec2(framebuffer_) / glm::max(glm::vec2(frame.screenSize), glm::vec2(1.f));
  for (const Batch& batch : batches) {
    if (batch.clip >= 0) {
      const Rect& r = frame.clips[static_cast<size_t>(batch.clip)];
      glEnable(GL_SCISSOR_TEST);
      glScissor(static_cast<GLint>(r.x * scale.x), static_cast<GLint>(r.y * scale.y),
                static_cast<GLsizei>(r.width * scale.x + 0.5f), static_cast<GLsizei>(r.height * scale.y + 0.5f));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    const bool coverage = batch.texture && batch.texture->format() == TextureFormat::R8;
    // Radial comes first: that program serves radial quads with or without a texture, and learns
    // which from the texture mode set below.
    const int program = batch.radial     ? kQuadRadial
                        : !batch.texture ? kQuadPlain
                        : coverage       ? kQuadCoverage
                                         : kQuadColour;
    const QuadUniforms& u = quadUniforms_[program];
    if (program != current) {
      current = program;
      quadShaders_[program].Use();
      glUniformMatrix4fv(u.matrix, 1, GL_FALSE, glm::value_ptr(matrix));
      glUniform1i(u.texture, 0);
    }
    if (batch.texture) {
      TextureFor(*batch.texture);
      glUniform1i(u.textureMode, coverage ? 2 : 1);
    } else {
      glBindTexture(GL_TEXTURE_2D, whiteTexture_);
      glUniform1i(u.textureMode, 0);
    }
    // The offset is in bytes: a batch that starts at quad 3 skips 3 * 6 indices of 4 bytes, which
    // is 72.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.count * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(batch.first * 6 * sizeof(std::uint32_t)));
    ++drawCalls_;
  }
}

// Reads the framebuffer back into a new texture, waiting for the GPU to finish drawing it. Gives
// null before a successful Init or when GL reports an error.
std::shared_ptr<Texture> GlRenderer::CaptureFrame() {
  if (!ready_) return nullptr;
  const int w = framebuffer_.x, h = framebuffer_.y;
  std::vector<std::uint8_t> bottomUp(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  if (glGetError() != GL_NO_ERROR) return nullptr;
  auto picture = std::make_shared<Texture>(w, h, TextureFormat::Rgba8, "Screenshot");
  const size_t row = static_cast<size_t>(w) * 4;
  // GL returns the bottom row first, while the picture is stored from the top down. At height 720,
  // row 0 is copied from row 719.
  for (int y = 0; y < h; ++y)
    std::copy_n(bottomUp.data() + static_cast<size_t>(h - 1 - y) * row, row,
                picture->pixels().data() + static_cast<size_t>(y) * row);
  // The framebuffer's alpha is whatever blending left there; a picture of the screen is opaque.
  for (size_t i = 3; i < picture->pixels().size(); i += 4) picture->pixels()[i] = 255;
  return picture;
}

// Frees GPU copies that no frame has used for a while. During the first 600 frames the limit is
// not above 0, so nothing is dropped. A mesh drawn again later is simply uploaded anew by MeshFor.
void GlRenderer::Evict() {
  const int oldest = frameCounter_ - kEvictUnusedFor;
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.lastUsed < oldest) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      // erase returns the next element, so the loop advances by itself only when it keeps an
      // entry.
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.lastUsed < oldest) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
