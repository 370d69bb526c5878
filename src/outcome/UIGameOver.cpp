/*
 * Runs the result screen from payout to lead-on buttons. InitResultData credits the gold, works
 * out the multiplier and resets the widgets; OnShowResult then starts the count-up and arms the
 * video offer, and ShowButton reveals the ways onward. The steps share the stage's gold in
 * GameStatisticsManager and scaleCoinValue, so InitResultData has to run before OnShowResult.
 * Callbacks that may run later reach the screen and its texts through handles and check them
 * first.
 */
#include "outcome/UIGameOver.h"

#include <algorithm>

#include "ads/AdsManager.h"
#include "data/DataManager.h"
#include "data/GameConfig.h"
#include "data/StagesAsset.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"

namespace {
struct RatingHook {
  std::function<void()> prompt;
};
}  // namespace

// Stored in the current world's statics, so each world has its own prompt. It stays empty until
// someone assigns through the reference, which is why ShowButton tests it before calling.
std::function<void()>& UIGameOver::RatingPrompt() { return engine::World::Current().statics<RatingHook>().prompt; }

// Each watched video lowers the first factor, which is kept between 1 and 3. With goldScaleByAds 3
// and goldScale 5, no videos give 3 * 5 = 15, one gives 10, and two or more give 5.
int UIGameOver::ScaleCoinValueFor(int goldScaleByAds, int videosWatched, int goldScale) {
  const int a = std::min(goldScaleByAds - videosWatched, 3);
  return (a > 1 ? a : 1) * goldScale;
}

void UIGameOver::InitResultData() {
  // Taken by reference so the raised minimum is written back: CountCoins later reads the same
  // amount that is paid here.
  int& gold = GameStatisticsManager::goldEarn();
  if (gold < kMinimumPayout) gold = kMinimumPayout;
  ::GameConfig* config = DataManager::GameConfig();
  scaleCoinValue = ScaleCoinValueFor(config ? config->goldScaleByAds() : 3, AdsManager::AdVideoRewardedCount(),
                                     config ? config->goldScale() : 5);
  if (!paid_) CoinManager::Add(gold);
  paid_ = true;
  if (coin) coin->SetText("0");
  if (scaleCoin) scaleCoin->SetText("0");
  if (scaleCoinDetail) scaleCoinDetail->SetText("x" + std::to_string(scaleCoinValue));
  if (scaleCoinGroup) scaleCoinGroup->SetActive(false);
  // All lead-on buttons start hidden, because ShowButton only reveals those that fit the ending
  // and hides just the continue button itself.
  for (engine::Button* button : {backButton.get(), restartButton.get(), nextButton.get(), continueButton.get()})
    Shown(button, false);
}

void UIGameOver::OnShowResult(bool isWin) {
  Status = UIAnimStatus::IsShow;
  if (uiReward) uiReward->Init();
  CountCoins(isWin);
}

