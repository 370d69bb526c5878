#pragma once
// Component types by name, for templates loaded from asset files: a factory and the data-loadable fields of each.
// A table of types, not game state, so it is process-wide; modules fill it through explicit Register calls at start-up
// (static-library registration objects would be dropped by the linker).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/FieldList.h"

namespace engine {

class Component;
class GameObject;

class ComponentRegistry {
 public:
  static ComponentRegistry& Instance();

  template <class T>
  void Register(const std::string& typeName) {
    Entry entry;
    entry.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    if constexpr (requires(FieldList<T> & f) { T::DescribeFields(f); }) {
      FieldList<T> list;
      T::DescribeFields(list);
      entry.fields = list.take();
    }
    entries_[typeName] = std::move(entry);
  }

  bool Has(std::string_view typeName) const;
  std::vector<std::string> TypeNames() const;
  // Creates the component on `object` (hooks run as for AddComponent); nullptr for an unknown type.
  Component* Create(std::string_view typeName, GameObject& object) const;
  // Creates it without attaching it (templates attach it once its fields are set).
  std::unique_ptr<Component> Make(std::string_view typeName) const;
  // Sets fields from a JSON object; every problem is appended to `errors` as "field: what was expected".
  void LoadFields(std::string_view typeName, Component& component, const nlohmann::json& values,
                  std::vector<std::string>& errors) const;
  const std::vector<FieldInfo>* Fields(std::string_view typeName) const;

 private:
  struct Entry {
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
  };
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine
