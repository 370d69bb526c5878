#pragma once
// Fields that point at other objects of the same template, for a component's DescribeFields:
//   f.AddCustom("spawnPoints", [](StageConfig& s, const nlohmann::json& v) {
//     return TemplateRefs::ReadList(v, s.spawnPoints);
//   });
// A reference is written as a path of object names from the template's root ("Spawns/Spawn_0"; "." is the root
// itself; null is no object). Paths are resolved after the whole template is built (TemplateBuilder), so a field may
// point at an object that comes later in the file. Instantiate then redirects the handles into the copy.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace engine {

class TemplateRefs {
 public:
  // Sets the field from the object the path names; returns "" or what is wrong with that object.
  using Resolve = std::function<std::string(GameObject& target)>;

  static std::string Read(const nlohmann::json& v, Handle<GameObject>& out);
  static std::string Read(const nlohmann::json& v, Handle<Transform>& out);
  // The first component of type C on the object the path names.
  template <class C>
  static std::string Read(const nlohmann::json& v, Handle<C>& out);
  template <class H>
  static std::string ReadList(const nlohmann::json& v, std::vector<H>& out);

  // The references met while one template's fields are read; TemplateBuilder makes it current with a Scope.
  struct Pending {
    struct Entry {
      std::string path;
      Resolve resolve;
      std::string where;  // "Object/Path: Type.field" for problem texts
    };
    std::vector<Entry> entries;
    std::string where;  // the field being read now
  };
  class Scope {
   public:
    explicit Scope(Pending& pending);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    Pending* previous_;
  };

  // Queues `resolve` for the path in `v` (a text); null is accepted and queues nothing. Returns a problem or "".
  static std::string Defer(const nlohmann::json& v, Resolve resolve);
  // The object at `path` below `root` ("." or "" is the root itself), nullptr when there is none.
  static GameObject* Find(GameObject& root, std::string_view path);

 private:
  // The registered name of a component type, for problem texts ("a component of the needed type" if unregistered).
  template <class C>
  static std::string TypeName();
};

template <class C>
std::string TemplateRefs::TypeName() {
  const ComponentRegistry& registry = ComponentRegistry::Instance();
  for (const std::string& name : registry.TypeNames()) {
    std::unique_ptr<Component> probe = registry.Make(name);
    if (probe && dynamic_cast<C*>(probe.get())) return name;
  }
  return "a component of the needed type";
}

template <class C>
std::string TemplateRefs::Read(const nlohmann::json& v, Handle<C>& out) {
  out.reset();
  return Defer(v, [&out](GameObject& target) -> std::string {
    C* component = target.GetComponent<C>();
    if (!component) return "object '" + target.name() + "' has no " + TypeName<C>();
    out = Handle<C>(component);
    return "";
  });
}

template <class H>
std::string TemplateRefs::ReadList(const nlohmann::json& v, std::vector<H>& out) {
  if (!v.is_array()) return "expected a list of object paths";
  out.assign(v.size(), H{});
  for (size_t i = 0; i < v.size(); ++i)
    if (std::string err = Read(v[i], out[i]); !err.empty()) return "item " + std::to_string(i) + ": " + err;
  return "";
}

}  // namespace engine
