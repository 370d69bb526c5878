#pragma once
// The loading view between choosing a stage and playing it: a progress bar (fill image and slider), a percent label
// and a status line. The bar's value is "static" (per world) because the preparation, the screen controller and the
// file downloads all push it; every element is optional and an absent one is skipped. Shows and hides on the real
// clock through its panel animation. Main thread.
#include <functional>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/FlowTexts.h"
#include "ui/UIAnimation.h"

class UILoadGame : public engine::ComponentT<UILoadGame> {
 public:
  using Action = std::function<void()>;

  static constexpr float kStep = 0.05f;         // what one call of Process with -1 adds
  static constexpr float kScaleInTime = 0.25f;  // the view grows to full size when opened
  static constexpr const char* kDefaultStatus = FlowTexts::Processing.english;  // without a language table
  static constexpr const char* kBrokenPercent = "!?";

  engine::Handle<engine::Text> statusLabel;
  engine::Handle<engine::Text> percentLabel;
  engine::Handle<engine::Image> imageTimer;
  engine::Handle<engine::Slider> processSlider;
  engine::Handle<UIAnimation> anim;  // the panel animation on this object when unset

  static UILoadGame* instance();
  static float currentProcess();
  static void SetCurrentProcess(float value);
  static float lastProcess();

  // With show: grows the view to full size, resets it and shows it, then actionOnDone; else hides it, then
  // actionOnDone (at once when it is already hidden, so a caller's continuation is never lost).
  static void Init(bool show, Action actionOnDone = {});
  // process -1: the bar grows by kStep; else it becomes start + (end - start) * process. A negative result is not
  // shown. The percent label stops at 99.
  static void Process(float start, float end, float process, const std::string& status);
  static void ResetView();
  // Runs the bar down to 0 (a tenth of what is left each frame, at least 0.01), then shows `status`; with autoHide the
  // view hides and actionOnDone runs once hidden.
  static engine::Routine DoRollBack(Action actionOnDone, bool autoHide, std::string status);
  static void Hide();
  static void SetStatus(const std::string& text);
  static UIAnimStatus Status();

  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowValue(float value, const std::string& percent);
};
