/*
 * Drives the end of a stage as a small state machine around Status. Show picks a result,
 * ShowResult opens its panel through ShowPanel, and OnShowResult marks it IsShow, which lets the
 * continue button open the offer. ShowContinue prepares that offer and then starts the CountDown
 * routine; Reborn or NoReborn ends it. Back, Restart and Next leave through LeadOn, which shares
 * Hide with Reborn. Callbacks handed to the panels hold a Handle and resolve it again, because the
 * screen may be gone when they run.
 */
#pragma once
// The generic result and revival screen: shows how a stage ended with its win or loss panel, leads on (back to the
// main screen, restart, next stage) and carries the revival offer with its countdown, paid for free, with coins or
// with a rewarded video (gems are not sold here: that button shows as unavailable). T is the concrete screen; the
// base keeps its one `instance`. The concrete screen fills in the payout (InitResultData) and what happens once a
// result is on show (OnShowResult). Panels run on the real clock; so do the countdown and the revival's delay.
// Main thread.
#include <cmath>
#include <functional>
#include <string>

#include "ads/AdsManager.h"
#include "audio/SoundManager.h"
#include "core/GameStateManager.h"
#include "core/ManagerInstance.h"
#include "core/Messages.h"
#include "data/ConfigEnums.h"
#include "data/DataManager.h"
#include "data/GameConfig.h"
#include "data/StageData.h"
#include "engine/input/Input.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "outcome/CoinManager.h"
#include "outcome/GameStatisticsManager.h"
#include "outcome/OutcomeTexts.h"
#include "ui/PopupMes.h"
#include "ui/UIAnimation.h"
#include "ui/UIManager.h"
#include "ui/UIToast.h"
#include "ui/UserAction.h"

template <class T>
class UIGameOverBase : public engine::ComponentT<T> {
 public:
  using Action = std::function<void()>;

  engine::Handle<UIAnimation> anim;
  UIAnimStatus Status = UIAnimStatus::IsHide;
  engine::Handle<UIAnimation> animLose, animWin, animContinue;
  engine::Handle<engine::Text> stageName;
  engine::Handle<engine::Button> backButton, restartButton, nextButton;
  // On the loss panel: opens the revival offer while revivals are left.
  engine::Handle<engine::Button> continueButton;

  RebornType rebornType = RebornType::Continue;
  RebornBy rebornBy = RebornBy::Ads;
  // Revivals used since the last LeadOn, which zeroes it. With rebornCountMax at 1 the offer is
  // open at 0 < 1 and closed once Reborn has made it 1.
  int rebornCount = 0;
  int rebornCountMax = 1;
  engine::Handle<engine::Text> rebornByTitle, rebornByDes, rebornByInfo;
  // Seconds of the offer used up, by frame time and by skips alike. CountDown parks it at 9999 on
  // running out, so InitRebornData must zero it before a new countdown.
  float rebornElapsedTime = 0.f;
  int rebornElapsedMaxTime = 5;
  engine::Handle<engine::Text> rebornByCountDownText;
  engine::Handle<engine::Image> rebornByCountDownImage;
  engine::Handle<engine::Transform> rebornByCountDownImageDotTransform;
  engine::Handle<engine::Button> rebornBySkipButton, noThanksButton;
  engine::Handle<engine::Button> rebornByFreeButton, rebornByAdsButton, rebornByCoinButton, rebornByDiamondButton;
  engine::Handle<engine::Text> rebornByCoinDes, rebornByDiamondDes;
  int rebornByCoinCost = 50;
  int rebornByCoinTotalCost = 0;
  int rebornByDiamondCost = 10;
  int rebornByDiamonTotalCost = 0;
  float delta = 0.f;
  std::string timeStr, timeStrLast;
  // Results shown since Next last returned to the main screen. Wins and losses both count, and a
  // loss shown again after a declined offer counts once more.
  int totalShow = 0;

  static T* instance() { return ManagerInstance<T>::Get(); }
  bool IsShowContinue() const { return rebornCount < rebornCountMax; }
  // Whether the countdown of the revival offer is running.
  bool isCountingDown() const { return countingDown_; }

