/*
 * Turns death events into floor stains and takes them back. OnEnemyDie spawns a pooled stain and
 * stores it with the NPC it belongs to; LateUpdate checks those pairs each frame to see whether
 * the body is still there, and a state change to Init or Idle drops them all. Listening for deaths
 * follows enable and disable.
 */
#include "world/live/BloodStains.h"

#include "core/EventDispatcher.h"
#include "core/GameStateManager.h"
#include "core/Messages.h"
#include "core/ObjectPool.h"

namespace {
constexpr const char* kStateKey = "BloodStains";

bool LeavesItsOwnMark(AttackType attack) { return attack == AttackType::Pistol || attack == AttackType::Bazooka; }
}  // namespace

void BloodStains::Awake() {
  GameStateManager::Subscribe(this, kStateKey, [this](GameState current, GameState, const EventParam&) {
    if (current == GameState::Init || current == GameState::Idle) PutAwayAll();
  });
}

void BloodStains::Start() {
  if (poolCreated_ || !stainTemplate) return;
  poolCreated_ = true;
  ObjectPool::CreatePool(stainTemplate.get(), kPoolSize);
}

void BloodStains::OnEnable() {
  EventDispatcherExtension::RegisterListener(*this, EventID::OnEnemyDie,
                                             EventCallback::Of(this, &BloodStains::OnEnemyDie));
}

void BloodStains::OnDisable() {
  EventDispatcherExtension::RemoveListener(*this, EventID::OnEnemyDie,
                                           EventCallback::Of(this, &BloodStains::OnEnemyDie));
}

void BloodStains::OnEnemyDie(const EventParam& param) {
  const MessageEnemyDie* msg = param.As<MessageEnemyDie>();
  if (!msg || !msg->go || !stainTemplate || msg->attack == AttackType::None || LeavesItsOwnMark(msg->attack)) return;
  EnemyController* npc = msg->go->GetComponent<EnemyController>();
  if (!npc) return;
  glm::vec3 at = npc->transform().position();
  // Puts the stain on the floor whatever height the NPC died at.
  at.y = 0.f;
  if (engine::GameObject* stain = ObjectPool::Spawn(stainTemplate.get(), &gameObject(), at))
    stains_.push_back({stain, npc});
}

void BloodStains::LateUpdate() {
  for (size_t i = 0; i < stains_.size();) {
    const Stain& s = stains_[i];
    // A pooled NPC brought back to life for reuse fails the isDead test, so its old stain is not
    // kept for the new life.
    const bool bodyGone =
        !s.body || s.body->isHiddenDead || !s.body->isDead || !s.body->gameObject().activeInHierarchy();
    if (!bodyGone && s.stain) {
      ++i;
      continue;
    }
    // The stain may already be gone or back in the pool; then just the entry goes. Erasing moves
    // the next pair into slot i, so i stays put.
    if (s.stain && ObjectPool::IsSpawned(s.stain.get())) ObjectPool::Recycle(s.stain.get());
    stains_.erase(stains_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void BloodStains::PutAwayAll() {
  for (const Stain& s : stains_)
    if (s.stain && ObjectPool::IsSpawned(s.stain.get())) ObjectPool::Recycle(s.stain.get());
  stains_.clear();
}
