/*
 * Works out where a renderer's mesh stands and keeps the renderer registered with the RenderSystem
 * while it is enabled. The local placement from meshMatrix is combined with the object's transform
 * in drawMatrix, which worldBounds uses in turn. These are computed afresh on each call, so they
 * follow changes to the fields at once.
 */
#include "engine/render/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

void MeshRenderer::DescribeFields(FieldList<MeshRenderer>& f) {
  // The `mesh` pointer is not among the described fields, only the primitive used when it is
  // empty.
  f.AddEnum("primitive", &MeshRenderer::primitive,
            {{"Box", PrimitiveMesh::Box},
             {"Sphere", PrimitiveMesh::Sphere},
             {"Capsule", PrimitiveMesh::Capsule},
             {"Cylinder", PrimitiveMesh::Cylinder},
             {"Cone", PrimitiveMesh::Cone},
             {"Plane", PrimitiveMesh::Plane},
             {"Quad", PrimitiveMesh::Quad},
             {"Disc", PrimitiveMesh::Disc}})
      .Add("materialName", &MeshRenderer::materialName)
      .Add("color", &MeshRenderer::color)
      .Add("unlit", &MeshRenderer::unlit)
      .Add("castShadowBlob", &MeshRenderer::castShadowBlob)
      .Add("shadowBlobRadius", &MeshRenderer::shadowBlobRadius)
      .Add("meshOffset", &MeshRenderer::meshOffset)
      .Add("meshRotation", &MeshRenderer::meshRotation)
      .Add("meshScale", &MeshRenderer::meshScale);
}

void MeshRenderer::SetMaterial(const Material& m) {
  materialName = m.name;
  color = m.color;
  unlit = m.unlit;
}

glm::mat4 MeshRenderer::meshMatrix() const {
  // A vertex is scaled first, then turned, then moved: with meshScale (1, 2, 1) and meshOffset (0,
  // 1, 0), a box's top at y = 0.5 goes to 1 and ends at 2.
  glm::mat4 m = glm::translate(glm::mat4(1.f), meshOffset);
  if (meshRotation != glm::vec3(0.f)) m *= glm::mat4_cast(Transform::Euler(meshRotation));
  return glm::scale(m, meshScale);
}

glm::mat4 MeshRenderer::drawMatrix() const {
  const glm::mat4 world = transform().localToWorld();
  // Most renderers (stage boxes, markers) leave their mesh where the object is.
  if (meshOffset == glm::vec3(0.f) && meshRotation == glm::vec3(0.f) && meshScale == glm::vec3(1.f)) return world;
  return world * meshMatrix();
}

Bounds MeshRenderer::worldBounds() const { return resolvedMesh().bounds().Transformed(drawMatrix()); }

void MeshRenderer::OnEnable() { world().system<RenderSystem>().Register(*this); }

void MeshRenderer::OnDisable() {
  // Without this, isVisible() could report an old sighting after re-enabling, before the next
  // SetSeen.
  seen_ = false;
  // The render system may already be gone while the world tears down.
  if (RenderSystem* rs = world().findSystem<RenderSystem>()) rs->Unregister(*this);
}

}  // namespace engine
