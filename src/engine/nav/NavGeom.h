#pragma once
// Small 2-D geometry helpers shared by the navigation mesh, its builder, the path search and the crowd. The ground
// plane is (x, z) of the world, held as glm::dvec2 (x, y = world z); counter-clockwise means turning from +x to +z.
#include <cmath>
#include <glm/vec2.hpp>

namespace engine::navgeom {

inline double Cross(glm::dvec2 a, glm::dvec2 b) { return a.x * b.y - a.y * b.x; }
inline double Dot(glm::dvec2 a, glm::dvec2 b) { return a.x * b.x + a.y * b.y; }
inline double Length(glm::dvec2 a) { return std::sqrt(Dot(a, a)); }
inline double Distance(glm::dvec2 a, glm::dvec2 b) { return Length(b - a); }

// Twice the signed area of (a, b, c): positive when c lies left of the directed line a -> b.
inline double Orient(glm::dvec2 a, glm::dvec2 b, glm::dvec2 c) { return Cross(b - a, c - a); }

// -1, 0 or +1: which side of a -> b the point c is on, with "on the line" meaning an angle below about 1e-9 rad, so
// that points produced by intersecting lines of the same mesh compare as collinear.
inline int Side(glm::dvec2 a, glm::dvec2 b, glm::dvec2 c) {
  const glm::dvec2 ab = b - a, ac = c - a;
  const double o = Cross(ab, ac);
  if (o * o <= 1e-18 * Dot(ab, ab) * Dot(ac, ac) + 1e-24) return 0;  // |o| <= 1e-9 |ab| |ac|, without roots
  return o > 0.0 ? 1 : -1;
}

inline glm::dvec2 ClosestOnSegment(glm::dvec2 p, glm::dvec2 a, glm::dvec2 b) {
  const glm::dvec2 ab = b - a;
  const double len2 = Dot(ab, ab);
  if (len2 <= 0.0) return a;
  double t = Dot(p - a, ab) / len2;
  t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
  return a + ab * t;
}

inline double DistanceToSegment(glm::dvec2 p, glm::dvec2 a, glm::dvec2 b) {
  return Distance(p, ClosestOnSegment(p, a, b));
}

}  // namespace engine::navgeom
