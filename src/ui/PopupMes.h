#pragma once
// The modal message box: a title, a text, a confirm button and an optional cancel button. The action of the button
// pressed runs after the box has finished hiding; the back key closes it (running nothing new) when allowed. One
// instance in the scene, reached through the static operations. Labels take the texts the caller passes (localised
// by the caller or by a localised-text component on the label). Main thread.
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UIAnimation.h"

class PopupMes : public engine::ComponentT<PopupMes> {
 public:
  using Action = std::function<void()>;

  engine::Handle<UIAnimation> anim;  // the panel animation on this object when unset
  engine::Handle<engine::Text> title;
  engine::Handle<engine::Text> message;
  engine::Handle<engine::Button> confirmButton;
  engine::Handle<engine::Text> confirmButtonContent;
  engine::Handle<engine::Button> cancelButton;
  engine::Handle<engine::Text> cancelButtonContent;

  static PopupMes* instance();
  static bool CanHideOnHardwareButtonClick();
  static Action& actionOnHide();

  // Ignored while the popup is animating; an empty cancel label leaves only the confirm button.
  static void Show(const std::string& title, const std::string& message, const std::string& confirmButton,
                   Action onConfirm = {}, const std::string& cancelButton = "", Action onCancel = {},
                   bool canHideOnHardwareButton = true);
  static void Hide();
  static UIAnimStatus Status();
  static bool IsAnimation();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};