  // Complete shows the win; GameOver types the reason (from a MessageGSOver) into the title and shows the loss.
  void Show(GameState gameState, const EventParam& data) {
    Status = UIAnimStatus::IsAnimationShow;
    if (gameState == GameState::Complete) {
      ShowTitle();
      ShowResult(true);
    } else if (gameState == GameState::GameOver) {
      ShowTitle();
      if (const MessageGSOver* over = data.As<MessageGSOver>()) TypeReason(over->eventID);
      ShowResult(false);
    }
  }

  // Declines the offer: the countdown stops first so that it cannot tick behind the closing panel,
  // then the loss panel is shown again. Outside GameOver only the countdown is stopped, since
  // there is no loss to go back to.
  virtual void NoReborn() {
    StopCountDown();
    if (GameStateManager::CurrentState() != GameState::GameOver) return;
    engine::Handle<T> self(static_cast<T*>(this));
    auto result = [self] {
      if (T* screen = self.get()) screen->ShowResult(false);
    };
    if (animContinue)
      animContinue->Hide(result);
    else
      result();
  }

  virtual void ShowResult(bool isWin) {
    UIToast::ShowLoading("", 1.f);
    InitResultData();
    Status = UIAnimStatus::IsAnimationShow;
    ++totalShow;
    engine::Handle<T> self(static_cast<T*>(this));
    ShowPanel(isWin ? animWin.get() : animLose.get(), [self, isWin] {
      if (T* screen = self.get()) screen->OnShowResult(isWin);
    });
  }

  virtual void ShowContinue() {
    Status = UIAnimStatus::IsAnimationShow;
    // Buttons, price and label are set before the panel moves; the countdown waits until it is
    // fully shown, so the opening animation costs the player no time. Status stays at
    // IsAnimationShow, which keeps OfferContinue from opening a second offer.
    InitRebornData();
    engine::Handle<T> self(static_cast<T*>(this));
    ShowPanel(animContinue.get(), [self] {
      if (T* screen = self.get()) screen->StartCountDown();
    });
  }

  virtual void InitResultData() {}

  virtual void InitRebornData() {
    if (::GameConfig* config = DataManager::GameConfig()) rebornType = config->rebornType;
    // A fresh offer counts down from the top (the last offer may have run out or been skipped).
    rebornElapsedTime = 0.f;
    timeStr.clear();
    timeStrLast.clear();
    // The choices are hidden first, because the last offer may have used another payment; at most
    // one of the three payment buttons is shown again below. CountDown brings noThanksButton back
    // later.
    for (engine::Button* button :
         {rebornByFreeButton.get(), rebornByCoinButton.get(), rebornByAdsButton.get(), noThanksButton.get()})
      Shown(button, false);
    if (rebornByDes)
      rebornByDes->SetText(HudTexts::Get(rebornType == RebornType::Checkpoint ? OutcomeTexts::FromCheckpoint
                                                                              : OutcomeTexts::SecondChance));
    if (rebornByCountDownText) rebornByCountDownText->SetText(std::to_string(rebornElapsedMaxTime));
    if (rebornByCountDownImage) rebornByCountDownImage->SetFillAmount(1.f);
    if (rebornByInfo) {
      std::shared_ptr<StageData> stage = DataManager::CurrentStage();
      const int score = GameStatisticsManager::Score();
      // A record needs a previous best above 50: a best of 60 and a score of 75 read as a new
      // record, a best of 40 and the same 75 do not.
      const bool record = score > 10 && stage && stage->score > 50 && stage->score < score;
      rebornByInfo->SetText(HudTexts::Get(record ? OutcomeTexts::NewRecord : OutcomeTexts::TryMore));
    }
    // Gems are not sold on this platform: their button stays on show as unavailable.
    if (rebornByDiamondButton) {
      Shown(rebornByDiamondButton.get(), true);
      rebornByDiamondButton->interactable = false;
    }
    if (rebornByDiamondDes) rebornByDiamondDes->SetText(HudTexts::Get(OutcomeTexts::NotAvailable));
    // The price grows with each revival used: 50 * (0 + 1) = 50, then 100 for a second one. If the
    // chosen payment lacks its widgets, the offer falls through to the free button.
    if (rebornBy == RebornBy::Gold && rebornByCoinButton && rebornByCoinDes) {
      Shown(rebornByCoinButton.get(), true);
      rebornByCoinTotalCost = rebornByCoinCost * (rebornCount + 1);
      rebornByCoinDes->SetText("-" + std::to_string(rebornByCoinTotalCost));
    } else if (rebornBy == RebornBy::Ads && rebornByAdsButton) {
      Shown(rebornByAdsButton.get(), true);
    } else {
      Shown(rebornByFreeButton.get(), true);
    }
  }

