/*
 * Turns a ModelDefinition into a tree of game objects and finds parts in it again later. Both
 * Build overloads end in BuildParts, which makes one object per part and calls AddShape for those
 * with a shape. Afterwards parts are looked up by object name alone, so renaming a part's object
 * hides it from FindPart and SetPartColor.
 */
#include "engine/render/ModelBuilder.h"

#include <memory>
#include <vector>

#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelDefinition.h"
#include "engine/render/ModelLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

// Coarser shapes for small parts (legs, visors, handles): a crowd of characters costs far fewer vertices.
const std::shared_ptr<const Mesh>& LowDetailMesh(PrimitiveMesh kind) {
  // All three are made on the first call, whatever the kind, and shared from then on. The capsule
  // has 78 vertices (6 profile points by 13 columns) against 252 at default detail.
  static const std::shared_ptr<const Mesh> capsule = MeshFactory::Capsule(12, 2);
  static const std::shared_ptr<const Mesh> sphere = MeshFactory::Sphere(14, 7);
  static const std::shared_ptr<const Mesh> cylinder = MeshFactory::Cylinder(10);
  switch (kind) {
    case PrimitiveMesh::Capsule:
      return capsule;
    case PrimitiveMesh::Sphere:
      return sphere;
    case PrimitiveMesh::Cylinder:
      return cylinder;
    default:
      return Mesh::Primitive(kind);
  }
}

// Needs part.shape to be set, which BuildParts checks first.
void AddShape(GameObject& go, const ModelPart& part, const ModelColors& colors) {
  MeshRenderer& r = go.AddComponent<MeshRenderer>();
  r.primitive = *part.shape;
  if (part.lowDetail) r.mesh = LowDetailMesh(*part.shape);
  r.meshOffset = part.center;
  r.meshRotation = part.shapeRotation;
  r.meshScale = part.size;
  r.color = part.color;
  // A slot the caller leaves out keeps part.color, where ModelReader has put the slot's default.
  if (!part.colorSlot.empty())
    if (auto it = colors.find(part.colorSlot); it != colors.end()) r.color = it->second;
  r.materialName = part.material;
  r.unlit = part.unlit;
  if (part.shadowBlob) {
    r.castShadowBlob = true;
    r.shadowBlobRadius = *part.shadowBlob;
  }
}

}  // namespace

GameObject& ModelBuilder::Build(World& world, const ModelDefinition& model, GameObject* parent,
                                const ModelColors& colors, std::string name) {
  GameObject& root = world.CreateGameObject(name.empty() ? model.name : std::move(name), parent);
  BuildParts(world, model, root, colors);
  return root;
}

void ModelBuilder::BuildParts(World& world, const ModelDefinition& model, GameObject& root, const ModelColors& colors) {
  // Parents come first in a model, so each part's parent object exists when the part is made.
  std::vector<GameObject*> made;
  made.reserve(model.parts.size());
  for (const ModelPart& part : model.parts) {
    GameObject* under = &root;
    // made[i] is the object of model.parts[i], and holds only parts before this one. For body,
    // head (under body) and hat (under head), the hat matches at i = 1 and goes under made[1]. A
    // parent name without a match leaves the part under the root.
    for (size_t i = 0; i < made.size() && !part.parent.empty(); ++i)
      if (model.parts[i].name == part.parent) under = made[i];
    GameObject& go = world.CreateGameObject(part.name, under);
    go.transform().SetLocalPosition(part.pivot);
    go.transform().SetLocalEulerAngles(part.rotation);
    if (part.shape) AddShape(go, part, colors);
    made.push_back(&go);
  }
}

GameObject* ModelBuilder::Build(World& world, std::string_view model, GameObject* parent, const ModelColors& colors,
                                std::string name) {
  const ModelDefinition* found = ModelLibrary::Of(world).Find(model);
  if (!found) {
    Log::Error("[Model] no model '" + std::string(model) + "' (models/" + std::string(model) + ".json)");
    return nullptr;
  }
  return &Build(world, *found, parent, colors, std::move(name));
}

GameObject* ModelBuilder::FindPart(GameObject& model, std::string_view part) {
  // Searches depth first, a child's whole subtree before its next sibling, and returns the first
  // match. Objects attached below the model later are searched too; `model` itself is not
  // compared.
  for (Transform* child : model.transform().children()) {
    if (child->gameObject().name() == part) return &child->gameObject();
    if (GameObject* deeper = FindPart(child->gameObject(), part)) return deeper;
  }
  return nullptr;
}

bool ModelBuilder::SetPartColor(GameObject& model, std::string_view part, glm::vec4 color) {
  GameObject* go = FindPart(model, part);
  MeshRenderer* r = go ? go->GetComponent<MeshRenderer>() : nullptr;
  if (!r) return false;
  r->color = color;
  return true;
}

}  // namespace engine
