// The screen controller in the whole game: start-up to the menu, play half a second after Ready, the losing
// presentation's slow motion and its GameOver, the back key's rules and the update notice's ways out.
#include "flow/GameUIManager.h"

#include <gtest/gtest.h>

#include "core/EventDispatcher.h"
#include "core/GameStateManager.h"
#include "data/DataManager.h"
#include "data/GameConfig.h"
#include "data/UserData.h"
#include "engine/input/Input.h"
#include "engine/ui/UISystem.h"
#include "flow/PopupMap.h"
#include "flow/UILoadGame.h"
#include "outcome/PopupReward.h"
#include "support/GameScenario.h"
#include "ui/PopupMes.h"
#include "ui/UIManager.h"
#include "ui/UIToast.h"
#include "world/live/EnemiesManager.h"

namespace {

// Shared steps for driving the whole game by frames. The helpers build on each other: BootToMenu
// must come first, then ToReady or ToPlay. Their ASSERTs return only from the helper itself, so a
// failed step is reported but the test body carries on.
class GameUIManagerScenario : public GameScenario {
 protected:
  // Frames in one second, the unit for the frame limits given to RunUntil and RunUntilState.
  static constexpr int kSecond = 60;

  // Frames the shops take to fill: one per catalogue item.
  static int ShopFillFrames() {
    // A catalogue that is not loaded adds nothing, so the result is meaningful only after the data
    // has been loaded.
    int n = 0;
    if (auto* skins = DataManager::SkinsAsset()) n += static_cast<int>(skins->list.size());
    if (auto* weapons = DataManager::WeaponsAsset()) n += static_cast<int>(weapons->list.size());
    return n;
  }
  void BootToMenu() {
    Boot();
    ASSERT_TRUE(RunUntilState(GameState::Idle, 3 * kSecond));
  }
  // From the menu to Ready, taking the step of a loading view that is not in the scene yet.
  void ToReady() {
    GameStateManager::LoadGame();
    // Init is called by hand only if the state is still LoadGame after 30 frames; when a loading
    // view has already moved on, a second Init would start the build again.
    if (!RunUntil([] { return GameStateManager::CurrentState() != GameState::LoadGame; }, 30)) GameStateManager::Init();
    ASSERT_TRUE(RunUntilState(GameState::Ready, 20 * kSecond));
  }
  void ToPlay() {
    ToReady();
    ASSERT_TRUE(RunUntilState(GameState::Play, kSecond));
  }
  // Press and release each get a frame of their own, so the game sees a full key stroke and the
  // next call counts as a new press.
  void BackKey() {
    engine::Input::QueueKeyDown(engine::Key::Escape);
    Frames(1);
    engine::Input::QueueKeyUp(engine::Key::Escape);
    Frames(1);
  }
  float GameTime() const { return world->time().time(); }
  float TimeScale() const { return world->time().timeScale(); }
};

TEST_F(GameUIManagerScenario, StartUpFromAnEmptyFolderReachesTheMenuAfterTheOneSecondSplash) {
  Boot();
  // Wall-clock time is used because the splash is measured in real time, not on the game clock.
  const double start = world->time().wallClockSeconds();
  GameUIManager* manager = GameUIManager::instance();
  ASSERT_NE(manager, nullptr);
  ASSERT_NE(manager->splashScreen.get(), nullptr);
  EXPECT_EQ(manager->splashScreen->Status(), UIAnimStatus::IsShow);

  ASSERT_TRUE(RunUntilState(GameState::LoadMain, 2 * kSecond));
  // The small tolerance absorbs rounding in the summed frame times.
  EXPECT_GE(world->time().wallClockSeconds() - start, manager->waitTimeForLoadAd - 1e-6)
      << "the splash stays a whole second of real time";
  // The shops fill one item per frame, so the limit grows with the catalogues: ten items would
  // allow 12 frames.
  ASSERT_TRUE(RunUntilState(GameState::Idle, ShopFillFrames() + 2));
  // Upper bound for the whole start: one second of splash, one frame per item and three frames of
  // slack. A longer wait anywhere in the start-up fails here.
  EXPECT_LE(world->time().wallClockSeconds() - start, 1.0 + (ShopFillFrames() + 3) * kFrame);
  Frames(30);
  EXPECT_EQ(manager->splashScreen->Status(), UIAnimStatus::IsHide);
  ASSERT_NE(DataManager::UserData(), nullptr);
  // The user data starts empty, so both the installed and the current version must now equal the
  // running one.
  EXPECT_EQ(DataManager::UserData()->versionInstall, UIManager::BundleVersion()) << "a first run is booked";
  EXPECT_EQ(DataManager::UserData()->versionCurrent, UIManager::BundleVersion());
}

TEST_F(GameUIManagerScenario, PlayStartsHalfASecondOfGameTimeAfterReady) {
  BootToMenu();
  ToReady();
  const float readyAt = GameTime();
  ASSERT_TRUE(RunUntilState(GameState::Play, kSecond));
  // The state is looked at once per frame, so the measured delay may be off by one frame.
  EXPECT_NEAR(GameTime() - readyAt, GameUIManager::kAutoPlayDelay, kFrame + 1e-4f);
}

TEST_F(GameUIManagerScenario, ALossTurnsIntoGameOverThreeGameSecondsLaterWithTheSlowMotionUndone) {
  BootToMenu();
  ToPlay();
  GameStateManager::WaitGameOver();
  const float lostAt = GameTime();
  const double lostAtReal = world->time().unscaledTimeAsDouble();
  // Starts at normal speed and keeps the lowest scale seen on any frame, since the slow motion is
  // over by the time GameOver is reached.
  float slowest = 1.f;
  ASSERT_TRUE(RunUntil(
      [&] {
        slowest = std::min(slowest, TimeScale());
        return GameStateManager::CurrentState() == GameState::GameOver;
      },
      10 * kSecond));
  EXPECT_NEAR(GameTime() - lostAt, GameUIManager::kWaitTimeGameOver, 2 * kFrame);
  // Game time runs slower than real time during the slow motion, so three game seconds must take
  // noticeably longer on the unscaled clock. A delay timed in real seconds would fail here.
  EXPECT_GT(world->time().unscaledTimeAsDouble() - lostAtReal, GameUIManager::kWaitTimeGameOver + 0.1)
      << "the delay follows the slowed game clock";
  EXPECT_LT(slowest, 0.5f) << "slow motion ran";
  EXPECT_FLOAT_EQ(TimeScale(), 1.f);
  GameUIManager* manager = GameUIManager::instance();
  // The part about the screens is checked only if the scene has a game over screen.
  if (manager->gameOverScreen) {
    ASSERT_TRUE(RunUntil([manager] { return manager->gameOverScreen->Status == UIAnimStatus::IsShow; }, kSecond));
    EXPECT_NE(manager->inGameScreen->Status(), UIAnimStatus::IsShow);
  }
}

TEST_F(GameUIManagerScenario, ARevivalRebuildsTheStageWithoutTheLoadingViewAndPlaysHalfASecondAfterReady) {
  BootToMenu();
  ToPlay();
  GameStateManager::WaitGameOver();
  ASSERT_TRUE(RunUntilState(GameState::GameOver, 10 * kSecond));
  // Collected with |= on every frame of both waits, so a loading view that appears for a single
  // frame between the checks is still caught.
  bool loadingShown = false;
  GameStateManager::RebornContinue();
  ASSERT_TRUE(RunUntil(
      [&] {
        loadingShown |= UILoadGame::Status() != UIAnimStatus::IsHide;
        return GameStateManager::CurrentState() == GameState::Ready;
      },
      20 * kSecond));
  const float readyAt = GameTime();
  ASSERT_TRUE(RunUntil(
      [&] {
        loadingShown |= UILoadGame::Status() != UIAnimStatus::IsHide;
        return GameStateManager::CurrentState() == GameState::Play;
      },
      kSecond));
  EXPECT_NEAR(GameTime() - readyAt, GameUIManager::kAutoPlayDelay, kFrame + 1e-4f);
  EXPECT_FALSE(loadingShown);
}

TEST_F(GameUIManagerScenario, AStateChangeBeforeTheDelayCancelsTheResult) {
  BootToMenu();
  ToPlay();
  GameStateManager::WaitGameOver();
  // One second is well inside the three-second delay, so the result is still pending when the
  // state changes.
  Frames(kSecond);
  GameStateManager::Idle({}, true);
  // Long enough for the pending GameOver to have fired if it had not been cancelled. The time
  // scale must be back to 1 as well, because the change came while the losing presentation was
  // running.
  Frames(4 * kSecond);
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::Idle);
  EXPECT_FLOAT_EQ(TimeScale(), 1.f);
}

