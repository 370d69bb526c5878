/*
 * Checks how the shipped stages are furnished, by planning the props for each one and laying them
 * over the grid its author drew. Each stage file is read twice, once for its map and once as an
 * instance in the test world. The main test closes the cells that props cover and compares walking
 * distances between markers with and without them. The others check how the looks spread over the
 * stages and what placing the props adds to the scene.
 */
#include "app/StageProps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <deque>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/ModelLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/FileIO.h"
#include "engine/templates/EngineComponents.h"
#include "engine/templates/TemplateLibrary.h"
#include "support/WorldTest.h"
#include "world/InteractPortal.h"
#include "world/WorldComponents.h"
#include "world/stagemap/StageMapLoader.h"

namespace {

namespace fs = std::filesystem;

// Half the width and depth of each loose prop's model, as its file draws it.
const std::map<std::string, glm::vec2> kLooseFootprints = {
    {"Barrel", {0.32f, 0.32f}}, {"Crate", {0.42f, 0.42f}}, {"Table", {0.8f, 0.45f}}};

// Rows count from the top of the drawn grid and columns from its left, both from 0; the default of
// -1 lies outside.
struct PropMapCell {
  int row = -1, column = -1;
};

// Cells of the authored grid, to judge where the props landed against what the author drew.
class PropAuthoredGrid {
 public:
  // Keeps a reference, so the map must outlive the grid.
  explicit PropAuthoredGrid(const StageMap& map) : map_(map) {}

  // Expects the stage to stand at the world's origin, which is the middle of the grid. In a 10 by
  // 10 map with cells of size 1, x = -4.5 gives -4.5 + 5 = 0.5, column 0, and z = 4.5 gives 5 -
  // 4.5 = 0.5, row 0: a larger z is a higher row on the page.
  PropMapCell CellAt(glm::vec3 p) const {
    const float s = map_.cellSize;
    return {static_cast<int>(std::floor(static_cast<float>(map_.height()) * 0.5f - p.z / s)),
            static_cast<int>(std::floor(p.x / s + static_cast<float>(map_.width) * 0.5f))};
  }
  char At(PropMapCell c) const { return map_.At(c.row, c.column); }
  bool Walkable(PropMapCell c) const { return At(c) != '#' && At(c) != ' '; }

  // Steps along rows and columns from `source` to every cell, with `blocked` cells closed; -1: unreachable.
  std::vector<int> StepsFrom(PropMapCell source, const std::vector<bool>& blocked) const {
    // A breadth-first search: cells leave the queue in order of distance, so the first number
    // written to a cell is its shortest walk. The source counts as 0 even when it is itself
    // blocked.
    std::vector<int> steps(size(), -1);
    std::deque<PropMapCell> open{source};
    steps[Index(source)] = 0;
    while (!open.empty()) {
      const PropMapCell at = open.front();
      open.pop_front();
      const PropMapCell next[] = {
          {at.row + 1, at.column}, {at.row - 1, at.column}, {at.row, at.column + 1}, {at.row, at.column - 1}};
      for (const PropMapCell& n : next) {
        // Walkable comes first for a reason: a neighbour may lie outside the grid, and its index
        // must not be used on the vectors.
        if (!Walkable(n) || blocked[Index(n)] || steps[Index(n)] >= 0) continue;
        steps[Index(n)] = steps[Index(at)] + 1;
        open.push_back(n);
      }
    }
    return steps;
  }
  // Row by row: in a map 10 wide, row 2, column 3 is 23. Valid only for cells inside the map.
  size_t Index(PropMapCell c) const { return static_cast<size_t>(c.row * map_.width + c.column); }
  size_t size() const { return static_cast<size_t>(map_.width * map_.height()); }
  // Anything that is neither wall, outside nor plain floor counts as a marker, so vents and spawns
  // are included.
  bool IsMarker(PropMapCell c) const { return Walkable(c) && At(c) != '.'; }
  const StageMap& map() const { return map_; }

