/*
 * Lets the tween code treat supported values alike by copying them into and out of a plain float
 * array. TweenManager::To picks the traits from its end value's type, uses Store for that end and
 * for each getter result, and uses Load to rebuild the value its setter receives. The rotation
 * flag makes To create a Rotation record instead of a Value one.
 */
#pragma once
// How each tweenable value type packs into the four floats a tween record keeps: float, glm::vec2/3/4 (colours are
// vec4) and glm::quat (x, y, z, w; interpolated by slerp). Other arithmetic types tween as float.
#include <type_traits>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine::detail {

// Left undefined, so tweening an unsupported type fails to compile.
template <class T, class = void>
struct TweenValueTraits;

// An int end of 5 is stored as 5.0f, and the setter is handed a float whatever the arithmetic
// type.
template <class T>
struct TweenValueTraits<T, std::enable_if_t<std::is_arithmetic_v<T>>> {
  using Value = float;
  static constexpr int kComponents = 1;
  static constexpr bool kRotation = false;
  static void Store(float v, float* out) { out[0] = v; }
  static float Load(const float* in) { return in[0]; }
};

template <>
struct TweenValueTraits<glm::vec2> {
  using Value = glm::vec2;
  static constexpr int kComponents = 2;
  static constexpr bool kRotation = false;
  static void Store(const glm::vec2& v, float* out) { out[0] = v.x, out[1] = v.y; }
  static glm::vec2 Load(const float* in) { return {in[0], in[1]}; }
};

template <>
struct TweenValueTraits<glm::vec3> {
  using Value = glm::vec3;
  static constexpr int kComponents = 3;
  static constexpr bool kRotation = false;
  static void Store(const glm::vec3& v, float* out) { out[0] = v.x, out[1] = v.y, out[2] = v.z; }
  static glm::vec3 Load(const float* in) { return {in[0], in[1], in[2]}; }
};

template <>
struct TweenValueTraits<glm::vec4> {
  using Value = glm::vec4;
  static constexpr int kComponents = 4;
  static constexpr bool kRotation = false;
  static void Store(const glm::vec4& v, float* out) { out[0] = v.x, out[1] = v.y, out[2] = v.z, out[3] = v.w; }
  static glm::vec4 Load(const float* in) { return {in[0], in[1], in[2], in[3]}; }
};

template <>
struct TweenValueTraits<glm::quat> {
  using Value = glm::quat;
  static constexpr int kComponents = 4;
  static constexpr bool kRotation = true;
  static void Store(const glm::quat& q, float* out) { out[0] = q.x, out[1] = q.y, out[2] = q.z, out[3] = q.w; }
  static glm::quat Load(const float* in) {
    // Assigning by name keeps the x, y, z, w order of Store, whereas glm's constructor takes w
    // first.
    glm::quat q = glm::identity<glm::quat>();
    q.x = in[0], q.y = in[1], q.z = in[2], q.w = in[3];
    return q;
  }
};

// Strips const and references, so const glm::vec3& finds the glm::vec3 specialization.
template <class T>
using TweenTraitsOf = TweenValueTraits<std::remove_cv_t<std::remove_reference_t<T>>>;

}  // namespace engine::detail
