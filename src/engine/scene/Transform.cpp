/*
 * Computes world poses on demand from local position, rotation and scale by walking up the parent
 * links. Nothing is cached, so a change to a parent shows in its children at once and a world read
 * costs a step per ancestor. World setters convert into the parent's space and store local values.
 * SetParent keeps both ends of the parent-child link in step, then tells the owning GameObject,
 * whose active state may have changed.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/GameObject.h"

namespace engine {

glm::vec3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(glm::vec3 world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

glm::quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(glm::quat world) {
  // Solves parent * local = world for local; normalised so that rounding does not build up over
  // repeated sets.
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

glm::vec3 Transform::localEulerAngles() const { return ToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(glm::vec3 degrees) { localRotation_ = Euler(degrees); }
glm::vec3 Transform::eulerAngles() const { return ToEuler(rotation()); }
void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(Euler(degrees)); }

glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::SetForward(glm::vec3 direction) { SetRotation(LookRotation(direction)); }

// Example: (1, 0, 0) becomes forward (0, 0, 1), whose right is (1, 0, 0) again.
void Transform::SetRight(glm::vec3 direction) {
  // Right is forward turned a quarter to the left around up.
  SetRotation(LookRotation(glm::vec3(-direction.z, direction.y, direction.x)));
}

glm::mat4 Transform::localToWorld() const {
  glm::mat4 local = glm::translate(glm::mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(glm::mat4(1.f), localScale_);
  return parent_ ? parent_->localToWorld() * local : local;
}

glm::mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
  // Scale, then rotation, then offset: with scale 2, no rotation and position (1, 0, 0), local (3,
  // 0, 0) becomes (7, 0, 0) in the parent's space.
  glm::vec3 p = localRotation_ * (localScale_ * local) + localPosition_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
  // Undoes TransformPoint from the outermost parent inwards. An axis with scale 0 has no inverse
  // and yields 0 instead of dividing by zero.
  glm::vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  p = glm::inverse(localRotation_) * (p - localPosition_);
  auto safeDiv = [](float v, float s) { return s == 0.f ? 0.f : v / s; };
  return {safeDiv(p.x, localScale_.x), safeDiv(p.y, localScale_.y), safeDiv(p.z, localScale_.z)};
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && (newParent == this || newParent->IsChildOf(*this))) return;  // would make a cycle
  // Read before the links change, since these getters go through the old parent.
  glm::vec3 worldPos = position();
  glm::quat worldRot = rotation();
  glm::vec3 worldScale = lossyScale();
  bool wasActive = owner_->activeInHierarchy();
  DetachFromParent();
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    // Example: world scale 2 under a parent of scale 4 gives local scale 0.5.
    glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.f);
    auto safeDiv = [](float v, float s) { return s == 0.f ? 0.f : v / s; };
    localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                   safeDiv(worldScale.z, parentScale.z)};
  }
  owner_->OnHierarchyActivityMayHaveChanged(wasActive);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

glm::quat Transform::Euler(glm::vec3 degrees) {
  glm::vec3 r = glm::radians(degrees);
  glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

glm::vec3 Transform::ToEuler(glm::quat q) {
  // Inverse of Euler(): rotation matrix R = Ry * Rx * Rz.
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // m[col][row]
  float sinX = -m[2][1];
  sinX = std::clamp(sinX, -1.f, 1.f);
  // asin keeps x within -90..90, so other inputs return as an equal rotation: (120, 0, 0) comes
  // back as (60, 180, 180).
  float x = std::asin(sinX);
  float y, z;
  if (std::abs(sinX) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // At x = 90 or -90 the y and z turns share an axis and cannot be told apart, so z is fixed at
    // 0 and y takes the whole turn.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.f;
  }
  // -90 becomes 270; 359.9996 becomes 0, so rounding just below a full turn does not show as 360.
  auto wrap = [](float deg) {
    deg = std::fmod(deg, 360.f);
    if (deg < 0.f) deg += 360.f;
    if (deg >= 359.9995f) deg = 0.f;
    return deg;
  };
  return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

glm::quat Transform::LookRotation(glm::vec3 forward, glm::vec3 up) {
  float len = glm::length(forward);
  if (len < 1e-6f) return glm::quat(1.f, 0.f, 0.f, 0.f);
  glm::vec3 z = forward / len;
  // With up parallel to forward this cross product vanishes and the z-based reference below takes
  // over: forward (0, 1, 0) then gets right (1, 0, 0).
  glm::vec3 x = glm::cross(up, z);
  if (glm::length(x) < 1e-6f) x = glm::cross(glm::vec3(0, 0, z.y > 0 ? -1 : 1), z);  // looking straight up or down
  x = glm::normalize(x);
  glm::vec3 y = glm::cross(z, x);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

}  // namespace engine