TEST_F(GameUIManagerScenario, TheBackKeyPausesAndResumesPlayAndDoesNothingDuringAVote) {
  BootToMenu();
  ToPlay();
  Frames(30);  // the stage screen is fully shown
  ASSERT_NE(GameUIManager::instance()->inGameScreen.get(), nullptr);
  BackKey();
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::Pause);
  BackKey();
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::Play);
  GameStateManager::Voting();
  // Several presses, because a key that toggled something could look harmless after an even number
  // of them. The quit question must not have opened either.
  for (int i = 0; i < 3; ++i) BackKey();
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::Voting);
  EXPECT_EQ(PopupMes::Status(), UIAnimStatus::IsHide);
}

TEST_F(GameUIManagerScenario, TheBackKeyDoesNothingWhileTheStageEnds) {
  BootToMenu();
  ToPlay();
  // The key is pressed straight after the win, while the stage waits for its result; a pause here
  // would leave WaitComplete.
  GameStateManager::WaitComplete();
  BackKey();
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::WaitComplete);
}

TEST_F(GameUIManagerScenario, TheBackKeyOnTheMenuAsksBeforeQuittingAndClosesTheQuestionAgain) {
  BootToMenu();
  // The toast must be gone and the menu screen fully shown before the key is pressed, otherwise
  // the press could meet a screen that is still changing.
  ASSERT_TRUE(RunUntil([] { return UIToast::Status() == UIAnimStatus::IsHide; }, 3 * kSecond));
  ASSERT_TRUE(RunUntil([] { return GameUIManager::MainScreen()->Status() == UIAnimStatus::IsShow; }, kSecond));
  BackKey();
  ASSERT_TRUE(RunUntil([] { return PopupMes::Status() == UIAnimStatus::IsShow; }, kSecond));
  BackKey();
  ASSERT_TRUE(RunUntil([] { return PopupMes::Status() == UIAnimStatus::IsHide; }, kSecond));
  // A few more frames show that the press that closed the question is not also taken as a new
  // request to quit.
  Frames(10);
  EXPECT_EQ(PopupMes::Status(), UIAnimStatus::IsHide) << "closing the question does not ask again";
  EXPECT_FALSE(world->quitRequested());

  BackKey();
  ASSERT_TRUE(RunUntil([] { return PopupMes::Status() == UIAnimStatus::IsShow; }, kSecond));
  // Press works on the laid-out position of the button, so the layout has to be current before the
  // tap.
  world->system<engine::UISystem>().LayoutNow();
  Press("PopupMes/cancelButton");  // "Quit"
  ASSERT_TRUE(RunUntil([this] { return world->quitRequested(); }, kSecond));
}

