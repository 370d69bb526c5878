/*
 * Gives an NPC its sight. While a collider stays in the trigger, a sight line is cast to it, and
 * the first body or impostor seen is posted as a scan event. The `scanned` latch then blocks
 * further posts until the view finishes a timed resize, a vote has ended and a delay has passed,
 * or the component is enabled again. The size of the view follows the player's wins and streaks,
 * is set when the controller is initialised, and changes with later events; the visible cone is
 * switched separately from it.
 */
#include "npc/InteractRadaEnemy.h"

#include <algorithm>

#include "characters/FiniteState.h"
#include "core/EventDispatcher.h"
#include "core/GameStateManager.h"
#include "core/Messages.h"
#include "data/DataManager.h"
#include "data/GameConfig.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "npc/DieFiniteState.h"
#include "npc/EnemyController.h"
#include "npc/NpcConfig.h"
#include "npc/NpcDifficulty.h"
#include "npc/NpcLayers.h"
#include "npc/SightLine.h"

namespace {
const char* const kRadaStateKey = "InteractRadaEnemy";

// Returns an empty string on success and a message on failure, in which case `out` keeps its old
// value. Names are combined bit by bit, so layers 3 and 5 give 8 + 32 = 40, and the number -1
// selects all 32 layers. An empty list gives 0, which Awake takes as unset.
std::string ReadMask(const nlohmann::json& v, std::uint32_t& out) {
  if (v.is_number_integer()) {
    out = static_cast<std::uint32_t>(v.get<long long>());
    return "";
  }
  if (!v.is_array()) return "expected a layer mask (a number) or a list of layer names";
  std::uint32_t mask = 0;
  for (const auto& item : v) {
    const int layer = item.is_string() ? engine::World::Current().layers().NameToLayer(item.get<std::string>()) : -1;
    if (layer < 0) return "unknown layer " + item.dump();
    mask |= 1u << layer;
  }
  out = mask;
  return "";
}

// The object a sighting names: the NPC that owns the collider's object (its body may sit on a child), else the
// collider's own object.
engine::GameObject& SightedObject(engine::Collider& other) {
  if (EnemyController* owner = other.gameObject().GetComponentInParent<EnemyController>()) return owner->gameObject();
  return other.gameObject();
}
}  // namespace

void InteractRadaEnemy::Awake() {
  // References set by the template win; the searches only fill the empty ones.
  if (!controller) controller = gameObject().GetComponentInParent<EnemyController>();
  if (!viewRange) viewRange = &transform();
  // Read once here, before the methods below rescale the view, since a later reading could pick up
  // a changed size.
  scaleOrigin = viewRange->localScale().x;
  if (enviMask == 0) enviMask = NpcLayers::ViewRayMask(world().layers());
  physics_ = &world().system<engine::PhysicsWorld>();
}

void InteractRadaEnemy::OnEnable() {
  // Clears what an earlier use of the same object left behind, so a respawned NPC starts with an
  // open latch and no widening.
  scanned = false;
  scaleExtend = 0.f;
  lightOff = false;
  ShowCone(false);
  // Read directly because the subscription below reports changes, not the state already in force.
  playing_ = GameStateManager::CurrentState() == GameState::Play;
  using Self = InteractRadaEnemy;
  EventDispatcherExtension::RegisterListener(*this, EventID::OnEnemyInit, EventCallback::Of(this, &Self::OnEnemyInit));
  EventDispatcherExtension::RegisterListener(*this, EventID::OnEnemyIncreaseScanView,
                                             EventCallback::Of(this, &Self::OnEnemyIncreaseScanView));
  EventDispatcherExtension::RegisterListener(*this, EventID::OnEnemyFirstBlood,
                                             EventCallback::Of(this, &Self::OnEnemyFirstBlood));
  EventDispatcherExtension::RegisterListener(*this, EventID::OnBuffActive,
                                             EventCallback::Of(this, &Self::OnBuffActive));
  EventDispatcherExtension::RegisterListener(*this, EventID::OnBuffDeActive,
                                             EventCallback::Of(this, &Self::OnBuffDeActive));
  EventDispatcherExtension::RegisterListener(*this, EventID::OnFSMStateEnter,
                                             EventCallback::Of(this, &Self::OnFSMStateEnter));
  GameStateManager::Subscribe(this, kRadaStateKey, [this](GameState current, GameState last, const EventParam&) {
    OnStateChanged(current, last);
  });
}

