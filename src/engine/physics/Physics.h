#pragma once
// Static physics queries and settings for game code. Each call reads the physics of engine::World::Current(), so
// nothing is shared between worlds. Distances in world units; layer masks are bit sets over layer indices.
#include <cstdint>
#include <glm/glm.hpp>
#include <limits>

#include "engine/camera/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Physics {
 public:
  static constexpr std::uint32_t kAllLayers = ~std::uint32_t{0};
  static constexpr std::uint32_t kDefaultRaycastLayers = ~(std::uint32_t{1} << 2);  // all but "Ignore Raycast"
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // Nearest collider on a layer of `layerMask` along the ray, triggers included; colliders containing the origin are
  // passed through. `direction` need not be unit length (zero gives no hit).
  static bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::uint32_t layerMask,
                      RaycastHit& hit);
  static bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = kInfinity,
                      std::uint32_t layerMask = kDefaultRaycastLayers);
  static bool Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask, RaycastHit& hit);

  // Whether solids on the two layers block each other and triggers on them report each other (default: they do).
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);

  // Units per second squared; (0, -9.81, 0) unless changed.
  static glm::vec3 gravity();
  static void SetGravity(glm::vec3 gravity);
};

}  // namespace engine
