// The authored first stage loads from its file into a stage template whose components the stage preparation finds
// in hierarchy order; a map whose id is not its file name is refused.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/World.h"
#include "engine/storage/FileIO.h"
#include "engine/templates/EngineComponents.h"
#include "engine/templates/TemplateLibrary.h"
#include "support/TempDir.h"
#include "support/WorldTest.h"
#include "world/GoldContainer.h"
#include "world/InteractChest.h"
#include "world/InteractPortal.h"
#include "world/ScheduleList.h"
#include "world/SchedulePoint.h"
#include "world/SpawnPoint.h"
#include "world/StageConfig.h"
#include "world/WorldComponents.h"
#include "world/stagemap/StageLayers.h"
#include "world/stagemap/StageMapLoader.h"
#include "world/stagemap/StageNavigation.h"

namespace {

// Takes stage maps the whole way from file to living stage: loaded into the template library,
// instantiated in a world, then checked through their components and the navigation mesh. The
// first test reads the authored stage, so its counts and names have to follow when that map is
// edited. The others use tiny maps written in the test, each with a single fault, to show at which
// step it is caught. Problems gather in one list per test, and joining them as text lets an empty
// string stand for none.
class StageMapLoaderTest : public WorldTest {
 protected:
  StageMapLoaderTest() {
    // Templates name their components as text, so the types are registered before a map is loaded.
    engine::RegisterEngineComponents();
    RegisterWorldComponents();
  }
  static std::string Texts(const engine::AssetProblems& problems) {
    std::string all;
    for (const auto& p : problems) all += p.Text() + "\n";
    return all;
  }
  engine::TemplateLibrary& library() { return engine::TemplateLibrary::Of(*world); }
};

TEST_F(StageMapLoaderTest, TheFirstStageLoadsWithItsPartsInHierarchyOrder) {
  engine::AssetProblems problems;
  // The first path is the file that is read, the second the label used in messages.
  engine::GameObject* templ = StageMapLoader::LoadFile(library(), CREWFALL_SOURCE_DIR "/assets/stages/Stage_00.map",
                                                       "stages/Stage_00.map", problems);
  ASSERT_TRUE(templ) << Texts(problems);
  EXPECT_EQ(library().Find("Stage_00"), templ);

  // The checks below run on a copy, because references inside the template must come out pointing
  // at the copy's own objects.
  engine::GameObject& stage = world->Instantiate(*templ);
  StageConfig* config = stage.GetComponent<StageConfig>();
  ASSERT_TRUE(config);

  // Spawn 0 is the player's; the NPC spawns follow in number order.
  const auto& spawns = config->SpawnPoints();
  ASSERT_EQ(spawns.size(), 4u);
  for (size_t i = 0; i < spawns.size(); ++i) {
    ASSERT_TRUE(spawns[i]) << i;
    EXPECT_EQ(spawns[i]->gameObject().name(), "Spawn_" + std::to_string(i));
    EXPECT_TRUE(spawns[i]->gameObject().transform().IsChildOf(stage.transform()));
  }

  std::vector<ScheduleList*> lists = stage.GetComponentsInChildren<ScheduleList>();
  ASSERT_EQ(lists.size(), 3u);
  std::vector<std::string> first;
  for (const auto& p : lists[0]->Schedules()) first.push_back(p ? p->gameObject().tag() : "(none)");
  // The points of a list keep the order in which the map's list line names them.
  EXPECT_THAT(first, ::testing::ElementsAre("Point_a", "Point_c", "Point_w", "Point_d"));
  EXPECT_EQ(lists[2]->Schedules().size(), 4u);  // "random 4"
  for (ScheduleList* list : lists)
    for (const auto& p : list->Schedules()) {
      ASSERT_TRUE(p);
      EXPECT_TRUE(p->transform().IsChildOf(stage.transform())) << "points into the copy, not the template";
    }

  std::vector<SchedulePoint*> points = stage.GetComponentsInChildren<SchedulePoint>();
  ASSERT_EQ(points.size(), 7u);
  std::set<WorkType> workTypes;
  int waits = 0;
  for (SchedulePoint* p : points) {
    if (p->scheduleType == ScheduleType::WORK)
      workTypes.insert(p->workType);
    else
      ++waits;
    EXPECT_GT(p->time, 0.f);
  }
  // Seven points less one that waits leaves six, and since the set drops repeats, each of them has
  // a different kind of work.
  EXPECT_EQ(workTypes.size(), 6u);
  EXPECT_EQ(waits, 1);

  std::vector<InteractPortal*> vents = stage.GetComponentsInChildren<InteractPortal>();
  ASSERT_EQ(vents.size(), 3u);
  for (size_t i = 0; i < vents.size(); ++i) {
    EXPECT_EQ(vents[i]->gameObject().name(), "Vent_" + std::to_string(i));
    auto* trigger = vents[i]->gameObject().GetComponent<engine::BoxCollider>();
    ASSERT_TRUE(trigger);
    EXPECT_TRUE(trigger->isTrigger);
    EXPECT_EQ(vents[i]->gameObject().layer(), world->layers().NameToLayer(StageLayers::kInteract));
  }

  std::vector<InteractChest*> chests = stage.GetComponentsInChildren<InteractChest>();
  ASSERT_EQ(chests.size(), 1u);
  ASSERT_TRUE(chests[0]->anim);
  // The animation belongs to the chest's own object, not to a child or to the template.
  EXPECT_EQ(&chests[0]->anim->gameObject(), &chests[0]->gameObject());

  GoldContainer* gold = stage.GetComponentInChildren<GoldContainer>();
  ASSERT_TRUE(gold);
  EXPECT_EQ(gold->count(), 5);
  EXPECT_FLOAT_EQ(gold->spawnInterval, 2.f);
  // Its drop positions are exactly its SpawnPoint markers, in hierarchy order.
  std::vector<SpawnPoint*> markers = gold->gameObject().GetComponentsInChildren<SpawnPoint>();
  ASSERT_EQ(markers.size(), 5u);
  for (size_t i = 0; i < markers.size(); ++i) {
    // The container holds transforms, so each is compared with the transform of the marker at the
    // same place in the hierarchy.
    EXPECT_EQ(gold->spawnPoints[i].get(), &markers[i]->transform());
    EXPECT_FLOAT_EQ(markers[i]->transform().position().y, 2.f);
  }

  // Floors and walls: merged boxes on their layers, far fewer than the cells.
  const int ground = world->layers().NameToLayer(StageLayers::kGround);
  const int wall = world->layers().NameToLayer(StageLayers::kWall);
  int floors = 0, walls = 0;
  for (engine::BoxCollider* box : stage.GetComponentsInChildren<engine::BoxCollider>()) {
    // Trigger boxes, such as those of the vents, block nothing and are on other layers; without
    // this skip they would end in the failure branch.
    if (box->isTrigger) continue;
    if (box->gameObject().layer() == ground)
      ++floors;
    else if (box->gameObject().layer() == wall)
      ++walls;
    else
      ADD_FAILURE() << box->gameObject().name() << " is on layer " << box->gameObject().layer();
  }
  // Bounds instead of exact counts leave room for small edits to the map, yet still fail if cells
  // stop being merged.
  EXPECT_GE(floors, 1);
  EXPECT_LE(floors, 12);
  EXPECT_GE(walls, 8);
  EXPECT_LE(walls, 40);
  // The mask has one bit for each layer number: a wall on layer 8, say, would be bit 256.
  EXPECT_NE(StageLayers::EnvironmentMask(world->layers()) & (1u << wall), 0u);

  Frames(2);  // the stage lives through frames without complaint (the fixture fails on logged errors)

  // Every spawn, schedule point, vent, chest and gold drop can be walked to from the player's spawn.
  std::string text;
  ASSERT_TRUE(engine::FileIO::ReadText(CREWFALL_SOURCE_DIR "/assets/stages/Stage_00.map", text));
  // The path check needs the parsed map for its rows and columns, and LoadFile hands back only the
  // template, so the text is compiled a second time.
  auto compiled = StageMapLoader::CompileText(text, "stages/Stage_00.map", problems);
  ASSERT_TRUE(compiled);
  StageNavigation::CheckPaths(stage, compiled->map, "stages/Stage_00.map", problems);
  // The list has been in use since LoadFile, so this also shows that loading and compiling
  // reported nothing.
  EXPECT_EQ(Texts(problems), "");
  // The surface on the root built the mesh the world's navigation answers from.
  ASSERT_TRUE(stage.GetComponent<engine::NavMeshSurface>());
  engine::NavMeshHit hit;
  // With a search distance of 0.1 the spawn itself has to be on the mesh, not just near it.
  EXPECT_TRUE(engine::NavMesh::SamplePosition(spawns[0]->position(), 0.1f, hit));
  // A point 100 units off along z is far outside the map, so nothing may be found within 1 unit of
  // it.
  EXPECT_FALSE(
      engine::NavMesh::SamplePosition(lists[0]->gameObject().transform().position() + glm::vec3(0, 0, 100), 1.f, hit));
}

TEST_F(StageMapLoaderTest, APassageTooNarrowForACharacterIsFoundOnTheNavigationMesh) {
  // The grid joins the rooms through a one-cell doorway, but at a cell of 1 a character (radius 0.5) cannot pass.
  const std::string text =
      "id: Narrow\npoint a: WORK FIX 1\nlist: a\ngrid:\n"
      "#########\n"
      "#0..#...#\n"
      "#.......#\n"
      "#...#.1a#\n"
      "#########\n";
  engine::AssetProblems problems;
  // Compiling succeeds because the grid check goes from cell to cell, and the open cell at row 3,
  // column 5 joins the rooms.
  auto compiled = StageMapLoader::CompileText(text, "stages/Narrow.map", problems);
  ASSERT_TRUE(compiled) << Texts(problems);
  // The compiled nodes give their layers by name, such as "Wall". This test goes round LoadFile,
  // so it defines the names itself before the library builds the template.
  StageLayers::Define(world->layers());
  engine::GameObject* templ = library().Add(compiled->node, "stages/Narrow.map", problems);
  ASSERT_TRUE(templ) << Texts(problems);
  engine::GameObject& stage = world->Instantiate(*templ);
  // The mesh keeps the character's radius away from walls: 0.5 from each side of a doorway 1 wide
  // leaves no width to walk through.
  StageNavigation::CheckPaths(stage, compiled->map, "stages/Narrow.map", problems);
  EXPECT_EQ(Texts(problems),
            "stages/Narrow.map: row 4, column 7 (line 8): spawn point 1 cannot be reached on the navigation mesh from "
            "the player's spawn '0'\n"
            "stages/Narrow.map: row 4, column 8 (line 8): schedule point Point_a cannot be reached on the navigation "
            "mesh from the player's spawn '0'\n");
}

TEST_F(StageMapLoaderTest, RefusesAMapWhoseIdIsNotItsFileName) {
  TempDir temp("stage-loader");
  const std::string dir = temp.path().string();
  // The unnamed stream is destroyed at the end of this statement, which closes the file before
  // LoadFolder reads it. The map has no other fault, so exactly one problem is expected.
  std::ofstream(dir + "/Stage_01.map") << "id: Stage_02\npoint a: WAIT 1\nlist: a\ngrid:\n####\n#01#\n#a.#\n####\n";
  engine::AssetProblems problems;
  // The result counts the stages that were loaded, so a refused map adds nothing to it.
  EXPECT_EQ(StageMapLoader::LoadFolder(library(), dir, "stages/", problems), 0);
  ASSERT_EQ(problems.size(), 1u) << Texts(problems);
  EXPECT_THAT(problems[0].Text(),
              ::testing::HasSubstr("stages/Stage_01.map: id: 'Stage_02' differs from the file name"));
  // The refused map must not remain in the library under the id it claims.
  EXPECT_EQ(library().Find("Stage_02"), nullptr);
}

}  // namespace
