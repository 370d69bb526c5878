/*
 * Plays a whole authored stage at the level of schedules: crewmates are spawned, given one list
 * apiece and run until they report the end or time is up. The events posted on the way are
 * compared with the work points counted beforehand from the same lists.
 */
#include <gtest/gtest.h>

#include <vector>

#include "NpcTestSupport.h"
#include "app/GameContent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/templates/TemplateLibrary.h"
#include "world/ScheduleList.h"
#include "world/StageConfig.h"

namespace {

using npctest::BusRecorder;

// The first authored stage with one crewmate from the authored templates per schedule list, as the population
// manager makes them: each walks its list in order and every finished work point counts as a mission.
class NpcStageScenarioTest : public WorldTest {
 protected:
  NpcStageScenarioTest() {
    Make("GameManager").AddComponent<GameStateManager>();
    LoadAuthoredContent(*world);
    engine::TemplateLibrary& library = engine::TemplateLibrary::Of(*world);
    stage = world->Instantiate(*library.Find("Stage_00")).GetComponent<StageConfig>();
    // The surfaces belong to the stage instance, so the mesh is built after instantiation and
    // before a crewmate has to walk on it.
    for (auto* surface : stage->gameObject().GetComponentsInChildren<engine::NavMeshSurface>()) surface->BuildNavMesh();
    for (engine::GameObject* t : library.All())
      if (t->GetComponent<CrewmateController>()) templates.push_back(t);
  }
  StageConfig* stage = nullptr;
  std::vector<engine::GameObject*> templates;
};

TEST_F(NpcStageScenarioTest, CrewmatesWorkTheirListsAndEveryWorkPointIsAMission) {
  const std::vector<ScheduleList*> lists = stage->gameObject().GetComponentsInChildren<ScheduleList>();
  ASSERT_GE(lists.size(), 3u);
  ASSERT_GE(templates.size(), 3u);
  int missions = 0;
  std::vector<CrewmateController*> crew;
  for (size_t i = 0; i < lists.size(); ++i) {
    auto* c = world->Instantiate(*templates[i % templates.size()]).GetComponent<CrewmateController>();
    // Skips spawn point 0 and wraps over the rest: with four points the crew gets 1, 2, 3, 1. The
    // stage needs at least two points, as the divisor is their number less one.
    c->Init(stage->SpawnPoints().at(1 + i % (stage->SpawnPoints().size() - 1))->position());
    c->InitSchedule(lists[i]->Schedules());
    for (const auto& point : lists[i]->Schedules()) missions += point->scheduleType == ScheduleType::WORK;
    crew.push_back(c);
  }
  BusRecorder bus({EventID::OnEnemyScheduleDone, EventID::OnEnemyScheduleFinish});
  GameStateManager::Ready();
  GameStateManager::Play();
  // Stops early once all have finished; the limit of 7200 frames keeps a stuck crewmate from
  // hanging the test.
  for (int frame = 0; frame < 60 * 120 && bus.Count(EventID::OnEnemyScheduleFinish) < static_cast<int>(crew.size());
       ++frame)
    Frames(1);
  EXPECT_EQ(bus.Count(EventID::OnEnemyScheduleFinish), static_cast<int>(crew.size())) << "every list is worked through";
  EXPECT_EQ(bus.Count(EventID::OnEnemyScheduleDone), missions);
  for (CrewmateController* c : crew) EXPECT_TRUE(c->isTaskDone) << c->name();
}

}  // namespace
