// Stage maps from text to template tree: every authoring mistake is refused with its row and column (or header
// line); a good map gives the hierarchy the stage preparation walks, with few merged boxes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "world/stagemap/CellRects.h"
#include "world/stagemap/StageMapCompiler.h"
#include "world/stagemap/StageMapLoader.h"

namespace {

using ::testing::HasSubstr;

// Feeds map texts to StageMapLoader::CompileText and inspects either the problems it lists or the
// template tree it returns. Nothing is instantiated: the checks read node names, positions, layers
// and component fields directly, so no world is needed. Most texts are variations of one small
// map, put together from a header and a grid, which keeps rows, columns and line numbers easy to
// count by hand. The last test leaves the map format aside and checks the merging of cells into
// rectangles alone.
std::string Texts(const engine::AssetProblems& problems) {
  std::string all;
  for (const auto& p : problems) all += p.Text() + "\n";
  return all;
}

// A small valid map; cases below replace parts of it.
const std::string kHeader =
    "id: Tiny\n"
    "point a: WORK FIX 3\n"
    "point w: WAIT 2\n"
    "list: a w\n"
    "grid:\n";
// Nine columns by five rows. '0' is the player's spawn, '1' another spawn, 'V' a vent, 'G' the
// gold container and '$' its drop markers; the letters a and w are the schedule points declared in
// the header.
const std::string kGrid =
    "#########\n"
    "#0..a..V#\n"
    "#.1...w.#\n"
    "#V.G.$$C#\n"
    "#########\n";

// The path is only the label that messages start with; no file is opened.
std::optional<StageMapLoader::Compiled> Compile(const std::string& text, engine::AssetProblems& problems) {
  return StageMapLoader::CompileText(text, "stages/Tiny.map", problems);
}

// Searches direct children only and returns the first match or null. The pointer leads into the
// given tree, so the compiled result must outlive it.
const engine::TemplateNode* Child(const engine::TemplateNode& node, const std::string& name) {
  for (const auto& c : node.children)
    if (c.name == name) return &c;
  return nullptr;
}

TEST(StageMapCompilerTest, RefusesAuthoringMistakesNamingWhere) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {kHeader + "#########\n#0..a..V#\n#.1.%.w.#\n#V.G.$$C#\n#########\n",
       "stages/Tiny.map: row 3, column 5 (line 8): unknown map character '%'"},
      {kHeader + "#########\n#0..a..V#\n#.1.\t.w.#\n#V.G.$$C#\n#########\n",
       "stages/Tiny.map: row 3, column 5 (line 8): tab in the grid"},
      // Spawn 1 walled off in its own pocket.
      {kHeader + "#########\n#0..a..V#\n####...w#\n#1#V.G$C#\n#########\n",
       "stages/Tiny.map: row 4, column 2 (line 9): spawn point 1 cannot be reached from the player's spawn '0'"},
      {kHeader + "#########\n#0..a..V#\n#.1...w.#\n#V.G.$$C.\n#########\n",
       "stages/Tiny.map: row 4, column 9 (line 9): floor open to the outside"},
      {kHeader + "#########\n#0..a..V#\n#.1.3.w.#\n#V.G.$$C#\n#########\n",
       "row 3, column 5 (line 8): spawn point 3 without spawn point 2"},
      {kHeader + "#########\n#0..a..V#\n#.1.0.w.#\n#V.G.$$C#\n#########\n",
       "row 3, column 5 (line 8): spawn point 0 is marked twice"},
      {kHeader + "#########\n#0..a..V#\n#.1.b.w.#\n#V.G.$$C#\n#########\n",
       "row 3, column 5 (line 8): schedule point 'b' has no 'point b:' line"},
      {kHeader + "#########\n#0.....V#\n#.1...w.#\n#V.G.$$C#\n#########\n",
       "stages/Tiny.map: line 2: point a is not marked in the grid"},
      {kHeader + "#########\n#0..a...#\n#.1...w.#\n#V.G.$$C#\n#########\n",
       "row 4, column 2 (line 9): a single vent leads nowhere"},
      {kHeader + "#########\n#0..a..V#\n#.1...w.#\n#V...$$C#\n#########\n",
       "row 4, column 6 (line 9): gold drop markers without a gold container"},
      {kHeader + "#########\n#0..a..V#\n#.1...w.#\n#V.G...C#\n#########\n",
       "row 4, column 4 (line 9): the gold container has no drop markers"},
      {"id: Tiny\npoint a: WORK FIX 3\npoint w: WAIT 2\nlist: a q\ngrid:\n" + kGrid,
       "stages/Tiny.map: line 4: list: no schedule point 'q' in this map"},
      {"id: Tiny\npoint a: WORK FIX 3\npoint w: WAIT 2\ngrid:\n" + kGrid, "no schedule list"},
      {"id: Tiny\npoint a: WORK DANCE 3\npoint w: WAIT 2\nlist: a w\ngrid:\n" + kGrid,
       "stages/Tiny.map: line 2: point a: unknown work type 'DANCE'"},
      {"id: Tiny\npoint a: WORK 6 3\npoint w: WAIT 2\nlist: a w\ngrid:\n" + kGrid,
       "line 2: point a: unknown work type '6'"},
      {"id: Tiny\npoint a: WORK FIX soon\npoint w: WAIT 2\nlist: a w\ngrid:\n" + kGrid,
       "line 2: point a: the time 'soon' is not a number"},
      {"id: Tiny\ncell: -1\npoint a: WORK FIX 3\npoint w: WAIT 2\nlist: a w\ngrid:\n" + kGrid,
       "line 2: cell: expected a number above 0"},
      {"id: Tiny\nsize: 3\npoint a: WORK FIX 3\npoint w: WAIT 2\nlist: a w\ngrid:\n" + kGrid,
       "line 2: unknown key 'size'"},
      {"id: Tiny\nventOrder: 1 1\npoint a: WORK FIX 3\npoint w: WAIT 2\nlist: a w\ngrid:\n" + kGrid,
       "line 2: ventOrder: expected each of the 2 vents"},
      {"point a: WORK FIX 3\npoint w: WAIT 2\nlist: a w\ngrid:\n" + kGrid, "missing 'id:' line"},
      {"id: Tiny\npoint a: WORK FIX 3\n", "no grid"},
  };
  for (const Case& c : cases) {
    // A fresh list for each case, so a message from an earlier one cannot satisfy this one.
    engine::AssetProblems problems;
    EXPECT_FALSE(Compile(c.text, problems)) << c.text;
    // A substring is enough, so a text may raise further problems besides the expected one.
    EXPECT_THAT(Texts(problems), HasSubstr(c.expected)) << c.text;
  }
}

