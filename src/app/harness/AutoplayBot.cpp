#include "app/harness/AutoplayBot.h"

#include <limits>
#include <memory>

#include "app/ControlPath.h"
#include "app/FloorPath.h"
#include "app/harness/CrewSight.h"
#include "characters/PlayerController.h"
#include "core/GameStateManager.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/util/Random.h"
#include "npc/EnemyController.h"
#include "npc/GroundDistance.h"
#include "outcome/CoinManager.h"
#include "outcome/UISkinBtn.h"
#include "outcome/UIWeaponBtn.h"
#include "outcome/VoteCell.h"
#include "world/GoldContainer.h"
#include "world/live/InteractGold.h"

namespace {

constexpr float kWaypointReached = 0.6f;
constexpr int kShopEveryVisits = 3;    // every third visit of the main menu goes shopping first
constexpr int kShopTries = 12;         // presses on a shop button before that visit gives up shopping
constexpr int kBackEveryResults = 4;   // every fourth result screen goes back to the menu instead of on
constexpr int kVoteThinkFrames = 45;   // a person reads the ballot before voting
constexpr int kReachRetryFrames = 30;  // in reach this long without an attack: step out and in again
constexpr float kVentDistance = 10.f;  // farther than this from the target, a vent trip is quicker
// After a vent trip a person looks where it landed before the next one, and after a clean-up sees the floor clear.
// Neither item blocks its button for long, and a press while the last one's notice still shows would only ask the
// toast to repeat it.
constexpr int kItemRestFrames = 60 * 4;
constexpr float kTouchDistance = 1.f;  // nearer than this, a crewmate's reach holds the impostor
constexpr int kStuckFrames = 90;       // moved less than kStuckDistance in this time while steering: stuck
constexpr float kStuckDistance = 0.3f;
constexpr int kDetourFrames = 45;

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
      shopTries_ = 0;
    }
    if (state == GameState::InShop) {
      shopDone_ = true;
      buyTried_ = false;
    }
    if (state == GameState::Ready) {
      // Each attempt its own temper, as people play: now and then one goes for the nearest crewmate, watched or not.
      carefree_ = world().random().Below(3) == 0;
      inReachSince_ = -1;
    }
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
    case GameState::WaitComplete:
    case GameState::WaitGameOver:
      // The winning presentation may offer the free skin: taken, or the popup closed.
      Press(frame, {"PopupReward/claimButton", "PopupReward/closeButton"});
      break;
    default:
      break;  // loading, building: a person waits
  }
}

