/*
 * Tests two placed shapes against each other and, when they overlap, gives the unit direction and
 * distance that move the first out of the second. Penetrate picks a routine from the two shape
 * types; a sphere arrives as a capsule whose segment is a point, so three routines cover the
 * pairs. Capsules are compared by the distance from their centre segment, found by SegmentMath,
 * and box pairs by looking for a separating axis. The routines write `out` only when they return
 * true, and nothing is kept between calls.
 */
#include "engine/physics/ShapeCollision.h"

#include <cmath>
#include <limits>

#include "engine/physics/SegmentMath.h"

namespace engine {

namespace {

constexpr float kNormalEpsilon = 1e-6f;

// A direction across the capsule's axis, for the degenerate case of coinciding centre lines.
glm::vec3 AnyPerpendicular(glm::vec3 axis) {
  float len2 = glm::dot(axis, axis);
  // A sphere's segment has no direction, so up is returned before the division below could divide
  // by zero.
  if (len2 <= 1e-12f) return {0.f, 1.f, 0.f};
  glm::vec3 n = axis / std::sqrt(len2);
  // X would leave almost nothing after the projection if the axis ran along it. Below 0.9 the
  // remainder is at least 0.43 long, so normalize stays well defined.
  glm::vec3 pick = std::fabs(n.x) < 0.9f ? glm::vec3(1.f, 0.f, 0.f) : glm::vec3(0.f, 0.f, 1.f);
  return glm::normalize(pick - n * glm::dot(pick, n));
}

}  // namespace

bool ShapeCollision::Penetrate(const WorldShape& a, const WorldShape& b, Penetration& out) {
  if (a.empty || b.empty) return false;
  if (a.type == ShapeType::Capsule) {
    return b.type == ShapeType::Capsule ? CapsuleCapsule(a, b, out) : CapsuleBox(a, b, out);
  }
  if (b.type == ShapeType::Box) return BoxBox(a, b, out);
  // Box against capsule runs with the arguments swapped, so the normal moves the capsule out of
  // the box. Negating it moves `a` instead; the depth is the same either way.
  if (!CapsuleBox(b, a, out)) return false;
  out.normal = -out.normal;
  return true;
}

bool ShapeCollision::Overlap(const WorldShape& a, const WorldShape& b) {
  if (a.empty || b.empty || !a.bounds.Overlaps(b.bounds)) return false;
  Penetration ignored;
  return Penetrate(a, b, ignored);
}

bool ShapeCollision::CapsuleCapsule(const WorldShape& a, const WorldShape& b, Penetration& out) {
  float s = 0.f, t = 0.f;
  SegmentMath::ClosestSegmentSegment(a.p0, a.p1, b.p0, b.p1, s, t);
  glm::vec3 pa = a.p0 + (a.p1 - a.p0) * s;
  glm::vec3 pb = b.p0 + (b.p1 - b.p0) * t;
  glm::vec3 d = pa - pb;
  float reach = a.radius + b.radius;
  float dist2 = glm::dot(d, d);
  if (dist2 >= reach * reach) return false;
  float dist = std::sqrt(dist2);
  // Where the centre lines meet, `d` has no usable direction, so one across the first capsule's
  // axis stands in.
  out.normal = dist > kNormalEpsilon ? d / dist : AnyPerpendicular(a.p1 - a.p0);
  out.depth = reach - dist;
  return true;
}

bool ShapeCollision::CapsuleBox(const WorldShape& a, const WorldShape& box, Penetration& out) {
  // The box axes are unit and perpendicular, so the transpose is the inverse.
  glm::mat3 toLocal = glm::transpose(box.axes);
  glm::vec3 la = toLocal * (a.p0 - box.center);
  glm::vec3 lb = toLocal * (a.p1 - box.center);
  const glm::vec3& e = box.halfExtents;
  float dist2 = 0.f;
  float t = SegmentMath::ClosestSegmentToBox(la, lb, e, dist2);
  float r = a.radius;
  if (dist2 >= r * r) return false;
  // The centre line stays outside the box, so the push runs from the nearest box point q to the
  // segment point p. With a half extent of 1, p at height 1.3 and radius 0.5, the depth is 0.2.
  if (dist2 > kNormalEpsilon * kNormalEpsilon) {
    glm::vec3 p = la + (lb - la) * t;
    glm::vec3 q = glm::clamp(p, -e, e);
    float dist = std::sqrt(dist2);
    out.normal = box.axes * ((p - q) / dist);
    out.depth = r - dist;
    return true;
  }
  // The centre line reaches into the box: separate along the cheapest of the box's face normals and the directions
  // across both the segment and a box edge.
  glm::vec3 seg = lb - la;
  glm::vec3 candidates[6] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {}, {}, {}};
  int count = 3;
  for (int i = 0; i < 3; ++i) {
    glm::vec3 c = glm::cross(seg, candidates[i]);
    float len2 = glm::dot(c, c);
    // A segment parallel to this box axis, or a sphere's point, gives no cross direction. Skipping
    // it leaves a sphere with just the three face normals.
    if (len2 > 1e-10f) candidates[count++] = c / std::sqrt(len2);
  }
  float best = std::numeric_limits<float>::max();
  glm::vec3 bestAxis(0.f, 1.f, 0.f);
  for (int k = 0; k < count; ++k) {
    glm::vec3 L = candidates[k];
    float rb = std::fabs(L.x) * e.x + std::fabs(L.y) * e.y + std::fabs(L.z) * e.z;
    float pa = glm::dot(la, L), pb = glm::dot(lb, L);
    float lo = std::fmin(pa, pb) - r, hi = std::fmax(pa, pb) + r;
    // For rb = 1, end projections 0.2 and 0.6 and r = 0.5, lo is -0.3 and hi is 1.1, so +L costs
    // 1.3 and -L costs 2.1.
    float pushUp = rb - lo;    // move along +L until the capsule's lowest point clears the box
    float pushDown = hi + rb;  // move along -L
    if (pushUp < best) {
      best = pushUp;
      bestAxis = L;
    }
    if (pushDown < best) {
      best = pushDown;
      bestAxis = -L;
    }
  }
  if (best <= 0.f) return false;
  out.normal = box.axes * bestAxis;
  out.depth = best;
  return true;
}

