#pragma once
// The game's result screen (see UIGameOverBase): pays the stage's gold (at least 5) into the coin balance the moment
// a result is shown, offers to multiply it once for a rewarded video, counts the coins up with its sounds, shows the
// reward bar towards the next free skin, then the lead-on buttons: next (a random stage) after a win, restart
// after a loss, back always. Main thread.
#include <functional>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "outcome/UIGameOverBase.h"
#include "outcome/UIReward.h"

class UIGameOver : public UIGameOverBase<UIGameOver> {
 public:
  static constexpr int kMinimumPayout = 5;

  std::string soundScoreFxCount = "sfx_score_count";
  std::string soundScoreFxComplete = "sfx_score_complete";
  std::string soundScoreFxBest = "sfx_score_best";
  engine::Handle<engine::GameObject> scaleCoinGroup;
  engine::Handle<engine::Text> coin;
  engine::Handle<engine::Text> scaleCoin;
  int scaleCoinValue = 5;
  engine::Handle<engine::Text> scaleCoinDetail;
  engine::Handle<engine::Button> scaleCoinButton;
  engine::Handle<engine::Button> normalCoinButton;
  engine::Handle<UIReward> uiReward;
  std::string soundFxCount;
  std::string soundFxEnd;

  // The store-rating prompt belongs to the screens above this module; they hand it over here. Called once the
  // lead-on buttons are up (no interstitial is ever due on this platform).
  static std::function<void()>& RatingPrompt();

  // The multiplier the next result offers: min(goldScaleByAds - rewarded videos watched, 3), at least 1, times
  // goldScale.
  static int ScaleCoinValueFor(int goldScaleByAds, int videosWatched, int goldScale);

  // A new ending to show (from the screen controller): its gold is still to be paid.
  void Show(GameState gameState, const EventParam& data) {
    paid_ = false;
    UIGameOverBase::Show(gameState, data);
  }

  // Pays the stage's gold once per ending: a result shown again after a declined revival pays nothing more.
  void InitResultData() override;
  void InitRebornData() override { UIGameOverBase::InitRebornData(); }
  void OnShowResult(bool isWin) override;

 private:
  void CountCoins(bool isWin);
  void ShowButton(bool isWin);
  void Multiply(int total);

  bool paid_ = false;
};
