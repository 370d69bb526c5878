#pragma once
// The small alert of a normal stage that tells the player a kill happened (and that the body is lying there). It
// shows with its panel animation and hides itself after `showSeconds` of real time. The static operations reach
// the latest one created; without one they do nothing.
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Handle.h"
#include "ui/UIAnimation.h"

class UIAlert : public engine::ComponentT<UIAlert> {
 public:
  engine::Handle<UIAnimation> anim;  // the panel animation on this object when unset
  float showSeconds = 1.5f;

  static UIAlert* instance();
  static void Show();
  static void Hide();

  void Awake() override;
  void OnDestroy() override;
  static void DescribeFields(engine::FieldList<UIAlert>& f);

 private:
  UIAnimation* Anim();
};
