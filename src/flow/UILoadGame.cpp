/*
 * Drives the loading view through static calls that work whether or not a view exists. The
 * progress value lives in per-world storage, so callers can push it before the view has woken, and
 * the view is looked up again on each call. Process and DoRollBack change the value and then copy
 * it to the widgets; Init opens or closes the panel and passes the caller's continuation on to its
 * animation.
 */
#include "flow/UILoadGame.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/ManagerInstance.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "ui/screens/HudTexts.h"

namespace {
struct LoadBar {
  float currentProcess = 0.f;
  float lastProcess = 0.f;
};
LoadBar& Bar() { return engine::World::Current().statics<LoadBar>(); }

// Rounds down, so a percentage is not shown before it is reached: 0.756 gives "75".
std::string WholePercent(float value) { return std::to_string(static_cast<long>(std::floor(value * 100.f))); }
}  // namespace

UILoadGame* UILoadGame::instance() { return ManagerInstance<UILoadGame>::Get(); }
float UILoadGame::currentProcess() { return Bar().currentProcess; }
void UILoadGame::SetCurrentProcess(float value) { Bar().currentProcess = value; }
float UILoadGame::lastProcess() { return Bar().lastProcess; }

void UILoadGame::Awake() {
  ManagerInstance<UILoadGame>::Publish(*this);
  if (!anim) anim = gameObject().GetComponent<UIAnimation>();
}

void UILoadGame::OnDestroy() {
  ManagerInstance<UILoadGame>::Withdraw(*this);
  // The scale tween holds a reference to this object's transform, so it must not outlive the view.
  world().tweens().KillTarget(this);
}

void UILoadGame::Init(bool show, Action actionOnDone) {
  UILoadGame* self = instance();
  if (!self || !self->anim) {
    // Without a view or a panel animation there is nothing to wait for, so the continuation runs
    // at once and loading goes on.
    if (actionOnDone) actionOnDone();
    return;
  }
  if (!show) {
    if (self->anim->Status() == UIAnimStatus::IsHide) {
      if (actionOnDone) actionOnDone();
      return;
    }
    self->anim->Hide(std::move(actionOnDone));
    return;
  }
  engine::Transform& t = self->transform();
  // Drops a scale tween left from an earlier opening, so that two do not write the scale together.
  self->world().tweens().KillTarget(self);
  self->world()
      .tweens()
      .To([&t] { return t.localScale(); }, [&t](glm::vec3 s) { t.SetLocalScale(s); }, glm::vec3(1.f), kScaleInTime)
      .SetUpdate(true)
      .SetTarget(self);
  // Clears the bar before the panel appears, so the previous load's value is not seen.
  ResetView();
  self->anim->Show({}, std::move(actionOnDone), false);
}

void UILoadGame::ShowValue(float value, const std::string& percent) {
  if (imageTimer) imageTimer->SetFillAmount(value);
  if (processSlider) processSlider->SetValue(value, false);
  if (percentLabel && !percent.empty()) percentLabel->SetText(percent);
}

void UILoadGame::Process(float start, float end, float process, const std::string& status) {
  LoadBar& bar = Bar();
  if (process == -1.f)
    bar.currentProcess += kStep;
  else
    bar.currentProcess = start + (end - start) * process;
  // The negative value is still stored, so later calls with -1 climb from it and the widgets start
  // moving once it reaches 0.
  if (bar.currentProcess < 0.f) return;
  UILoadGame* self = instance();
  if (!self) return;
  const long whole = static_cast<long>(std::floor(bar.currentProcess * 100.f));
  // From 100 on an empty text is passed, which ShowValue leaves out: the bar fills while the label
  // keeps its last number. With start 0.5, end 1 and process 0.5 the value is 0.75 and the label
  // "75".
  self->ShowValue(bar.currentProcess, whole <= 99 ? WholePercent(bar.currentProcess) : std::string());
  if (self->statusLabel) self->statusLabel->SetText(status.empty() ? HudTexts::Get(FlowTexts::Processing) : status);
}

void UILoadGame::ResetView() {
  LoadBar& bar = Bar();
  bar.currentProcess = 0.f;
  bar.lastProcess = 0.f;
  UILoadGame* self = instance();
  if (!self) return;
  self->ShowValue(0.f, "0");
  if (self->statusLabel) self->statusLabel->SetText("");
}

// The parameters are taken by value because the routine lives on over many frames, after the
// caller's arguments are gone.
engine::Routine UILoadGame::DoRollBack(Action actionOnDone, bool autoHide, std::string status) {
  while (true) {
    LoadBar& bar = Bar();
    if (bar.currentProcess <= 0.f) {
      SetStatus(status);
      if (autoHide) Init(false, std::move(actionOnDone));
      co_return;
    }
    // The proportional step rules above 0.1 and the fixed one below it: 0.5 drops to 0.45, but
    // 0.05 drops to 0.04. Without the fixed part the value would creep towards 0 for a very long
    // time.
    bar.currentProcess -= std::max(bar.currentProcess * 0.1f, 0.01f);
    if (UILoadGame* self = instance()) {
      if (bar.currentProcess * 100.f >= 0.f) {
        self->ShowValue(bar.currentProcess, std::to_string(std::lround(bar.currentProcess * 100.f)));
        if (!status.empty() && self->statusLabel) self->statusLabel->SetText(status);
      } else if (self->percentLabel) {
        self->percentLabel->SetText(kBrokenPercent);
      }
    }
    co_await engine::NextFrame{};
  }
}

void UILoadGame::Hide() {
  UILoadGame* self = instance();
  if (self && self->anim) self->anim->Hide();
}

void UILoadGame::SetStatus(const std::string& text) {
  UILoadGame* self = instance();
  if (self && self->statusLabel) self->statusLabel->SetText(text);
}

UIAnimStatus UILoadGame::Status() {
  UILoadGame* self = instance();
  return self && self->anim ? self->anim->Status() : UIAnimStatus::IsHide;
}
