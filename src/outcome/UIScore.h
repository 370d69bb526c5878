#pragma once
// The score and combo display of the stage statistics: the score pulses on every change and, the first time it beats
// both 50 and the stage's best, the banner says "HIGH SCORE" with its sound; the combo follows the perfect count
// (Scale: its own streak, raising the statistics' best combo; Zoom: the count comes in from depth). Main thread.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Text.h"
#include "ui/UIManager.h"
#include "ui/UIPerfectToast.h"

class UIScore : public engine::ComponentT<UIScore> {
 public:
  engine::Handle<engine::Text> scoreTxt;
  engine::Handle<engine::Transform> scoreTxtTransform;
  engine::Handle<engine::Text> comboTxt;
  engine::Handle<engine::Transform> comboTxtTransform;
  engine::Handle<UIPerfectToast> perfectToast;
  UIAnimType type = UIAnimType::Scale;
  bool isShowHighScore = false;
  int combo = 0;
  std::string soundBest = "sfx_score_best";

  static UIScore* instance();

  void OnScore(int value);
  void OnPerfect(int value);

  void Awake() override;
  void OnDestroy() override;
};
