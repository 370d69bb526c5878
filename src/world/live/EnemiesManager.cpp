/*
 * Fills the stage with pooled NPCs and answers questions about them from list_. The two DoInit
 * routines add one NPC per frame, each placed by SpawnFrom and given its schedule before it is
 * listed; queries, body hiding and StopAll then walk that list. Entries are handles and are tested
 * before use, since an NPC can be destroyed while still listed. Dead NPCs stay listed until
 * ClearAll, which DeadIds and HiddenDeadBody depend on.
 */
#include "world/live/EnemiesManager.h"

#include <algorithm>

#include "core/ManagerInstance.h"
#include "core/ObjectPool.h"
#include "engine/scene/HandleImpl.h"
#include "engine/scene/World.h"
#include "engine/templates/TemplateRefs.h"
#include "engine/util/Random.h"
#include "world/live/StageEffects.h"

EnemiesManager* EnemiesManager::instance() { return ManagerInstance<EnemiesManager>::Get(); }

void EnemiesManager::Awake() { ManagerInstance<EnemiesManager>::Publish(*this); }

void EnemiesManager::OnDestroy() { ManagerInstance<EnemiesManager>::Withdraw(*this); }

void EnemiesManager::Start() {
  for (const auto& t : crewmateTemplates)
    if (t) ObjectPool::CreatePool(t.get(), kCrewmatesReady);
  for (const auto& t : goldKeeperTemplates)
    if (t) ObjectPool::CreatePool(t.get(), kGoldKeepersReady);
}

int EnemiesManager::LivingCount() const {
  return static_cast<int>(std::count_if(list_.begin(), list_.end(), [](const Npc& n) { return n && !n->isDead; }));
}

EnemyController* EnemiesManager::FirstLivingWithId(int id) const {
  for (const Npc& npc : list_)
    if (npc && !npc->isDead && npc->id == id) return npc.get();
  return nullptr;
}

std::vector<int> EnemiesManager::LivingIds() const {
  std::vector<int> ids;
  for (const Npc& npc : list_)
    if (npc && !npc->isDead) ids.push_back(npc->id);
  return ids;
}

std::vector<int> EnemiesManager::DeadIds() const {
  std::vector<int> ids;
  for (const Npc& npc : list_)
    if (npc && npc->isDead) ids.push_back(npc->id);
  return ids;
}

EnemyController* EnemiesManager::SpawnFrom(const std::vector<engine::Handle<engine::GameObject>>& templates, int i,
                                           const Spawns& spawnPoints) {
  // Templates and spawn points are each used in turn: with 3 templates and 2 points, i = 4 takes
  // template 1 and point 0. Both lists must be non-empty, which the two routines check first, or
  // the modulo would divide by zero.
  const auto& templ = templates[static_cast<size_t>(i) % templates.size()];
  const auto& spawn = spawnPoints[static_cast<size_t>(i) % spawnPoints.size()];
  if (!templ || !spawn) return nullptr;
  const glm::vec3 at = spawn->position();
  engine::GameObject* copy = ObjectPool::Spawn(templ.get(), &gameObject(), at);
  EnemyController* npc = copy ? copy->GetComponent<EnemyController>() : nullptr;
  if (npc) npc->Init(at);
  return npc;
}

// The lists are taken by value because the routine lives on across frames, when the caller's own
// lists may be gone.
engine::Routine EnemiesManager::DoInitNormalMode(Spawns spawnPoints,
                                                 std::vector<engine::Handle<ScheduleList>> scheduleList) {
  if (ignoreSpawnEnemy || spawnPoints.empty() || scheduleList.empty() || crewmateTemplates.empty()) co_return;
  for (size_t i = 0; i < scheduleList.size(); ++i) {
    EnemyController* npc = SpawnFrom(crewmateTemplates, static_cast<int>(i), spawnPoints);
    // One failed spawn ends the whole filling and leaves the NPCs already listed in place.
    if (!npc) co_return;
    if (const ScheduleList* schedules = scheduleList[i].get())
      npc->InitSchedule(schedules->Schedules());
    else
      npc->InitSchedule({});
    list_.emplace_back(npc);
    co_await engine::NextFrame{};
  }
}

engine::Routine EnemiesManager::DoInitCrazyMode(Spawns spawnPoints, engine::Handle<StageConfig> stage, int count) {
  if (ignoreSpawnEnemy || spawnPoints.empty() || goldKeeperTemplates.empty()) co_return;
  engine::Random& random = world().random();
  for (int i = 0; i < count; ++i) {
    EnemyController* npc = SpawnFrom(goldKeeperTemplates, i, spawnPoints);
    if (!npc) co_return;
    std::vector<engine::Handle<SchedulePoint>> route;
    // Fetched again for each NPC, as the stage can go away between frames; the route is then
    // empty.
    if (stage) route = stage->AllSchedulePoints();
    random.ShuffleByGuid(route);
    const size_t keep = static_cast<size_t>(random.Range(kRouteMin, kRouteMax + 1));
    // Cutting a shuffled list gives a random selection. If keep is 5, a route of 12 points is cut
    // to 5 and one of 3 stays whole.
    if (route.size() > keep) route.resize(keep);
    npc->InitSchedule(route);
    list_.emplace_back(npc);
    co_await engine::NextFrame{};
  }
}

void EnemiesManager::ClearAll() {
  list_.clear();
  // Recycles by template rather than by list_, which also catches a copy that SpawnFrom spawned
  // but rejected for having no EnemyController.
  for (const auto& t : crewmateTemplates)
    if (t) ObjectPool::RecycleAll(t.get());
  for (const auto& t : goldKeeperTemplates)
    if (t) ObjectPool::RecycleAll(t.get());
}

void EnemiesManager::HiddenDeadBody(const engine::GameObject* dead) {
  for (const Npc& npc : list_) {
    // Bodies already hidden are passed over, so they get no second puff.
    if (!npc || !npc->isDead || npc->isHiddenDead) continue;
    // A null dead means every body still showing.
    if (dead && &npc->gameObject() != dead) continue;
    npc->DoHidden();
    StageEffects::SpawnCleanPortalEfx(npc->transform().position(), kCleanEffectTime);
  }
}

void EnemiesManager::StopAll() {
  for (const Npc& npc : list_)
    if (npc && !npc->isDead) npc->ResetMoveParams();
}

void EnemiesManager::DescribeFields(engine::FieldList<EnemiesManager>& f) {
  f.Add("ignoreSpawnEnemy", &EnemiesManager::ignoreSpawnEnemy);
  f.AddCustom("crewmateTemplates", [](EnemiesManager& m, const nlohmann::json& v) {
    return engine::TemplateRefs::ReadList(v, m.crewmateTemplates);
  });
  f.AddCustom("goldKeeperTemplates", [](EnemiesManager& m, const nlohmann::json& v) {
    return engine::TemplateRefs::ReadList(v, m.goldKeeperTemplates);
  });
}