TEST(StageMapCompilerTest, BuildsTheHierarchyInTheOrderTheStagePreparationWalks) {
  engine::AssetProblems problems;
  auto compiled = Compile(
      "id: Tiny\ncell: 2\ngoldInterval: 1.5\ngoldHeight: 3\n"
      "point a: WORK CODE 3\npoint w: WAIT 2\nlist: a w\nlist: w\nventOrder: 2 1\ngrid:\n" +
          kGrid,
      problems);
  ASSERT_TRUE(compiled) << Texts(problems);
  const engine::TemplateNode& root = compiled->node;
  EXPECT_EQ(root.name, "Tiny");
  ASSERT_FALSE(root.components.empty());
  EXPECT_EQ(root.components[0].type, "StageConfig");
  // References are written as paths below the root, with the player's spawn first.
  EXPECT_EQ(root.components[0].fields["spawnPoints"],
            nlohmann::json::array({"SpawnPoints/Spawn_0", "SpawnPoints/Spawn_1"}));

  std::vector<std::string> groups;
  for (const auto& c : root.children) groups.push_back(c.name);
  // ElementsAre compares the order as well, which matters because the stage preparation walks the
  // children in sequence.
  EXPECT_THAT(groups, ::testing::ElementsAre("Floor", "Walls", "SpawnPoints", "SchedulePoints", "Schedules", "Vents",
                                             "Chests", "Gold"));

  // 9 x 5 cells of 2 units, centred on the root; row 1 is the top (+z).
  const engine::TemplateNode* spawn0 = Child(*Child(root, "SpawnPoints"), "Spawn_0");
  ASSERT_TRUE(spawn0);
  // The map is 18 x 10 units, so its top left corner is at (-9, 5). Spawn 0 is in row 2, column 2,
  // whose centre is one and a half cells, or 3 units, in from both edges: (-6, 0, 2).
  EXPECT_EQ(spawn0->position, glm::vec3(-9.f + 3.f, 0.f, 5.f - 3.f));

  const engine::TemplateNode& points = *Child(root, "SchedulePoints");
  ASSERT_EQ(points.children.size(), 2u);
  EXPECT_EQ(points.children[0].name, "Point_a");
  // The tag repeats the name because the missions of a schedule list refer to points by it.
  EXPECT_EQ(points.children[0].tag, "Point_a");
  EXPECT_EQ(points.children[0].components[0].fields,
            (nlohmann::json{{"scheduleType", "WORK"}, {"workType", "CODE"}, {"time", 3.f}}));

  const engine::TemplateNode& lists = *Child(root, "Schedules");
  ASSERT_EQ(lists.children.size(), 2u);
  EXPECT_EQ(lists.children[0].components[0].fields["schedules"],
            nlohmann::json::array({"SchedulePoints/Point_a", "SchedulePoints/Point_w"}));
  // Missions hold the bare names where schedules hold paths, and the waiting point is included in
  // both.
  EXPECT_EQ(lists.children[0].components[0].fields["missions"], nlohmann::json::array({"Point_a", "Point_w"}));

  // ventOrder 2 1: the ring starts with the second vent in reading order (row 4, column 2).
  const engine::TemplateNode& vents = *Child(root, "Vents");
  ASSERT_EQ(vents.children.size(), 2u);
  // Row 4 has its centre three and a half cells, or 7 units, below the top edge, which gives (-6,
  // 0, -2).
  EXPECT_EQ(vents.children[0].position, glm::vec3(-9.f + 3.f, 0.f, 5.f - 7.f));
  EXPECT_EQ(vents.children[0].layer, "Interact");

  const engine::TemplateNode& gold = *Child(root, "Gold");
  EXPECT_EQ(gold.components[0].type, "GoldContainer");
  EXPECT_EQ(gold.components[0].fields["spawnInterval"], 1.5f);
  EXPECT_EQ(gold.components[0].fields["spawnPoints"], nlohmann::json::array({"Gold/GoldSpawn_0", "Gold/GoldSpawn_1"}));
  ASSERT_EQ(gold.children.size(), 2u);
  // Drop positions are relative to the container: 'G' is in column 4 and the first '$' in column
  // 6, so two cells of 2 units give x = 4, and goldHeight gives y = 3.
  EXPECT_EQ(gold.children[0].position, glm::vec3(4.f, 3.f, 0.f));  // two cells east of the container, 3 up

  // The walls of a plain rectangle are four boxes; the floor is one.
  EXPECT_EQ(Child(root, "Walls")->children.size(), 4u);
  // Cells that carry a mark count as floor too; otherwise the box would break up around the
  // spawns, vents and points.
  EXPECT_EQ(Child(root, "Floor")->children.size(), 1u);
  EXPECT_EQ(Child(root, "Walls")->children[0].layer, "Wall");
  EXPECT_EQ(Child(root, "Floor")->children[0].layer, "Ground");
}

