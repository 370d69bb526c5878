/*
 * Turns the statistics' score and perfect events into text, pulses and a one-time record banner.
 * Awake subscribes to both: score changes are drawn at once, perfect changes after a short delay
 * through OnPerfect, whose branch on type decides whether a separate streak is kept.
 */
#include "outcome/UIScore.h"

#include "audio/SoundManager.h"
#include "core/ManagerInstance.h"
#include "data/DataManager.h"
#include "data/StageData.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "outcome/GameStatisticsManager.h"
#include "outcome/OutcomeTexts.h"
#include "ui/UIAnimation.h"

UIScore* UIScore::instance() { return ManagerInstance<UIScore>::Get(); }

void UIScore::Awake() {
  ManagerInstance<UIScore>::Publish(*this);
  if (!scoreTxtTransform && scoreTxt) scoreTxtTransform = &scoreTxt->gameObject().transform();
  if (!comboTxtTransform && comboTxt) comboTxtTransform = &comboTxt->gameObject().transform();
  GameStatisticsManager::OnScoreChanged().Subscribe(this, "UIScore", [this](int value) { OnScore(value); });
  GameStatisticsManager::OnPerfectChanged().Subscribe(this, "UIScore", [this](int value) {
    engine::Handle<UIScore> self(this);
    // The delayed call targets this component, so OnDestroy drops one still waiting. It passes on
    // the value of its own event, not the latest.
    world()
        .tweens()
        .DelayedCall(0.025f,
                     [self, value] {
                       if (UIScore* score = self.get()) score->OnPerfect(value);
                     })
        .SetTarget(this);
  });
}

void UIScore::OnDestroy() {
  world().tweens().KillTarget(this);
  ManagerInstance<UIScore>::Withdraw(*this);
}

void UIScore::OnScore(int value) {
  if (scoreTxt) scoreTxt->SetText(std::to_string(value));
  if (scoreTxtTransform) {
    // Back to full size first, so that quick changes do not start a pulse from an already enlarged
    // text.
    scoreTxtTransform->SetLocalScale(glm::vec3(1.f));
    UIAnimation::DoScale(scoreTxtTransform.get(), glm::vec3(1.15f), 0.25f, 0.01f, true);
  }
  std::shared_ptr<StageData> stage = DataManager::CurrentStage();
  // With a best of 80 the banner comes at 81, with a best of 20 at 51. The flag then keeps it from
  // repeating on further points.
  if (!isShowHighScore && value > 50 && stage && value > stage->score) {
    isShowHighScore = true;
    if (perfectToast) perfectToast->Show(HudTexts::Get(OutcomeTexts::HighScore), 1.5f, false, glm::vec4(0.f));
    SoundManager::Play(soundBest);
  }
}

void UIScore::OnPerfect(int value) {
  if (type == UIAnimType::Zoom) {
    if (value <= 0) {
      if (comboTxt) {
        comboTxt->gameObject().SetActive(false);
        comboTxt->SetText("-");
      }
      return;
    }
    if (comboTxt) {
      comboTxt->gameObject().SetActive(true);
      comboTxt->SetText(std::to_string(value));
    }
    UIAnimation::DoMoveZ(comboTxtTransform.get(), -150.f, 0.f, 0.25f, 0.f, true);
    return;
  }
  if (value <= 0) {
    combo = 0;
    if (comboTxt) {
      comboTxt->gameObject().SetActive(false);
      comboTxt->SetText("1");
    }
    return;
  }
  // The streak counts positive events since the last zero or negative one, while the text shows
  // value. The statistics' combo is only raised here: a streak of 3 leaves a best of 5 alone.
  ++combo;
  if (combo > GameStatisticsManager::Combo()) GameStatisticsManager::SetCombo(combo);
  if (comboTxt) {
    comboTxt->gameObject().SetActive(true);
    comboTxt->SetText(std::to_string(value));
  }
  if (comboTxtTransform) {
    comboTxtTransform->SetLocalScale(glm::vec3(1.f));
    UIAnimation::DoScale(comboTxtTransform.get(), glm::vec3(1.5f), 0.25f, 0.f, true);
  }
}
