#pragma once
// Draws one mesh (a built-in shape or a mesh made in code) with a material at its object's transform, placed within
// the object by meshOffset/meshRotation/meshScale: a model part's object sits at its pivot with no scale of its own, so
// parts and attachments under it are not stretched by its shape. Compound models (characters, props, weapons) are
// several renderers on child objects built from model files; see ModelBuilder. Registered with the
// world's RenderSystem while active and enabled: disabling the component (or its object) hides it.
// isVisible() tells whether any camera saw it in the last frame drawn (headless too), as off-screen markers need.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"

namespace engine {

class MeshRenderer : public ComponentT<MeshRenderer> {
 public:
  PrimitiveMesh primitive = PrimitiveMesh::Box;  // drawn when `mesh` is empty
  std::shared_ptr<const Mesh> mesh;              // a mesh built in code; overrides `primitive`
  std::string materialName;
  glm::vec4 color{1.f};
  bool unlit = false;
  // A soft dark disc under the renderer (characters), on the level of its hierarchy's root (the floor it stands on).
  bool castShadowBlob = false;
  float shadowBlobRadius = 0.f;  // world units; 0: from the renderer's horizontal size
  // The mesh's place in its object's space: moved, then turned (Euler degrees, as Transform), then sized.
  glm::vec3 meshOffset{0.f};
  glm::vec3 meshRotation{0.f};
  glm::vec3 meshScale{1.f};

  static void DescribeFields(FieldList<MeshRenderer>& f);

  const Mesh& resolvedMesh() const { return mesh ? *mesh : *Mesh::Primitive(primitive); }
  Material material() const { return {materialName, color, unlit}; }
  void SetMaterial(const Material& m);

  // The visible flag is the component's enabled flag.
  bool visible() const { return enabled(); }
  void SetVisible(bool v) { SetEnabled(v); }
  // Seen by some camera in the last frame the render system drew; false while hidden.
  bool isVisible() const { return seen_ && isActiveAndEnabled(); }

  // The mesh's placement within its object, and in the world at the transform's current pose.
  glm::mat4 meshMatrix() const;
  glm::mat4 drawMatrix() const;
  // The world box around the mesh at the transform's current pose.
  Bounds worldBounds() const;

  void OnEnable() override;
  void OnDisable() override;

  // Used by the render system once per frame.
  void SetSeen(bool seen) { seen_ = seen; }

 private:
  bool seen_ = false;
};

}  // namespace engine