bool ShapeCollision::BoxBox(const WorldShape& a, const WorldShape& b, Penetration& out) {
  glm::vec3 d = a.center - b.center;
  float bestScore = std::numeric_limits<float>::max();
  float bestDepth = 0.f;
  glm::vec3 bestAxis(0.f, 1.f, 0.f);
  auto test = [&](glm::vec3 L, float bias) {
    float ra = 0.f, rb = 0.f;
    for (int i = 0; i < 3; ++i) {
      ra += a.halfExtents[i] * std::fabs(glm::dot(a.axes[i], L));
      rb += b.halfExtents[i] * std::fabs(glm::dot(b.axes[i], L));
    }
    float along = glm::dot(d, L);
    float overlap = ra + rb - std::fabs(along);
    // One axis with a gap or bare contact proves the boxes do not overlap, so the callers stop at
    // once.
    if (overlap <= 0.f) return false;
    // The bias affects only which axis wins; the depth reported is the true overlap. A face
    // overlap of 0.20 beats an edge overlap of 0.195, which scores about 0.205.
    if (overlap * bias < bestScore) {
      bestScore = overlap * bias;
      bestDepth = overlap;
      // `d` points from b to a, so this sign makes the axis push a away from b.
      bestAxis = along >= 0.f ? L : -L;
    }
    return true;
  };
  for (int i = 0; i < 3; ++i)
    if (!test(a.axes[i], 1.f)) return false;
  for (int i = 0; i < 3; ++i)
    if (!test(b.axes[i], 1.f)) return false;
  // Edge axes are preferred only when clearly shallower, so resting boxes keep face normals.
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      glm::vec3 c = glm::cross(a.axes[i], b.axes[j]);
      float len2 = glm::dot(c, c);
      // Nearly parallel edges have no reliable cross direction, and normalizing it could divide by
      // zero.
      if (len2 < 1e-6f) continue;
      if (!test(c / std::sqrt(len2), 1.05f)) return false;
    }
  }
  out.normal = bestAxis;
  out.depth = bestDepth;
  return true;
}

}  // namespace engine
