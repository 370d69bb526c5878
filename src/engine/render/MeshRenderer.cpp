#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

void MeshRenderer::DescribeFields(FieldList<MeshRenderer>& f) {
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
      .Add("shadowBlobRadius", &MeshRenderer::shadowBlobRadius);
}

void MeshRenderer::SetMaterial(const Material& m) {
  materialName = m.name;
  color = m.color;
  unlit = m.unlit;
}

Bounds MeshRenderer::worldBounds() const {
  return resolvedMesh().bounds().Transformed(transform().localToWorld());
}

void MeshRenderer::OnEnable() {
  world().system<RenderSystem>().Register(*this);
}

void MeshRenderer::OnDisable() {
  seen_ = false;
  // The render system may already be gone while the world tears down.
  if (RenderSystem* rs = world().findSystem<RenderSystem>()) rs->Unregister(*this);
}

}  // namespace engine
