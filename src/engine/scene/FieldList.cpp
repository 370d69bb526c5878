/*
 * Converts a JSON value to a C++ field, with one overload per supported type. Each checks the JSON
 * type first and assigns the field after that, so a value of the wrong type leaves it as it was.
 */
#include "engine/scene/FieldList.h"

namespace engine::fields {

std::string Read(const nlohmann::json& v, int& out) {
  // A value written 3.0 is refused here because the parser stores it as floating point; the float
  // overload takes both 3 and 3.0.
  if (!v.is_number_integer()) return "expected a whole number";
  out = v.get<int>();
  return "";
}

std::string Read(const nlohmann::json& v, float& out) {
  if (!v.is_number()) return "expected a number";
  out = v.get<float>();
  return "";
}

std::string Read(const nlohmann::json& v, bool& out) {
  if (!v.is_boolean()) return "expected true or false";
  out = v.get<bool>();
  return "";
}

std::string Read(const nlohmann::json& v, std::string& out) {
  if (!v.is_string()) return "expected a text";
  out = v.get<std::string>();
  return "";
}

namespace {
template <int N, class Vec>
std::string ReadVector(const nlohmann::json& v, Vec& out) {
  if (!v.is_array() || v.size() != N) return "expected a list of " + std::to_string(N) + " numbers";
  // Filled aside and assigned at the end, so [1, 2, "x"] read into a vec3 leaves out unchanged.
  Vec result{};
  for (int i = 0; i < N; ++i) {
    if (!v[static_cast<size_t>(i)].is_number()) return "expected a list of " + std::to_string(N) + " numbers";
    result[i] = v[static_cast<size_t>(i)].template get<float>();
  }
  out = result;
  return "";
}
}  // namespace

std::string Read(const nlohmann::json& v, glm::vec2& out) { return ReadVector<2>(v, out); }
std::string Read(const nlohmann::json& v, glm::vec3& out) { return ReadVector<3>(v, out); }
std::string Read(const nlohmann::json& v, glm::vec4& out) { return ReadVector<4>(v, out); }

}  // namespace engine::fields
