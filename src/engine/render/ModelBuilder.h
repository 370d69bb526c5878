#pragma once
// Makes scene objects from a model (ModelDefinition, read from the model files of the assets folder): a root object
// with one child object per part and anchor, nested as the model nests them, each named after its part so code can
// find, recolour, hide, turn or attach to it. A part's object stands at its pivot in its rest pose with unit scale;
// its MeshRenderer places the shape within it, so turning a part swings its shape and its children about the pivot.
// Roots stand on their origin (y = 0 is the floor) and face +z. The objects belong to the world like any others.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

class GameObject;
class World;
struct ModelDefinition;

// Colours for a model's colour slots by name ("primary", "accent"); slots left out keep the model's defaults.
using ModelColors = std::map<std::string, glm::vec4, std::less<>>;

class ModelBuilder {
 public:
  // The model under `parent` (nullptr: scene root); the root is named `name` (empty: the model's name).
  static GameObject& Build(World& world, const ModelDefinition& model, GameObject* parent = nullptr,
                           const ModelColors& colors = {}, std::string name = {});
  // The model's parts under an existing object, which stands for the model's root (a template's "Model" object).
  static void BuildParts(World& world, const ModelDefinition& model, GameObject& root, const ModelColors& colors = {});
  // The model of that name in the world's ModelLibrary; nullptr, with an error line, when there is none.
  static GameObject* Build(World& world, std::string_view model, GameObject* parent = nullptr,
                           const ModelColors& colors = {}, std::string name = {});

  // The object of the named part or anchor of a built model (searched below `model`); nullptr when there is none.
  static GameObject* FindPart(GameObject& model, std::string_view part);
  // Sets the colour of the named part of a built model; false when there is no such part with a shape.
  static bool SetPartColor(GameObject& model, std::string_view part, glm::vec4 color);
};

}  // namespace engine
