/*
 * Checks what a surface component gathers when it builds its mesh: collider boxes on the chosen
 * layers under its object, or a grid in its object's space. Tests set up a stage, call
 * BuildNavMesh and ask through NavMesh::SamplePosition whether points can be walked on, so the
 * surface's registration with the world is covered too. The scene is read when BuildNavMesh is
 * called, so boxes must be in place by then and later changes need another build. The last test
 * loads the fields from JSON instead and checks the errors reported for bad values.
 */
#include <gtest/gtest.h>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavTestStage.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/templates/EngineComponents.h"
#include "support/WorldTest.h"

namespace {

using engine::NavMesh;
using engine::NavMeshHit;

class NavMeshSurfaceTest : public WorldTest {
 protected:
  // Samples at height 0 with a reach of 0.01, so in effect it asks whether the point itself is on
  // a mesh. Stages used with it need their floor at y = 0.
  bool Walkable(float x, float z) {
    NavMeshHit hit;
    return NavMesh::SamplePosition({x, 0.f, z}, 0.01f, hit);
  }
};

TEST_F(NavMeshSurfaceTest, BuildsFromFloorAndObstacleBoxesUnderItsObject) {
  const auto rows = navtest::RoomRows(12, 8);
  engine::NavMeshSurface& surface = navtest::MakeStage(*world, navtest::Pointers(rows), 0.5f);
  engine::GameObject& stage = surface.gameObject();
  auto box = [&](const char* name, glm::vec3 at, int layer) -> engine::BoxCollider& {
    // Made a child of the stage, since the surface collects boxes under its own object; the local
    // position is then relative to the stage.
    engine::GameObject& go = Make(name, &stage);
    go.SetLayer(layer);
    go.transform().SetLocalPosition(at);
    return go.AddComponent<engine::BoxCollider>();
  };
  const int wall = world->layers().NameToLayer("Wall");
  box("Crate", {3.f, 0.5f, 4.f}, wall);                                  // blocks
  box("Trigger", {6.f, 0.5f, 4.f}, wall).isTrigger = true;               // does not
  box("Decoration", {9.f, 0.5f, 4.f}, world->layers().Define("Props"));  // on neither layer: does not
  box("Switched off", {9.f, 0.5f, 2.f}, wall).SetEnabled(false);
  surface.BuildNavMesh();
  ASSERT_TRUE(surface.navMeshData());
  EXPECT_TRUE(Walkable(1.6f, 1.6f));
  EXPECT_FALSE(Walkable(1.4f, 1.6f));  // the outer wall's clearance
  EXPECT_FALSE(Walkable(3.f, 4.f));
  // 0.9 from the crate's centre, so outside the box itself but still within its clearance.
  EXPECT_FALSE(Walkable(3.f, 4.9f));
  EXPECT_TRUE(Walkable(6.f, 4.f));
  EXPECT_TRUE(Walkable(9.f, 4.f));
  EXPECT_TRUE(Walkable(9.f, 2.f));
}

TEST_F(NavMeshSurfaceTest, BuildsFromAGridInItsObjectsSpace) {
  engine::GameObject& stage = Make("GridStage");
  // Moves the grid's first corner to (100, 50), so the 0 in its first row becomes the hole over x
  // 102..103 and z 50..51.
  stage.transform().SetPosition({100.f, 0.f, 50.f});
  engine::NavMeshSurface& surface = stage.AddComponent<engine::NavMeshSurface>();
  surface.agentRadius = 0.25f;
  surface.grid.width = 4;
  surface.grid.depth = 2;
  surface.grid.walkable = {1, 1, 0, 1,  //
                           1, 1, 1, 1};
  surface.BuildNavMesh();
  EXPECT_TRUE(Walkable(100.5f, 50.5f));
  EXPECT_FALSE(Walkable(102.5f, 50.4f));  // the hole
  EXPECT_TRUE(Walkable(103.5f, 50.5f));
  // The first cell's place if the object's position were ignored.
  EXPECT_FALSE(Walkable(0.5f, 0.5f));
}

TEST_F(NavMeshSurfaceTest, ABadGridIsReportedAndLeftOut) {
  engine::GameObject& stage = Make("BadGrid");
  engine::NavMeshSurface& surface = stage.AddComponent<engine::NavMeshSurface>();
  surface.grid.width = 3;
  surface.grid.depth = 3;
  surface.grid.walkable = {1, 1};
  log.Expect(engine::LogLevel::Error,
             "[Nav] surface 'BadGrid': grid: walkable has 2 flags, expected width * depth = 9; the grid is left out");
  log.Expect(engine::LogLevel::Warning, "[Nav] surface 'BadGrid' found no walkable floor; agents cannot walk on it");
  surface.BuildNavMesh();
  // The build still yields mesh data, only without polygons, so callers see an empty mesh and not
  // a null one.
  EXPECT_TRUE(surface.navMeshData()->empty());
}

TEST_F(NavMeshSurfaceTest, ANewStageReplacesTheOldOne) {
  const auto rows = navtest::RoomRows(8, 8);
  engine::NavMeshSurface& first = navtest::MakeStage(*world, navtest::Pointers(rows), 0.5f, {0.f, 0.f, 0.f}, "Old");
  first.BuildNavMesh();
  EXPECT_TRUE(Walkable(4.f, 4.f));
  world->Destroy(first.gameObject());
  engine::NavMeshSurface& second = navtest::MakeStage(*world, navtest::Pointers(rows), 0.5f, {20.f, 0.f, 0.f}, "New");
  second.BuildNavMesh();
  EXPECT_TRUE(Walkable(4.f, 4.f)) << "the old stage lasts until the end of the frame";
  // Both stages answer queries during this frame: (24, 4) is local (4, 4) on the new one, which
  // stands 20 units along x.
  EXPECT_TRUE(Walkable(24.f, 4.f));
  Frames(1);
  EXPECT_FALSE(Walkable(4.f, 4.f));
  EXPECT_TRUE(Walkable(24.f, 4.f));
  // Building again picks up what changed; a disabled surface's mesh is out of use until it is enabled again.
  engine::GameObject& pillar = Make("Pillar", &second.gameObject());
  pillar.SetLayer(world->layers().NameToLayer("Wall"));
  pillar.transform().SetLocalPosition({4.f, 1.f, 4.f});
  pillar.AddComponent<engine::BoxCollider>();
  second.BuildNavMesh();
  EXPECT_FALSE(Walkable(24.f, 4.f));
  second.SetEnabled(false);
  // This point is away from the pillar, so it is blocked only because the surface is disabled, and
  // it returns on enabling without another build.
  EXPECT_FALSE(Walkable(22.f, 2.f));
  second.SetEnabled(true);
  EXPECT_TRUE(Walkable(22.f, 2.f));
}

TEST_F(NavMeshSurfaceTest, FieldsLoadFromTemplateData) {
  engine::RegisterEngineComponents();
  // Layers must exist before the fields are loaded, because names in the data are turned into bits
  // of a mask at that point.
  world->layers().Define("Ground");
  world->layers().Define("Wall");
  engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
  auto made = registry.Make("NavMeshSurface");
  ASSERT_TRUE(made);
  auto& surface = static_cast<engine::NavMeshSurface&>(*made);
  std::vector<std::string> errors;
  registry.LoadFields("NavMeshSurface", surface,
                      nlohmann::json::parse(R"({"agentRadius": 0.4, "walkableLayers": ["Ground"], "obstacleLayers": 6,
                        "grid": {"origin": [1, 0, 2], "cellSize": 0.5, "width": 2, "depth": 1, "walkable": [1, 0]}})"),
                      errors);
  EXPECT_TRUE(errors.empty());
  EXPECT_FLOAT_EQ(surface.agentRadius, 0.4f);
  EXPECT_EQ(surface.walkableLayers, 1u << world->layers().NameToLayer("Ground"));
  // A mask may also be given as a number, taken as it is: 6 sets bits 1 and 2.
  EXPECT_EQ(surface.obstacleLayers, 6u);
  EXPECT_EQ(surface.grid.walkable, (std::vector<std::uint8_t>{1, 0}));
  EXPECT_FLOAT_EQ(surface.grid.cellSize, 0.5f);
  registry.LoadFields("NavMeshSurface", surface,
                      nlohmann::json::parse(R"({"walkableLayers": ["Lava"], "grid": {"width": 2, "depth": 2,
                        "walkable": [1]}})"),
                      errors);
  // The list was empty after the first load, so both errors come from this one: a bad layer name
  // does not stop the grid from being checked.
  ASSERT_EQ(errors.size(), 2u);
  // Joined into one string so that the checks do not depend on the order of the errors.
  const std::string all = errors[0] + "\n" + errors[1];
  EXPECT_NE(all.find("walkableLayers: unknown layer 'Lava'"), std::string::npos) << all;
  EXPECT_NE(all.find("grid: walkable has 1 flags, expected width * depth = 4"), std::string::npos) << all;
}

}  // namespace
