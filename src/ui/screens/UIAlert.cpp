/*
 * Shows the kill alert and keeps a single pending hide, which every Show that finds a panel
 * cancels and starts afresh. With 1.5 seconds set, a second Show after 1 second moves the hide to
 * 2.5 seconds after the first.
 */
#include "ui/screens/UIAlert.h"

#include "core/ManagerInstance.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"

UIAlert* UIAlert::instance() { return ManagerInstance<UIAlert>::Get(); }

void UIAlert::Awake() { ManagerInstance<UIAlert>::Publish(*this); }

void UIAlert::OnDestroy() { ManagerInstance<UIAlert>::Withdraw(*this); }

UIAnimation* UIAlert::Anim() {
  if (!anim) anim = engine::Handle<UIAnimation>(gameObject().GetComponent<UIAnimation>());
  return anim.get();
}

void UIAlert::Show() {
  UIAlert* self = instance();
  UIAnimation* panel = self ? self->Anim() : nullptr;
  if (!panel) return;
  // A kill during the alert keeps it up for the full time again.
  self->world().tweens().KillTarget(self);
  // A panel already shown or opening is not started again; in any other status, closing included,
  // it is opened.
  if (panel->Status() != UIAnimStatus::IsShow && panel->Status() != UIAnimStatus::IsAnimationShow) panel->Show();
  self->world()
      .tweens()
      .DelayedCall(self->showSeconds, [] { Hide(); })
      .SetUpdate(true)
      .SetTarget(self)
      .SetLink(engine::Handle<UIAlert>(self));
}

void UIAlert::Hide() {
  UIAlert* self = instance();
  UIAnimation* panel = self ? self->Anim() : nullptr;
  if (!panel || panel->Status() == UIAnimStatus::IsHide) return;
  panel->Hide();
}

void UIAlert::DescribeFields(engine::FieldList<UIAlert>& f) { f.Add("showSeconds", &UIAlert::showSeconds); }