TEST_F(GameUIManagerScenario, TheMapStopsTheGameClockUntilItsCloseButtonIsPressed) {
  BootToMenu();
  ToPlay();
  // Posts the event of the map button directly, with the event's own id as payload, instead of
  // tapping the button.
  EventDispatcher::Instance()->PostEvent(EventID::OnUIMapClick, EventParam(EventID::OnUIMapClick));
  ASSERT_TRUE(RunUntil([] { return PopupMap::instance()->Status() == UIAnimStatus::IsShow; }, kSecond));
  EXPECT_FLOAT_EQ(TimeScale(), 0.f);
  // Counts the active children of a layer; inactive ones add 0, so markers that are present but
  // switched off are left out.
  auto shown = [this](const char* layer) {
    int n = 0;
    for (engine::Transform* child : Find(layer)->transform().children()) n += child->gameObject().activeSelf();
    return n;
  };
  EXPECT_GE(shown("PopupMap/markerLayer"), EnemiesManager::instance()->EnemiesCount()) << "one per NPC, and the vents";
  EXPECT_GT(shown("PopupMap/stageLayer"), 1) << "the stage's floors and walls";
  Press("PopupMap/closeButton");
  ASSERT_TRUE(RunUntil([] { return PopupMap::instance()->Status() == UIAnimStatus::IsHide; }, kSecond));
  // The clock is checked one frame after the popup reports itself hidden.
  Frames(1);
  EXPECT_FLOAT_EQ(TimeScale(), 1.f);
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::Play);
}

// A win turns into Complete 1.5 s of game time later; every rewardCount-th win first offers a free skin, and
// closing the offer leads on the same way.
class WinScenario : public GameUIManagerScenario {
 protected:
  // Plays to a win and returns the game time at which it happened. The wins passed in are those
  // before this one, so 2 with a rewardCount of 3 makes it the third. Both values are set after
  // Play begins and before WaitComplete, where the win is handled.
  float WinAfter(int wins, int rewardCount) {
    BootToMenu();
    ToPlay();
    DataManager::GameConfig()->rewardCount = rewardCount;
    DataManager::UserData()->totalWin = wins;
    GameStateManager::WaitComplete();
    return GameTime();
  }
};

