/*
 * Keeps an ordered list of weighted transforms and reduces it to one position or one rotation.
 * Access by index goes through a single bounds check, while the two blends walk the whole list on
 * each call and cache nothing, so a moved, destroyed or reweighted source shows in the next
 * result.
 */
#include "engine/anim/ConstraintSourceList.h"

#include <cassert>
#include <utility>

namespace engine {

bool ConstraintSourceList::Valid(int index) const {
  bool ok = index >= 0 && index < sourceCount();
  assert(ok && "constraint source index out of range");
  return ok;
}

int ConstraintSourceList::AddSource(Transform& source, float weight) {
  return AddSource(ConstraintSource{Handle<Transform>(source), weight});
}

int ConstraintSourceList::AddSource(ConstraintSource source) {
  sources_.push_back(std::move(source));
  return sourceCount() - 1;
}

void ConstraintSourceList::RemoveSource(int index) {
  if (Valid(index)) sources_.erase(sources_.begin() + index);
}

ConstraintSource ConstraintSourceList::GetSource(int index) const {
  // The value for a bad index carries weight 0, so GetWeight reads 0 there and not the struct's
  // default of 1.
  return Valid(index) ? sources_[static_cast<size_t>(index)] : ConstraintSource{{}, 0.f};
}

void ConstraintSourceList::SetSource(int index, ConstraintSource source) {
  if (Valid(index)) sources_[static_cast<size_t>(index)] = std::move(source);
}

float ConstraintSourceList::GetWeight(int index) const { return GetSource(index).weight; }

void ConstraintSourceList::SetWeight(int index, float weight) {
  if (Valid(index)) sources_[static_cast<size_t>(index)].weight = weight;
}

std::optional<glm::vec3> ConstraintSourceList::WeightedPosition() const {
  glm::vec3 sum(0.f);
  float total = 0.f;
  for (const ConstraintSource& s : sources_) {
    Transform* t = s.sourceTransform.get();
    // Written as a negated comparison so that a NaN weight is skipped along with zero and negative
    // ones.
    if (!t || !(s.weight > 0.f)) continue;
    sum += t->position() * s.weight;
    total += s.weight;
  }
  if (!(total > 0.f)) return std::nullopt;
  return sum / total;
}

std::optional<glm::quat> ConstraintSourceList::WeightedRotation() const {
  // Folds the sources in one at a time: each step slerps by the newcomer's share of the weight so far, which for
  // two sources is the plain weighted slerp and for one is the source itself.
  std::optional<glm::quat> blended;
  float total = 0.f;
  for (const ConstraintSource& s : sources_) {
    Transform* t = s.sourceTransform.get();
    if (!t || !(s.weight > 0.f)) continue;
    total += s.weight;
    glm::quat q = t->rotation();
    // With weights 1, 1 and 2 the factors are 1/2 and then 2/4, so the last source supplies half
    // the blend. With three or more sources the result can depend on their order.
    blended = blended ? glm::slerp(*blended, q, s.weight / total) : q;
  }
  if (blended) *blended = glm::normalize(*blended);
  return blended;
}

}  // namespace engine
