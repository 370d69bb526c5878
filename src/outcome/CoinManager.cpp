/*
 * Books a coin change in the player record first and only then shows it, so the balance is right
 * even without a component, a display or a coin template. Add writes and saves through
 * DataManager, then hands the old and new balance to Animate and, for a credit with a source,
 * starts Fly. The tweens of both carry the component as target, so OnDestroy can stop them
 * together; the running count is also held in count_, so that a new one can replace it.
 */
#include "outcome/CoinManager.h"

#include <algorithm>

#include "ads/AdsManager.h"
#include "core/GameStateManager.h"
#include "core/ManagerInstance.h"
#include "core/ObjectPool.h"
#include "data/DataManager.h"
#include "data/GameConfig.h"
#include "data/UserData.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/util/Log.h"

CoinManager* CoinManager::instance() { return ManagerInstance<CoinManager>::Get(); }

int CoinManager::totalCoin() {
  ::UserData* user = DataManager::UserData();
  return user ? user->totalCoin() : 0;
}

// Calls neither Save nor Animate, unlike Add, and does nothing while no record is loaded.
void CoinManager::SetTotalCoin(int value) {
  if (::UserData* user = DataManager::UserData()) user->SetTotalCoin(value);
}

int CoinManager::CoinByAds() {
  ::GameConfig* config = DataManager::GameConfig();
  return config ? config->goldByAds() : 0;
}

void CoinManager::Add(int numb, engine::Transform* fromTrans, engine::Transform* toTrans) {
  ::UserData* user = DataManager::UserData();
  // Without a record the change is dropped and logged, not kept for later.
  if (!user) {
    engine::Log::Error("[Coin] no player record to add " + std::to_string(numb) + " coins to");
    return;
  }
  const int start = user->totalCoin();
  user->SetTotalCoin(start + numb);
  // Read back rather than computed, so the display ends on what the record really holds.
  const int end = user->totalCoin();
  // Money is saved the moment it changes: a shop or a result screen left by quitting keeps it.
  DataManager::Save(false);

  CoinManager* self = instance();
  if (!self) return;
  // Reset first, so a debit or a credit without a source leaves 0 here.
  self->lastFlying_ = 0;
  if (!self->number) return;
  if (numb <= 0) {
    self->Animate(start, end, 0.f);
    return;
  }
  const bool flies = fromTrans && self->coinTemplate;
  if (fromTrans) {
    // A credit of 5 gives 6 coins; from 19 upwards the cap of 20 holds.
    self->lastFlying_ = std::clamp(numb + 1, 0, kMaxFlyingCoins);
    if (flies) self->Fly(self->lastFlying_, *fromTrans, toTrans);
  }
  self->Animate(start, end, flies ? self->coinLifetime * 0.5f : 0.5f);
}

void CoinManager::GetByAds(engine::Transform* transform, const std::string& placement,
                           std::function<void(AdEvent)> status) {
  ItemData item;
  item.id = "Coin";
  item.name = "Coin";
  // The video may outlast the object it was started from, so a handle is captured instead of the
  // pointer; if the object is gone, the coins are still paid, just without a flight.
  engine::Handle<engine::Transform> from(transform);
  AdsManager::ShowVideoReward(
      [from, status](AdEvent answer) {
        // The facade tells the player how the video went (the thanks on success, the reason otherwise).
        AdsManager::ShowNotice(answer);
        if (answer == AdEvent::Success) Add(CoinByAds(), from.get());
        // Called for every answer, and after the payment, so a listener that reads the balance
        // already sees the new coins.
        if (status) status(answer);
      },
      placement, item);
}

std::string CoinManager::CoinByAdsFormat(int fontSize) {
  // Only the plus sign gets the font size; the amount keeps the size of the surrounding text.
  return "<size=" + std::to_string(fontSize) + ">+</size>" + std::to_string(CoinByAds());
}

void CoinManager::Ins_GetByAds(engine::Transform* transform) { GetByAds(transform, gameObject().name()); }