  // An override has to set Status to IsShow as well, or call this one: OfferContinue refuses until
  // that is done.
  virtual void OnShowResult(bool) { Status = UIAnimStatus::IsShow; }

  virtual void Back() {
    LeadOn([] { GameStateManager::Idle(); });
  }
  virtual void Restart() {
    LeadOn([] { GameStateManager::Restart(); });
  }
  virtual void Next() {
    engine::Handle<T> self(static_cast<T*>(this));
    LeadOn([self] {
      T* screen = self.get();
      // Every fifth result in a row returns to the main screen instead.
      if (screen && screen->totalShow >= 5) {
        screen->totalShow = 0;
        GameStateManager::Idle();
        return;
      }
      GameStateManager::Next();
    });
  }

  virtual void RebornByFree() { Reborn(); }
  virtual void RebornByCoin() {
    if (CoinManager::totalCoin() < rebornByCoinTotalCost) return;  // the offer stays
    CoinManager::Add(-rebornByCoinTotalCost);
    Reborn();
  }
  virtual void RebornByDiamond() { engine::Log::Error("RebornByDiamond NOT IMPLEMENT"); }
  // Reached after the video was watched. The button itself is bound to RebornByAdsOffer, so an
  // override here changes the revival and not the ad.
  virtual void RebornByAds() { Reborn(); }

  // Takes one second off, not the whole wait: of 5 s, five quick presses at the start use up
  // everything. The label catches up on the loop's next unblocked frame.
  void SkipCountDown() {
    if (countingDown_) rebornElapsedTime += 1.f;
  }

  // Hides the sub-panels, then the screen; onHideDone runs once it is hidden.
  void Hide(Action onHideDone) {
    Status = UIAnimStatus::IsAnimationHide;
    StopCountDown();
    for (UIAnimation* panel : {animLose.get(), animContinue.get(), animWin.get()})
      if (panel && panel->Status() != UIAnimStatus::IsHide) panel->Hide();
    engine::Handle<T> self(static_cast<T*>(this));
    auto done = [self, onHideDone] {
      if (T* screen = self.get()) screen->Status = UIAnimStatus::IsHide;
      if (onHideDone) onHideDone();
    };
    if (anim && anim->Status() != UIAnimStatus::IsHide)
      anim->Hide(done);
    else
      done();
  }

  void Awake() override {
    ManagerInstance<T>::Publish(*static_cast<T*>(this));
    if (!anim) anim = this->gameObject().template GetComponent<UIAnimation>();
    for (UIAnimation* panel : {animLose.get(), animWin.get(), animContinue.get()})
      if (panel) panel->gameObject().SetActive(true);
  }

  void Start() override {
    Bind(backButton.get(), &UIGameOverBase::Back);
    Bind(restartButton.get(), &UIGameOverBase::Restart);
    Bind(rebornByFreeButton.get(), &UIGameOverBase::RebornByFree);
    Bind(rebornByCoinButton.get(), &UIGameOverBase::RebornByCoin);
    Bind(rebornByDiamondButton.get(), &UIGameOverBase::RebornByDiamond);
    Bind(rebornByAdsButton.get(), &UIGameOverBase::RebornByAdsOffer);
    Bind(nextButton.get(), &UIGameOverBase::Next);
    Bind(rebornBySkipButton.get(), &UIGameOverBase::SkipCountDown);
    Bind(noThanksButton.get(), &UIGameOverBase::NoReborn);
    Bind(continueButton.get(), &UIGameOverBase::OfferContinue);
  }

  void Update() override {
    if (engine::Input::GetKeyDown(engine::Key::Escape)) SkipCountDown();
  }

