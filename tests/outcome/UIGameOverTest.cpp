// The result screen: what a stage pays, the multiplier's one credit, the lead-on buttons and every revival the offer
// sells, pressed as a player would and checked against the balance, the save and the requested state.
#include "outcome/UIGameOver.h"

#include <gmock/gmock.h>

#include "outcome/ResultTestSupport.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Plays a stage's end straight into the result screen and records the states that the screen asks
// for afterwards.
class UIGameOverTest : public ResultWorldTest {
 protected:
  // Read from SetUp, which runs once the fixture is fully constructed, so a derived class's
  // override takes effect. A call from the constructor would not reach it.
  virtual AdsBehaviour Adverts() const { return AdsBehaviour::Fill; }
  void SetUp() override {
    Build(Adverts());
    Run(1.f);  // the first video loads
    screen = UIGameOver::instance();
    ASSERT_NE(screen, nullptr);
    GameStateManager::Subscribe(this, "record",
                                [this](GameState current, GameState, const EventParam&) { states.push_back(current); });
  }

  // The stage ends with `gold` earned; the screen shows its result and its buttons.
  void Finish(GameState end, int gold, const EventParam& data = {}) {
    // Set before the state changes and the screen shows, because the payout is taken from it.
    GameStatisticsManager::goldEarn() = gold;
    if (end == GameState::Complete)
      GameStateManager::Complete(data);
    else
      GameStateManager::GameOver(data);
    // Forgets the end state just requested, so the record holds only what the buttons ask for from
    // here on.
    states.clear();
    screen->Show(end, data);
    Run(1.5f);
    ASSERT_EQ(screen->Status, UIAnimStatus::IsShow);
  }

  // A press as a finger would make it: only on a control that is on show.
  void Tap(engine::Button* button) {
    // A failed ASSERT in a helper leaves only the helper, so the test that called it carries on
    // with its next line.
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->gameObject().activeInHierarchy()) << button->gameObject().name() << " is hidden";
    ASSERT_TRUE(button->Press()) << button->gameObject().name() << " is disabled";
  }
  bool Shown(engine::Component* part) const { return part && part->gameObject().activeInHierarchy(); }

  // From the loss result into the revival offer.
  void OpenRevival(RebornBy by) {
    // The loss pays its 10 coins here, so the balance in the offer is 10 above what the test set.
    Finish(GameState::GameOver, 10);
    // The way of paying is chosen before the continue button opens the offer.
    screen->rebornBy = by;
    Tap(screen->continueButton.get());
    Run(1.f);
    ASSERT_TRUE(screen->isCountingDown());
  }

  UIGameOver* screen = nullptr;
  std::vector<GameState> states;
};

TEST_F(UIGameOverTest, EveryResultPaysTheGoldEarnedAndAtLeastFiveAndSavesIt) {
  struct Case {
    GameState end;
    int gold;
    int paid;
  };
  // The balance is never reset between cases, so this runs as a total: 5, 10, 15, 20 and then 40.
  int expected = 0;
  for (const Case& c :
       {Case{GameState::GameOver, 0, 5}, Case{GameState::GameOver, 3, 5}, Case{GameState::Complete, 4, 5},
        Case{GameState::Complete, 5, 5}, Case{GameState::Complete, 20, 20}}) {
    Finish(c.end, c.gold);
    expected += c.paid;
    EXPECT_EQ(user->coin, expected) << "gold " << c.gold;
    EXPECT_EQ(SavedCoins(), expected) << "gold " << c.gold;
    EXPECT_EQ(screen->coin->text, std::to_string(c.paid));
    // Closes the screen before the next case shows it again.
    screen->Back();
    Run(0.5f);
  }
}

TEST_F(UIGameOverTest, TheMultiplierShrinksWithEveryVideoWatched) {
  struct Case {
    int byAds, watched, scale, value;
  };
  // The cases fit scale times the videos left, held between 1 and 3: 3 - 1 = 2 gives 10, 3 - 7 is
  // raised to 1 and gives 5, and 9 is cut to 3 and gives 15. No case combines a large byAds with
  // videos watched, so they don't settle whether the cut comes before the subtraction.
  for (const Case& c :
       {Case{3, 0, 5, 15}, Case{3, 1, 5, 10}, Case{3, 2, 5, 5}, Case{3, 7, 5, 5}, Case{9, 0, 5, 15}, Case{1, 0, 4, 4}})
    EXPECT_EQ(UIGameOver::ScaleCoinValueFor(c.byAds, c.watched, c.scale), c.value)
        << c.byAds << " " << c.watched << " " << c.scale;
}