TEST_F(WinScenario, WithoutAnOfferCompleteFollowsAfterTheWait) {
  // This is the first win of three, so no offer is due.
  const float wonAt = WinAfter(0, 3);
  ASSERT_TRUE(RunUntilState(GameState::Complete, 3 * kSecond));
  EXPECT_NEAR(GameTime() - wonAt, GameUIManager::kWaitTimeComplete, 2 * kFrame);
  EXPECT_EQ(PopupReward::Status(), UIAnimStatus::IsHide);
}

TEST_F(WinScenario, TheThirdWinOffersASkinAndClosingItLeadsToComplete) {
  WinAfter(2, 3);
  ASSERT_TRUE(RunUntil([] { return PopupReward::Status() == UIAnimStatus::IsShow; }, kSecond));
  // Twice the normal wait of 1.5 s, so Complete would have come by now if the offer did not hold
  // it back.
  Frames(3 * kSecond);
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::WaitComplete) << "the offer waits for the player";
  PopupReward::instance()->Hide();  // what its close button does
  ASSERT_TRUE(RunUntilState(GameState::Complete, 3 * kSecond));
}

TEST_F(WinScenario, ClaimingTheOfferWithAVideoUnlocksAndWearsTheSkinThenCompletes) {
  WinAfter(2, 3);
  ASSERT_TRUE(RunUntil([] { return PopupReward::Status() == UIAnimStatus::IsShow; }, kSecond));
  // Kept to compare with the skin worn afterwards: the claim must put on another object, not just
  // unlock the current one.
  const std::shared_ptr<SkinData> before = DataManager::CurrentSkin();
  ASSERT_NE(PopupReward::instance()->claimByAdsButton.get(), nullptr);
  PopupReward::instance()->claimByAdsButton->onClick.Invoke();  // the video plays to its end by itself headless
  // The limit is generous because the video has to finish before the wait for Complete can lead
  // on.
  ASSERT_TRUE(RunUntilState(GameState::Complete, 20 * kSecond));
  const std::shared_ptr<SkinData> worn = DataManager::CurrentSkin();
  ASSERT_NE(worn, nullptr);
  EXPECT_NE(worn, before);
  EXPECT_TRUE(worn->isUnlocked);
}

TEST_F(WinScenario, ARewardCountOfZeroNeverOffers) {
  // Zero switches the offers off. It has to be handled apart, since it cannot serve as the divisor
  // of a win count.
  WinAfter(4, 0);
  ASSERT_TRUE(RunUntilState(GameState::Complete, 3 * kSecond));
}

// The update notice comes after the shops are filled; each of its ways out leads to the menu.
class UpdateNoticeScenario : public GameUIManagerScenario {
 protected:
  void BootWithUpdate() {
    Boot();
    // One above the running version is enough to count as newer. It is set after Boot, when the
    // config exists, and before the shops are filled, when the notice is decided.
    DataManager::GameConfig()->suggestUpdateVersion = UIManager::BundleVersion() + 1;
    ASSERT_TRUE(RunUntil([] { return PopupMes::Status() == UIAnimStatus::IsShow; }, 3 * kSecond));
    // The notice holds the start-up: the state stays at LoadMain and the splash stays up until the
    // player answers.
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::LoadMain);
    EXPECT_EQ(GameUIManager::instance()->splashScreen->Status(), UIAnimStatus::IsShow);
    // The start-up's loading toast shields the screen for its three seconds.
    ASSERT_TRUE(RunUntil([] { return UIToast::Status() == UIAnimStatus::IsHide; }, 3 * kSecond));
    // The notice's button row was laid out again when its cancel button came back; place the tap on the new layout.
    world->system<engine::UISystem>().LayoutNow();
  }
};

TEST_F(UpdateNoticeScenario, LaterLeadsToTheMenu) {
  BootWithUpdate();
  Press("PopupMes/cancelButton");
  ASSERT_TRUE(RunUntilState(GameState::Idle, kSecond));
  Frames(30);
  EXPECT_EQ(GameUIManager::instance()->splashScreen->Status(), UIAnimStatus::IsHide);
}

TEST_F(UpdateNoticeScenario, TheBackKeyActsAsLater) {
  BootWithUpdate();
  // The notice closes as if its cancel button had been pressed, and the start-up continues instead
  // of getting stuck.
  BackKey();
  ASSERT_TRUE(RunUntilState(GameState::Idle, kSecond));
}

TEST_F(UpdateNoticeScenario, UpdateWithNoStorePageActsAsLater) {
  BootWithUpdate();
  // Guards the premise of the test: with a store page set, the confirm button could take another
  // way.
  ASSERT_EQ(UIManager::instance()->storePageUrl, "");
  Press("PopupMes/confirmButton");
  ASSERT_TRUE(RunUntilState(GameState::Idle, kSecond));
}

}  // namespace
