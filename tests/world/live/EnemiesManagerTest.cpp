// The population on the first authored stage with the authored NPC templates: templates and spawn positions in
// rotation, one NPC per frame, the crazy stage's random routes, and the group actions (hide bodies, stop, clear).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/GameContent.h"
#include "core/GameStateManager.h"
#include "core/ObjectPool.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/templates/TemplateLibrary.h"
#include "npc/CrewmateController.h"
#include "npc/GoldKeeperController.h"
#include "support/WorldTest.h"
#include "world/StageConfig.h"
#include "world/live/EnemiesManager.h"

namespace {

// Builds the first stage and its navigation surfaces in a bare world, then runs the manager's
// population routines to their end and inspects the resulting NPC list. The constructor configures
// the manager while its holder is inactive and activates it afterwards, so the pools exist before
// a test starts. Spawned NPCs come out of the ObjectPool under the manager's transform and go back
// through ClearAll. Tests therefore check both the manager's list and the pool counts.
class EnemiesManagerTest : public WorldTest {
 protected:
  EnemiesManagerTest() {
    Make("GameManager").AddComponent<GameStateManager>();
    LoadAuthoredContent(*world);
    engine::TemplateLibrary& library = engine::TemplateLibrary::Of(*world);
    stage = world->Instantiate(*library.Find("Stage_00")).GetComponent<StageConfig>();
    // The walkable surfaces are built before any NPC is spawned, because the NPCs carry navigation
    // agents.
    for (auto* surface : stage->gameObject().GetComponentsInChildren<engine::NavMeshSurface>()) surface->BuildNavMesh();
    blue = library.Find("Crewmate_Blue");
    green = library.Find("Crewmate_Green");
    keeper = library.Find("GoldKeeper");
    engine::GameObject& holder = Make("EnemiesManager");
    // The holder stays inactive until both template lists are filled. Activating it first would
    // start the manager with no templates to make pools from.
    holder.SetActive(false);
    enemies = &holder.AddComponent<EnemiesManager>();
    enemies->crewmateTemplates = {blue->handle(), green->handle()};
    enemies->goldKeeperTemplates = {keeper->handle()};
    holder.SetActive(true);
    Frames(1);
    // Two positions are taken, matching the two crewmate templates. at() throws if the stage has
    // fewer than three spawn points.
    spawns = {stage->SpawnPoints().at(1), stage->SpawnPoints().at(2)};
  }
  // Runs a population sequence to its end; returns the frames it took.
  int Run(engine::Routine routine) {
    engine::RoutineHandle running = enemies->StartRoutine(std::move(routine));
    // The cap of 100 frames keeps a routine that never finishes from hanging the test. A result of
    // 100 may thus mean that it was still running.
    int frames = 0;
    while (world->routines().IsRunning(running) && frames < 100) Frames(1), ++frames;
    return frames;
  }
  // Returns n lists, starting over when the stage has fewer: with 3 authored lists and n = 5 the
  // indices are 0, 1, 2, 0, 1. The stage needs at least one list when n is above zero.
  std::vector<engine::Handle<ScheduleList>> Lists(size_t n) const {
    const std::vector<ScheduleList*> authored = stage->gameObject().GetComponentsInChildren<ScheduleList>();
    std::vector<engine::Handle<ScheduleList>> out;
    for (size_t i = 0; i < n; ++i) out.emplace_back(authored[i % authored.size()]);
    return out;
  }
  // Compares x and z only, within a millimetre-sized tolerance of 0.001 units. Height is left out,
  // so a caller that cares about it checks y separately.
  static bool SameFlatPlace(glm::vec3 a, glm::vec3 b) {
    return std::abs(a.x - b.x) < 1e-3f && std::abs(a.z - b.z) < 1e-3f;
  }

