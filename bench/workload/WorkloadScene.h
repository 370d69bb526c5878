#pragma once
// The shared workload as a scene of this game: the walled floor with its navigation surface, the player on its
// circle, and N crewmate-like agents, each on a navigation agent with a view area (line-of-sight rays every physics
// step) and a reach area. Holds the counts the workload reports; built outside frames, run by World::Frame.
#include <cstdint>
#include <memory>
#include <vector>

#include "WorkloadMap.h"
#include "engine/scene/World.h"

class InteractRadaEnemy;

namespace workload {

struct Counts {
  std::uint64_t rays = 0;
  std::uint64_t losClear = 0;
  std::uint64_t arrivals = 0;
  std::uint64_t paths = 0;
  std::uint64_t stuck = 0;
  std::uint64_t reachEnters = 0;
  std::uint64_t steps = 0;
};

struct Options {
  int agents = 30;
  bool offset = false;  // both areas centred 0.6 above the agent's centre
  // Broad-phase cell edge: cells of about the view area's radius keep each area in a few cells, so the cost of a
  // query or a ray does not grow with the number of areas.
  float cellSize = 4.f;
};

class WorkloadScene {
 public:
  WorkloadScene(const Layout& layout, const Options& options);
  ~WorkloadScene();

  engine::World& world() { return *world_; }
  Counts& counts() { return counts_; }
  const Layout& layout() const { return layout_; }
  // Σ(x + 3z) over the agents' positions.
  double Checksum() const;
  // Counts from now on only.
  void ResetCounts();
  // Adds up the view areas' looks into counts().
  void CollectSightCounts();

 private:
  void BuildMap();
  void BuildPlayer();
  void BuildAgent(int index);

  const Layout& layout_;
  Options options_;
  Counts counts_;
  std::unique_ptr<engine::World> world_;
  std::vector<engine::GameObject*> agents_;
  std::vector<InteractRadaEnemy*> sights_;
};

}  // namespace workload
