#pragma once
// The gift popup: a covered gift that, once claimed, shakes, opens and shows its reward. Callers: the main screen's
// coin gift, the free skin offered after every rewardCount-th win and the result screen's reward bar. One instance in
// the scene, reached through the static operations. Shows and hides on the real clock. Main thread.
#include <functional>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UIAnimation.h"

class PopupReward : public engine::ComponentT<PopupReward> {
 public:
  using Action = std::function<void()>;

  engine::Handle<UIAnimation> anim;  // the panel animation on this object when unset
  engine::Handle<engine::GameObject> giftCanvas;
  engine::Handle<engine::Image> giftCover;
  engine::Sprite giftSpriteDefault;
  engine::Sprite coinSpriteDefault;
  engine::Handle<engine::RectTransform> giftTransform;
  engine::Handle<engine::GameObject> titleDesGroup;
  engine::Handle<engine::Text> titleReward;
  engine::Handle<engine::Text> descriptionReward;
  engine::Handle<engine::GameObject> rewardCanvas;
  engine::Handle<engine::RectTransform> rewardTransform;
  engine::Handle<engine::Image> imageReward;
  engine::Handle<engine::Button> claimButton;
  engine::Handle<engine::Button> claimByAdsButton;
  engine::Handle<engine::Button> selectButton;
  engine::Handle<engine::Button> closeButton;
  Action onClaim;
  Action onSelect;
  Action onHide;
  bool autoSelect = false;
  float timeHideOnClaim = 0.25f;
  bool isClaimed = false;
  // The gift animator's last trigger ("Highlight" without a cover of the caller's, else "Idle").
  std::string giftTrigger;

  static PopupReward* instance();
  static UIAnimStatus Status();
  // A gift with a cover picture (the default gift without one) and an optional reward picture. With onClaim the
  // claim-by-video button calls it; the caller claims (Claim()) once its video paid.
  static void Show(Action onClaim, Action onHide, const std::string& title, const std::string& description,
                   const engine::Sprite& spriteCover, const engine::Sprite& spriteReward, bool autoSelect);
  // The coin gift: the coin picture as cover and no reward picture; onSelect runs when the popup hides.
  static void Show(Action onClaim, Action onSelect, const std::string& title, const std::string& description,
                   bool autoSelect);
  static void Claim();
  void Claim(float timeAnimation);
  void Hide();

  void Awake() override;
  void OnDestroy() override;
  static void DescribeFields(engine::FieldList<PopupReward>& f);

 private:
  void ShowReward(Action claim, Action select, Action hide, const std::string& title, const std::string& description,
                  const engine::Sprite& spriteCover, const engine::Sprite& spriteReward, bool autoSelectValue);
  void Rewire(engine::Button* button, bool visible, Action action);
  void Finish();
};
