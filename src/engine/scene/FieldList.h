#pragma once
// Describes the data-loadable fields of a component type, so templates in asset files can set them by name.
// A component opts in with:   static void DescribeFields(engine::FieldList<MyComponent>& f) {
//                               f.Add("speed", &MyComponent::speed);
//                               f.AddEnum("kind", &MyComponent::kind, {{"WAIT", Kind::Wait}, {"WORK", Kind::Work}}); }
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace engine {

class Component;

namespace fields {
// Reads one JSON value into a field; returns an error text ("expected a number") or "" when it fits.
std::string Read(const nlohmann::json& v, int& out);
std::string Read(const nlohmann::json& v, float& out);
std::string Read(const nlohmann::json& v, bool& out);
std::string Read(const nlohmann::json& v, std::string& out);
std::string Read(const nlohmann::json& v, glm::vec2& out);
std::string Read(const nlohmann::json& v, glm::vec3& out);
std::string Read(const nlohmann::json& v, glm::vec4& out);
template <class E>
std::string Read(const nlohmann::json& v, std::vector<E>& out) {
  if (!v.is_array()) return "expected a list";
  std::vector<E> items(v.size());
  for (size_t i = 0; i < v.size(); ++i)
    if (std::string err = Read(v[i], items[i]); !err.empty()) return "item " + std::to_string(i) + ": " + err;
  out = std::move(items);
  return "";
}
}  // namespace fields

struct FieldInfo {
  std::string name;
  // Sets the field on the component from JSON; returns an error text or "".
  std::function<std::string(Component&, const nlohmann::json&)> read;
};

template <class T>
class FieldList {
 public:
  // `member` may belong to a base class of T.
  template <class V, class Owner, class = std::enable_if_t<std::is_base_of_v<Owner, T>>>
  FieldList& Add(std::string name, V Owner::*member) {
    fields_.push_back({std::move(name), [member](Component& c, const nlohmann::json& v) {
                         return fields::Read(v, static_cast<T&>(c).*member);
                       }});
    return *this;
  }
  template <class E, class Owner, class = std::enable_if_t<std::is_base_of_v<Owner, T>>>
  FieldList& AddEnum(std::string name, E Owner::*member, std::vector<std::pair<std::string, E>> names) {
    fields_.push_back({std::move(name), [member, names](Component& c, const nlohmann::json& v) -> std::string {
                         if (v.is_number_integer()) {
                           static_cast<T&>(c).*member = static_cast<E>(v.template get<int>());
                           return "";
                         }
                         if (v.is_string())
                           for (auto& [text, value] : names)
                             if (v.template get<std::string>() == text) {
                               static_cast<T&>(c).*member = value;
                               return "";
                             }
                         std::string expected = "expected one of";
                         for (auto& n : names) expected += " " + n.first;
                         return expected;
                       }});
    return *this;
  }
  // A field with custom reading (references, nested records).
  FieldList& AddCustom(std::string name, std::function<std::string(T&, const nlohmann::json&)> read) {
    fields_.push_back(
        {std::move(name), [read](Component& c, const nlohmann::json& v) { return read(static_cast<T&>(c), v); }});
    return *this;
  }
  std::vector<FieldInfo> take() { return std::move(fields_); }

 private:
  std::vector<FieldInfo> fields_;
};

}  // namespace engine
