#pragma once
// Builds the placeholder models of the game in code: a root object with one child MeshRenderer per part, so parts can
// be found by name, recoloured, hidden or swapped. Roots stand on their origin (y = 0 is the floor) and face +z.
// Used when a scene is assembled (stage loading, templates); the objects belong to the world like any others.
#include <string>

#include <glm/glm.hpp>

namespace engine {

class GameObject;
class World;

enum class ModelKind {
  Crewmate,  // bean body "Body" (casts the shadow blob), "Visor", "Backpack", "LegLeft", "LegRight"; ~1.1 tall
  Crate,
  Table,
  Barrel,
  Console,
  Vent,
  Chest,
  GoldCoin,
  Knife,  // weapons: held along +z, grip at the origin
  Katana,
  Pistol,
  Bazooka,
};

struct ModelColors {
  glm::vec4 primary{0.85f, 0.15f, 0.12f, 1.f};  // body, main surface
  glm::vec4 secondary{0.6f, 0.1f, 0.08f, 1.f};  // backpack, trim, handles
  glm::vec4 accent{0.62f, 0.86f, 0.96f, 1.f};   // visor, screens, blades
};

class ModelBuilder {
 public:
  // A model of the given kind under `parent` (nullptr: scene root); the root is named `name` (or the kind's name).
  static GameObject& Build(World& world, ModelKind kind, GameObject* parent = nullptr, const ModelColors& colors = {},
                           std::string name = {});
  static const char* KindName(ModelKind kind);
  // Sets the colour of the named part of a built model (recursively searched); false when there is no such part.
  static bool SetPartColor(GameObject& model, const std::string& part, glm::vec4 color);
};

}  // namespace engine
