// The avoidance facet of NavCrowd: optimal reciprocal collision avoidance. Every neighbour that could be hit within
// the time horizon rules out a half-plane of velocities (a moving neighbour is trusted to do half of the avoiding, a
// standing one none), and the agent takes the allowed velocity closest to the one its path asks for, found by a small
// linear program; when nothing is allowed it takes the velocity that breaks the rules least.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavGeom.h"

namespace engine {

using namespace navgeom;

namespace {

constexpr double kHorizon = 1.5;  // seconds ahead a collision with another agent counts
constexpr double kAvoidanceEps = 1e-9;
constexpr double kKeepRightCos = 0.96592582628906831, kKeepRightSin = 0.25881904510252074;  // 15 degrees

// Velocities v with Cross(direction, v - point) >= 0 are allowed (left of the directed line).
using Line = NavCrowd::Line;

// Best velocity on line `i` inside the disc of radius `speed`, within the lines before it; false when none.
bool SolveOnLine(const std::vector<Line>& lines, size_t i, double speed, glm::dvec2 wanted, bool directionOnly,
                 glm::dvec2& result) {
  const Line& l = lines[i];
  const double along = Dot(l.point, l.direction);
  const double disc = along * along + speed * speed - Dot(l.point, l.point);
  if (disc < 0.0) return false;
  double lo = -along - std::sqrt(disc), hi = -along + std::sqrt(disc);
  for (size_t j = 0; j < i; ++j) {
    const double denom = Cross(l.direction, lines[j].direction);
    const double numer = Cross(lines[j].direction, l.point - lines[j].point);
    if (std::fabs(denom) <= kAvoidanceEps) {
      if (numer < 0.0) return false;
      continue;
    }
    const double t = numer / denom;
    if (denom >= 0.0)
      hi = std::min(hi, t);
    else
      lo = std::max(lo, t);
    if (lo > hi) return false;
  }
  if (directionOnly) {
    result = l.point + l.direction * (Dot(wanted, l.direction) > 0.0 ? hi : lo);
  } else {
    const double t = std::clamp(Dot(l.direction, wanted - l.point), lo, hi);
    result = l.point + l.direction * t;
  }
  return true;
}

// The allowed velocity closest to `wanted` (or furthest along it when directionOnly); returns the index of the first
// line that could not be met, lines.size() on success.
size_t Solve(const std::vector<Line>& lines, double speed, glm::dvec2 wanted, bool directionOnly, glm::dvec2& result) {
  if (directionOnly)
    result = wanted * speed;
  else if (Dot(wanted, wanted) > speed * speed)
    result = wanted / Length(wanted) * speed;
  else
    result = wanted;
  for (size_t i = 0; i < lines.size(); ++i)
    if (Cross(lines[i].direction, lines[i].point - result) > 0.0) {
      const glm::dvec2 kept = result;
      if (!SolveOnLine(lines, i, speed, wanted, directionOnly, result)) {
        result = kept;
        return i;
      }
    }
  return lines.size();
}

// When the lines leave nothing: the velocity whose worst violation is least.
void SolveLeastBad(const std::vector<Line>& lines, size_t from, double speed, glm::dvec2& result,
                   std::vector<Line>& scratch) {
  double worst = 0.0;
  for (size_t i = from; i < lines.size(); ++i) {
    if (Cross(lines[i].direction, lines[i].point - result) <= worst) continue;
    scratch.clear();
    for (size_t j = 0; j < i; ++j) {
      Line l;
      const double det = Cross(lines[i].direction, lines[j].direction);
      if (std::fabs(det) <= kAvoidanceEps) {
        if (Dot(lines[i].direction, lines[j].direction) > 0.0) continue;  // same direction: no new limit
        l.point = (lines[i].point + lines[j].point) * 0.5;
      } else {
        l.point =
            lines[i].point + lines[i].direction * (Cross(lines[j].direction, lines[i].point - lines[j].point) / det);
      }
      const glm::dvec2 d = lines[j].direction - lines[i].direction;
      l.direction = d / Length(d);
      scratch.push_back(l);
    }
    const glm::dvec2 kept = result;
    if (Solve(scratch, speed, glm::dvec2(-lines[i].direction.y, lines[i].direction.x), true, result) < scratch.size())
      result = kept;
    worst = Cross(lines[i].direction, lines[i].point - result);
  }
}

}  // namespace

glm::dvec2 NavCrowd::Avoid(int id, glm::dvec2 preferred, double dt) {
  const Agent& a = agents_[static_cast<size_t>(id)];
  const double speed = Length(preferred);
  if (speed < 1e-9) return preferred;
  const double mine = Length(a.vel);
  Neighbours(id, a.params.radius + maxRadius_ + (2.0 * a.params.speed + mine) * kHorizon, ids_);
  std::vector<Line>& lines = lines_;
  lines.clear();
  bool headOn = false;
  for (int j : ids_) {
    const Agent& b = agents_[static_cast<size_t>(j)];
    if (Ignores(a, b)) continue;
    const glm::dvec2 rel = b.at.p - a.at.p, relVel = a.vel - b.vel;
    const double dist2 = Dot(rel, rel), reach = a.params.radius + b.params.radius;
    if (std::sqrt(dist2) - reach > (mine + Length(b.vel) + a.params.speed) * kHorizon) continue;
    // Closing in on each other along the line between them: the half-planes alone would only slow both down.
    const double closing = Dot(relVel, rel);
    if (closing > 0.0 && std::fabs(Cross(rel, relVel)) < 0.2 * closing &&
        std::sqrt(dist2) - reach < Length(relVel) * kHorizon * 2.0)
      headOn = true;
    // The smallest change u of the relative velocity that leaves the velocity obstacle, and the line through the
    // point it leads to.
    Line line;
    glm::dvec2 u;
    if (dist2 > reach * reach) {
      const glm::dvec2 w = relVel - rel / kHorizon;
      const double w2 = Dot(w, w), wDotRel = Dot(w, rel);
      if (wDotRel < 0.0 && wDotRel * wDotRel > reach * reach * w2) {  // out through the front circle
        const double wLen = std::sqrt(w2);
        const glm::dvec2 unit = w / wLen;
        line.direction = {unit.y, -unit.x};
        u = unit * (reach / kHorizon - wLen);
      } else {  // out through a side
        const double leg = std::sqrt(dist2 - reach * reach);
        if (Cross(rel, w) > 0.0)
          line.direction = glm::dvec2(rel.x * leg - rel.y * reach, rel.x * reach + rel.y * leg) / dist2;
        else
          line.direction = -glm::dvec2(rel.x * leg + rel.y * reach, -rel.x * reach + rel.y * leg) / dist2;
        u = line.direction * Dot(relVel, line.direction) - relVel;
      }
    } else {  // already overlapping: get apart within this step
      const glm::dvec2 w = relVel - rel / dt;
      const double wLen = Length(w);
      const glm::dvec2 unit = wLen > kAvoidanceEps ? w / wLen : glm::dvec2(1.0, 0.0);
      line.direction = {unit.y, -unit.x};
      u = unit * (reach / dt - wLen);
    }
    // A moving neighbour avoids too and takes half; a standing or ghosting one leaves it all to this agent.
    const double share = Moving(b) && b.ghostTime <= 0.0 ? 0.5 : 1.0;
    line.point = a.vel + u * share;
    lines.push_back(line);
  }
  if (lines.empty()) return preferred;
  // Meeting head on, both keep to their right (turning the wish clockwise), so they pass each other.
  glm::dvec2 wanted = preferred;
  if (headOn)
    wanted = glm::dvec2(preferred.x * kKeepRightCos + preferred.y * kKeepRightSin,
                        -preferred.x * kKeepRightSin + preferred.y * kKeepRightCos);
  glm::dvec2 result;
  const size_t failed = Solve(lines, speed, wanted, false, result);
  if (failed < lines.size()) SolveLeastBad(lines, failed, speed, result, scratch_);
  return result;
}

}  // namespace engine
