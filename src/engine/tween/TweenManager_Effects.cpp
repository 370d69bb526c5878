// Shake and punch: value tweens whose path is an offset around the start value.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/tween/TweenManager.h"
#include "engine/util/Random.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979324f;

glm::vec3 RandomDirection(Random& random) {
  // Uniform on the sphere: uniform height and uniform angle around it.
  const float z = random.Range(-1.f, 1.f);
  const float angle = random.Range(0.f, 2.f * kPi);
  // The max guards the square root against NaN should z * z come out above 1.
  const float r = std::sqrt(std::max(0.f, 1.f - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

// `v` turned by `degrees` about a random axis at right angles to it.
glm::vec3 TurnRandomly(glm::vec3 v, float degrees, Random& random) {
  glm::vec3 axis = glm::cross(v, RandomDirection(random));
  // A random direction almost parallel to v gives a near-zero cross product that cannot be
  // normalized. The fallback crosses v, a unit vector here, with X, or with Y when v already lies
  // mostly along X.
  if (glm::dot(axis, axis) < 1e-8f)
    axis = glm::cross(v, std::abs(v.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0));
  axis = glm::normalize(axis);
  const float theta = degrees * kPi / 180.f;
  // Rodrigues' rotation formula; its third term drops out because the axis is at right angles to
  // v.
  return v * std::cos(theta) + glm::cross(axis, v) * std::sin(theta);
}

}  // namespace

Tween TweenManager::Shake(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, float duration,
                          glm::vec3 strength, Random& random, int vibrato, float randomness, bool fadeOut) {
  Tween tween = To(std::move(getter), std::move(setter), glm::vec3(0.f), duration);
  detail::TweenRecord& r = *Find(tween.id());
  r.kind = detail::TweenKind::Shake;
  r.ease = Ease::Linear;
  // Uses the record's duration, which To has already clamped to zero or more. Vibrato 10 over 0.5
  // s gives 5 swings; very short shakes still get 2.
  const int swings = std::max(2, static_cast<int>(std::lround(static_cast<float>(std::max(vibrato, 1)) * r.duration)));
  const float spread = std::clamp(randomness, 0.f, 180.f);
  r.path.reserve(static_cast<std::size_t>(swings) + 2);
  r.path.emplace_back(0.f);
  glm::vec3 direction = RandomDirection(random);
  for (int i = 0; i < swings; ++i) {
    // Negation aims the next corner at the opposite side of the start value before the random
    // turn; a spread of 0 keeps the shake on one line.
    if (i > 0) direction = TurnRandomly(-direction, random.Range(-spread, spread), random);
    // With 5 swings the factors run 1, 0.8, 0.6, 0.4, 0.2, and the closing zero corner completes
    // the fade.
    const float scale = fadeOut ? static_cast<float>(swings - i) / static_cast<float>(swings) : 1.f;
    r.path.push_back(direction * strength * scale);
  }
  r.path.emplace_back(0.f);
  return tween;
}

Tween TweenManager::Punch(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 punch,
                          float duration, int vibrato, float elasticity) {
  Tween tween = To(std::move(getter), std::move(setter), glm::vec3(0.f), duration);
  detail::TweenRecord& r = *Find(tween.id());
  r.kind = detail::TweenKind::Punch;
  r.ease = Ease::Linear;
  r.punch = punch;
  r.vibrato = std::max(vibrato, 1);
  r.elasticity = std::clamp(elasticity, 0.f, 1.f);
  return tween;
}

}  // namespace engine
