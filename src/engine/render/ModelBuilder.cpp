#include "engine/render/ModelBuilder.h"

#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

struct Part {
  const char* name;
  PrimitiveMesh mesh;
  glm::vec3 position;
  glm::vec3 scale;
  glm::vec3 euler;     // degrees
  int color;           // 0 primary, 1 secondary, 2 accent, 3 dark, 4 steel
  bool small = false;  // a few pixels on screen: a coarser mesh will do
};

// Coarser shapes for small parts (legs, visors, handles): a crowd of characters costs far fewer vertices.
const std::shared_ptr<const Mesh>& SmallMesh(PrimitiveMesh kind) {
  static const std::shared_ptr<const Mesh> capsule = MeshFactory::Capsule(12, 2);
  static const std::shared_ptr<const Mesh> sphere = MeshFactory::Sphere(14, 7);
  static const std::shared_ptr<const Mesh> cylinder = MeshFactory::Cylinder(10);
  switch (kind) {
    case PrimitiveMesh::Capsule: return capsule;
    case PrimitiveMesh::Sphere: return sphere;
    case PrimitiveMesh::Cylinder: return cylinder;
    default: return Mesh::Primitive(kind);
  }
}

constexpr glm::vec4 kDark{0.16f, 0.16f, 0.18f, 1.f};
constexpr glm::vec4 kSteel{0.78f, 0.8f, 0.84f, 1.f};

MeshRenderer& AddPart(World& world, GameObject& root, const Part& p, const ModelColors& colors) {
  GameObject& go = world.CreateGameObject(p.name, &root);
  go.transform().SetLocalPosition(p.position);
  go.transform().SetLocalEulerAngles(p.euler);
  go.transform().SetLocalScale(p.scale);
  MeshRenderer& r = go.AddComponent<MeshRenderer>();
  r.primitive = p.mesh;
  if (p.small) r.mesh = SmallMesh(p.mesh);
  switch (p.color) {
    case 0: r.color = colors.primary; break;
    case 1: r.color = colors.secondary; break;
    case 2: r.color = colors.accent; break;
    case 4: r.color = kSteel; break;
    default: r.color = kDark; break;
  }
  return r;
}

void AddParts(World& world, GameObject& root, std::initializer_list<Part> parts, const ModelColors& colors) {
  for (const Part& p : parts) AddPart(world, root, p, colors);
}

}  // namespace

const char* ModelBuilder::KindName(ModelKind kind) {
  switch (kind) {
    case ModelKind::Crewmate: return "Crewmate";
    case ModelKind::Crate: return "Crate";
    case ModelKind::Table: return "Table";
    case ModelKind::Barrel: return "Barrel";
    case ModelKind::Console: return "Console";
    case ModelKind::Vent: return "Vent";
    case ModelKind::Chest: return "Chest";
    case ModelKind::GoldCoin: return "GoldCoin";
    case ModelKind::Knife: return "Knife";
    case ModelKind::Katana: return "Katana";
    case ModelKind::Pistol: return "Pistol";
    case ModelKind::Bazooka: return "Bazooka";
  }
  return "Model";
}

