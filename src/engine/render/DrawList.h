#pragma once
// Everything one frame asks a backend to draw, built by the render system after LateUpdate and handed to the active
// backend (headless: recorded; window: OpenGL). Pointers inside are valid during that hand-over only.
//
// Order on screen: for each camera pass (lowest depth first): clear, opaque meshes, shadow blobs, transparent meshes
// (farthest first), then the world-space quads (billboards) that camera sees, in submission order. After every
// camera: the screen-space quads, in submission order.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/camera/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Rect.h"
#include "engine/render/SceneLighting.h"
#include "engine/render/Texture.h"

namespace engine {

class GameObject;

struct MeshDraw {
  const Mesh* mesh = nullptr;
  glm::mat4 model{1.f};
  glm::vec4 color{1.f};
  bool unlit = false;
  const GameObject* object = nullptr;  // who asked (for records and debugging)
};

struct ShadowBlob {
  glm::vec3 center{0.f};  // on the ground under the caster
  float radius = 0.5f;
};

struct CameraPass {
  glm::mat4 view{1.f};
  glm::mat4 projection{1.f};
  glm::vec3 position{0.f};
  glm::vec3 right{1.f, 0.f, 0.f};  // world directions of screen right and up (billboards face the camera)
  glm::vec3 up{0.f, 1.f, 0.f};
  CameraClearFlags clear = CameraClearFlags::SolidColor;
  glm::vec4 clearColor{0.f, 0.f, 0.f, 1.f};
  std::uint32_t cullingMask = 0xffffffffu;
  std::vector<std::uint32_t> opaque;       // indices into DrawList::meshes
  std::vector<std::uint32_t> transparent;  // farthest first
  std::vector<std::uint32_t> blobs;        // indices into DrawList::blobs
  const Camera* camera = nullptr;
};

// A plane facing the camera at a world anchor; quads in it are laid out in pixels scaled by unitsPerPixel.
struct Billboard {
  glm::vec3 anchor{0.f};
  float unitsPerPixel = 0.01f;
  int layer = 0;  // drawn by cameras whose culling mask holds this layer
};

// One 2D quad, fully resolved. Corners are counter-clockwise from the bottom-left of the unrotated quad, in screen
// pixels (bottom-left origin) or, for billboards, in the billboard's pixels around its anchor.
struct Quad2D {
  glm::vec2 corners[4];
  glm::vec2 uvs[4];                                       // v = 0 at the texture's top row
  glm::vec2 local[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};  // position within the quad, for radial fills
  glm::vec4 color{1.f};
  std::shared_ptr<const Texture> texture;  // nullptr: plain colour; R8 textures give coverage
  bool radial = false;                     // show only the pie sector below
  float radialAmount = 1.f;                // 0..1 of the full turn
  float radialStart = 0.f;                 // radians, counter-clockwise from +x
  float radialDirection = -1.f;            // -1 clockwise, +1 counter-clockwise
  int clip = -1;                           // index into DrawList::clips; screen space only
  int billboard = -1;                      // -1: screen space; else index into DrawList::billboards
  int text = -1;                           // the text run this glyph belongs to, index into DrawList::texts
};

// What a text call drew, for records and tests (its glyphs are quads with this index).
struct TextRecord {
  std::string text;  // as given, tags included
  Rect rect;
  float size = 0.f;
  glm::vec4 color{1.f};
  int billboard = -1;
};

struct DrawList {
  int frame = 0;
  glm::ivec2 screenSize{1280, 720};
  SceneLighting lighting;
  LightOff lightOff;
  std::vector<MeshDraw> meshes;
  std::vector<ShadowBlob> blobs;
  std::vector<CameraPass> cameras;
  std::vector<Billboard> billboards;
  std::vector<Rect> clips;
  std::vector<Quad2D> quads;
  std::vector<TextRecord> texts;

  void Clear();
};

}  // namespace engine