void AutoplayBot::OnMenu(int frame) {
  // A rating prompt over the menu is put off and a gift taken first.
  if (Press(frame, {"PopupRating/laterButton", "PopupReward/claimButton", "PopupReward/closeButton"})) return;
  // The start-up toast shields the menu for its first seconds, so a press on a shop button may not take: it is
  // tried a few times, and the visit's shopping is over once the shop opens.
  if (!shopDone_ && menuVisits_ % kShopEveryVisits == 0 && shopTries_ < kShopTries) {
    const bool skins = (menuVisits_ / kShopEveryVisits) % 2 == 0;
    if (skins ? Press(frame, {"UIMainScreen/skinButton"}) : Press(frame, {"UIMainScreen/weaponButton"})) {
      ++shopTries_;
      return;
    }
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
      if (!buyTried_ && price <= coins && PressObject(frame, *button)) {
        buyTried_ = true;  // one purchase a visit: a row scrolled out of view would take taps for ever
        return;
      }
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
  // The lights off blind every crewmate for a while: switched off whenever the button is offered and ready.
  if (frame - stateSince_ > 30 && Press(frame, {"UIInGame/lightButton"})) return;
  // A body left lying is a report waiting to happen: cleaned up once it is seen on the floor.
  if (frame >= nextCleanFrame_ && BodyOnTheFloor() && Press(frame, {"UIInGame/cleanButton"})) {
    nextCleanFrame_ = frame + kItemRestFrames;
    return;
  }
  const Target target = ChooseTarget(at);
  if (!target.position) {
    ReleaseStick(frame);
    return;
  }
  // Far from every crewmate no one watches: a vent trip lands behind one; a watched one: the disguise.
  const float distance = GroundDistance(at, *target.position);
  if (distance > kVentDistance && frame >= nextVentFrame_ && Press(frame, {"UIInGame/ventButton"})) {
    nextVentFrame_ = frame + kItemRestFrames;
    return;
  }
  if (!target.safe && distance < kVentDistance && Press(frame, {"UIInGame/hideButton"})) return;
  // In reach: the attack button when the game shows one (else the attack comes by itself on entering the reach).
  // Standing in reach without attacking: step out and in again. That happens when play came back with the impostor
  // already there, and when it stepped in while busy with an item: the game offers a crewmate only on the way in,
  // so one walked up to then is touched at the heels for ever.
  const bool touching = target.crewmate && distance < kTouchDistance;
  if (!player->targetInRange.empty() || touching) {
    if (!player->targetInRange.empty() && Press(frame, {"UIInGame/atkButton"})) return;
    if (inReachSince_ < 0) inReachSince_ = frame;
    if (frame - inReachSince_ > kReachRetryFrames) {
      backOffUntil_ = frame + kDetourFrames;
      inReachSince_ = -1;
    }
  } else {
    inReachSince_ = -1;
  }
  glm::vec3 next = FloorPath::NextCorner(world(), at, *target.position, kWaypointReached).value_or(*target.position);
  // Stuck on a wall corner: sidestep for a moment.
  if (frame - progressCheckFrame_ >= kStuckFrames) {
    if (stickHeld_ && GroundDistance(at, progressCheckAt_) < kStuckDistance) {
      // A person lifts the thumb and puts it down again, then tries sideways.
      detourUntil_ = frame + kDetourFrames;
      detourSide_ = -detourSide_;
      progressCheckFrame_ = frame;
      progressCheckAt_ = at;
      ReleaseStick(frame);
      return;
    }
    progressCheckFrame_ = frame;
    progressCheckAt_ = at;
  }
  glm::vec2 direction(next.x - at.x, -(next.z - at.z));
  if (frame < backOffUntil_) {
    direction = -direction;
  } else if (frame < detourUntil_) {
    direction = glm::vec2(-direction.y, direction.x) * detourSide_ + direction * 0.3f;
  }
  // Screen right is world +x and screen up world +z: the joystick's own mapping.
  Steer(frame, direction);
}

bool AutoplayBot::BodyOnTheFloor() const {
  for (const EnemyController* npc : world().FindComponents<EnemyController>())
    if (npc->isDead && !npc->isHiddenDead && npc->gameObject().activeInHierarchy()) return true;
  return false;
}

AutoplayBot::Target AutoplayBot::ChooseTarget(glm::vec3 player) const {
  // What each crewmate would see, walls counted, as the crewmates themselves judge it.
  const CrewSight sight(world());
  Target best, bestSafe;
  float bestDistance = std::numeric_limits<float>::max(), bestSafeDistance = bestDistance;
  for (const CrewSight::Watcher& s : sight.watchers()) {
    const float d = GroundDistance(player, s.eye);
    if (d < bestDistance) {
      bestDistance = d;
      best = {s.eye, false, true};
    }
    if (d < bestSafeDistance && (carefree_ || !sight.Watched(s.eye, s.npc))) {
      bestSafeDistance = d;
      bestSafe = {s.eye, true, true};
    }
  }
  if (bestSafe.position) return bestSafe;
  if (best.position) return best;
  // A gold stage has no crewmates: its gold lies about, or drops from the container.
  auto nearest = [&](glm::vec3 p) {
    const float d = GroundDistance(player, p);
    if (d < bestDistance) {
      bestDistance = d;
      best = {p, true};
    }
  };
  for (const InteractGold* gold : world().FindComponents<InteractGold>()) nearest(gold->transform().position());
  if (best.position) return best;
  for (const GoldContainer* container : world().FindComponents<GoldContainer>())
    nearest(container->transform().position());
  return best;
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
  // Declines revivals and takes the plain payout, then goes on (or, now and then, back to the menu). The rating
  // prompt is put off and a gift taken first: they sit over the result.
  if (Press(frame, {"PopupRating/laterButton", "PopupReward/claimButton", "PopupReward/closeButton"})) return;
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
