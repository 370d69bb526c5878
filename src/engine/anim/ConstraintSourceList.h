#pragma once
// The ordered, weighted sources of a constraint (PositionConstraint, RotationConstraint). Indices shift down when
// a source is removed, as callers expect ("remove source 1" leaves source 0 alone). An index out of range is a
// programmer error: it asserts in debug builds and is ignored (reads as an empty source) otherwise.
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/ConstraintSource.h"

namespace engine {

class ConstraintSourceList {
 public:
  // Appends a source; returns its index.
  int AddSource(Transform& source, float weight);
  int AddSource(ConstraintSource source);
  void RemoveSource(int index);
  ConstraintSource GetSource(int index) const;
  void SetSource(int index, ConstraintSource source);
  float GetWeight(int index) const;
  void SetWeight(int index, float weight);
  int sourceCount() const { return static_cast<int>(sources_.size()); }
  void ClearSources() { sources_.clear(); }

  const std::vector<ConstraintSource>& sources() const { return sources_; }

  // Weighted average of the live sources' world positions; empty when no live source has a positive weight.
  std::optional<glm::vec3> WeightedPosition() const;
  // Weighted blend of the live sources' world rotations (a lone source comes out exactly); empty as above.
  std::optional<glm::quat> WeightedRotation() const;

 private:
  bool Valid(int index) const;
  std::vector<ConstraintSource> sources_;
};

}  // namespace engine
