#pragma once
// The navigation of one world: the meshes its surfaces have built and the crowd of agents walking on them. Owned by
// the World (World::system<NavigationSystem>()); moves the agents in AfterUpdate, on the game clock, after every
// component's Update has set destinations, and writes their transforms.
#include <glm/vec3.hpp>
#include <memory>
#include <utility>
#include <vector>

#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/scene/System.h"

namespace engine {

class NavMeshAgent;
class NavMeshSurface;

class NavigationSystem : public System {
 public:
  // How far from its object an agent may be put onto a mesh when it is enabled, warped or moved (world units).
  static constexpr float kPlaceReach = 2.f;

  explicit NavigationSystem(World& world) : System(world) {}

  void AfterUpdate(float dt) override;

  // A surface's mesh joins (or replaces the surface's previous one); agents on a replaced mesh are put back on the
  // new one where they stand.
  void SetSurfaceMesh(const NavMeshSurface& owner, std::shared_ptr<const NavMeshData> mesh);
  void RemoveSurfaceMesh(const NavMeshSurface& owner);
  bool hasMeshes() const { return !meshes_.empty(); }

  // The nearest point of any mesh within maxDistance (3-D distance); `mesh` receives the mesh it lies on.
  bool Nearest(glm::vec3 point, float maxDistance, std::shared_ptr<const NavMeshData>* mesh, NavPoint& at,
               float& distance) const;
  bool SamplePosition(glm::vec3 point, float maxDistance, NavMeshHit& hit) const;

  // For NavMeshAgent: joining the crowd, leaving it, and being put on the mesh nearest to a point.
  int AddAgent(NavMeshAgent& agent);
  void RemoveAgent(int id);
  bool PlaceAgent(int id, glm::vec3 near);
  NavCrowd& crowd() { return crowd_; }
  const NavCrowd& crowd() const { return crowd_; }

 private:
  void WriteBack(int id, float dt);

  std::vector<std::pair<const NavMeshSurface*, std::shared_ptr<const NavMeshData>>> meshes_;  // in build order
  NavCrowd crowd_;
  std::vector<NavMeshAgent*> agents_;  // by crowd id; nullptr for a free id
};

}  // namespace engine
