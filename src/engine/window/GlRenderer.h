#pragma once
// Draws the render system's draw lists with OpenGL 3.3 core, using only what OpenGL ES 3.0 / WebGL 2 also offers
// (VAOs, R8 and RGBA8 textures, 32-bit indices, GLSL 3.30 / ES 3.00 from one source). Owned by the Window; lives
// while its GL context is current. Meshes and textures are uploaded on first use and kept by id (textures again
// when their version changes); ones unused for a while are released.
//
// Winding: the view matrix flips z (see CameraProjection), so outward faces, counter-clockwise around their
// normal in the world, reach the screen clockwise: front faces are GL_CW (GL_CCW under a mirroring model matrix).
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "engine/render/RenderBackend.h"
#include "engine/window/GlShader.h"

namespace engine {

class GlRenderer final : public RenderBackend {
 public:
  GlRenderer() = default;
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Builds the shaders and buffers; false with a message when the context cannot run them.
  bool Init(bool gles, std::string* error);
  // The size of the framebuffer drawn into, pixels.
  void SetFramebufferSize(glm::ivec2 size) { framebuffer_ = size; }

  std::string_view name() const override { return "opengl"; }
  void Submit(const DrawList& frame) override;
  bool drawsPixels() const override { return true; }
  std::shared_ptr<Texture> CaptureFrame() override;

  int drawCallsLastFrame() const { return drawCalls_; }

 private:
  struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    std::uint64_t version = 0;  // of the geometry uploaded (a dynamic mesh moves it on)
    int lastUsed = 0;
  };
  struct GpuTexture {
    GLuint id = 0;
    std::uint64_t version = 0;
    int lastUsed = 0;
  };
  struct QuadVertex {
    float pos[3];
    float uv[2];
    float color[4];
    float local[2];
    float fill[4];
  };

  // Uniform locations, looked up once.
  struct MeshUniforms {
    GLint model = -1, viewProj = -1, normalMatrix = -1, color = -1, unlit = -1;
    GLint sunDirection = -1, sunColor = -1, skyColor = -1, groundColor = -1, lightOff = -1, lightOffParams = -1;
    GLint opacity = -1;  // blob shader only
    void Find(const GlShader& shader);
  };
  struct QuadUniforms {
    GLint matrix = -1, texture = -1, textureMode = -1;
  };
  // The quad programs, by what a batch's quads need.
  enum QuadProgram { kQuadPlain, kQuadColour, kQuadCoverage, kQuadRadial, kQuadProgramCount };

  const GpuMesh& MeshFor(const Mesh& mesh);
  GLuint TextureFor(const Texture& texture);
  void DrawCameraPass(const DrawList& frame, const CameraPass& pass);
  // Fills opaqueOrder_ with the pass's opaque meshes, nearest to the camera first.
  void SortNearestFirst(const DrawList& frame, const CameraPass& pass);
  void DrawMesh(const MeshDraw& d);
  void DrawBlobs(const DrawList& frame, const CameraPass& pass);
  // Draws the quads selected by `billboard` (-1: screen space) under `matrix`; billboard quads are placed in the
  // world facing the pass's camera.
  void DrawQuads(const DrawList& frame, const glm::mat4& matrix, const CameraPass* pass);
  void SetLightUniforms(const MeshUniforms& u, const DrawList& frame);
  void EnsureQuadIndices(size_t quads);
  void Evict();

  bool gles_ = false;
  bool ready_ = false;
  glm::ivec2 framebuffer_{1280, 720};
  GlShader meshShader_, meshDarkShader_, blobShader_;
  MeshUniforms meshUniforms_, meshDarkUniforms_, blobUniforms_;
  const MeshUniforms* activeMesh_ = &meshUniforms_;  // of the mesh program in use in the current pass
  GlShader quadShaders_[kQuadProgramCount];
  QuadUniforms quadUniforms_[kQuadProgramCount];
  std::unordered_map<std::uint64_t, GpuMesh> meshes_;
  std::unordered_map<std::uint64_t, GpuTexture> textures_;
  GLuint quadVao_ = 0, quadVbo_ = 0, quadIbo_ = 0;
  size_t quadIndexCapacity_ = 0;
  std::vector<QuadVertex> quadVertices_;
  std::vector<std::pair<float, std::uint32_t>> opaqueOrder_;  // squared distance, index into DrawList::meshes
  GLuint whiteTexture_ = 0;
  int frameCounter_ = 0;
  int drawCalls_ = 0;
  glm::mat4 viewProj_{1.f};
};

}  // namespace engine