void InteractRadaEnemy::OnDisable() {
  using Self = InteractRadaEnemy;
  EventDispatcherExtension::RemoveListener(*this, EventID::OnEnemyInit, EventCallback::Of(this, &Self::OnEnemyInit));
  EventDispatcherExtension::RemoveListener(*this, EventID::OnEnemyIncreaseScanView,
                                           EventCallback::Of(this, &Self::OnEnemyIncreaseScanView));
  EventDispatcherExtension::RemoveListener(*this, EventID::OnEnemyFirstBlood,
                                           EventCallback::Of(this, &Self::OnEnemyFirstBlood));
  EventDispatcherExtension::RemoveListener(*this, EventID::OnBuffActive, EventCallback::Of(this, &Self::OnBuffActive));
  EventDispatcherExtension::RemoveListener(*this, EventID::OnBuffDeActive,
                                           EventCallback::Of(this, &Self::OnBuffDeActive));
  EventDispatcherExtension::RemoveListener(*this, EventID::OnFSMStateEnter,
                                           EventCallback::Of(this, &Self::OnFSMStateEnter));
  GameStateManager::Unsubscribe(this, kRadaStateKey);
  // Cancels the delayed reopening from OnStateChanged, which would otherwise still act on this
  // component while it is disabled.
  world().tweens().KillTarget(this);
}

bool InteractRadaEnemy::Alive() const { return controller && !controller->isDead; }

// True when the event carries this NPC's own object; the handlers use it to ignore events meant
// for others.
bool InteractRadaEnemy::Names(const EventParam& param) const {
  return controller && param.gameObject() == &controller->gameObject();
}

void InteractRadaEnemy::OnTriggerStay(engine::Collider& other) {
  if (!playing_ || ignoreScan || !Alive()) return;
  engine::RaycastHit hit;
  // Counts every cast, while sightCount counts the casts that found a body or an impostor,
  // including those made after the latch has closed.
  ++rayCount;
  const SightResult seen =
      SightLine::Cast(*physics_, controller->transform().position(), other.transform().position(), enviMask, hit);
  if (seen != SightResult::Body && seen != SightResult::Impostor) return;
  ++sightCount;
  if (scanned) return;
  const bool playerScanned = seen == SightResult::Impostor;
  // An impostor is named by the collider's own object, whereas a body is traced up to the NPC that
  // owns it.
  engine::GameObject& victim = playerScanned ? other.gameObject() : SightedObject(other);
  scanned = true;
  EventDispatcherExtension::PostEvent(
      *this, EventID::OnEnemyScanDie,
      MessageEnemyScanDie{controller->gameObject().handle(), victim.handle(), playerScanned});
}

// Sets one scale on all three axes, at once when `time` is zero or less. Only the timed path
// clears `scanned`, on completion, so an instant resize leaves the latch as it was.
void InteractRadaEnemy::SetViewRangeScale(float scale, float time) {
  if (!viewRange) return;
  engine::Transform* range = viewRange.get();
  // A running resize has to stop first, or it would go on overwriting the new scale.
  world().tweens().KillTarget(range);
  if (time <= 0.f) {
    range->SetLocalScale(glm::vec3(scale));
    return;
  }
  world()
      .tweens()
      .To([range] { return range->localScale().x; }, [range](float s) { range->SetLocalScale(glm::vec3(s)); }, scale,
          time)
      .SetTarget(range)
      .SetLink(viewRange)
      .OnComplete([this] { scanned = false; });
}

void InteractRadaEnemy::SetViewByLevel() {
  GameConfig& config = NpcConfig::Get();
  const UserData* user = DataManager::UserData();
  // Without user data the player counts as having no wins and no streaks.
  const int totalWin = user ? user->totalWin : 0;
  const int maxLevel = config.maxLevelDifficult();
  // Both sides are cast so the share keeps its fraction: 5 wins of 20 levels pass 0.25, where
  // integer division would pass 0.
  scaleByLevel = NpcDifficulty::GetDiff(config.rangeViewMin(), config.rangeViewMax(),
                                        static_cast<float>(totalWin) / static_cast<float>(maxLevel));
  const float winStreak = user ? static_cast<float>(user->winStreak) : 0.f;
  const float loseStreak = user ? static_cast<float>(user->loseStreak) : 0.f;
  // The streak counts up to one full step. A streak of 2 with step 4 and scale 0.5 gives 0.5 × 0.5
  // = 0.25, so the view grows by a quarter; from 4 wins on it stays at half.
  const float w = std::clamp(winStreak / config.winStreakStep(), 0.f, 1.f) * config.winStreakScale();
  if (w > 0.f) {
    scaleByLevel *= 1.f + w;
  } else {
    // Looked at only when there is no win bonus, so the two never combine. A losing streak of 3
    // with step 4 and scale 0.4 gives 0.3, leaving 0.7 of the size.
    const float l = std::clamp(loseStreak / config.loseStreakStep(), 0.f, 1.f) * config.loseStreakScale();
    if (l > 0.f) scaleByLevel *= 1.f - l;
  }
  SetViewRangeScale(currentScale(), 0.f);
}

