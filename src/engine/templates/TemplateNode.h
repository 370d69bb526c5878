#pragma once
// The description of a scene-object template before it is built: objects with name, tag, layer, active flag, local
// pose, components (a registered type name and its fields as JSON) and children. Read from a JSON template file or
// produced by a content compiler (stage maps); TemplateBuilder turns it into objects.
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

struct TemplateComponent {
  std::string type;  // a ComponentRegistry type name
  bool enabled = true;
  nlohmann::json fields = nlohmann::json::object();
};

struct TemplateNode {
  std::string name;
  std::string tag = "Untagged";
  std::string layer;    // a layer name of the world; empty: "Default"
  int layerIndex = -1;  // a layer by number (0..31) instead of by name
  bool active = true;
  glm::vec3 position{0.f};  // local, world units
  glm::vec3 rotation{0.f};  // local Euler angles, degrees
  glm::vec3 scale{1.f};
  std::vector<TemplateComponent> components;
  std::vector<TemplateNode> children;

  TemplateComponent& AddComponent(std::string type, nlohmann::json fields = nlohmann::json::object()) {
    components.push_back({std::move(type), true, std::move(fields)});
    return components.back();
  }
  TemplateNode& AddChild(std::string childName) {
    children.emplace_back();
    children.back().name = std::move(childName);
    return children.back();
  }
};

}  // namespace engine
