/*
 * Wires the menu's four buttons in Awake and sends each click to the system that handles it: the
 * game state manager, the reward popup with its video ad, or one of the shops. The gift takes the
 * longest path, from popup to claim callback to ad result to coins. Show, Hide and Status pass
 * through to the panel animation, and do without it when there is none.
 */
#include "ui/screens/UIMainScreen.h"

#include "ads/AdsManager.h"
#include "core/GameStateManager.h"
#include "core/ManagerInstance.h"
#include "data/DataManager.h"
#include "data/GameConfig.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/util/Format.h"
#include "outcome/CoinManager.h"
#include "outcome/PopupReward.h"
#include "outcome/PopupSkin.h"
#include "outcome/PopupWeapon.h"
#include "ui/screens/HudTexts.h"

namespace {
// Kept in the current world's statics, so SetReviewCheck needs a world to exist and drops the
// check otherwise.
struct ReviewStatics {
  UIMainScreen::ReviewCheck check;
};
}  // namespace

UIMainScreen* UIMainScreen::instance() { return ManagerInstance<UIMainScreen>::Get(); }

void UIMainScreen::SetReviewCheck(ReviewCheck check) {
  if (engine::World* world = engine::World::CurrentOrNull()) world->statics<ReviewStatics>().check = std::move(check);
}

bool UIMainScreen::InReview() {
  engine::World* world = engine::World::CurrentOrNull();
  const ReviewCheck* check = world ? &world->statics<ReviewStatics>().check : nullptr;
  // An empty std::function would throw when called, so a check that was never set takes the same
  // path as a missing world: true.
  return check && *check ? (*check)() : true;
}

void UIMainScreen::Awake() {
  ManagerInstance<UIMainScreen>::Publish(*this);
  if (!anim) anim = engine::Handle<UIAnimation>(gameObject().GetComponent<UIAnimation>());
  Bind(playButton, &UIMainScreen::Ins_Play);
  Bind(giftAdsButton, &UIMainScreen::Ins_Gift);
  Bind(skinButton, &UIMainScreen::Ins_Skin);
  Bind(weaponButton, &UIMainScreen::Ins_Weapon);
}

void UIMainScreen::OnEnable() {
  // Without stage or config data the objects keep the active state they already had.
  if (!DataManager::CurrentStage() || !DataManager::GameConfig()) return;
  const bool shown = !InReview();
  for (engine::Handle<engine::GameObject>& object : hideObjectsInReview)
    if (engine::GameObject* go = object.get()) go->SetActive(shown);
}

void UIMainScreen::OnDestroy() { ManagerInstance<UIMainScreen>::Withdraw(*this); }

void UIMainScreen::Bind(engine::Handle<engine::Button>& button, void (UIMainScreen::*action)()) {
  engine::Button* b = button.get();
  if (!b) return;
  // Clearing first means that binding again leaves one action per click; it also drops listeners
  // added elsewhere, so add others after Awake.
  b->onClick.RemoveAllListeners();
  b->onClick.AddListener(this, [this, action] { (this->*action)(); });
}

void UIMainScreen::Show(Action onStart, Action onCompleted) {
  // Without a panel neither callback runs, so callers must not rely on onCompleted to carry on.
  if (UIAnimation* panel = anim.get()) panel->Show(std::move(onStart), std::move(onCompleted), true);
}

void UIMainScreen::Hide() {
  if (UIAnimation* panel = anim.get()) panel->Hide();
}

UIAnimStatus UIMainScreen::Status() {
  UIAnimation* panel = anim.get();
  return panel ? panel->Status() : UIAnimStatus::IsHide;
}

void UIMainScreen::Ins_Play() { GameStateManager::LoadGame(); }

void UIMainScreen::Ins_Gift() {
  GameConfig* config = DataManager::GameConfig();
  // Read once per click and captured, so the amount in the popup's title is the amount paid even
  // if the config changes while the ad plays.
  const int gold = config ? config->goldByAds() : 0;
  auto claim = [gold] {
    AdsManager::ShowVideoReward(
        [gold](AdEvent result) {
          AdsManager::ShowNotice(result);
          // The notice goes out for every result, but only Success closes the claim and pays.
          if (result != AdEvent::Success) return;
          PopupReward::Claim();
          PopupReward* popup = PopupReward::instance();
          engine::RectTransform* from = popup ? popup->rewardTransform.get() : nullptr;
          // The popup's reward transform is only passed along as the source; with no popup the
          // coins are still added, with a null source.
          CoinManager::Add(gold, from ? &from->gameObject().transform() : nullptr);
        },
        "Main", ItemData{std::nullopt, std::string("Coin")});
  };
  PopupReward::Show(claim, {}, engine::Format(HudTexts::Get(HudTexts::GiftTitle), gold),
                    HudTexts::Get(HudTexts::GiftDescription), false);
}

void UIMainScreen::Ins_Skin() {
  if (PopupSkin* shop = PopupSkin::instance()) shop->Show();
}

void UIMainScreen::Ins_Weapon() {
  if (PopupWeapon* shop = PopupWeapon::instance()) shop->Show();
}