void InteractRadaEnemy::OnEnemyInit(const EventParam& param) {
  if (Names(param)) SetViewByLevel();
}

void InteractRadaEnemy::OnEnemyIncreaseScanView(const EventParam& param) {
  if (!Names(param) || !Alive() || NpcConfig::Get().becomeKiller != 1) return;
  // The total stops at 1: steps of 0.4 give 0.4, 0.8, then 1.
  scaleExtend = std::clamp(scaleExtend + NpcConfig::Get().scaleExtendAfterScan, 0.f, 1.f);
  // The timed resize also runs when the total is already at its limit, and its completion lets the
  // NPC report again.
  SetViewRangeScale(currentScale(), kWidenTime);
}

// The cone stays hidden from OnEnable until this event, though the trigger can already report
// sightings before it.
void InteractRadaEnemy::OnEnemyFirstBlood() {
  if (Alive() && !lightOff) ShowCone(true);
}

void InteractRadaEnemy::OnBuffActive(const EventParam& param) {
  const MessageBuff* buff = param.As<MessageBuff>();
  // Zero scale with zero time closes the view immediately and also stops a widening in progress.
  if (buff && buff->eventID == EventID::OnUILightOffClick && Alive()) SetViewRangeScale(0.f, 0.f);
}

void InteractRadaEnemy::OnBuffDeActive(const EventParam& param) {
  const MessageBuff* buff = param.As<MessageBuff>();
  if (!buff || buff->eventID != EventID::OnUILightOffClick || !Alive()) return;
  lightOff = true;
  SetViewRangeScale(currentScale(), 0.f);
}

void InteractRadaEnemy::OnFSMStateEnter(const EventParam& param) {
  const FiniteState* state = FiniteState::FromEvent(param);
  // Enter events of other characters and other states arrive here too, so both the owner and the
  // state type are checked before the cone is hidden.
  if (state && controller && state->character == controller.get() && dynamic_cast<const DieFiniteState*>(state))
    ShowCone(false);
}

void InteractRadaEnemy::OnStateChanged(GameState current, GameState last) {
  playing_ = current == GameState::Play;
  // The play flag above follows every change, but only a return from voting reopens the scan.
  if (current != GameState::Play || last != GameState::Voting) return;
  // Drops a reopening still pending from an earlier vote, which could clear the latch before the
  // new delay is over.
  world().tweens().KillTarget(this);
  world().tweens().DelayedCall(kReopenDelay, [this] { scanned = false; }).SetTarget(this);
}

// Switches only the mesh object; the view's scale and the scan latch are untouched.
void InteractRadaEnemy::ShowCone(bool show) {
  if (viewRangeMesh) viewRangeMesh->SetActive(show);
}

void InteractRadaEnemy::DescribeFields(engine::FieldList<InteractRadaEnemy>& f) {
  f.AddCustom("controller", [](InteractRadaEnemy& c, const nlohmann::json& v) {
    return engine::TemplateRefs::Read(v, c.controller);
  });
  f.AddCustom("viewRange",
              [](InteractRadaEnemy& c, const nlohmann::json& v) { return engine::TemplateRefs::Read(v, c.viewRange); });
  f.AddCustom("viewRangeMesh", [](InteractRadaEnemy& c, const nlohmann::json& v) {
    return engine::TemplateRefs::Read(v, c.viewRangeMesh);
  });
  f.AddCustom("enviMask", [](InteractRadaEnemy& c, const nlohmann::json& v) { return ReadMask(v, c.enviMask); });
  f.Add("ignoreScan", &InteractRadaEnemy::ignoreScan);
}
