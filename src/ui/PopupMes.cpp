/*
 * Fills one shared message box and delays a button's action until the box is gone. Show rewires
 * the buttons on each accepted call; a press parks its action in actionOnHide and calls Hide,
 * whose completion callback takes the action out and runs it. The parked action and the back-key
 * permission live in the current world's statics, beside the handle to the box.
 */
#include "ui/PopupMes.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/util/Log.h"
#include "ui/UserAction.h"

namespace {
struct PopupStatics {
  engine::Handle<PopupMes> instance;
  bool canHideOnHardwareButtonClick = true;
  PopupMes::Action actionOnHide;
};
PopupStatics& ThePopupStatics() { return engine::World::Current().statics<PopupStatics>(); }
}  // namespace

PopupMes* PopupMes::instance() {
  engine::World* world = engine::World::CurrentOrNull();
  return world ? world->statics<PopupStatics>().instance.get() : nullptr;
}
bool PopupMes::CanHideOnHardwareButtonClick() { return ThePopupStatics().canHideOnHardwareButtonClick; }
PopupMes::Action& PopupMes::actionOnHide() { return ThePopupStatics().actionOnHide; }

UIAnimStatus PopupMes::Status() {
  PopupMes* self = instance();
  return self && self->anim ? self->anim->Status() : UIAnimStatus::IsHide;
}

bool PopupMes::IsAnimation() {
  PopupMes* self = instance();
  return self && self->anim && self->anim->IsAnimation();
}

void PopupMes::Awake() {
  // The last popup to wake takes the slot, which is why OnDestroy checks that the slot is still
  // its own.
  ThePopupStatics().instance = engine::Handle<PopupMes>(this);
  if (!anim) anim = gameObject().GetComponent<UIAnimation>();
}

void PopupMes::OnDestroy() {
  PopupStatics& s = ThePopupStatics();
  if (s.instance.get() == this) s.instance.reset();
}

void PopupMes::Show(const std::string& titleText, const std::string& messageText, const std::string& confirmText,
                    Action onConfirm, const std::string& cancelText, Action onCancel, bool canHideOnHardwareButton) {
  PopupMes* self = instance();
  if (!self || !self->anim) {
    engine::Log::Error("PopupMes NULL");
    return;
  }
  // Leaves texts and listeners alone while the box moves, so the message on screen does not change
  // halfway.
  if (self->anim->IsAnimation()) return;
  ThePopupStatics().canHideOnHardwareButtonClick = canHideOnHardwareButton;
  if (self->title) self->title->SetText(titleText);
  if (self->message) self->message->SetText(messageText);
  if (self->confirmButtonContent) self->confirmButtonContent->SetText(confirmText);
  if (self->confirmButton) {
    // Without this, the actions of earlier calls would fire as well.
    self->confirmButton->onClick.RemoveAllListeners();
    self->confirmButton->onClick.AddListener(self, UserAction::Bind([onConfirm] {
                                               actionOnHide() = onConfirm;
                                               Hide();
                                             }));
  }
  if (self->cancelButton) {
    self->cancelButton->onClick.RemoveAllListeners();
    const bool withCancel = !cancelText.empty();
    self->cancelButton->gameObject().SetActive(withCancel);
    if (withCancel) {
      if (self->cancelButtonContent) self->cancelButtonContent->SetText(cancelText);
      self->cancelButton->onClick.AddListener(self, UserAction::Bind([onCancel] {
                                                actionOnHide() = onCancel;
                                                Hide();
                                              }));
    }
  }
  self->anim->Show();
}

void PopupMes::Hide() {
  PopupMes* self = instance();
  if (!self || !self->anim) return;
  self->anim->Hide([] {
    // The action is moved out and the slot cleared before the call, so whatever the action parks
    // there itself is not wiped afterwards, and a later close with the back key does not run it
    // again.
    Action once = std::move(actionOnHide());
    actionOnHide() = {};
    if (once) once();
  });
}

void PopupMes::Update() {
  // The IsShow test ignores the key while the box is hidden or moving.
  if (anim && anim->Status() == UIAnimStatus::IsShow && CanHideOnHardwareButtonClick() &&
      engine::Input::GetKeyDown(engine::Key::Escape))
    Hide();
}