  void OnDestroy() override {
    // Drops a reason still being typed and a revival still in its 0.5 s delay; both tweens carry
    // this screen as their target.
    this->world().tweens().KillTarget(this);
    ManagerInstance<T>::Withdraw(*static_cast<T*>(this));
  }

 protected:
  static void Shown(engine::Component* part, bool visible) {
    if (part) part->gameObject().SetActive(visible);
  }

  // Shows the screen unless it is up, and as it starts showing, the sub-panel; `shown` runs once that is shown.
  void ShowPanel(UIAnimation* panel, Action shown) {
    engine::Handle<UIAnimation> held(panel);
    auto showPanel = [held, shown] {
      if (UIAnimation* sub = held.get())
        sub->Show({}, shown, false);
      else
        shown();
    };
    if (anim && anim->Status() == UIAnimStatus::IsShow)
      showPanel();
    else if (anim)
      anim->Show(showPanel, {}, false);
    else
      showPanel();
  }

  // The revival's rewarded video: item "Reborn"; only a watched video revives.
  void RebornByAdsOffer() {
    engine::Handle<T> self(static_cast<T*>(this));
    ItemData item;
    item.id = "Reborn";
    item.name = "Reborn";
    AdsManager::ShowVideoReward(
        [self](AdEvent answer) {
          AdsManager::ShowNotice(answer);
          if (answer != AdEvent::Success) return;
          if (T* screen = self.get()) screen->RebornByAds();
        },
        this->gameObject().name(), item);
  }

  // From the loss panel: the result gives way to the revival offer.
  void OfferContinue() {
    // Needs a result fully on show: a press while the panel still moves, or during an offer, is
    // ignored. The loss panel hides first and the offer opens from its callback, so the two do not
    // overlap.
    if (!IsShowContinue() || Status != UIAnimStatus::IsShow) return;
    engine::Handle<T> self(static_cast<T*>(this));
    auto offer = [self] {
      if (T* screen = self.get()) screen->ShowContinue();
    };
    if (animLose)
      animLose->Hide(offer);
    else
      offer();
  }

  void ShowTitle() {
    if (!stageName) return;
    std::shared_ptr<StageData> stage = DataManager::CurrentStage();
    stageName->SetText(stage && stage->name ? *stage->name : "");
  }

  // Types the reason of a loss into the title over 2 s, the letters not yet typed scrambled.
  void TypeReason(EventID reason) {
    std::string text;
    if (reason == EventID::OnEnemyScheduleDone) text = HudTexts::Get(OutcomeTexts::TaskCompleted);
    if (reason == EventID::OnEnemyScanDie) text = HudTexts::Get(OutcomeTexts::ImpostorEjected);
    if (text.empty() || !stageName) return;
    SoundManager::Play("sfx_type");
    engine::Handle<engine::Text> title = stageName;
    engine::World& world = this->world();
    engine::Random* random = &world.random();
    stageName->SetText("");
    // The tween counts bytes, not letters, from 0 to the text's size on the real clock. At typed =
    // 3.7 a plain ASCII title holds its first three letters and one random capital; OnComplete
    // then writes the exact text.
    world.tweens()
        .Number(0.f, static_cast<float>(text.size()), 2.f,
                [title, text, random](float typed) {
                  if (!title) return;
                  auto shown = static_cast<std::size_t>(typed);
                  // Never cut a letter of a translation in half: step back to the start of its UTF-8 sequence.
                  while (shown > 0 && shown < text.size() && (static_cast<unsigned char>(text[shown]) & 0xC0) == 0x80)
                    --shown;
                  std::string line = text.substr(0, shown);
                  if (shown < text.size() && text[shown] != '\n') line += static_cast<char>('A' + random->Range(0, 26));
                  title->SetText(line);
                })
        .SetUpdate(true)
        .SetTarget(this)
        .OnComplete([title, text] {
          if (title) title->SetText(text);
        });
  }

 private:
  void Bind(engine::Button* button, void (UIGameOverBase::*action)()) {
    if (!button) return;
    button->onClick.AddListener(this, UserAction::Bind([this, action] { (this->*action)(); }));
  }

