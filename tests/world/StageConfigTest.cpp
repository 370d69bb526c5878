// The stage preparation on a small hand-made stage: what it gathers for each mode, how it numbers the vents and arms
// the gold container, the vent ring, and the mission count (work entries only).
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "support/WorldTest.h"
#include "world/GoldContainer.h"
#include "world/InteractPortal.h"
#include "world/ScheduleList.h"
#include "world/SchedulePoint.h"
#include "world/StageConfig.h"

namespace {

class StageConfigTest : public WorldTest {
 protected:
  StageConfigTest() {
    engine::GameObject& root = Make("Stage");
    stage = &root.AddComponent<StageConfig>();
    work = &Point(root, "Work", ScheduleType::WORK);
    wait = &Point(root, "Wait", ScheduleType::WAIT);
    other = &Point(root, "Other", ScheduleType::WORK);
    // A work point listed twice is two missions; a wait is none.
    List(root, {work, wait, work});
    List(root, {other, wait});
    for (int i = 0; i < 3; ++i) vents.push_back(&Make("Vent", &root).AddComponent<InteractPortal>());
    engine::GameObject& gold = Make("Gold", &root);
    gold.SetActive(false);  // a container wakes with its drop positions, as a template's does
    container = &gold.AddComponent<GoldContainer>();
    for (int i = 0; i < 4; ++i) container->spawnPoints.emplace_back(&Make("Drop", &gold).transform());
    gold.SetActive(true);
  }
  SchedulePoint& Point(engine::GameObject& root, const char* name, ScheduleType type) {
    auto& p = Make(name, &root).AddComponent<SchedulePoint>();
    p.scheduleType = type;
    p.time = 1.f;
    return p;
  }
  void List(engine::GameObject& root, std::vector<SchedulePoint*> points) {
    engine::GameObject& holder = Make("List", &root);
    holder.SetActive(false);  // a list is checked when it wakes, with its points in place
    auto& list = holder.AddComponent<ScheduleList>();
    for (SchedulePoint* p : points) list.schedules.emplace_back(p);
    holder.SetActive(true);
  }
  // Runs the preparation to its end; returns the frames it took.
  int Prepare(GameMode mode) {
    engine::RoutineHandle running = stage->StartRoutine(stage->DoInit(mode));
    int frames = 0;
    while (world->routines().IsRunning(running) && frames < 600) Frames(1), ++frames;
    EXPECT_FALSE(world->routines().IsRunning(running));
    return frames;
  }

  StageConfig* stage = nullptr;
  SchedulePoint *work = nullptr, *wait = nullptr, *other = nullptr;
  std::vector<InteractPortal*> vents;
  GoldContainer* container = nullptr;
};

TEST_F(StageConfigTest, GathersForTheModeAndArmsTheGoldOnlyInGoldStages) {
  struct Case {
    GameMode mode;
    bool armed;
    size_t points;
  };
  for (const Case& c :
       {Case{GameMode::Normal, false, 0}, Case{GameMode::Gold, true, 0}, Case{GameMode::Crazy, false, 3}}) {
    container->isActive = false;
    container->elapsed = 1.f;
    const int frames = Prepare(c.mode);
    EXPECT_GE(frames, 30) << "the preparation waits half a second";
    EXPECT_EQ(stage->EnemySchedules().size(), 2u);
    EXPECT_EQ(stage->golds.get(), container);
    EXPECT_EQ(container->isActive, c.armed) << static_cast<int>(c.mode);
    if (c.armed) {
      EXPECT_EQ(container->elapsed, 0.f);
    }
    EXPECT_EQ(stage->AllSchedulePoints().size(), c.points) << static_cast<int>(c.mode);
    EXPECT_EQ(stage->GoldCount(), 4);
    EXPECT_EQ(stage->MissionCount(), 3) << "two work entries of one list and one of the other";
  }
}

TEST_F(StageConfigTest, VentsAreNumberedInHierarchyOrderAndFormARing) {
  Prepare(GameMode::Normal);
  ASSERT_EQ(stage->portals.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(vents[static_cast<size_t>(i)]->portIndex, i);
  EXPECT_EQ(stage->GetNextPortal(1), vents[1]);
  EXPECT_EQ(stage->GetNextPortal(3), vents[0]) << "the last vent leads to the first";
  EXPECT_EQ(stage->GetNextPortal(2 + 1), vents[0]);
}

TEST_F(StageConfigTest, AStageWithoutVentsListsOrGoldHasNoneOfThem) {
  engine::GameObject& bare = Make("Bare");
  stage = &bare.AddComponent<StageConfig>();
  Prepare(GameMode::Gold);
  EXPECT_EQ(stage->GetNextPortal(0), nullptr);
  EXPECT_EQ(stage->GoldCount(), 0);
  EXPECT_EQ(stage->MissionCount(), 0);
  EXPECT_TRUE(stage->NpcSpawnPoints().empty());
}

}  // namespace