GameObject& ModelBuilder::Build(World& world, ModelKind kind, GameObject* parent, const ModelColors& colors,
                                std::string name) {
  GameObject& root = world.CreateGameObject(name.empty() ? KindName(kind) : std::move(name), parent);
  using M = PrimitiveMesh;
  switch (kind) {
    case ModelKind::Crewmate: {
      MeshRenderer& body =
          AddPart(world, root, {"Body", M::Capsule, {0, 0.66f, 0}, {0.7f, 0.44f, 0.62f}, {}, 0}, colors);
      body.castShadowBlob = true;
      body.shadowBlobRadius = 0.45f;
      AddParts(world, root,
               {{"Visor", M::Sphere, {0, 0.84f, 0.25f}, {0.46f, 0.26f, 0.24f}, {}, 2, true},
                {"Backpack", M::Box, {0, 0.64f, -0.34f}, {0.46f, 0.48f, 0.2f}, {}, 1},
                {"LegLeft", M::Capsule, {-0.17f, 0.13f, 0}, {0.24f, 0.12f, 0.26f}, {}, 0, true},
                {"LegRight", M::Capsule, {0.17f, 0.13f, 0}, {0.24f, 0.12f, 0.26f}, {}, 0, true}},
               colors);
      break;
    }
    case ModelKind::Crate:
      AddParts(world, root,
               {{"Box", M::Box, {0, 0.4f, 0}, {0.8f, 0.8f, 0.8f}, {}, 0},
                {"Band", M::Box, {0, 0.4f, 0}, {0.84f, 0.12f, 0.84f}, {}, 1}},
               colors);
      break;
    case ModelKind::Table:
      AddParts(world, root,
               {{"Top", M::Box, {0, 0.72f, 0}, {1.6f, 0.08f, 0.9f}, {}, 0},
                {"LegA", M::Box, {-0.7f, 0.34f, -0.35f}, {0.08f, 0.68f, 0.08f}, {}, 1},
                {"LegB", M::Box, {0.7f, 0.34f, -0.35f}, {0.08f, 0.68f, 0.08f}, {}, 1},
                {"LegC", M::Box, {-0.7f, 0.34f, 0.35f}, {0.08f, 0.68f, 0.08f}, {}, 1},
                {"LegD", M::Box, {0.7f, 0.34f, 0.35f}, {0.08f, 0.68f, 0.08f}, {}, 1}},
               colors);
      break;
    case ModelKind::Barrel:
      AddParts(world, root,
               {{"Drum", M::Cylinder, {0, 0.45f, 0}, {0.6f, 0.45f, 0.6f}, {}, 0},
                {"Rim", M::Cylinder, {0, 0.88f, 0}, {0.64f, 0.03f, 0.64f}, {}, 1}},
               colors);
      break;
    case ModelKind::Console:
      AddParts(world, root,
               {{"Desk", M::Box, {0, 0.45f, 0}, {1.0f, 0.9f, 0.6f}, {}, 1},
                {"Screen", M::Box, {0, 1.05f, -0.1f}, {0.8f, 0.45f, 0.06f}, {-12, 0, 0}, 2},
                {"Panel", M::Box, {0, 0.92f, 0.12f}, {0.8f, 0.04f, 0.3f}, {15, 0, 0}, 3}},
               colors);
      break;
    case ModelKind::Vent:
      AddParts(world, root,
               {{"Frame", M::Box, {0, 0.03f, 0}, {0.9f, 0.06f, 0.7f}, {}, 4},
                {"SlatA", M::Box, {0, 0.065f, -0.2f}, {0.8f, 0.02f, 0.08f}, {}, 3},
                {"SlatB", M::Box, {0, 0.065f, 0}, {0.8f, 0.02f, 0.08f}, {}, 3},
                {"SlatC", M::Box, {0, 0.065f, 0.2f}, {0.8f, 0.02f, 0.08f}, {}, 3}},
               colors);
      break;
    case ModelKind::Chest:
      AddParts(world, root,
               {{"Base", M::Box, {0, 0.25f, 0}, {0.9f, 0.5f, 0.6f}, {}, 0},
                {"Lid", M::Box, {0, 0.56f, 0}, {0.94f, 0.14f, 0.64f}, {}, 1},
                {"Lock", M::Box, {0, 0.45f, 0.31f}, {0.12f, 0.16f, 0.04f}, {}, 2}},
               colors);
      break;
    case ModelKind::GoldCoin:
      AddParts(world, root, {{"Coin", M::Cylinder, {0, 0.25f, 0}, {0.4f, 0.03f, 0.4f}, {90, 0, 0}, 0, true}}, colors);
      break;
    case ModelKind::Knife:
      AddParts(world, root,
               {{"Handle", M::Box, {0, 0, 0.05f}, {0.05f, 0.06f, 0.16f}, {}, 3},
                {"Blade", M::Box, {0, 0, 0.26f}, {0.02f, 0.07f, 0.26f}, {}, 4}},
               colors);
      break;
    case ModelKind::Katana:
      AddParts(world, root,
               {{"Handle", M::Cylinder, {0, 0, 0.1f}, {0.05f, 0.12f, 0.05f}, {90, 0, 0}, 3, true},
                {"Guard", M::Cylinder, {0, 0, 0.23f}, {0.14f, 0.012f, 0.14f}, {90, 0, 0}, 1, true},
                {"Blade", M::Box, {0, 0, 0.68f}, {0.02f, 0.05f, 0.88f}, {}, 4}},
               colors);
      break;
    case ModelKind::Pistol:
      AddParts(world, root,
               {{"Grip", M::Box, {0, -0.07f, -0.02f}, {0.05f, 0.14f, 0.06f}, {-15, 0, 0}, 3},
                {"Slide", M::Box, {0, 0.02f, 0.07f}, {0.06f, 0.06f, 0.24f}, {}, 3},
                {"Muzzle", M::Cylinder, {0, 0.02f, 0.2f}, {0.03f, 0.02f, 0.03f}, {90, 0, 0}, 4, true}},
               colors);
      break;
    case ModelKind::Bazooka:
      AddParts(world, root,
               {{"Tube", M::Cylinder, {0, 0.06f, 0.2f}, {0.14f, 0.45f, 0.14f}, {90, 0, 0}, 0},
                {"Grip", M::Box, {0, -0.06f, 0}, {0.05f, 0.14f, 0.06f}, {}, 3},
                {"Warhead", M::Cone, {0, 0.06f, 0.7f}, {0.16f, 0.2f, 0.16f}, {90, 0, 0}, 1}},
               colors);
      break;
  }
  return root;
}

bool ModelBuilder::SetPartColor(GameObject& model, const std::string& part, glm::vec4 color) {
  bool found = false;
  model.VisitPreOrder(true, [&](const GameObject& go) {
    if (go.name() == part)
      if (auto* r = go.GetComponent<MeshRenderer>()) {
        r->color = color;
        found = true;
      }
    return !found;
  });
  return found;
}

}  // namespace engine
