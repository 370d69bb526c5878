#pragma once
// Moves navigation agents over their meshes: path following, braking on arrival, avoidance of other agents, and a
// way out when two agents block each other. Owned by the NavigationSystem (one per world) and stepped once per frame
// after Update on the game clock; deterministic: agents are handled in id order with no hidden state.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavPathFinder.h"

namespace engine {

struct NavAgentParams {
  float radius = 0.5f;            // world units; agents keep this far apart
  float speed = 3.5f;             // top speed, units per second
  float acceleration = 8.f;       // units per second squared, both to speed up and to brake for the destination
  float stoppingDistance = 0.1f;  // arrived when the destination is this close
};

class NavCrowd {
 public:
  int Add(const NavAgentParams& params);  // an agent on no mesh yet; ids are reused after Remove
  void Remove(int id);
  NavAgentParams& params(int id) { return agents_[static_cast<size_t>(id)].params; }

  // Puts the agent at a mesh point (velocity zero) and plans again towards its destination, if it has one.
  void Place(int id, std::shared_ptr<const NavMeshData> mesh, NavPoint at);
  // Moved by someone else to `at`: a short move keeps the walk going, a long one (or onto another mesh) re-plans.
  void Relocate(int id, std::shared_ptr<const NavMeshData> mesh, NavPoint at);
  void Unplace(int id);  // off every mesh: it keeps its destination but does not move
  bool placed(int id) const { return agents_[static_cast<size_t>(id)].mesh != nullptr; }
  const NavMeshData* mesh(int id) const { return agents_[static_cast<size_t>(id)].mesh.get(); }
  // Unplaces every agent standing on `mesh`.
  void DropMesh(const NavMeshData* mesh);

  // Plans at once from where the agent stands (the same destination again changes nothing). The destination is
  // moved to the nearest point the agent can reach. False when the agent is on no mesh.
  bool SetDestination(int id, glm::vec3 destination);
  void SetStopped(int id, bool stopped);  // stopping keeps the path; the agent halts at once

  glm::vec3 position(int id) const;  // on the mesh, at its floor height
  glm::vec3 velocity(int id) const;  // of the last update, units per second
  bool arrived(int id) const { return agents_[static_cast<size_t>(id)].arrived; }
  glm::vec3 destination(int id) const { return agents_[static_cast<size_t>(id)].requested; }
  const std::vector<glm::dvec2>& corners(int id) const { return agents_[static_cast<size_t>(id)].corners; }

  // One step of dt seconds (game clock); nothing moves for dt <= 0.
  void Update(float dt);

  // A half-plane of allowed velocities in the avoidance: left of the line through `point` along `direction`.
  struct Line {
    glm::dvec2 point, direction;
  };

 private:
  struct Agent {
    bool used = false;
    NavAgentParams params;
    std::shared_ptr<const NavMeshData> mesh;
    NavPoint at;
    glm::dvec2 vel{0.0};
    bool stopped = false;
    bool hasTarget = false;
    glm::vec3 requested{0.f};
    NavPoint target;
    std::vector<glm::dvec2> corners;  // the path, from where it was planned to the target
    size_t next = 0;                  // the corner being walked to
    bool arrived = false;
    double bestRemaining = 0.0;  // progress watch: the least remaining distance lately
    double stuckTime = 0.0;      // seconds without progress
    int stuckCount = 0;          // times in a row that happened
    double ghostTime = 0.0;      // seconds left of walking through other agents
    double replanWait = 0.0;     // seconds before pushing it off its path may plan again
  };

  void Plan(Agent& a);
  double Remaining(const Agent& a) const;
  bool Moving(const Agent& a) const { return a.mesh && a.hasTarget && !a.arrived && !a.stopped; }
  glm::dvec2 PreferredVelocity(Agent& a, double dt);
  glm::dvec2 Avoid(int id, glm::dvec2 preferred, double dt);  // see NavCrowd_Avoidance.cpp
  bool Ignores(const Agent& a, const Agent& other) const;
  void BuildGrid();
  // Agents on the same mesh within `range` of agent `id`, in a fixed order.
  void Neighbours(int id, double range, std::vector<int>& out) const;

  std::vector<Agent> agents_;
  std::vector<int> freeIds_;
  NavPathFinder finder_;
  std::vector<Line> lines_, scratch_;
  std::vector<int> ids_;
  double maxRadius_ = 0.0;  // of the placed agents, this step
  std::vector<glm::dvec2> newVel_, push_;
  // Neighbour grid over the placed agents: cell (x, z) lists its agents in id order.
  glm::dvec2 gridOrigin_{0.0};
  int gridX_ = 0, gridZ_ = 0;
  std::vector<int> cellStart_, cellAgents_;
};

}  // namespace engine