void CoinManager::Awake() {
  ManagerInstance<CoinManager>::Publish(*this);
  DataManager::OnLoaded().Subscribe(this, "CoinManager", [this](const ::GameData&) {
    // A count still running would overwrite the freshly loaded balance on its next step.
    count_.Kill();
    Show(totalCoin());
  });
  GameStateManager::Subscribe(this, "CoinManager",
                              [this](GameState current, GameState, const EventParam&) { ShowDisplayFor(current); });
}

void CoinManager::ShowDisplayFor(GameState state) {
  if (!display) return;
  const bool outsideStage = state == GameState::Idle || state == GameState::InShop || state == GameState::Complete ||
                            state == GameState::GameOver;
  display->SetActive(outsideStage);
}

void CoinManager::Start() {
  // Sets the display for the state the game is already in; later changes arrive through the
  // subscription made in Awake.
  ShowDisplayFor(GameStateManager::CurrentState());
  if (coinTemplate) ObjectPool::CreatePool(coinTemplate.get(), kMaxFlyingCoins);
  Show(totalCoin());
}

void CoinManager::OnDestroy() {
  count_.Kill();
  world().tweens().KillTarget(this);
  ManagerInstance<CoinManager>::Withdraw(*this);
}

void CoinManager::DescribeFields(engine::FieldList<CoinManager>& f) {
  f.Add("coinLifetime", &CoinManager::coinLifetime);
}

void CoinManager::Show(int value) {
  shown_ = value;
  if (number) number->SetText(std::to_string(value));
}

void CoinManager::Animate(int start, int end, float seconds) {
  // Stopped before anything is shown, else the older count would keep writing its own numbers over
  // the new ones.
  count_.Kill();
  if (seconds <= 0.f) {
    Show(end);
    return;
  }
  Show(start);
  engine::Handle<CoinManager> self(this);
  count_ = world()
               .tweens()
               .Number(static_cast<float>(start), static_cast<float>(end), seconds,
                       [self](float v) {
                         // Adding 0.5 rounds to the nearest coin: 99.6 shows as 100.
                         if (CoinManager* m = self.get()) m->Show(static_cast<int>(v + 0.5f));
                       })
               .SetUpdate(true)
               .SetTarget(this)
               .OnComplete([self, end] {
                 // The steps run in float, which cannot hold every large integer exactly, so the
                 // last value is set from the integer itself.
                 if (CoinManager* m = self.get()) m->Show(end);
               });
}

void CoinManager::Fly(int count, engine::Transform& from, engine::Transform* to) {
  engine::Transform* target = to ? to : defaultTarget.get();
  if (!target && number) target = &number->gameObject().transform();
  if (!target) return;
  engine::GameObject* prefab = coinTemplate.get();
  engine::GameObject* parent = prefab->parent();
  const glm::vec3 start = from.position();
  const glm::vec3 end = target->position();
  engine::TweenManager& tweens = world().tweens();
  for (int i = 0; i < count; ++i) {
    engine::GameObject* coin = ObjectPool::Spawn(prefab, parent);
    if (!coin) continue;
    coin->transform().SetPosition(start);
    engine::Handle<engine::GameObject> held(coin);
    // Staggered so the burst reads as a stream rather than one coin.
    const float delay = coinLifetime * 0.3f * static_cast<float>(i) / static_cast<float>(count);
    // The delay stays below 0.3 of coinLifetime and the flight takes 0.7, so the burst ends within
    // one lifetime: with 20 coins and 1 second the last one starts at 0.285 and lands at 0.985.
    tweens
        .To([held] { return held ? held->transform().position() : glm::vec3(0.f); },
            [held](glm::vec3 p) {
              if (held) held->transform().SetPosition(p);
            },
            end, coinLifetime * 0.7f)
        .SetDelay(delay)
        .SetUpdate(true)
        .SetTarget(this)
        .SetEase(engine::Ease::InCubic)
        .OnComplete([held] {
          if (held) ObjectPool::Recycle(held.get());
        });
  }
}