TEST(StageMapCompilerTest, RandomListsArePickedOnceAndTheSameEveryTime) {
  const std::string text =
      "id: Tiny\npoint a: WORK FIX 3\npoint b: WORK TEA 3\npoint c: WORK CODE 3\npoint d: WORK WATER 3\n"
      "point w: WAIT 2\nlist: random 3\nlist: random\ngrid:\n"
      "#########\n#0b.a..V#\n#.1.c.w.#\n#V.Gd$$C#\n#########\n";
  engine::AssetProblems problems;
  auto first = Compile(text, problems);
  // Only the text goes in, so the picks must follow from it alone. A clock or a random generator
  // shared between calls would make the two results differ.
  auto second = Compile(text, problems);
  ASSERT_TRUE(first && second) << Texts(problems);
  const auto& lists = Child(first->node, "Schedules")->children;
  const auto& fields = lists[0].components[0].fields;
  EXPECT_EQ(fields["schedules"].size(), 3u);
  // The requested number is kept beside the points that were picked.
  EXPECT_EQ(fields["randomMissionCount"], 3);
  const size_t any = lists[1].components[0].fields["schedules"].size();
  EXPECT_TRUE(any >= 3 && any <= 5) << any;  // 3 to 6, at most the 5 points there are
  EXPECT_EQ(Child(first->node, "Schedules")->children[0].components[0].fields,
            Child(second->node, "Schedules")->children[0].components[0].fields);
}

// The example of the authoring guide is a map that compiles, so the guide cannot drift from the format.
TEST(StageMapCompilerTest, TheGuidesExampleCompiles) {
  std::ifstream guide(CREWFALL_SOURCE_DIR "/docs/stage-maps.md");
  std::stringstream text;
  text << guide.rdbuf();
  const std::string doc = text.str();
  const size_t section = doc.find("## A small example");
  ASSERT_NE(section, std::string::npos);
  // The first bare fence after the heading opens the example. Its three backticks and the line
  // break are the 4 characters skipped, so start is the first character of the map.
  const size_t start = doc.find("```\n", section) + 4;
  const size_t end = doc.find("```", start);
  ASSERT_LT(start, end);
  engine::AssetProblems problems;
  auto compiled = Compile(doc.substr(start, end - start), problems);
  ASSERT_TRUE(compiled) << Texts(problems);
  // Tied to the two lists in the guide's example; a change to their number there has to be matched
  // here.
  EXPECT_EQ(Child(compiled->node, "Schedules")->children.size(), 2u);
}

TEST(CellRectsTest, CoversEveryMarkedCellOnceWithFewRectangles) {
  const std::vector<std::string> grid = {
      "#####",
      "#..##",
      "#..##",
      "#####",
  };
  auto marked = [&](int r, int c) { return grid[r][c] == '#'; };
  // The size is given as columns, then rows, while the predicate receives row, then column.
  std::vector<CellRect> rects = MergeCells(5, 4, marked);
  // One counter for each of the 5 x 4 cells, with row y and column x at y * 5 + x; row 2, column 3
  // is counter 13.
  std::vector<int> covered(20, 0);
  for (const CellRect& r : rects)
    for (int y = r.row; y < r.row + r.rows; ++y)
      for (int x = r.column; x < r.column + r.columns; ++x) ++covered[y * 5 + x];
  // Expecting exactly 1 or 0 catches three mistakes at once: a marked cell left out, one covered
  // twice, and an open cell covered.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(covered[y * 5 + x], marked(y, x) ? 1 : 0) << y << "," << x;
  EXPECT_EQ(rects.size(), 4u);  // the top row, the left column, the 3x2 block on the right, the rest of the bottom
}

}  // namespace
