/*
 * Collects the stage's parts from the objects below this one and answers questions about them.
 * DoInit fills the lists over several frames, and MissionCount, GoldCount and GetNextPortal read
 * them, so before it has run they return 0 or null. NpcSpawnPoints depends on the loaded spawn
 * points alone.
 */
#include "world/StageConfig.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/HandleImpl.h"
#include "engine/templates/TemplateRefs.h"
#include "engine/util/DebugMode.h"

template <class T>
std::vector<engine::Handle<T>> StageConfig::Gather() const {
  std::vector<engine::Handle<T>> out;
  for (T* found : gameObject().GetComponentsInChildren<T>()) out.emplace_back(found);
  return out;
}

std::vector<engine::Handle<engine::Transform>> StageConfig::NpcSpawnPoints() const {
  // With no points, begin() + 1 would step past the end; with one, there is only the player's.
  // Four points give three for NPCs.
  if (spawnPoints.size() < 2) return {};
  return {spawnPoints.begin() + 1, spawnPoints.end()};
}

int StageConfig::GoldCount() const { return golds ? golds->count() : 0; }

int StageConfig::MissionCount() const {
  int missions = 0;
  for (const auto& list : enemySchedules) {
    if (!list) continue;
    // The condition adds 1 or 0, so a list of WORK, WAIT, WORK counts 2; handles that no longer
    // resolve count as nothing.
    for (const auto& point : list->Schedules()) missions += point && point->scheduleType == ScheduleType::WORK;
  }
  return missions;
}

InteractPortal* StageConfig::GetNextPortal(int index) const {
  const int count = static_cast<int>(portals.size());
  if (count == 0) return nullptr;
  // C++ remainders keep the sign, hence the second step: with 4 vents, index 4 gives 0 and index
  // -1 gives (-1 + 4) % 4 = 3.
  const int at = ((index % count) + count) % count;
  return portals[static_cast<size_t>(at)].get();
}

engine::Routine StageConfig::DoInit(GameMode gameMode) {
  surface = Gather<engine::NavMeshSurface>();
  for (const auto& s : surface) {
    if (s) s->BuildNavMesh();
    // Waiting after each surface puts at most one rebuild in a frame.
    co_await engine::EndOfFrame{};
  }
  co_await engine::WaitSeconds{kSettleTime};

  enemySchedules = Gather<ScheduleList>();
  if (enemySchedules.empty()) engine::DebugMode::Log(kNoScheduleWarning);
  portals = Gather<InteractPortal>();
  for (size_t i = 0; i < portals.size(); ++i) portals[i]->portIndex = static_cast<int>(i);
  co_await engine::NextFrame{};

  std::vector<engine::Handle<GoldContainer>> containers = Gather<GoldContainer>();
  // Only the first container found is used; any others are never armed here.
  golds = containers.empty() ? engine::Handle<GoldContainer>() : containers.front();
  if (golds && gameMode == GameMode::Gold) golds->DoActive();
  co_await engine::NextFrame{};

  // Cleared first, so preparing again for another mode leaves no points from a crazy one.
  allSchedulePoints.clear();
  if (gameMode == GameMode::Crazy) allSchedulePoints = Gather<SchedulePoint>();
}

void StageConfig::DescribeFields(engine::FieldList<StageConfig>& f) {
  f.AddCustom("spawnPoints",
              [](StageConfig& s, const nlohmann::json& v) { return engine::TemplateRefs::ReadList(v, s.spawnPoints); });
}
