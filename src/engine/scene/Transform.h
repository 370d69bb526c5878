#pragma once
// Position, rotation and scale of a scene object and its place in the hierarchy. Lives inside its GameObject.
// Conventions: y up, forward = +z, right = +x; Euler angles in degrees, applied Z, then X, then Y.
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  glm::vec3 position() const;
  void SetPosition(glm::vec3 world);
  glm::vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(glm::vec3 local) { localPosition_ = local; }

  glm::quat rotation() const;
  void SetRotation(glm::quat world);
  glm::quat localRotation() const { return localRotation_; }
  void SetLocalRotation(glm::quat local) { localRotation_ = glm::normalize(local); }
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(glm::vec3 degrees);
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(glm::vec3 degrees);

  glm::vec3 localScale() const { return localScale_; }
  void SetLocalScale(glm::vec3 scale) { localScale_ = scale; }
  glm::vec3 lossyScale() const;

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  // Turns the object to face `direction` (normalised; world up kept). A zero vector gives the identity rotation.
  void SetForward(glm::vec3 direction);
  void SetRight(glm::vec3 direction);

  glm::mat4 localToWorld() const;
  glm::mat4 worldToLocal() const;
  glm::vec3 TransformPoint(glm::vec3 local) const;
  glm::vec3 InverseTransformPoint(glm::vec3 world) const;
  glm::vec3 TransformDirection(glm::vec3 local) const { return rotation() * local; }
  glm::vec3 InverseTransformDirection(glm::vec3 world) const { return glm::inverse(rotation()) * world; }

  Transform* parent() const { return parent_; }
  // Re-parents; with worldPositionStays the world pose is kept, else the local pose is. nullptr = scene root.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform& GetChild(int index) const { return *children_.at(static_cast<size_t>(index)); }
  const std::vector<Transform*>& children() const { return children_; }
  Transform& root();
  bool IsChildOf(const Transform& ancestor) const;
  int GetSiblingIndex() const;

  GameObject& gameObject() const { return *owner_; }

  static glm::quat Euler(glm::vec3 degrees);
  static glm::vec3 ToEuler(glm::quat rotation);
  static glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = glm::vec3(0, 1, 0));

 private:
  friend class GameObject;
  friend class World;
  void DetachFromParent();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0.f};
  glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
  glm::vec3 localScale_{1.f};
};

}  // namespace engine
