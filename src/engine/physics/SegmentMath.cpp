#include "engine/physics/SegmentMath.h"

#include <algorithm>

namespace engine {

namespace {
constexpr float kTiny = 1e-12f;
float Clamp01(float v) { return std::min(1.f, std::max(0.f, v)); }
}  // namespace

glm::vec3 SegmentMath::ClosestPointOnSegment(glm::vec3 point, glm::vec3 a, glm::vec3 b) {
  glm::vec3 ab = b - a;
  float len2 = glm::dot(ab, ab);
  if (len2 <= kTiny) return a;
  return a + ab * Clamp01(glm::dot(point - a, ab) / len2);
}

void SegmentMath::ClosestSegmentSegment(glm::vec3 p0, glm::vec3 p1, glm::vec3 q0, glm::vec3 q1, float& s, float& t) {
  glm::vec3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
  float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  if (a <= kTiny && e <= kTiny) {
    s = t = 0.f;
    return;
  }
  if (a <= kTiny) {
    s = 0.f;
    t = Clamp01(f / e);
    return;
  }
  float c = glm::dot(d1, r);
  if (e <= kTiny) {
    t = 0.f;
    s = Clamp01(-c / a);
    return;
  }
  float b = glm::dot(d1, d2);
  float denom = a * e - b * b;
  // Parallel segments: any s works; 0 keeps the answer deterministic and t then picks the overlap.
  s = denom > kTiny * a * e ? Clamp01((b * f - c * e) / denom) : 0.f;
  t = (b * s + f) / e;
  if (t < 0.f) {
    t = 0.f;
    s = Clamp01(-c / a);
  } else if (t > 1.f) {
    t = 1.f;
    s = Clamp01((b - c) / a);
  }
}

float SegmentMath::ClosestSegmentToBox(glm::vec3 a, glm::vec3 b, glm::vec3 e, float& distanceSq) {
  // The squared distance from a(t) to the box is convex and piecewise quadratic in t; its pieces change where a
  // coordinate crosses a face plane. Minimise each piece exactly.
  glm::vec3 d = b - a;
  float cuts[8];
  int n = 0;
  cuts[n++] = 0.f;
  for (int i = 0; i < 3; ++i) {
    if (d[i] == 0.f) continue;
    for (float plane : {-e[i], e[i]}) {
      float tc = (plane - a[i]) / d[i];
      if (tc > 0.f && tc < 1.f) cuts[n++] = tc;
    }
  }
  cuts[n++] = 1.f;
  // At most eight cuts: a plain insertion sort (std::sort here trips a false array-bounds warning in GCC 12 at -O2).
  for (int i = 1; i < n; ++i)
    for (int j = i; j > 0 && cuts[j] < cuts[j - 1]; --j) std::swap(cuts[j], cuts[j - 1]);

  auto distAt = [&](float t) {
    float sum = 0.f;
    for (int i = 0; i < 3; ++i) {
      float x = a[i] + d[i] * t;
      float over = x > e[i] ? x - e[i] : (x < -e[i] ? x + e[i] : 0.f);
      sum += over * over;
    }
    return sum;
  };

  float bestT = 0.f, best = distAt(0.f);
  for (int k = 0; k + 1 < n; ++k) {
    float lo = cuts[k], hi = cuts[k + 1];
    if (hi <= lo) continue;
    float mid = (lo + hi) * 0.5f;
    // On this piece each axis is either inside its slab or outside on a fixed side.
    float num = 0.f, den = 0.f;
    for (int i = 0; i < 3; ++i) {
      float x = a[i] + d[i] * mid;
      if (x > e[i]) {
        num += (a[i] - e[i]) * d[i];
        den += d[i] * d[i];
      } else if (x < -e[i]) {
        num += (a[i] + e[i]) * d[i];
        den += d[i] * d[i];
      }
    }
    float t = den > 0.f ? std::min(hi, std::max(lo, -num / den)) : lo;
    float v = distAt(t);
    if (v < best) {
      best = v;
      bestT = t;
    }
    float vhi = distAt(hi);
    if (vhi < best) {
      best = vhi;
      bestT = hi;
    }
  }
  distanceSq = best;
  return bestT;
}

}  // namespace engine
