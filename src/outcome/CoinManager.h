#pragma once
// The single door to the player's coin balance: every credit and debit goes through Add, which books it in the
// player record, saves the game at once (no money is ever lost outside a stage) and animates the balance display
// and a burst of coins flying to it. One scene component; the statics work without it (no display, no flight).
// Main thread.
#include <functional>
#include <string>

#include "ads/AdEvent.h"
#include "core/GameState.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

class CoinManager : public engine::ComponentT<CoinManager> {
 public:
  static constexpr int kMaxFlyingCoins = 20;

  engine::Handle<engine::Text> number;              // the balance display, counted as "{0}"
  engine::Handle<engine::GameObject> coinTemplate;  // one flying coin (pooled); none: no coins fly
  engine::Handle<engine::Transform> defaultTarget;  // where coins fly without a target; the display when unset
  float coinLifetime = 1.f;                         // seconds (real time) a coin flies; the count takes half of it
  engine::Handle<engine::GameObject> display;       // shown on the menus, the shops and the result, not in a stage

  static CoinManager* instance();
  // The saved balance (0 before the game data is loaded). Setting books the difference in the player record.
  static int totalCoin();
  static void SetTotalCoin(int value);
  // Coins a coin video pays (the configuration's goldByAds).
  static int CoinByAds();
  // Credits (numb > 0) or debits (numb < 0) and saves. A debit shows the new balance at once; a credit counts up and,
  // with `fromTrans`, sends min(numb + 1, 20) coins from there to `toTrans` (defaultTarget when none).
  static void Add(int numb, engine::Transform* fromTrans = nullptr, engine::Transform* toTrans = nullptr);
  // A rewarded video (item "Coin") that pays CoinByAds on success; `status` then hears the answer.
  static void GetByAds(engine::Transform* transform, const std::string& placement,
                       std::function<void(AdEvent)> status = {});
  static std::string CoinByAdsFormat(int fontSize);
  void Ins_GetByAds(engine::Transform* transform);

  // What the display shows now (the counted value while it animates).
  int shownCoin() const { return shown_; }
  // Coins sent flying by the last credit.
  int lastFlyingCoins() const { return lastFlying_; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  static void DescribeFields(engine::FieldList<CoinManager>& f);

 private:
  void Animate(int start, int end, float seconds);
  void Fly(int count, engine::Transform& from, engine::Transform* to);
  void Show(int value);
  void ShowDisplayFor(GameState state);

  int shown_ = 0;
  int lastFlying_ = 0;
  engine::Tween count_;
};
