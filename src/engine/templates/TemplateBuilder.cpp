/*
 * Builds a scene object tree from a TemplateNode tree in two passes. BuildNode creates the objects
 * from parent to child, sets their properties and adds their components, while references to other
 * objects are only collected in the context's pending list. Build then resolves those references,
 * attaches the root to its parent and activates it last. Problems are appended along the way and
 * do not stop the build.
 */
#include "engine/templates/TemplateBuilder.h"

#include <utility>

#include "engine/scene/World.h"
#include "engine/templates/TemplateRefs.h"

namespace engine {
namespace {

// Shared by the whole recursion of one Build call. It holds references to the caller's arguments,
// so it must not outlive that call.
struct BuildContext {
  World& world;
  const ComponentRegistry& registry;
  const std::string& file;
  AssetProblems& problems;
  TemplateRefs::Pending pending;

  void Problem(std::string where, std::string message) {
    problems.push_back({file, std::move(where), std::move(message)});
  }
};

void SetLayer(BuildContext& ctx, GameObject& object, const TemplateNode& node, const std::string& path) {
  // A numeric layer wins over a name; the name is looked up only when the index is negative.
  if (node.layerIndex >= 0) {
    if (node.layerIndex >= Layers::kCount)
      ctx.Problem(path, "layer " + std::to_string(node.layerIndex) + " is out of range 0..31");
    else
      object.SetLayer(node.layerIndex);
    return;
  }
  if (node.layer.empty()) return;
  int layer = ctx.world.layers().NameToLayer(node.layer);
  if (layer < 0)
    ctx.Problem(path, "unknown layer '" + node.layer + "'");
  else
    object.SetLayer(layer);
}

void AddComponents(BuildContext& ctx, GameObject& object, const TemplateNode& node, const std::string& path) {
  for (size_t i = 0; i < node.components.size(); ++i) {
    const TemplateComponent& entry = node.components[i];
    std::unique_ptr<Component> component = ctx.registry.Make(entry.type);
    if (!component) {
      ctx.Problem(path + ": components[" + std::to_string(i) + "]", "unknown component type '" + entry.type + "'");
      // Only this component is skipped; the object and its other components are still built.
      continue;
    }
    component->SetEnabled(entry.enabled);
    if (!entry.fields.is_object()) {
      ctx.Problem(path + ": " + entry.type, "fields must be an object");
    } else {
      // One field at a time, so a reference read inside knows which field it belongs to.
      for (auto it = entry.fields.begin(); it != entry.fields.end(); ++it) {
        // Has to be set before LoadFields runs, since it labels what that call collects or
        // reports, for example "Chest/Lid: BoxCollider.size".
        ctx.pending.where = path + ": " + entry.type + "." + it.key();
        std::vector<std::string> errors;
        TemplateRefs::Scope scope(ctx.pending);
        // The double braces make a JSON object with a single key, so the errors that come back
        // concern this field alone.
        ctx.registry.LoadFields(entry.type, *component, nlohmann::json{{it.key(), it.value()}}, errors);
        for (const std::string& e : errors) {
          // LoadFields writes "Type.field: what was expected"; the object path goes in front of the field.
          const size_t colon = e.find(": ");
          if (colon == std::string::npos)
            ctx.Problem(ctx.pending.where, e);
          else
            ctx.Problem(path + ": " + e.substr(0, colon), e.substr(colon + 2));
        }
      }
    }
    object.AddComponent(std::move(component));
  }
}

GameObject& BuildNode(BuildContext& ctx, const TemplateNode& node, GameObject* parent, const std::string& parentPath) {
  const std::string path = parentPath.empty() ? node.name : parentPath + "/" + node.name;
  GameObject& object = ctx.world.CreateGameObject(node.name, parent);
  if (!parent)
    object.SetActive(false);  // the root stays inactive until the whole tree is ready
  else
    object.SetActive(node.active);
  object.SetTag(node.tag);
  SetLayer(ctx, object, node, path);
  object.transform().SetLocalPosition(node.position);
  object.transform().SetLocalEulerAngles(node.rotation);
  object.transform().SetLocalScale(node.scale);
  AddComponents(ctx, object, node, path);
  // Children come after the parent's own components, so a parent's reference to a child cannot be
  // resolved while its fields are read.
  for (const TemplateNode& child : node.children) BuildNode(ctx, child, &object, path);
  return object;
}

}  // namespace

GameObject& TemplateBuilder::Build(World& world, const TemplateNode& node, GameObject* parent, const std::string& file,
                                   AssetProblems& problems, const ComponentRegistry& registry) {
  BuildContext ctx{world, registry, file, problems, {}};
  // Built detached and inactive, then moved under the parent, so no hook runs before every field is set.
  GameObject& root = BuildNode(ctx, node, nullptr, "");
  // The whole tree exists now, so a path may name any object in it, whatever the build order.
  // Paths are searched from this root, not from the final parent.
  for (TemplateRefs::Pending::Entry& entry : ctx.pending.entries) {
    GameObject* target = TemplateRefs::Find(root, entry.path);
    if (!target) {
      ctx.Problem(entry.where, "no object '" + entry.path + "' in this template");
      continue;
    }
    if (std::string err = entry.resolve(*target); !err.empty()) ctx.Problem(entry.where, err);
  }
  if (parent) root.transform().SetParent(&parent->transform(), false);
  // Must stay last: activating earlier would expose objects with unresolved references, or a root
  // not yet under its parent.
  root.SetActive(node.active);
  return root;
}

}  // namespace engine