  void LeadOn(Action act) {
    // Stops a double press from leading on twice: Hide sets IsAnimationHide, so the second press
    // ends here. act does not wait for the hide; the game state changes while the screen may still
    // be closing.
    if (Status == UIAnimStatus::IsAnimationHide || Status == UIAnimStatus::IsHide) return;
    rebornCount = 0;
    Hide({});
    act();
  }

  void Reborn() {
    // Ignores a further request while the screen is already hiding. A countdown that has run out
    // does not block a revival, as Status is then still IsAnimationShow.
    if (!countingDown_ && Status == UIAnimStatus::IsAnimationHide) return;
    StopCountDown();
    this->StopAllRoutines();
    UIToast::Hide();
    engine::Handle<T> self(static_cast<T*>(this));
    Hide([self] {
      T* screen = self.get();
      if (!screen) return;
      // Counted once the screen is hidden, so a refused request uses up no revival. The delayed
      // call captures only the checkpoint choice and needs nothing from the screen when it fires.
      screen->rebornCount += 1;
      const bool checkpoint = screen->rebornType == RebornType::Checkpoint;
      screen->world()
          .tweens()
          .DelayedCall(0.5f,
                       [checkpoint] {
                         if (checkpoint)
                           GameStateManager::RebornCheckPoint();
                         else
                           GameStateManager::RebornContinue();
                       })
          .SetUpdate(true)
          .SetTarget(screen);
    });
  }

  void StartCountDown() {
    countingDown_ = true;
    countDown_ = this->StartRoutine(CountDown());
  }
  void StopCountDown() {
    countingDown_ = false;
    if (countDown_) this->StopRoutine(countDown_);
    countDown_ = {};
  }

  // With 5 s and 16 ms frames the first pass gives n = floor(4.984) = 4, so the 5 set by
  // InitRebornData gives way at once. n reaches 3 just after one second, bringing up
  // noThanksButton, and overshooting 5 s makes it -1, shown as "!?". Running out only lowers the
  // flag; this routine does not close the panel.
  engine::Routine CountDown() {
    const float max = static_cast<float>(rebornElapsedMaxTime);
    float ran = 0.f;
    while (rebornElapsedTime < max) {
      // A popup or a loading toast pauses the countdown; the loop still yields every frame and
      // picks up where it stopped.
      const bool blocked = PopupMes::Status() != UIAnimStatus::IsHide ||
                           (UIToast::toastType() == ToastType::Loading && UIToast::Status() != UIAnimStatus::IsHide);
      if (!blocked) {
        const float dt = this->world().time().unscaledDeltaTime();
        delta = 1.f - rebornElapsedTime / max;
        rebornElapsedTime += dt;
        // Time counted since this routine began, skips excluded; it keeps the tick sound silent
        // for the first half second.
        ran += dt;
        if (rebornByCountDownImage) rebornByCountDownImage->SetFillAmount(delta);
        if (rebornByCountDownImageDotTransform)
          rebornByCountDownImageDotTransform->SetLocalEulerAngles({0.f, 0.f, delta * 360.f});
        const int n = static_cast<int>(std::floor(max - rebornElapsedTime));
        if (n <= 3) Shown(noThanksButton.get(), true);
        timeStr = n < 0 ? "!?" : std::to_string(n);
        if (timeStr != timeStrLast) {
          timeStrLast = timeStr;
          if (rebornByCountDownText) {
            rebornByCountDownText->SetText(timeStr);
            UIAnimation::DoScale(&rebornByCountDownText->gameObject().transform(), glm::vec3(1.2f), 0.25f, 0.f, true);
          }
          // The double modulo keeps the index at 0 or 1 when n is negative: -1 % 2 is -1, and
          // adding 2 gives 1. So 4 plays sound 0 and 3 plays sound 1.
          if (ran >= 0.5f) SoundManager::Play("sfx_timer_" + std::to_string(((n % 2) + 2) % 2));
        }
      }
      co_await engine::NextFrame{};
    }
    rebornElapsedTime = 9999.f;
    countingDown_ = false;
  }

  bool countingDown_ = false;
  engine::RoutineHandle countDown_;
};
