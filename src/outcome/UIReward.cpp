#include "outcome/UIReward.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ads/AdsManager.h"
#include "data/DataManager.h"
#include "data/GameConfig.h"
#include "data/SkinData.h"
#include "data/UserData.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/util/Random.h"
#include "outcome/PopupReward.h"
#include "outcome/ShopPicture.h"
#include "ui/UserAction.h"

namespace {
void SetRewardPartShown(engine::Component* part, bool visible) {
  if (part) part->gameObject().SetActive(visible);
}
}  // namespace

void UIReward::Awake() {
  if (imgThumb) defaultThumb = imgThumb->sprite;
}

void UIReward::OnEnable() {
  bar_.Kill();
  _process = 0.f;
  if (imgFill) imgFill->SetFillAmount(1.f);
  ShowValue(0.f);
  SetRewardPartShown(btnClaim.get(), false);
}

void UIReward::OnDisable() {
  if (btnClaim) btnClaim->interactable = true;
}

void UIReward::OnDestroy() {
  bar_.Kill();
  world().tweens().KillTarget(this);
}

void UIReward::Init() {
  ::UserData* user = DataManager::UserData();
  ::GameConfig* config = DataManager::GameConfig();
  const int wins = user ? user->totalWin : 0;
  const int every = config ? config->rewardCount : 0;
  offered = nullptr;
  if (every <= 0) {
    // No free skins are given: nothing to fill towards.
    if (imgThumb) imgThumb->sprite = defaultThumb;
    SetRewardPartShown(sliderProcess.get(), true);
    SetRewardPartShown(btnClaim.get(), false);
    SetProcess(0.f);
    return;
  }
  int reached = wins % every;
  if (reached != 0 || wins <= 0) {
    if (imgThumb) imgThumb->sprite = defaultThumb;
    SetRewardPartShown(sliderProcess.get(), true);
    SetRewardPartShown(btnClaim.get(), false);
  } else {
    reached = every;
    ::SkinsAsset* skins = DataManager::SkinsAsset();
    std::vector<std::shared_ptr<SkinData>> locked;
    if (skins) locked = skins->GetNotUnlockedList(kSkinPriceLimit);
    if (!locked.empty()) {
      offered = locked[static_cast<std::size_t>(world().random().Range(0, static_cast<int>(locked.size())))];
      SetRewardPartShown(sliderProcess.get(), false);
      SetRewardPartShown(btnClaim.get(), true);
      if (btnClaim) {
        btnClaim->interactable = true;
        btnClaim->onClick.RemoveAllListeners();
        btnClaim->onClick.AddListener(this, UserAction::Bind([this] { Claim(); }));
      }
    }
  }
  SetProcess(static_cast<float>(reached) / static_cast<float>(every));
}

void UIReward::Claim() {
  if (!offered) return;
  engine::Handle<UIReward> self(this);
  const std::shared_ptr<SkinData> skin = offered;
  AdsManager::ShowVideoReward(
      [self, skin](AdEvent answer) {
        AdsManager::ShowNotice(answer);
        UIReward* reward = self.get();
        if (answer != AdEvent::Success || !reward) return;
        if (reward->imgThumb) {
          engine::Sprite picture = ShopPicture::For(skin->id, skin->main);
          reward->imgThumb->sprite = picture;
          if (!picture) reward->imgThumb->color = ShopPicture::TileColour(skin->id);
        }
        if (reward->btnClaim) reward->btnClaim->interactable = false;
        PopupReward::Claim();
        reward->world()
            .tweens()
            .DelayedCall(0.5f,
                         [skin] {
                           skin->isUnlocked = true;
                           DataManager::SetCurrentSkin(skin);
                           DataManager::Save(true);
                         })
            .SetTarget(reward);
      },
      "ClaimGift", *skin);
}

void UIReward::SetProcess(float v) {
  _process = v;
  bar_.Kill();
  if (v > 0.f && v != shown_) {
    engine::Handle<UIReward> self(this);
    bar_ = world()
               .tweens()
               .Number(shown_, v, 0.25f,
                       [self](float value) {
                         if (UIReward* r = self.get()) r->ShowValue(value);
                       })
               .SetUpdate(true)
               .SetTarget(this)
               .OnComplete([self, v] {
                 if (UIReward* r = self.get()) r->ShowValue(v);
               });
    return;
  }
  ShowValue(v);
}

void UIReward::ShowValue(float value) {
  shown_ = value;
  if (sliderProcess) sliderProcess->SetValue(value, false);
  if (imgFill) imgFill->SetFillAmount(std::clamp(1.f - value, 0.f, 1.f));
  if (processStatus) processStatus->SetText(std::to_string(static_cast<int>(std::floor(value * 100.f + 1e-4f))) + "%");
}
