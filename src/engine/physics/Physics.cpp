/*
 * Forwards each static call to the PhysicsWorld of the current world.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
// Looked up on every call rather than cached, so a change of current world takes effect at once.
PhysicsWorld& Current() { return World::Current().system<PhysicsWorld>(); }
}  // namespace

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::uint32_t layerMask,
                      RaycastHit& hit) {
  return Current().Raycast(origin, direction, maxDistance, layerMask, hit);
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::uint32_t layerMask) {
  // The world's query needs somewhere to write its result, which is then discarded.
  RaycastHit ignored;
  return Current().Raycast(origin, direction, maxDistance, layerMask, ignored);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask, RaycastHit& hit) {
  return Current().Raycast(ray.origin, ray.direction, maxDistance, layerMask, hit);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  Current().layerMatrix().Ignore(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  // The matrix wraps layer numbers to 0..31, so without this check layer 32 would answer for layer
  // 0. Layers out of range report false, in line with Ignore, which leaves them alone.
  if (layerA < 0 || layerB < 0 || layerA >= LayerCollisionMatrix::kLayers || layerB >= LayerCollisionMatrix::kLayers)
    return false;
  return Current().layerMatrix().Ignored(layerA, layerB);
}

glm::vec3 Physics::gravity() { return Current().gravity(); }
void Physics::SetGravity(glm::vec3 gravity) { Current().SetGravity(gravity); }

}  // namespace engine