  StageConfig* stage = nullptr;
  engine::GameObject *blue = nullptr, *green = nullptr, *keeper = nullptr;
  EnemiesManager* enemies = nullptr;
  EnemiesManager::Spawns spawns;
};

TEST_F(EnemiesManagerTest, TemplatesAndSpawnPositionsRotateIndependently) {
  EXPECT_EQ(ObjectPool::CountPooled(blue), EnemiesManager::kCrewmatesReady) << "pools made ready at start";
  EXPECT_EQ(ObjectPool::CountPooled(keeper), EnemiesManager::kGoldKeepersReady);
  const auto lists = Lists(5);
  // The number of lists sets the number of crewmates: five lists give five NPCs. Spawning one per
  // frame puts at least four frames between the first and the last.
  const int frames = Run(enemies->DoInitNormalMode(spawns, lists));
  EXPECT_GE(frames, 4) << "one crewmate per frame";
  ASSERT_EQ(enemies->EnemiesCount(), 5);
  const int blueId = blue->GetComponent<EnemyController>()->id, greenId = green->GetComponent<EnemyController>()->id;
  // With two templates and two positions, NPCs 0, 2 and 4 are blue at spawns[0], and NPCs 1 and 3
  // are green at spawns[1].
  for (size_t i = 0; i < 5; ++i) {
    EnemyController& npc = *enemies->list()[i];
    EXPECT_EQ(npc.id, i % 2 == 0 ? blueId : greenId) << i;
    EXPECT_TRUE(SameFlatPlace(npc.transform().position(), spawns[i % 2]->position())) << i;
    EXPECT_EQ(npc.transform().position().y, 0.f);
    EXPECT_EQ(npc.schedules, lists[i]->Schedules()) << "crewmate " << i << " works list " << i;
    EXPECT_EQ(npc.transform().parent(), &enemies->transform());
  }
  // Blue NPCs stand at 0, 2 and 4 and all are alive, so the first in list order is expected.
  EXPECT_EQ(enemies->FirstLivingWithId(blueId), enemies->list()[0].get());
}

TEST_F(EnemiesManagerTest, GoldKeepersWalkAShuffledPickOfTheStagesPoints) {
  // Two points only: every keeper walks both, in some order.
  std::vector<SchedulePoint*> all = stage->gameObject().GetComponentsInChildren<SchedulePoint>();
  ASSERT_GE(all.size(), 2u);
  // Narrowing the stage to two points makes the content of every route known, leaving only the
  // order to chance.
  stage->allSchedulePoints = {all[0], all[1]};
  Run(enemies->DoInitCrazyMode(spawns, stage, 6));
  ASSERT_EQ(enemies->EnemiesCount(), 6);
  std::set<const SchedulePoint*> firsts;
  for (const auto& npc : enemies->list()) {
    ASSERT_EQ(npc->schedules.size(), 2u);
    // A set ignores order, so it equals the two points whichever comes first. It would also shrink
    // to one element if a route repeated a point.
    std::set<const SchedulePoint*> points{npc->schedules[0].get(), npc->schedules[1].get()};
    EXPECT_EQ(points, (std::set<const SchedulePoint*>{all[0], all[1]}));
    firsts.insert(npc->schedules[0].get());
    EXPECT_NE(dynamic_cast<GoldKeeperController*>(npc.get()), nullptr);
  }
  // Size 2 means that each point came first at least once among the six routes.
  EXPECT_EQ(firsts.size(), 2u) << "six shuffles of two points do not all agree (seeded)";

  // With the whole stage to pick from, a route takes 3 to 6 points.
  enemies->ClearAll();
  // The full list replaces the two points before the second run, since the routes are picked from
  // allSchedulePoints.
  stage->allSchedulePoints.clear();
  for (SchedulePoint* p : all) stage->allSchedulePoints.emplace_back(p);
  Run(enemies->DoInitCrazyMode(spawns, stage, 8));
  for (const auto& npc : enemies->list()) {
    const int n = static_cast<int>(npc->schedules.size());
    // A stage with fewer points than kRouteMin cannot fill a minimum route, so the lower bound
    // drops to the number of points it has.
    EXPECT_GE(n, std::min<int>(EnemiesManager::kRouteMin, static_cast<int>(all.size())));
    EXPECT_LE(n, EnemiesManager::kRouteMax);
  }
}

TEST_F(EnemiesManagerTest, NothingIsSpawnedWithoutListsPositionsOrWhenSwitchedOff) {
  // Each empty argument is tried with a valid partner, so either one alone has to prevent
  // spawning.
  Run(enemies->DoInitNormalMode({}, Lists(3)));
  Run(enemies->DoInitNormalMode(spawns, {}));
  EXPECT_EQ(enemies->EnemiesCount(), 0);
  // The switch is set with valid positions and lists, which leaves it as the only reason for an
  // empty result in both modes.
  enemies->ignoreSpawnEnemy = true;
  Run(enemies->DoInitNormalMode(spawns, Lists(3)));
  Run(enemies->DoInitCrazyMode(spawns, stage, 3));
  EXPECT_EQ(enemies->EnemiesCount(), 0);
}

TEST_F(EnemiesManagerTest, BodiesAreHiddenOnceAndClearingReturnsEveryNpcToThePool) {
  Run(enemies->DoInitNormalMode(spawns, Lists(4)));
  ASSERT_EQ(enemies->EnemiesCount(), 4);
  GameStateManager::Ready();
  GameStateManager::Play();
  EnemyController& a = *enemies->list()[0];
  EnemyController& b = *enemies->list()[1];
  // Two of four are hit, leaving indices 2 and 3 alive for the checks on the living further down.
  a.DoHit(AttackType::Normal);
  b.DoHit(AttackType::Normal);
  EXPECT_EQ(enemies->LivingCount(), 2);
  EXPECT_EQ(enemies->DeadIds().size(), 2u);

  // Naming b, the second body, shows that the argument selects by object and not by list order.
  // The call without an argument then takes the remaining dead.
  enemies->HiddenDeadBody(&b.gameObject());
  EXPECT_FALSE(a.isHiddenDead);
  EXPECT_TRUE(b.isHiddenDead) << "only the named body";
  enemies->HiddenDeadBody();
  EXPECT_TRUE(a.isHiddenDead);
  const int hiddenLayer = world->layers().NameToLayer(EnemyController::DIE_HIDDEN_LAYER);
  EXPECT_EQ(a.gameObject().layer(), hiddenLayer);
  for (size_t i = 2; i < 4; ++i) EXPECT_FALSE(enemies->list()[i]->isHiddenDead) << "the living are left alone";

  enemies->StopAll();
  for (size_t i = 2; i < 4; ++i) EXPECT_TRUE(enemies->list()[i]->agent->isStopped);

  enemies->ClearAll();
  EXPECT_EQ(enemies->EnemiesCount(), 0);
  Frames(1);
  // Four lists used both templates in turn, so the two pools are added up: none still out, and all
  // four NPCs back.
  EXPECT_EQ(ObjectPool::CountSpawned(blue) + ObjectPool::CountSpawned(green), 0);
  EXPECT_EQ(ObjectPool::CountPooled(blue) + ObjectPool::CountPooled(green), 4);
}

}  // namespace
