/*
 * Gives a compiled stage root its navigation surface, and checks a built stage by walking from the
 * player's spawn to the other markers. The check collects marker positions from the stage's
 * components, builds the mesh from the surface, snaps the start and then each target onto it, and
 * asks the path finder for a route between the snapped points. A missing spawn, surface or start
 * ends the check with one problem; a bad target is recorded and the next one is tried.
 */
#include "world/stagemap/StageNavigation.h"

#include <cmath>
#include <vector>

#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavPathFinder.h"
#include "engine/scene/World.h"
#include "engine/util/Format.h"
#include "world/GoldContainer.h"
#include "world/InteractChest.h"
#include "world/InteractPortal.h"
#include "world/SchedulePoint.h"
#include "world/StageConfig.h"
#include "world/stagemap/StageLayers.h"

namespace {

// The game counts a destination as reached within this horizontal distance, so a marker must have walkable ground
// at least that close.
constexpr float kArrival = 0.5f;

// The text opens the problem message, so it names both the kind and the object; the position is in
// world space.
struct Target {
  std::string what;
  glm::vec3 position;
};

}  // namespace

void StageNavigation::AddSurface(engine::TemplateNode& root, const StageMap& /*map*/) {
  // Floors walk, walls block; vent and chest trigger boxes are skipped by the surface as triggers.
  root.AddComponent("NavMeshSurface", {{"walkableLayers", nlohmann::json::array({StageLayers::kGround})},
                                       {"obstacleLayers", nlohmann::json::array({StageLayers::kWall})}});
}

void StageNavigation::CheckPaths(engine::GameObject& stage, const StageMap& map, const std::string& file,
                                 engine::AssetProblems& problems) {
  StageConfig* config = stage.GetComponent<StageConfig>();
  if (!config || config->SpawnPoints().empty() || !config->SpawnPoints()[0]) {
    problems.push_back({file, "", "the stage has no player spawn to walk from"});
    return;
  }
  std::vector<Target> targets;
  // Slot 0 is the start of the walks, so the targets begin at 1. An empty slot is passed over
  // without renumbering the rest: with slot 1 empty, slot 2 is still reported as spawn point 2.
  for (size_t i = 1; i < config->SpawnPoints().size(); ++i)
    if (const auto& spawn = config->SpawnPoints()[i])
      targets.push_back({"spawn point " + std::to_string(i), spawn->position()});
  for (SchedulePoint* point : stage.GetComponentsInChildren<SchedulePoint>())
    targets.push_back({"schedule point " + point->gameObject().tag(), point->transform().position()});
  for (InteractPortal* vent : stage.GetComponentsInChildren<InteractPortal>())
    targets.push_back({"vent " + vent->gameObject().name(), vent->transform().position()});
  for (InteractChest* chest : stage.GetComponentsInChildren<InteractChest>())
    targets.push_back({"chest " + chest->gameObject().name(), chest->transform().position()});
  if (GoldContainer* gold = stage.GetComponentInChildren<GoldContainer>())
    for (const auto& drop : gold->spawnPoints)
      if (drop) targets.push_back({"gold drop " + drop->gameObject().name(), drop->position()});

  engine::NavMeshSurface* surface = stage.GetComponent<engine::NavMeshSurface>();
  if (!surface) {
    problems.push_back({file, "", "the stage has no navigation surface"});
    return;
  }
  surface->BuildNavMesh();
  const engine::NavMeshData& mesh = *surface->navMeshData();
  engine::NavPathFinder finder;
  std::vector<glm::dvec2> corners;
  const float floorY = stage.transform().position().y;

  // Where an author finds the marker: its grid cell.
  auto where = [&](glm::vec3 world) {
    // The grid is centred on the stage's origin, with row 0 at the largest z. With 10 columns of
    // size 1, a local x of -4.5 gives -4.5 + 5 = 0.5, so column 0. Floor puts a point just past
    // the left edge at -1, where a plain cast would pull it into column 0.
    const glm::vec3 local = stage.transform().InverseTransformPoint(world);
    const float s = map.cellSize;
    const int column = static_cast<int>(std::floor((local.x + static_cast<float>(map.width) * s * 0.5f) / s));
    const int row = static_cast<int>(std::floor((static_cast<float>(map.height()) * s * 0.5f - local.z) / s));
    return map.CellText(row, column);
  };
  // The marker's own height is replaced by the stage's, so a raised marker is not refused for its
  // height.
  auto onMesh = [&](glm::vec3 p, engine::NavPoint& out) {
    return mesh.Nearest(glm::vec3(p.x, floorY, p.z), kArrival, -1, out);
  };

  const glm::vec3 start = config->SpawnPoints()[0]->position();
  engine::NavPoint from;
  if (!onMesh(start, from)) {
    problems.push_back(
        {file, where(start), "the player's spawn '0' is not on the navigation mesh (too close to a wall?)"});
    return;
  }
  for (const Target& target : targets) {
    engine::NavPoint to;
    if (!onMesh(target.position, to)) {
      problems.push_back({file, where(target.position),
                          target.what + " has no walkable ground within " + engine::FormatDefault(kArrival) +
                              " (too close to a wall, or in a passage too narrow for a character)"});
      continue;
    }
    // The search runs between the snapped points, as a marker itself may lie up to kArrival off
    // the mesh. Only the returned result counts here; the corners are not read.
    if (!finder.FindPath(mesh, from.p, from.poly, to.p, to.poly, corners))
      problems.push_back({file, where(target.position),
                          target.what + " cannot be reached on the navigation mesh from the player's spawn '0'"});
  }
}
