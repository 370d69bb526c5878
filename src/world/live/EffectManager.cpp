/*
 * Spawns pooled effects through static calls that find the live manager and do nothing without
 * one. A puff gets a delayed call that recycles it after the given time; a money text is started
 * by DoInit and left to recycle itself. The delayed calls all hang on the manager's own transform,
 * which serves as the one key for cancelling them when the stage resets or the manager is
 * destroyed.
 */
#include "world/live/EffectManager.h"

#include "core/GameStateManager.h"
#include "core/ManagerInstance.h"
#include "core/ObjectPool.h"
#include "engine/scene/World.h"
#include "engine/templates/TemplateRefs.h"
#include "engine/tween/TweenManager.h"

namespace {
constexpr const char* kEffectsStateKey = "EffectManager";
}

void EffectManager::DescribeFields(engine::FieldList<EffectManager>& f) {
  f.AddCustom("cleanPortalEfxTemplate", [](EffectManager& m, const nlohmann::json& v) {
    return engine::TemplateRefs::Read(v, m.cleanPortalEfxTemplate);
  });
  f.AddCustom("ventPortalEfxTemplate", [](EffectManager& m, const nlohmann::json& v) {
    return engine::TemplateRefs::Read(v, m.ventPortalEfxTemplate);
  });
  f.AddCustom("moneyEfxTemplate", [](EffectManager& m, const nlohmann::json& v) {
    return engine::TemplateRefs::Read(v, m.moneyEfxTemplate);
  });
}

EffectManager* EffectManager::instance() { return ManagerInstance<EffectManager>::Get(); }

void EffectManager::Awake() {
  ManagerInstance<EffectManager>::Publish(*this);
  GameStateManager::Subscribe(this, kEffectsStateKey,
                              [this](GameState current, GameState, const EventParam&) { OnStateChanged(current); });
  CreatePools();
}

// Templates handed over after creation (a manager made in code) get their pools here.
void EffectManager::Start() { CreatePools(); }

void EffectManager::OnDestroy() {
  ManagerInstance<EffectManager>::Withdraw(*this);
  world().tweens().KillTarget(&transform());
}

void EffectManager::CreatePools() {
  // All three templates must be set before any pool is made; until then the flag stays false and
  // Start gets a second try after Awake. Once set, the flag keeps Start from making the pools
  // twice.
  if (poolsCreated_ || !cleanPortalEfxTemplate || !ventPortalEfxTemplate || !moneyEfxTemplate) return;
  poolsCreated_ = true;
  ObjectPool::CreatePool(cleanPortalEfxTemplate.get(), kCleanPoolSize);
  ObjectPool::CreatePool(ventPortalEfxTemplate.get(), kVentPoolSize);
  ObjectPool::CreatePool(moneyEfxTemplate.get(), kMoneyPoolSize);
}

void EffectManager::SpawnVentPortalEfx(glm::vec3 position, float time) {
  if (EffectManager* m = instance()) m->SpawnTimed(m->ventPortalEfxTemplate.get(), position, time);
}

void EffectManager::SpawnCleanPortalEfx(glm::vec3 position, float time) {
  if (EffectManager* m = instance()) m->SpawnTimed(m->cleanPortalEfxTemplate.get(), position, time);
}

void EffectManager::SpawnMoneyEfx(const std::string& money, glm::vec3 position) {
  EffectManager* m = instance();
  if (!m || !m->moneyEfxTemplate) return;
  if (EfxMoney* efx = ObjectPool::Spawn(m->moneyEfxTemplate.get(), &m->gameObject())) efx->DoInit(money, position);
}

void EffectManager::SpawnTimed(engine::GameObject* prefab, glm::vec3 position, float time) {
  if (!prefab) return;
  engine::GameObject* efx = ObjectPool::Spawn(prefab, &gameObject(), position);
  if (!efx) return;
  // The timer keeps a handle, not the raw pointer, because the puff may be destroyed before the
  // time runs out.
  const engine::Handle<engine::GameObject> spawned(efx);
  // A timer on the manager's own transform, so one kill on it cancels every pending hand-back.
  world()
      .tweens()
      .DelayedCall(time,
                   [spawned] {
                     // Skips a puff that has already gone back to the pool.
                     if (spawned && ObjectPool::IsSpawned(spawned.get())) ObjectPool::Recycle(spawned.get());
                   })
      .SetTarget(&transform())
      .SetLink(engine::Handle<EffectManager>(this));
}

void EffectManager::OnStateChanged(GameState current) {
  if (current == GameState::Init || current == GameState::Idle) PutAwayPuffs();
}

void EffectManager::PutAwayPuffs() {
  // Timers go first: a stale one could find its puff spawned again for the next stage, pass the
  // IsSpawned test and recycle it too early.
  world().tweens().KillTarget(&transform());
  if (cleanPortalEfxTemplate) ObjectPool::RecycleAll(cleanPortalEfxTemplate.get());
  if (ventPortalEfxTemplate) ObjectPool::RecycleAll(ventPortalEfxTemplate.get());
}
