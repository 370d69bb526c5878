/*
 * Shows progress towards a free skin and hands one out for a watched video. Enabling resets the
 * bar and hides the claim button, so Init has to run after that; it sets up either a preview with
 * a partly filled bar or a random offer with the button. SetProcess stores the target and tweens
 * towards it, and ShowValue draws each step. Claim unlocks, selects and saves the skin shortly
 * after the video succeeds.
 */
#include "outcome/UIReward.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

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
#include "ui/UIPalette.h"
#include "ui/UserAction.h"

namespace {
void SetRewardPartShown(engine::Component* part, bool visible) {
  if (part) part->gameObject().SetActive(visible);
}
}  // namespace

void UIReward::Awake() {
  // Taken before ShowThumb can overwrite the picture and colour; ShowThumb(nullptr) restores
  // these.
  if (imgThumb) {
    defaultThumb = imgThumb->sprite;
    defaultThumbColour = imgThumb->color;
  }
}

void UIReward::ShowThumb(const std::shared_ptr<SkinData>& skin) {
  if (!imgThumb) return;
  if (!skin) {
    imgThumb->sprite = defaultThumb;
    imgThumb->color = defaultThumbColour;
    return;
  }
  engine::Sprite picture = ShopPicture::For(skin->id, skin->main);
  // A skin without a picture still reads as itself: the tile colour its shop button wears.
  imgThumb->color = picture ? UIPalette::kPicture : ShopPicture::TileColour(skin->id);
  imgThumb->sprite = std::move(picture);
}

std::shared_ptr<SkinData> UIReward::NextFreeSkin() {
  ::SkinsAsset* skins = DataManager::SkinsAsset();
  if (!skins) return nullptr;
  std::vector<std::shared_ptr<SkinData>> locked = skins->GetNotUnlockedList(kSkinPriceLimit);
  return locked.empty() ? nullptr : locked.front();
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
    ShowThumb(nullptr);
    SetRewardPartShown(sliderProcess.get(), true);
    SetRewardPartShown(btnClaim.get(), false);
    SetProcess(0.f);
    return;
  }
  // With every = 5, 7 wins give 7 % 5 = 2 and a bar at 0.4; 10 wins give 0, which the other branch
  // turns into 5, a full bar. Zero wins also give 0, so the wins <= 0 test keeps a new player on
  // the empty bar.
  int reached = wins % every;
  if (reached != 0 || wins <= 0) {
    // The picture of a skin still to win, uncovered as the wins come in.
    ShowThumb(NextFreeSkin());
    SetRewardPartShown(sliderProcess.get(), true);
    SetRewardPartShown(btnClaim.get(), false);
  } else {
    reached = every;
    ::SkinsAsset* skins = DataManager::SkinsAsset();
    std::vector<std::shared_ptr<SkinData>> locked;
    if (skins) locked = skins->GetNotUnlockedList(kSkinPriceLimit);
    if (!locked.empty()) {
      // The claim draws from the whole locked list, while the preview pictured its first entry, so
      // the two may differ.
      offered = locked[static_cast<std::size_t>(world().random().Range(0, static_cast<int>(locked.size())))];
      ShowThumb(offered);
      SetRewardPartShown(sliderProcess.get(), false);
      SetRewardPartShown(btnClaim.get(), true);
      if (btnClaim) {
        btnClaim->interactable = true;
        // Init can run more than once; without the removal, one press would start a claim for each
        // earlier Init.
        btnClaim->onClick.RemoveAllListeners();
        btnClaim->onClick.AddListener(this, UserAction::Bind([this] { Claim(); }));
      }
    } else {
      ShowThumb(nullptr);  // every skin is owned: nothing left to picture
    }
  }
  SetProcess(static_cast<float>(reached) / static_cast<float>(every));
}

void UIReward::Claim() {
  if (!offered) return;
  engine::Handle<UIReward> self(this);
  // An own copy of the pointer, so that an Init during the video cannot swap the skin that was
  // offered.
  const std::shared_ptr<SkinData> skin = offered;
  AdsManager::ShowVideoReward(
      [self, skin](AdEvent answer) {
        AdsManager::ShowNotice(answer);
        UIReward* reward = self.get();
        if (answer != AdEvent::Success || !reward) return;
        reward->ShowThumb(skin);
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
  // A bar still moving is stopped first, or two tweens would both write shown_. The new one starts
  // from what is visible; a v of 0 is shown at once.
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

// The fill covers the thumb, so it runs the other way: 0.4 leaves 0.6 covered and reads 40%. The
// small addition keeps a product just under a whole number, such as 28.99999, from reading as 28.
void UIReward::ShowValue(float value) {
  shown_ = value;
  if (sliderProcess) sliderProcess->SetValue(value, false);
  if (imgFill) imgFill->SetFillAmount(std::clamp(1.f - value, 0.f, 1.f));
  if (processStatus) processStatus->SetText(std::to_string(static_cast<int>(std::floor(value * 100.f + 1e-4f))) + "%");
}