void UIGameOver::CountCoins(bool isWin) {
  // Without an offer button there is no count-up either, so the lead-on buttons appear at once.
  if (!scaleCoinButton) {
    ShowButton(isWin);
    return;
  }
  const int gold = GameStatisticsManager::goldEarn();
  // The offer comes on top of the gold already credited: 20 gold at x15 makes total 300, and
  // accepting it brings the payout to 320.
  const int total = scaleCoinValue * gold;
  if (scaleCoinGroup) scaleCoinGroup->SetActive(true);
  if (scaleCoinDetail) scaleCoinDetail->SetText("x" + std::to_string(scaleCoinValue));
  scaleCoinButton->interactable = true;
  scaleCoinButton->onClick.RemoveAllListeners();
  scaleCoinButton->onClick.AddListener(this, UserAction::Bind([this, total] { Multiply(total); }));

  engine::TweenManager& tweens = world().tweens();
  engine::Handle<engine::Text> coinText = coin, scaleText = scaleCoin;
  tweens
      .Number(0.f, static_cast<float>(gold), 0.25f,
              [coinText](float v) {
                if (coinText) coinText->SetText(std::to_string(static_cast<int>(v)));
              })
      .SetDelay(0.25f)
      .SetUpdate(true)
      .SetTarget(this)
      .OnComplete([coinText, gold] {
        if (coinText) coinText->SetText(std::to_string(gold));
      });
  // Shared by the calls of the update below, so the text and sound react only when the whole
  // number changes, not on every tween step.
  auto last = std::make_shared<int>(0);
  const std::string countSound = soundFxCount, endSound = soundFxEnd;
  tweens
      .Number(0.f, static_cast<float>(total), 0.25f,
              [scaleText, last, total, countSound](float v) {
                const int whole = static_cast<int>(v);
                if (whole == *last) return;
                *last = whole;
                if (scaleText) scaleText->SetText(std::to_string(whole));
                if (total > 0) SoundManager::Play(countSound);
              })
      .SetDelay(0.25f)
      .SetUpdate(true)
      .SetTarget(this)
      .OnComplete([scaleText, total, endSound] {
        if (scaleText) scaleText->SetText(std::to_string(total));
        SoundManager::Play(endSound);
      });
  engine::Handle<UIGameOver> self(this);
  // Uses the same 0.25 as the delay of both counts, so the buttons appear as the counting starts,
  // not after it ends.
  tweens
      .DelayedCall(0.25f,
                   [self, isWin] {
                     if (UIGameOver* screen = self.get()) screen->ShowButton(isWin);
                   })
      .SetUpdate(true)
      .SetTarget(this);
}

void UIGameOver::Multiply(int total) {
  if (!scaleCoinButton || !scaleCoinButton->interactable) return;
  // One answer per offer: the button waits for the video before it can be pressed again.
  scaleCoinButton->interactable = false;
  ItemData item;
  item.id = "coin_x_" + std::to_string(scaleCoinValue);
  item.name = item.id;
  engine::Handle<UIGameOver> self(this);
  AdsManager::ShowVideoReward(
      [self, total](AdEvent answer) {
        AdsManager::ShowNotice(answer);
        // The notice above is shown even if the screen has gone, but the payout and button changes
        // need it alive.
        UIGameOver* screen = self.get();
        if (!screen) return;
        // Only a failed or declined video reopens the offer; after a success the button stays
        // disabled until CountCoins arms it again.
        if (answer != AdEvent::Success) {
          if (screen->scaleCoinButton) screen->scaleCoinButton->interactable = true;
          return;
        }
        engine::Transform* from = screen->scaleCoin ? &screen->scaleCoin->gameObject().transform() : nullptr;
        CoinManager::Add(total, from);
        GameStatisticsManager::goldEarn() = 0;
        if (screen->scaleCoinGroup) screen->scaleCoinGroup->SetActive(false);
      },
      gameObject().name(), item);
}

void UIGameOver::ShowButton(bool isWin) {
  if (isWin) {
    if (nextButton) {
      nextButton->onClick.RemoveAllListeners();
      ::StagesAsset* stages = DataManager::StagesAsset();
      if (std::shared_ptr<StageData> stage = stages ? stages->GetRandom() : nullptr) {
        // The random stage is unlocked and saved as soon as the button is offered, so it stays
        // unlocked even if the player goes back. It becomes the current stage only on the press,
        // before Next runs. With no stage to offer, a win shows just the back button.
        stage->isUnlocked = true;
        stage->unlockBy = UnlockType::Star;
        DataManager::Save(false);
        Shown(nextButton.get(), true);
        engine::Handle<UIGameOver> self(this);
        nextButton->onClick.AddListener(this, UserAction::Bind([self, stage] {
                                          UIGameOver* screen = self.get();
                                          if (!screen) return;
                                          DataManager::SetCurrentStage(stage);
                                          screen->Next();
                                        }));
      }
    }
  } else {
    Shown(restartButton.get(), true);
    Shown(continueButton.get(), IsShowContinue());
  }
  Shown(backButton.get(), true);
  // No interstitial is ever due here, so the rating prompt decides whether to ask.
  if (std::function<void()>& prompt = RatingPrompt()) prompt();
}
