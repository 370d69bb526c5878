#include "world/GoldContainer.h"

#include <stdexcept>

#include "core/EventDispatcher.h"
#include "core/GameStateManager.h"
#include "core/Messages.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/templates/TemplateRefs.h"
#include "world/SpawnPoint.h"

void GoldContainer::DescribeFields(engine::FieldList<GoldContainer>& f) {
  f.AddCustom("spawnInterval", [](GoldContainer& g, const nlohmann::json& v) -> std::string {
    if (!v.is_number() || v.get<float>() <= 0.f) return "expected a number of seconds above 0";
    g.spawnInterval = v.get<float>();
    return "";
  });
  f.AddCustom("spawnPoints", [](GoldContainer& g, const nlohmann::json& v) {
    return engine::TemplateRefs::ReadList(v, g.spawnPoints);
  });
}

void GoldContainer::DoActive() {
  elapsed = 0.f;
  isActive = true;
}

void GoldContainer::Config() {
  spawnPoints.clear();
  for (SpawnPoint* point : gameObject().GetComponentsInChildren<SpawnPoint>(true))
    spawnPoints.emplace_back(&point->transform());
}

void GoldContainer::OnEnable() {
  // Idle until the stage preparation arms it, whatever state the pooled or copied object was left in.
  elapsed = 0.f;
  isActive = false;
  if (spawnPoints.empty()) throw std::runtime_error(name() + kNoSpawnPoints);
}

void GoldContainer::LateUpdate() {
  if (GameStateManager::CurrentState() != GameState::Play || !isActive || spawnCount >= count()) return;
  if (elapsed < spawnInterval) {
    elapsed += world().time().deltaTime();
    return;
  }
  elapsed = 0.f;
  MessageGoldSpawn drop;
  drop.position = DropPosition(spawnCount % count());
  EventDispatcherExtension::PostEvent(*this, EventID::OnGoldSpawn, EventParam(drop));
  ++spawnCount;
}

glm::vec3 GoldContainer::DropPosition(int index) const {
  // A marker removed since authoring still drops its piece (from the container itself), so a gold stage's count of
  // pieces can always be reached.
  const engine::Transform* point = spawnPoints[static_cast<size_t>(index)].get();
  return point ? point->position() : transform().position();
}
