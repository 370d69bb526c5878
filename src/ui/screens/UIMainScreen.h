#pragma once
// The main menu: play, the coin gift paid by a rewarded video, and the doors to the skin and weapon shops. Objects
// in `hideObjectsInReview` are shown only when the build is not under store review.
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "ui/UIAnimation.h"

class UIMainScreen : public engine::ComponentT<UIMainScreen> {
 public:
  using Action = std::function<void()>;
  using ReviewCheck = std::function<bool()>;

  engine::Handle<engine::Button> playButton;
  engine::Handle<engine::Button> giftAdsButton;
  engine::Handle<engine::Button> skinButton;
  engine::Handle<engine::Button> weaponButton;
  std::vector<engine::Handle<engine::GameObject>> hideObjectsInReview;
  engine::Handle<UIAnimation> anim;  // taken from this object when created

  static UIMainScreen* instance();
  void Show(Action onStart = {}, Action onCompleted = {});
  void Hide();
  UIAnimStatus Status();

  // Whether the build is under store review. The screen controller owns the rule; until it sets its check this
  // platform's answer holds: a desktop build counts as under review.
  static void SetReviewCheck(ReviewCheck check);
  static bool InReview();

  void Ins_Play();
  void Ins_Gift();
  void Ins_Skin();
  void Ins_Weapon();

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Bind(engine::Handle<engine::Button>& button, void (UIMainScreen::*action)());
};