 private:
  const StageMap& map_;
};

// A directory is listed in no fixed order; sorting makes every run visit the stages alike.
std::vector<std::string> ShippedStageFilesForProps() {
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(CREWFALL_SOURCE_DIR "/assets/stages"))
    if (entry.path().extension() == ".map") files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

class StagePropsTest : public WorldTest {
 protected:
  // The component types are registered here, before a test loads a stage template that names them.
  StagePropsTest() {
    engine::RegisterEngineComponents();
    RegisterWorldComponents();
    engine::AssetProblems problems;
    engine::ModelLibrary::Of(*world).LoadFolder(CREWFALL_SOURCE_DIR "/assets/models", "models/", problems);
    // The text after the check is only evaluated when it fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front().Text();
  }
  struct LoadedStage {
    StageMap map;
    engine::GameObject* stage = nullptr;
  };
  // Compiles the text for the map and loads the same file through the template library for the
  // instance. On failure the stage stays null, and since these checks do not stop the test, the
  // caller must assert on it.
  LoadedStage Load(const std::string& file) {
    LoadedStage loaded;
    std::string text;
    engine::AssetProblems problems;
    EXPECT_TRUE(engine::FileIO::ReadText(file, text)) << file;
    auto compiled = StageMapLoader::CompileText(text, file, problems);
    engine::GameObject* templ = StageMapLoader::LoadFile(engine::TemplateLibrary::Of(*world), file,
                                                         fs::path(file).filename().string(), problems);
    EXPECT_TRUE(compiled && templ) << file;
    if (!compiled || !templ) return loaded;
    loaded.map = compiled->map;
    loaded.stage = &world->Instantiate(*templ);
    loaded.stage->SetActive(true);
    return loaded;
  }
};

// Goes through each stage in three steps: every prop is checked by its kind and closes the cells
// it covers, the work props and vents are counted against the map, and then the walks between
// markers are measured again.
TEST_F(StagePropsTest, EveryShippedStageGetsAWorkPropAtEachWorkPointAndLooseOnesOffEveryPath) {
  const std::vector<std::string> files = ShippedStageFilesForProps();
  ASSERT_FALSE(files.empty());
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    LoadedStage loaded = Load(file);
    ASSERT_TRUE(loaded.stage);
    const PropAuthoredGrid grid(loaded.map);
    const std::vector<StageProp> props = StageProps::Plan(*world, *loaded.stage);

    // The same stage is furnished the same way every time.
    const std::vector<StageProp> again = StageProps::Plan(*world, *loaded.stage);
    ASSERT_EQ(again.size(), props.size());
    for (size_t i = 0; i < props.size(); ++i) EXPECT_EQ(again[i].position, props[i].position);

    // Maps the letter of each WORK point to its type of work; a work prop is later matched to its
    // point by that letter.
    std::map<char, WorkType> workAt;
    for (const StageMapPoint& p : loaded.map.points)
      if (p.scheduleType == ScheduleType::WORK) workAt[p.letter] = p.workType;
    std::map<char, int> served;
    std::vector<bool> blocked(grid.size(), false);
    int vents = 0, loose = 0;
    for (const StageProp& prop : props) {
      const PropMapCell cell = grid.CellAt(prop.position);
      if (prop.kind == StageProp::Kind::Vent) {
        EXPECT_EQ(grid.At(cell), 'V');
        ++vents;
        // A vent closes no cell, so it takes no part in the walking check.
        continue;
      }
      EXPECT_TRUE(grid.Walkable(cell)) << prop.model << " stands in a wall or outside at row " << cell.row
                                       << ", column " << cell.column;
      if (prop.kind == StageProp::Kind::Loose) {
        ++loose;
        // Stops here for an unknown model, because at() below would throw.
        ASSERT_TRUE(kLooseFootprints.count(prop.model)) << prop.model;
        // Every cell under the prop's footprint (its corners, turned as it stands) is closed to walking.
        const glm::vec2 half = kLooseFootprints.at(prop.model);
        const float yaw = glm::radians(prop.yaw);
        // The prop's own axes on the floor. At yaw 0 side is +x and ahead is +z; at yaw 90 side is
        // -z and ahead is +x.
        const glm::vec3 side(std::cos(yaw), 0.f, -std::sin(yaw)), ahead(std::sin(yaw), 0.f, std::cos(yaw));
        // Nine points are tried: the centre, the four corners and the middles of the four sides.
        for (const float i : {-1.f, 0.f, 1.f})
          for (const float j : {-1.f, 0.f, 1.f}) {
            const PropMapCell under = grid.CellAt(prop.position + side * (i * half.x) + ahead * (j * half.y));
            // A wall under the edge of a prop is closed already.
            if (!grid.Walkable(under)) continue;
            EXPECT_FALSE(grid.IsMarker(under)) << prop.model << " on the marker '" << grid.At(under) << "'";
            blocked[grid.Index(under)] = true;
          }
        continue;
      }
      const char letter = grid.At(grid.CellAt(prop.servedPoint));
      ASSERT_TRUE(workAt.count(letter)) << "a work prop serves '" << letter << "', no WORK point";
      ++served[letter];
      EXPECT_EQ(prop.model, StageProps::WorkModel(workAt[letter]));
      // Beside the point, turned to face it, so the crewmate working there stands in front of it.
      const glm::vec3 toPoint = prop.servedPoint - prop.position;
      // Horizontal distance only; the height of the prop or the point plays no part.
      const float apart = std::hypot(toPoint.x, toPoint.z);
      EXPECT_GT(apart, 0.4f);
      EXPECT_LT(apart, 0.8f);
      const float yaw = glm::radians(prop.yaw);
      // Dividing by the distance makes this the cosine of the angle between the prop's facing and
      // the point; more than 0.99 means within about 8 degrees.
      EXPECT_GT((std::sin(yaw) * toPoint.x + std::cos(yaw) * toPoint.z) / apart, 0.99f) << prop.model;
      // Its back half reaches a little past the point's cell: that cell must not be anyone's way through.
      const PropMapCell back = grid.CellAt(prop.position - toPoint / apart * 0.3f);
      // The point's own cell stays open, or the crewmate could not get to work.
      if (grid.Walkable(back) && grid.At(back) != letter) blocked[grid.Index(back)] = true;
    }
    // Going through the map's points and not the props finds a point that was left out: its count
    // reads as 0.
    for (const auto& [letter, type] : workAt) EXPECT_EQ(served[letter], 1) << "WORK point '" << letter << "'";
    int ventCells = 0;
    for (const std::string& row : loaded.map.grid)
      ventCells += static_cast<int>(std::count(row.begin(), row.end(), 'V'));
    // Each vent prop stood on a V above, so equal totals leave neither a bare vent nor a prop too
    // many.
    EXPECT_EQ(vents, ventCells);
    EXPECT_GE(loose, 2) << "a stage should look furnished";

    // With every prop's cell closed, every marker still reaches every other, and by a walk no longer than before;
    // only the crewmate going to or from a work point may step round its prop, a cell each way at most.
    std::vector<PropMapCell> markers;
    for (int r = 0; r < loaded.map.height(); ++r)
      for (int c = 0; c < loaded.map.width; ++c)
        if (grid.IsMarker({r, c})) markers.push_back({r, c});
    // Nothing is closed here, so the first search gives the walks as the author drew them.
    const std::vector<bool> open(grid.size(), false);
    for (const PropMapCell& from : markers) {
      const std::vector<int> before = grid.StepsFrom(from, open);
      const std::vector<int> after = grid.StepsFrom(from, blocked);
      for (const PropMapCell& to : markers) {
        // Work at either end earns the allowance of two steps, one for each side of the detour;
        // other walks may not grow at all.
        const bool atWork = workAt.count(grid.At(from)) || workAt.count(grid.At(to));
        const int longer = after[grid.Index(to)] - before[grid.Index(to)];
        // Reaching the marker is tested separately, since a lost path would pass as shorter: 7
        // steps before and -1 after make -8. The message counts rows and columns from 1.
        EXPECT_TRUE(after[grid.Index(to)] >= 0 && longer <= (atWork ? 2 : 0))
            << "the walk from '" << grid.At(from) << "' to '" << grid.At(to) << "' at row " << to.row + 1 << ", column "
            << to.column + 1 << " got " << longer << " steps longer";
      }
    }
  }
}

