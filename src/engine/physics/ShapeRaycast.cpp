/*
 * Finds the distance at which a ray enters a placed shape. Cast chooses the routine by type and
 * applies the distance limit afterwards. A capsule is solved as two end spheres and the cylinder
 * side between them, keeping the nearest entry, while a box is clipped slab by slab in its own
 * frame.
 */
#include "engine/physics/ShapeRaycast.h"

#include <cmath>
#include <limits>
#include <utility>

namespace engine {

bool ShapeRaycast::Cast(const WorldShape& shape, glm::vec3 origin, glm::vec3 direction, float maxDistance,
                        float& distance) {
  if (shape.empty) return false;
  bool hit = shape.type == ShapeType::Box ? Box(shape, origin, direction, distance)
                                          : Capsule(shape, origin, direction, distance);
  // `distance` may have been written even when this is false, so callers may read it only after a
  // true result.
  return hit && distance <= maxDistance;
}

bool ShapeRaycast::Sphere(glm::vec3 center, float radius, glm::vec3 origin, glm::vec3 direction, float& distance) {
  glm::vec3 m = origin - center;
  float b = glm::dot(m, direction);
  float c = glm::dot(m, m) - radius * radius;
  if (c < 0.f) return false;  // starts inside
  if (b > 0.f) return false;  // outside and pointing away
  float disc = b * b - c;
  if (disc < 0.f) return false;
  // The smaller root is the entry point; a unit direction lets the quadratic drop its leading
  // factor. A sphere of radius 1 centred 5 ahead gives b = -5, c = 24 and a distance of 4.
  distance = std::fmax(0.f, -b - std::sqrt(disc));
  return true;
}

bool ShapeRaycast::Capsule(const WorldShape& s, glm::vec3 origin, glm::vec3 direction, float& distance) {
  // The whole capsule is checked first, because a ray starting inside the cylinder part could
  // otherwise hit an end sphere from within.
  if (s.Contains(origin)) return false;
  glm::vec3 axis = s.p1 - s.p0;
  float length = std::sqrt(glm::dot(axis, axis));
  float best = std::numeric_limits<float>::max();
  bool hit = false;
  float t = 0.f;
  if (Sphere(s.p0, s.radius, origin, direction, t) && t < best) {
    best = t;
    hit = true;
  }
  // With no axis to divide by, the first sphere is the entire shape.
  if (length <= 1e-6f) {
    distance = best;
    return hit;
  }
  if (Sphere(s.p1, s.radius, origin, direction, t) && t < best) {
    best = t;
    hit = true;
  }
  // The cylinder between the caps: solve in the plane across the axis.
  glm::vec3 n = axis / length;
  glm::vec3 m = origin - s.p0;
  glm::vec3 mp = m - n * glm::dot(m, n);
  glm::vec3 dp = direction - n * glm::dot(direction, n);
  float a = glm::dot(dp, dp);
  // A ray parallel to the axis can enter only through a cap.
  if (a > 1e-12f) {
    float b = glm::dot(mp, dp);
    float c = glm::dot(mp, mp) - s.radius * s.radius;
    float disc = b * b - a * c;
    if (disc >= 0.f) {
      float tc = (-b - std::sqrt(disc)) / a;
      if (tc >= 0.f) {
        float along = glm::dot(m + direction * tc, n);
        // Hits beyond the ends lie on the infinite cylinder, not on the capsule; the spheres cover
        // those regions.
        if (along >= 0.f && along <= length && tc < best) {
          best = tc;
          hit = true;
        }
      }
    }
  }
  distance = best;
  return hit;
}

bool ShapeRaycast::Box(const WorldShape& s, glm::vec3 origin, glm::vec3 direction, float& distance) {
  glm::mat3 toLocal = glm::transpose(s.axes);
  glm::vec3 o = toLocal * (origin - s.center);
  glm::vec3 d = toLocal * direction;
  const glm::vec3& e = s.halfExtents;
  if (std::fabs(o.x) < e.x && std::fabs(o.y) < e.y && std::fabs(o.z) < e.z) return false;  // starts inside
  float tmin = 0.f, tmax = std::numeric_limits<float>::max();
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of faces is between them all along or misses, and dividing by
    // its component must be avoided.
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < -e[i] || o[i] > e[i]) return false;
      continue;
    }
    float inv = 1.f / d[i];
    float t1 = (-e[i] - o[i]) * inv, t2 = (e[i] - o[i]) * inv;
    if (t1 > t2) std::swap(t1, t2);
    // The ray is inside the box from its last slab entry to its first exit: slabs 2..6 and 3..5
    // give an entry at 3. Starting tmin at 0 rejects boxes behind the origin.
    tmin = std::fmax(tmin, t1);
    tmax = std::fmin(tmax, t2);
    if (tmin > tmax) return false;
  }
  distance = tmin;
  return true;
}

}  // namespace engine
