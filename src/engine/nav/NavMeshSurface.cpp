/*
 * Gathers the grid and the box colliders under a game object into a NavBuildInput, builds a mesh
 * from it and hands that to the world's NavigationSystem. The mesh is also kept in built_, so
 * enabling the surface again registers it without a rebuild, and disabling withdraws it. The JSON
 * readers return an empty string on success and an error text otherwise.
 */
#include "engine/nav/NavMeshSurface.h"

#include <string>

#include "engine/nav/NavBuildInput.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

// A number is taken as the mask itself, so -1 selects every layer. Names on layers 0 and 3 give 9,
// and an empty list gives 0. Names need a current world to resolve; on an error out keeps its old
// value.
std::string ReadMask(const nlohmann::json& v, std::uint32_t& out) {
  if (v.is_number_integer()) {
    out = static_cast<std::uint32_t>(v.get<long long>());
    return "";
  }
  if (!v.is_array()) return "expected a layer mask (a number) or a list of layer names";
  World* world = World::CurrentOrNull();
  std::uint32_t mask = 0;
  for (const auto& item : v) {
    if (!item.is_string()) return "expected a layer mask (a number) or a list of layer names";
    const int layer = world ? world->layers().NameToLayer(item.get<std::string>()) : -1;
    if (layer < 0) return "unknown layer '" + item.get<std::string>() + "'";
    mask |= 1u << layer;
  }
  out = mask;
  return "";
}

// Absent fields keep NavGrid's defaults. Reading goes into a local grid, so out changes only after
// Validate accepts the whole.
std::string ReadGrid(const nlohmann::json& v, NavGrid& out) {
  if (!v.is_object()) return "expected an object with origin, cellSize, width, depth and walkable";
  NavGrid grid;
  auto field = [&](const char* name, auto& into) -> std::string {
    if (!v.contains(name)) return "";
    const std::string err = fields::Read(v.at(name), into);
    return err.empty() ? "" : std::string(name) + ": " + err;
  };
  std::vector<int> flags;
  // The list reads all five fields before the loop starts; the first error in this order is the
  // one returned.
  for (std::string err : {field("origin", grid.origin), field("cellSize", grid.cellSize), field("width", grid.width),
                          field("depth", grid.depth), field("walkable", flags)})
    if (!err.empty()) return err;
  for (int f : flags) grid.walkable.push_back(f != 0 ? 1 : 0);
  if (std::string err = grid.Validate(); !err.empty()) return err;
  out = std::move(grid);
  return "";
}

}  // namespace

void NavMeshSurface::BuildNavMesh() {
  NavBuildInput input;
  input.settings = {agentRadius, agentHeight, maxClimb};
  if (!grid.empty()) {
    // Checked again because grid is a public field that code can set without ReadGrid. A bad grid
    // is dropped, but the boxes still count.
    if (const std::string err = grid.Validate(); !err.empty())
      Log::Error("[Nav] surface '" + gameObject().name() + "': grid: " + err + "; the grid is left out");
    else
      input.AddGrid(grid, transform().localToWorld());
  }
  for (BoxCollider* box : gameObject().GetComponentsInChildren<BoxCollider>()) {
    if (!box->enabled() || box->isTrigger) continue;
    const std::uint32_t bit = 1u << box->gameObject().layer();
    if (!((walkableLayers | obstacleLayers) & bit)) continue;
    const WorldShape shape = box->MakeWorldShape(box->transform().localToWorld());
    if (shape.empty) continue;
    if (walkableLayers & bit)
      input.AddFloor(shape.bounds.min.x, shape.bounds.min.z, shape.bounds.max.x, shape.bounds.max.z,
                     shape.bounds.max.y);
    else
      input.AddObstacle(shape.bounds.min, shape.bounds.max);
  }
  // Each build makes a new mesh, so holders of the earlier pointer keep an unchanged one.
  built_.mesh = std::make_shared<const NavMeshData>(NavMeshBuilder().Build(input));
  if (built_.mesh->empty())
    Log::Warning("[Nav] surface '" + gameObject().name() + "' found no walkable floor; agents cannot walk on it");
  // An inactive surface just keeps the mesh; OnEnable registers it later.
  if (isActiveAndEnabled()) world().system<NavigationSystem>().SetSurfaceMesh(*this, built_.mesh);
}

void NavMeshSurface::OnEnable() {
  if (built_.mesh) world().system<NavigationSystem>().SetSurfaceMesh(*this, built_.mesh);
}

void NavMeshSurface::OnDisable() {
  // Looks the system up without requiring it, since there is nothing to withdraw from when the
  // world has none.
  if (NavigationSystem* nav = world().findSystem<NavigationSystem>()) nav->RemoveSurfaceMesh(*this);
}

// A surface that was already disabled asks for its removal a second time here.
void NavMeshSurface::OnDestroy() { OnDisable(); }

void NavMeshSurface::DescribeFields(FieldList<NavMeshSurface>& f) {
  f.Add("agentRadius", &NavMeshSurface::agentRadius);
  f.Add("agentHeight", &NavMeshSurface::agentHeight);
  f.Add("maxClimb", &NavMeshSurface::maxClimb);
  f.AddCustom("walkableLayers",
              [](NavMeshSurface& s, const nlohmann::json& v) { return ReadMask(v, s.walkableLayers); });
  f.AddCustom("obstacleLayers",
              [](NavMeshSurface& s, const nlohmann::json& v) { return ReadMask(v, s.obstacleLayers); });
  f.AddCustom("grid", [](NavMeshSurface& s, const nlohmann::json& v) { return ReadGrid(v, s.grid); });
}

}  // namespace engine
