/*
 * Looks up component types by name to build components and fill them from JSON. Make builds one
 * unattached, Create also attaches it to an object, and LoadFields passes each JSON value to the
 * reader of the field with that name. An unknown type gives nullptr, or an error text when loading
 * fields.
 */
#include "engine/scene/ComponentRegistry.h"

#include "engine/scene/GameObject.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Instance() {
  static ComponentRegistry registry;
  return registry;
}

bool ComponentRegistry::Has(std::string_view typeName) const { return entries_.find(typeName) != entries_.end(); }

std::vector<std::string> ComponentRegistry::TypeNames() const {
  std::vector<std::string> names;
  for (auto& [name, entry] : entries_) names.push_back(name);
  return names;
}

std::unique_ptr<Component> ComponentRegistry::Make(std::string_view typeName) const {
  auto it = entries_.find(typeName);
  return it == entries_.end() ? nullptr : it->second.create();
}

Component* ComponentRegistry::Create(std::string_view typeName, GameObject& object) const {
  auto made = Make(typeName);
  return made ? &object.AddComponent(std::move(made)) : nullptr;
}

const std::vector<FieldInfo>* ComponentRegistry::Fields(std::string_view typeName) const {
  auto it = entries_.find(typeName);
  return it == entries_.end() ? nullptr : &it->second.fields;
}

// The component must be of the type that typeName names, because readers made by FieldList cast it
// to that type without a check. A bad field is reported and the rest are still loaded: {"speed":
// "fast"} on a float field of a type Mover adds "Mover.speed: expected a number".
void ComponentRegistry::LoadFields(std::string_view typeName, Component& component, const nlohmann::json& values,
                                   std::vector<std::string>& errors) const {
  const std::vector<FieldInfo>* fields = Fields(typeName);
  if (!fields) {
    errors.push_back("unknown component type '" + std::string(typeName) + "'");
    return;
  }
  if (!values.is_object()) {
    errors.push_back(std::string(typeName) + ": expected an object of fields");
    return;
  }
  for (auto it = values.begin(); it != values.end(); ++it) {
    const FieldInfo* field = nullptr;
    // The search does not stop at a match, so when two fields share a name the one added last
    // wins.
    for (const FieldInfo& f : *fields)
      if (f.name == it.key()) field = &f;
    if (!field) {
      errors.push_back(std::string(typeName) + "." + it.key() + ": unknown field");
      continue;
    }
    if (std::string err = field->read(component, it.value()); !err.empty())
      errors.push_back(std::string(typeName) + "." + it.key() + ": " + err);
  }
}

}  // namespace engine
