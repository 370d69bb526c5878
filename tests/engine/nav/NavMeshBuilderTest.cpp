/*
 * Builds meshes from floors, obstacle boxes and grids and checks their shape, area and
 * connectivity. Each test fills a NavBuildInput, sets the agent's measures, calls Build and then
 * probes the result with Locate, which gives a polygon index or -1 off the mesh. Two points can
 * reach each other when their polygons share a component, which is how the doorway and gap tests
 * tell open from closed. Area and ExpectWellFormed inspect the whole mesh, so they also catch
 * faults between the probed points.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/nav/NavGeom.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavTestMaps.h"

namespace {

using engine::NavBuildInput;
using engine::NavMeshBuilder;
using engine::NavMeshData;
using engine::navgeom::Orient;

// Shoelace formula: each edge adds half the cross product of its ends, and counter-clockwise
// polygons come out positive. For the unit square the edges give 0 + 0.5 + 0.5 + 0 = 1. A
// clockwise polygon would subtract and overlapping ones would count twice, so a match with the
// expected area rules out both unless they cancel.
double Area(const NavMeshData& mesh) {
  double area = 0.0;
  for (int p = 0; p < mesh.polyCount(); ++p) {
    const auto& poly = mesh.poly(p);
    for (int i = 0; i < poly.edgeCount; ++i) {
      const int e = poly.firstEdge + i;
      const glm::dvec2 a = mesh.vertex(mesh.edgeVertex(e)), b = mesh.vertex(mesh.edgeEnd(e));
      area += 0.5 * (a.x * b.y - a.y * b.x);
    }
  }
  return area;
}

// Convex, counter-clockwise polygons whose shared edges pair up exactly: what the path search relies on.
void ExpectWellFormed(const NavMeshData& mesh) {
  for (int p = 0; p < mesh.polyCount(); ++p) {
    const auto& poly = mesh.poly(p);
    // A failed ASSERT leaves only this helper, not the test that called it, and needs the helper
    // to return void.
    ASSERT_GE(poly.edgeCount, 3);
    for (int i = 0; i < poly.edgeCount; ++i) {
      const int e = poly.firstEdge + i;
      const glm::dvec2 a = mesh.vertex(mesh.edgeVertex(e)), b = mesh.vertex(mesh.edgeEnd(e));
      const glm::dvec2 c = mesh.vertex(mesh.edgeEnd(mesh.nextEdge(e)));
      // Zero is allowed, since a side may carry an extra vertex on a straight line where two
      // neighbours meet it; the small negative margin absorbs rounding.
      EXPECT_GE(Orient(a, b, c), -1e-12) << "polygon " << p << " is not convex and counter-clockwise";
      const int twin = mesh.edgeTwin(e);
      // A negative twin marks an edge on the border of the mesh, which has nothing to pair with.
      if (twin < 0) continue;
      EXPECT_EQ(mesh.edgeTwin(twin), e);
      // Both polygons run counter-clockwise, so a shared edge is traversed in opposite directions
      // and start and end swap.
      EXPECT_EQ(mesh.edgeVertex(twin), mesh.edgeEnd(e));
      EXPECT_EQ(mesh.edgeEnd(twin), mesh.edgeVertex(e));
    }
  }
}

TEST(NavMeshBuilder, EmptyInputGivesAnEmptyMesh) {
  const NavMeshData mesh = NavMeshBuilder().Build(NavBuildInput{});
  EXPECT_TRUE(mesh.empty());
  EXPECT_EQ(mesh.Locate({0.0, 0.0}), -1);
}

TEST(NavMeshBuilder, OpenFloorShrinksByTheRadius) {
  NavBuildInput in;
  in.AddFloor(0.f, 0.f, 10.f, 6.f, 1.5f);
  in.settings.agentRadius = 0.5f;
  const NavMeshData mesh = NavMeshBuilder().Build(in);
  ExpectWellFormed(mesh);
  // The 10 x 6 floor loses 0.5 on every side, leaving x 0.5..9.5 and z 0.5..5.5. The probes below
  // sit just inside and just outside those limits.
  EXPECT_NEAR(Area(mesh), 9.0 * 5.0, 1e-9);
  EXPECT_GE(mesh.Locate({0.51, 3.0}), 0);
  EXPECT_EQ(mesh.Locate({0.49, 3.0}), -1);
  EXPECT_EQ(mesh.Locate({5.0, 5.6}), -1);
  EXPECT_FLOAT_EQ(mesh.HeightOf(mesh.Locate({5.0, 3.0})), 1.5f);
}

// Around a box the clearance is the agent radius on the faces and within 2% of a circle at the corners.
TEST(NavMeshBuilder, ClearanceRoundsObstacleCorners) {
  NavBuildInput in;
  in.AddFloor(0.f, 0.f, 20.f, 20.f, 0.f);
  in.AddObstacle({8.f, 0.f, 8.f}, {12.f, 2.f, 11.f});
  const float r = 0.6f;
  in.settings.agentRadius = r;
  const NavMeshData mesh = NavMeshBuilder().Build(in);
  ExpectWellFormed(mesh);
  struct Probe {
    double angleDeg;  // around the box's (12, 11) corner; 0 is along +x
    double distance;  // in radii
    bool walkable;
  };
  // A 16-gon drawn round the circle reaches 1 / cos(pi/16) = 1.0196 radii at its corners, so 0.99
  // must be blocked at every angle tried and 1.03 must be free. At 0 and 90 degrees the straight
  // face takes over and 1.01 is already free. The probe at -90 runs back along the box's own side,
  // so it stays blocked.
  const Probe probes[] = {{0, 0.99, false},  {0, 1.01, true},  {22.5, 0.99, false}, {22.5, 1.03, true},
                          {45, 0.99, false}, {45, 1.03, true}, {67.5, 0.99, false}, {67.5, 1.03, true},
                          {80, 0.99, false}, {80, 1.03, true}, {90, 1.01, true},    {-90, 1.01, false}};
  for (const Probe& p : probes) {
    const double a = p.angleDeg * 3.14159265358979 / 180.0;
    const glm::dvec2 at(12.0 + std::cos(a) * p.distance * r, 11.0 + std::sin(a) * p.distance * r);
    EXPECT_EQ(mesh.Locate(at) >= 0, p.walkable) << "at " << p.angleDeg << " deg, " << p.distance << " r";
  }
  // Faces: exactly the radius.
  EXPECT_EQ(mesh.Locate({12.0 + r - 0.01, 9.5}), -1);
  EXPECT_GE(mesh.Locate({12.0 + r + 0.01, 9.5}), 0);
  // Area won back from the square clearance: at each corner, the corner square minus a quarter of the 16-gon.
  const double rd = r;
  const double quarter16 = 4.0 * rd * rd * std::tan(3.14159265358979 / 16.0);  // a 16-gon has 16 r^2 tan(pi/16)
  const double wonPerCorner = rd * rd - quarter16;
  // With r = 0.6: 18.8 squared is 353.44, less 5.2 x 4.2 = 21.84 for the box with square
  // clearance, plus 4 x 0.0736 won back at its corners, about 331.89. The room's own corners stay
  // square, so they need no such term.
  EXPECT_NEAR(Area(mesh), (20 - 2 * rd) * (20 - 2 * rd) - (4 + 2 * rd) * (3 + 2 * rd) + 4 * wonPerCorner, 1e-6);
}

TEST(NavMeshBuilder, ObstaclesBlockOnlyWhereAnAgentWouldHitThem) {
  struct Case {
    const char* what;
    float bottom, top;
    bool blocks;
  };
  // The floor is at 0, so a box blocks when its top is above the climbable 0.3 and its bottom is
  // below the agent's height of 2. A box exactly at either limit does not block.
  const Case cases[] = {{"a step low enough to climb", -1.f, 0.3f, false},
                        {"a step too high", -1.f, 0.35f, true},
                        {"a wall", -0.5f, 3.f, true},
                        {"a beam above head height", 2.f, 3.f, false},
                        {"a beam at head height", 1.9f, 3.f, true}};
  for (const Case& c : cases) {
    NavBuildInput in;
    in.AddFloor(0.f, 0.f, 10.f, 10.f, 0.f);
    in.AddObstacle({4.f, c.bottom, 4.f}, {6.f, c.top, 6.f});
    in.settings = {0.4f, 2.f, 0.3f};
    const NavMeshData mesh = NavMeshBuilder().Build(in);
    EXPECT_EQ(mesh.Locate({5.0, 5.0}) < 0, c.blocks) << c.what;
  }
}

TEST(NavMeshBuilder, DoorwaysOpenFromTwiceTheRadius) {
  for (const float door : {0.95f, 1.05f}) {
    NavBuildInput in;
    in.AddFloor(0.f, 0.f, 10.f, 10.f, 0.f);
    in.AddObstacle({4.9f, 0.f, 0.f}, {5.1f, 3.f, 4.f});  // a wall across the room with a gap of `door`
    // The gap runs from z 4 to 4 + door. A radius of 0.5 takes 1 off it, so 0.95 leaves nothing
    // and 1.05 leaves a strip 0.05 wide.
    in.AddObstacle({4.9f, 0.f, 4.f + door}, {5.1f, 3.f, 10.f});
    in.settings.agentRadius = 0.5f;
    const NavMeshData mesh = NavMeshBuilder().Build(in);
    const int left = mesh.Locate({2.0, 5.0}), right = mesh.Locate({8.0, 5.0});
    ASSERT_GE(left, 0);
    ASSERT_GE(right, 0);
    EXPECT_EQ(mesh.poly(left).component == mesh.poly(right).component, door >= 1.f) << "door " << door;
  }
}

// A diagonal line of wall cells with one cell missing: the only way across is between two corners sqrt(2) apart,
// open while 2r is less than that (square clearances would close it for any radius).
TEST(NavMeshBuilder, DiagonalGapOpensBelowItsWidth) {
  // The corners are 1.414 apart: 2 x 0.45 = 0.9 passes, 2 x 0.75 = 1.5 does not.
  for (const float r : {0.45f, 0.75f}) {
    navtest::TestMap map = navtest::FromRows({
        "#######",
        "##....#",
        "#.#...#",
        "#.....#",
        "#...#.#",
        "#....##",
        "#######",
    });
    map.input.settings.agentRadius = r;
    const NavMeshData mesh = NavMeshBuilder().Build(map.input);
    ExpectWellFormed(mesh);
    const int above = mesh.Locate({2.0, 4.5}), below = mesh.Locate({4.5, 2.0});
    ASSERT_GE(above, 0);
    ASSERT_GE(below, 0);
    EXPECT_EQ(mesh.poly(above).component == mesh.poly(below).component, 2.f * r < std::sqrt(2.f)) << "r " << r;
  }
}

TEST(NavMeshBuilder, GridInputMatchesTheSameStageAsBoxes) {
  // clang-format off
  const std::vector<const char*> rows = {
      "##########",
      "#....#...#",
      "#.##.#.#.#",
      "#....#...#",
      "#.........",
      "##########",
  };
  // clang-format on
  navtest::TestMap boxes = navtest::FromRows(rows);
  boxes.input.settings.agentRadius = 0.3f;
  engine::NavGrid grid;
  grid.width = 10;
  grid.depth = 6;
  grid.cellSize = 1.f;
  grid.origin = {100.f, 2.f, -50.f};
  // Flags go row by row, z outside and x inside, so cell (i, k) is at k * width + i.
  for (int k = 0; k < grid.depth; ++k)
    for (int i = 0; i < grid.width; ++i) grid.walkable.push_back(rows[static_cast<size_t>(k)][i] == '#' ? 0 : 1);
  ASSERT_EQ(grid.Validate(), "");
  NavBuildInput fromGrid;
  fromGrid.settings = boxes.input.settings;
  fromGrid.AddGrid(grid, glm::mat4(1.f));
  // The map has 27 walkable cells, so one floor for each cell would fail this.
  EXPECT_LT(fromGrid.floors.size(), 14u);  // runs of cells are merged
  const NavMeshData a = NavMeshBuilder().Build(boxes.input), b = NavMeshBuilder().Build(fromGrid);
  ExpectWellFormed(b);
  // The grid has no obstacles: its wall cells are simply missing floor, and the edge of a floor
  // has to keep the same clearance as a wall. Areas are compared because the origin shifts the
  // grid's mesh away from the other one.
  EXPECT_NEAR(Area(a), Area(b), 1e-6);
  const int p = b.Locate({100.0 + 8.5, -50.0 + 4.5});
  ASSERT_GE(p, 0);
  EXPECT_FLOAT_EQ(b.HeightOf(p), 2.f);
  EXPECT_EQ(b.Locate({100.0 + 2.5, -50.0 + 2.5}), -1);  // a wall cell
}

TEST(NavMeshBuilder, GridValidationNamesTheField) {
  engine::NavGrid grid;
  grid.width = 3;
  grid.depth = 2;
  grid.walkable = {1, 1, 1};
  EXPECT_EQ(grid.Validate(), "walkable has 3 flags, expected width * depth = 6");
  // The count is put right first, so that cellSize is the only thing left to complain about.
  grid.walkable.assign(6, 1);
  grid.cellSize = 0.f;
  EXPECT_EQ(grid.Validate(), "cellSize must be a positive number");
}

TEST(NavMeshBuilder, FloorsOfDifferentHeightsJoin) {
  NavBuildInput in;
  in.AddFloor(0.f, 0.f, 5.f, 5.f, 0.f);
  in.AddFloor(5.f, 0.f, 10.f, 5.f, 0.2f);
  // Lies wholly within the first floor, so the probe at x 3.5 finds both and must report 0.1, not
  // 0.
  in.AddFloor(3.f, 0.f, 4.f, 5.f, 0.1f);  // the higher floor wins where floors overlap
  in.settings.agentRadius = 0.5f;
  const NavMeshData mesh = NavMeshBuilder().Build(in);
  ExpectWellFormed(mesh);
  const int a = mesh.Locate({1.0, 2.0}), b = mesh.Locate({3.5, 2.0}), c = mesh.Locate({8.0, 2.0});
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  ASSERT_GE(c, 0);
  EXPECT_FLOAT_EQ(mesh.HeightOf(a), 0.f);
  EXPECT_FLOAT_EQ(mesh.HeightOf(b), 0.1f);
  EXPECT_FLOAT_EQ(mesh.HeightOf(c), 0.2f);
  // Steps of 0.1 and 0.2 in height do not split the mesh; an agent can cross from the first floor
  // to the last.
  EXPECT_EQ(mesh.poly(a).component, mesh.poly(c).component);
}

// Generated maps have no area worked out by hand, so only the structure is checked; the fixed
// seeds make a failure repeatable.
TEST(NavMeshBuilder, GeneratedStagesAreWellFormed) {
  for (std::uint64_t seed = 1; seed <= 3; ++seed) {
    navtest::TestMap rooms = navtest::RoomsMap(seed);
    rooms.input.settings.agentRadius = 0.4f;
    ExpectWellFormed(NavMeshBuilder().Build(rooms.input));
    navtest::TestMap field = navtest::ObstacleField(seed);
    field.input.settings.agentRadius = 0.5f;
    ExpectWellFormed(NavMeshBuilder().Build(field.input));
  }
}

}  // namespace
