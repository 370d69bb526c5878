#include "app/harness/AutoplayBot.h"

#include <limits>
#include <memory>

#include "app/ControlPath.h"
#include "characters/PlayerController.h"
#include "core/GameStateManager.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavPathFinder.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/util/Random.h"
#include "npc/EnemyController.h"
#include "outcome/CoinManager.h"
#include "outcome/UISkinBtn.h"
#include "outcome/UIWeaponBtn.h"
#include "outcome/VoteCell.h"
#include "world/GoldContainer.h"
#include "world/live/InteractGold.h"

namespace {

constexpr float kAttackReach = 1.6f;  // world units: close enough to press attack
constexpr float kWaypointReached = 0.6f;
constexpr float kNavReach = 3.f;      // how far from the floor a position may be to find a path from it
constexpr int kShopEveryVisits = 3;   // every third visit of the main menu goes shopping first
constexpr int kBackEveryResults = 4;  // every fourth result screen goes back to the menu instead of on
constexpr int kVoteThinkFrames = 45;  // a person reads the ballot before voting

float Horizontal(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

bool Alive(const EnemyController& npc) { return !npc.isDead && npc.gameObject().activeInHierarchy(); }

// Every object named `name` below `root` (depth first), for rows of a list that repeat their control names.
void CollectNamed(engine::GameObject& root, std::string_view name, std::vector<engine::GameObject*>& out) {
  engine::Transform& t = root.transform();
  for (int i = 0; i < t.childCount(); ++i) {
    engine::GameObject& child = t.GetChild(i).gameObject();
    if (child.name() == name) out.push_back(&child);
    CollectNamed(child, name, out);
  }
}

template <class Btn>
const Btn* RowOf(const engine::GameObject& control) {
  for (const engine::Transform* t = &control.transform(); t; t = t->parent())
    if (const Btn* row = t->gameObject().GetComponent<Btn>()) return row;
  return nullptr;
}

}  // namespace

void AutoplayBot::Start(AttemptLog::LineHandler onLine) {
  attempts_.emplace(world(), std::move(onLine));
  started_ = true;
}

void AutoplayBot::EndFrame() {
  if (!started_) return;
  const int frame = world().time().frameCount();  // the frame about to run
  const GameState state = GameStateManager::CurrentState();
  if (state != lastState_) {
    if (lastState_ == GameState::Play) ReleaseStick(frame);
    if (state == GameState::Idle) {
      ++menuVisits_;
      shopDone_ = false;
    }
    if (state == GameState::Ready) itemUsed_ = false;
    lastState_ = state;
    stateSince_ = frame;
  }
  Decide(frame, state);
  plan_.QueueFrame(frame);
}

void AutoplayBot::Decide(int frame, GameState state) {
  switch (state) {
    case GameState::Idle:
      OnMenu(frame);
      break;
    case GameState::InShop:
      OnShop(frame);
      break;
    case GameState::Play:
      OnPlay(frame);
      break;
    case GameState::Pause:
      Press(frame, {"UIInGame/resumeButton", "UIInGame/playButton"});
      break;
    case GameState::Voting:
      OnVote(frame);
      break;
    case GameState::GameOver:
    case GameState::Complete:
      OnResult(frame);
      break;
    default:
      break;  // loading, building, presentations: a person waits
  }
}

void AutoplayBot::OnMenu(int frame) {
  // A reward popup over the menu is taken first.
  if (Press(frame, {"PopupReward/claimButton", "PopupReward/closeButton", "PopupMes/confirmButton"})) return;
  if (!shopDone_ && menuVisits_ % kShopEveryVisits == 0) {
    shopDone_ = true;
    const bool skins = (menuVisits_ / kShopEveryVisits) % 2 == 0;
    if (skins ? Press(frame, {"UIMainScreen/skinButton"}) : Press(frame, {"UIMainScreen/weaponButton"})) return;
  }
  Press(frame, {"UIMainScreen/playButton"});
}

void AutoplayBot::OnShop(int frame) {
  if (frame < nextPressFrame_) return;
  // Buys the first item it can afford, then leaves.
  const int coins = CoinManager::totalCoin();
  for (const char* shopName : {"PopupSkin", "PopupWeapon"}) {
    engine::GameObject* shop = ControlPath::Find(world(), shopName);
    if (!shop || !shop->activeInHierarchy()) continue;
    std::vector<engine::GameObject*> buttons;
    CollectNamed(*shop, "btnGold", buttons);
    for (engine::GameObject* button : buttons) {
      int price = std::numeric_limits<int>::max();
      if (const UISkinBtn* row = RowOf<UISkinBtn>(*button); row && row->data) price = row->data->unlockPrice;
      if (const UIWeaponBtn* row = RowOf<UIWeaponBtn>(*button); row && row->data) price = row->data->unlockPrice;
      if (price <= coins && PressObject(frame, *button)) return;
    }
    std::string back = std::string(shopName) + "/btnBack";
    std::string close = std::string(shopName) + "/closeButton";
    if (Press(frame, {back, close})) return;
  }
}

void AutoplayBot::OnPlay(int frame) {
  const PlayerController* player = world().FindFirstComponent<PlayerController>();
  if (!player) return;
  const glm::vec3 at = player->transform().position();
  const std::optional<glm::vec3> target = ChooseTarget(at);
  if (!target) {
    ReleaseStick(frame);
    return;
  }
  // Items a person tries once a stage: the light goes off early on.
  if (!itemUsed_ && frame - stateSince_ > 120 && world().random().Below(100) < 2) {
    itemUsed_ = true;
    if (Press(frame, {"UIInGame/lightButton", "UIInGame/hideButton"})) return;
  }
  const float distance = Horizontal(at, *target);
  if (distance < kAttackReach && !player->targetInRange.empty()) {
    ReleaseStick(frame);
    Press(frame, {"UIInGame/atkButton"});
    return;
  }
  if (!player->targetInRange.empty() && Press(frame, {"UIInGame/atkButton"})) return;
  if (Press(frame, {"UIInGame/cleanButton"})) return;
  const glm::vec3 next = NextWaypoint(at, *target).value_or(*target);
  // Screen right is world +x and screen up world +z: the joystick's own mapping.
  Steer(frame, glm::vec2(next.x - at.x, -(next.z - at.z)));
}

std::optional<glm::vec3> AutoplayBot::ChooseTarget(glm::vec3 player) const {
  std::optional<glm::vec3> best;
  float bestDistance = std::numeric_limits<float>::max();
  auto consider = [&](glm::vec3 p) {
    const float d = Horizontal(player, p);
    if (d < bestDistance) {
      bestDistance = d;
      best = p;
    }
  };
  for (const EnemyController* npc : world().FindComponents<EnemyController>())
    if (Alive(*npc)) consider(npc->transform().position());
  if (best) return best;
  // A gold stage has no crewmates: its gold lies about, or drops from the container.
  for (const InteractGold* gold : world().FindComponents<InteractGold>()) consider(gold->transform().position());
  if (best) return best;
  for (const GoldContainer* container : world().FindComponents<GoldContainer>())
    consider(container->transform().position());
  return best;
}

std::optional<glm::vec3> AutoplayBot::NextWaypoint(glm::vec3 from, glm::vec3 to) const {
  const engine::NavigationSystem* nav = world().findSystem<engine::NavigationSystem>();
  if (!nav || !nav->hasMeshes()) return std::nullopt;
  std::shared_ptr<const engine::NavMeshData> mesh, goalMesh;
  engine::NavPoint start, goal;
  float ignored = 0.f;
  if (!nav->Nearest(from, kNavReach, &mesh, start, ignored) || !nav->Nearest(to, kNavReach, &goalMesh, goal, ignored) ||
      mesh != goalMesh)
    return std::nullopt;
  std::vector<glm::dvec2> corners;
  engine::NavPathFinder finder;
  if (!finder.FindPath(*mesh, start.p, start.poly, goal.p, goal.poly, corners)) return std::nullopt;
  for (const glm::dvec2& c : corners) {
    const glm::vec3 corner(static_cast<float>(c.x), from.y, static_cast<float>(c.y));
    if (Horizontal(from, corner) > kWaypointReached) return corner;
  }
  return to;
}

void AutoplayBot::OnVote(int frame) {
  if (frame - stateSince_ < kVoteThinkFrames) return;
  engine::GameObject* popup = ControlPath::Find(world(), "PopupVote");
  if (popup && popup->activeInHierarchy()) {
    // Votes for a crewmate, never for the impostor (0) or nobody (-1).
    std::vector<engine::GameObject*> buttons;
    CollectNamed(*popup, "btnVote", buttons);
    std::vector<engine::GameObject*> crewmates;
    for (engine::GameObject* button : buttons)
      if (const VoteCell* cell = RowOf<VoteCell>(*button); cell && cell->data.id > 0) crewmates.push_back(button);
    if (!crewmates.empty() && frame >= nextPressFrame_) {
      engine::GameObject* pick = crewmates[world().random().Below(static_cast<std::uint32_t>(crewmates.size()))];
      if (PressObject(frame, *pick)) return;
    }
  }
  Press(frame, {"PopupVote/closeButton"});
}

void AutoplayBot::OnResult(int frame) {
  // Declines revivals and takes the plain payout, then goes on (or, now and then, back to the menu).
  if (Press(frame, {"PopupReward/claimButton", "PopupReward/closeButton"})) return;
  if (Press(frame, {"UIGameOver/noThanksButton", "UIResult/noThanksButton", "UIGameOver/rebornBySkipButton",
                    "UIResult/rebornBySkipButton", "UIGameOver/normalCoinButton", "UIResult/normalCoinButton"}))
    return;
  const bool back = attempts_ && attempts_->attempts() % kBackEveryResults == 0;
  if (back && Press(frame, {"UIGameOver/backButton", "UIResult/backButton"})) return;
  Press(frame, {"UIGameOver/nextButton", "UIResult/nextButton", "UIGameOver/restartButton", "UIResult/restartButton",
                "UIGameOver/backButton", "UIResult/backButton"});
}

bool AutoplayBot::Press(int frame, std::initializer_list<std::string_view> paths) {
  if (frame < nextPressFrame_) return false;
  for (std::string_view path : paths) {
    const engine::GameObject* control = ControlPath::Find(world(), path);
    if (control && PressObject(frame, *control)) return true;
  }
  return false;
}

bool AutoplayBot::PressObject(int frame, const engine::GameObject& control) {
  if (frame < nextPressFrame_ || !ControlPath::WhyNotPressable(control).empty()) return false;
  const std::optional<glm::vec2> centre = ControlPath::ScreenCentre(control, engine::Input::screenHeight());
  if (!centre) return false;
  plan_.Tap(frame, kTapFinger, *centre);
  nextPressFrame_ = frame + kPressGap;
  return true;
}

void AutoplayBot::Steer(int frame, glm::vec2 direction) {
  const float height = static_cast<float>(engine::Input::screenHeight());
  const float width = static_cast<float>(engine::Input::screenWidth());
  const float length = glm::length(direction);
  if (length < 1e-4f) return;
  if (!stickHeld_) {
    // Where a thumb rests: the lower left of the screen, clear of the buttons.
    stickBase_ = glm::vec2(width * 0.3f, height * 0.6f);
    plan_.Down(frame, kStickFinger, stickBase_);
    stickHeld_ = true;
    return;
  }
  plan_.Move(frame, kStickFinger, stickBase_ + direction / length * (kStickRadius * height));
}

void AutoplayBot::ReleaseStick(int frame) {
  if (!stickHeld_) return;
  plan_.Up(frame, kStickFinger, stickBase_);
  stickHeld_ = false;
}