TEST_F(UIGameOverTest, AWatchedMultiplierCreditsItsMultipleOnceOnTopOfThePayout) {
  Finish(GameState::Complete, 20);
  // The 20 gold is paid on show and the offer comes on top: 20 x 15 = 300, which makes 320 once
  // the video is watched.
  ASSERT_EQ(screen->scaleCoinValue, 15);
  EXPECT_EQ(screen->scaleCoinDetail->text, "x15");
  EXPECT_EQ(screen->scaleCoin->text, "300");
  EXPECT_EQ(user->coin, 20);

  Tap(screen->scaleCoinButton.get());
  EXPECT_FALSE(screen->scaleCoinButton->Press()) << "a second press while the video plays is refused";
  // Covers the video's countdown and a second for the reward to arrive.
  Run(kCountdown + 1.f);
  EXPECT_EQ(user->coin, 320);
  EXPECT_EQ(SavedCoins(), 320);
  // Spending the gold leaves nothing for the multiplier to be applied to a second time.
  EXPECT_EQ(GameStatisticsManager::goldEarn(), 0);
  EXPECT_FALSE(Shown(screen->scaleCoin.get())) << "the offer is gone once paid";
  Run(2.f);
  EXPECT_EQ(user->coin, 320) << "credited once";
}

// Runs the same fixture with adverts switched off, so the multiplier's button finds no video to
// play.
class UIGameOverNoVideoTest : public UIGameOverTest {
  AdsBehaviour Adverts() const override { return AdsBehaviour::Off; }
};

TEST_F(UIGameOverNoVideoTest, AMultiplierWithoutAVideoLeavesThePayoutAsItWas) {
  Finish(GameState::Complete, 20);
  Tap(screen->scaleCoinButton.get());
  // Waits as long as a watched video would take, so that a late credit would still be caught.
  Run(kCountdown + 1.f);
  EXPECT_EQ(user->coin, 20);
  // The gold has to stay, because another try multiplies it again.
  EXPECT_EQ(GameStatisticsManager::goldEarn(), 20);
  EXPECT_TRUE(screen->scaleCoinButton->interactable) << "the offer stays for another try";
}

// What is counted is results shown, not presses of next: a loss and a return to the main screen
// count as well. The press that is sent to Idle is the third on next but follows the fifth result.
TEST_F(UIGameOverTest, LeadOnButtonsFollowTheResultAndEveryFifthNextGoesToTheMainScreen) {
  Finish(GameState::Complete, 5);
  EXPECT_TRUE(Shown(screen->nextButton.get()));
  EXPECT_TRUE(Shown(screen->backButton.get()));
  EXPECT_FALSE(Shown(screen->restartButton.get()));
  Tap(screen->nextButton.get());
  EXPECT_THAT(states, ElementsAre(GameState::Next));

  Finish(GameState::GameOver, 5);
  EXPECT_FALSE(Shown(screen->nextButton.get()));
  EXPECT_TRUE(Shown(screen->restartButton.get()));
  Tap(screen->restartButton.get());
  EXPECT_THAT(states, ElementsAre(GameState::Restart));

  Finish(GameState::Complete, 5);
  Tap(screen->backButton.get());  // going back in between does not reset the count
  EXPECT_THAT(states, ElementsAre(GameState::Idle));
  Finish(GameState::Complete, 5);
  Tap(screen->nextButton.get());
  EXPECT_THAT(states, ElementsAre(GameState::Next));
  Finish(GameState::Complete, 5);  // the fifth result in a row
  Tap(screen->nextButton.get());
  EXPECT_THAT(states, ElementsAre(GameState::Idle));
  // The count starts over, so the next round again takes five results.
  EXPECT_EQ(screen->totalShow, 0);
}

TEST_F(UIGameOverTest, ALossTypesItsReasonIntoTheTitle) {
  Finish(GameState::GameOver, 5, EventParam(MessageGSOver{GameMode::Normal, EventID::OnEnemyScanDie}));
  // With the 1.5 seconds spent in Finish this makes 2.5, past the end of the typing. A shorter run
  // would read a partly typed title.
  Run(1.f);  // typed over two seconds
  EXPECT_EQ(screen->stageName->text, "THE IMPOSTOR\nHAS BEEN\nEJECTED!");
  screen->Back();
  Run(0.5f);
  // Same state and same gold as before, so only the event in the message can account for the
  // different title.
  Finish(GameState::GameOver, 5, EventParam(MessageGSOver{GameMode::Normal, EventID::OnEnemyScheduleDone}));
  Run(1.f);
  EXPECT_EQ(screen->stageName->text, "TASK\nCOMPLETED!!!");
}