// Neighbouring stages should not all look alike: the looks picked from the stage names spread over most of the six.
TEST_F(StagePropsTest, TheShippedStagesSpreadOverTheLooks) {
  // A set, so stages that share a look count once; at least four of the six must occur.
  std::set<size_t> looks;
  for (const std::string& file : ShippedStageFilesForProps())
    looks.insert(StageProps::Variant(fs::path(file).stem().string(), 6));
  EXPECT_GE(looks.size(), 4u);
  EXPECT_EQ(StageProps::Variant("Stage_07", 6), StageProps::Variant("Stage_07", 6));
  // With no looks to choose from the answer is 0, so a caller need not test for that case first.
  EXPECT_EQ(StageProps::Variant("Stage_07", 0), 0u);
}

// The props must add no box colliders, so that a furnished stage blocks movement exactly where the
// bare one did.
TEST_F(StagePropsTest, PlacedPropsAreLooksOnlyAndEachVentShowsItsModel) {
  LoadedStage loaded = Load(CREWFALL_SOURCE_DIR "/assets/stages/Stage_05.map");
  ASSERT_TRUE(loaded.stage);
  const size_t collidersBefore = loaded.stage->GetComponentsInChildren<engine::BoxCollider>(true).size();

  StageProps::Place(*world, *loaded.stage);

  EXPECT_EQ(loaded.stage->GetComponentsInChildren<engine::BoxCollider>(true).size(), collidersBefore);
  // Planned after placing, so this also needs the plan to be unaffected by the props already
  // standing there.
  std::vector<StageProp> planned = StageProps::Plan(*world, *loaded.stage);
  std::map<std::string, int> plannedModels, builtModels;
  // Vents are left out because their models hang under the portals and not in the props group;
  // they are checked at the end.
  for (const StageProp& p : planned)
    if (p.kind != StageProp::Kind::Vent) ++plannedModels[p.model];
  engine::GameObject* group = nullptr;
  for (engine::Transform* child : loaded.stage->transform().children())
    if (child->gameObject().name() == StageProps::kPropsObject) group = &child->gameObject();
  ASSERT_TRUE(group);
  for (engine::Transform* child : group->transform().children()) ++builtModels[child->gameObject().name()];
  // Compares how often each model occurs, so the order in which the props were built does not
  // matter.
  EXPECT_EQ(builtModels, plannedModels);
  for (InteractPortal* vent : loaded.stage->GetComponentsInChildren<InteractPortal>(true)) {
    int shown = 0;
    // Each comparison adds 0 or 1, so the sum is the number of vent models directly under this
    // portal; two would be as wrong as none.
    for (engine::Transform* child : vent->transform().children()) shown += child->gameObject().name() == "Vent";
    EXPECT_EQ(shown, 1) << vent->gameObject().name();
  }
}

}  // namespace