// The way of paying and the kind of revival are set apart from each other: the first decides the
// cost, the configured type decides the state requested.
TEST_F(UIGameOverTest, EachRevivalRequestsItsStateAndCostsWhatItSays) {
  struct Case {
    RebornBy by;
    RebornType type;
    int coinsBefore;
    int coinsAfter;  // the loss paid 10
    float wait;      // a video's countdown
    GameState requested;
  };
  for (const Case& c :
       {Case{RebornBy::Free, RebornType::Continue, 0, 10, 0.f, GameState::RebornContinue},
        Case{RebornBy::Gold, RebornType::Checkpoint, 60, 20, 0.f, GameState::RebornCheckPoint},
        Case{RebornBy::Ads, RebornType::Continue, 0, 10, kCountdown + 0.5f, GameState::RebornContinue}}) {
    DataManager::GameConfig()->rebornType = c.type;
    // Set before the loss pays its 10, so the coin case goes 60 + 10 - 50 = 20 and the other two 0
    // + 10 = 10.
    user->SetTotalCoin(c.coinsBefore);
    OpenRevival(c.by);
    engine::Button* pay = c.by == RebornBy::Free   ? screen->rebornByFreeButton.get()
                          : c.by == RebornBy::Gold ? screen->rebornByCoinButton.get()
                                                   : screen->rebornByAdsButton.get();
    if (c.by == RebornBy::Gold) {
      EXPECT_EQ(screen->rebornByCoinDes->text, "-50");
    }
    // Fails only when the free button is on show although this case is paid for another way.
    EXPECT_FALSE(Shown(screen->rebornByFreeButton.get()) && c.by != RebornBy::Free);
    EXPECT_FALSE(screen->rebornByDiamondButton->interactable) << "gems show as unavailable";
    Tap(pay);
    // Only the video case has a countdown to sit through. The extra second lets the screen finish
    // hiding.
    Run(c.wait + 1.f);
    EXPECT_THAT(states, ElementsAre(c.requested)) << RebornByName(c.by);
    EXPECT_EQ(user->coin, c.coinsAfter) << RebornByName(c.by);
    EXPECT_EQ(SavedCoins(), c.coinsAfter) << RebornByName(c.by);
    EXPECT_EQ(screen->rebornCount, 1);
    EXPECT_EQ(screen->Status, UIAnimStatus::IsHide);
    screen->rebornCount = 0;  // the next stage's offer
  }
}

TEST_F(UIGameOverTest, ACoinRevivalWithoutTheCoinsLeavesTheOfferAndNoRevivalIsLeftAfterOne) {
  OpenRevival(RebornBy::Gold);
  ASSERT_EQ(user->coin, 10);
  // The offer costs 50 and the player has 10. The button is still enabled, so the tap goes through
  // and the refusal leaves balance and offer untouched.
  Tap(screen->rebornByCoinButton.get());
  Run(1.f);
  EXPECT_THAT(states, IsEmpty());
  EXPECT_EQ(user->coin, 10);
  EXPECT_TRUE(Shown(screen->rebornByCoinButton.get()));

  // Announced before the call, which logs this error and requests no state.
  log.Expect(engine::LogLevel::Error, "RebornByDiamond NOT IMPLEMENT");
  screen->RebornByDiamond();
  EXPECT_THAT(states, IsEmpty());

  // Together with the two seconds already run since the offer opened, this outlasts the countdown.
  Run(6.f);  // the countdown runs out: nothing happens until the player chooses
  EXPECT_FALSE(screen->isCountingDown());
  EXPECT_TRUE(Shown(screen->noThanksButton.get()));
  EXPECT_EQ(screen->rebornByCountDownText->text, "!?");
  Tap(screen->noThanksButton.get());
  Run(1.5f);
  EXPECT_EQ(screen->Status, UIAnimStatus::IsShow) << "back to the loss result";
  EXPECT_EQ(user->coin, 10) << "the result shown again does not pay the stage twice";
  // Stands in for a revival already used, so that the reset by the restart button can be seen.
  screen->rebornCount = 1;
  Tap(screen->restartButton.get());
  EXPECT_EQ(screen->rebornCount, 0) << "every lead-on action gives the next stage its revival back";
}

TEST_F(UIGameOverTest, SkippingSpeedsTheCountdownUp) {
  OpenRevival(RebornBy::Free);
  const float before = screen->rebornElapsedTime;
  // The tap runs no frames, so the whole step of one second comes from the press itself.
  Tap(screen->rebornBySkipButton.get());
  EXPECT_NEAR(screen->rebornElapsedTime, before + 1.f, 0.05f);
  EXPECT_TRUE(Shown(screen->rebornByFreeButton.get()));
  EXPECT_EQ(screen->rebornByDes->text, "second change");
}

}  // namespace
