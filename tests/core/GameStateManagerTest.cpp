/*
 * Checks how the static GameStateManager calls change state, carry event data and notify
 * subscribers, and how GameManagerBase turns each notification into a handler call. The fixture
 * puts a manager into the test world and records every notification, so a test makes requests and
 * then compares the recorded sequence as a whole. Components subscribe in Start, so those tests
 * run a frame before the first request. The last tests drive the slow-motion helpers, which change
 * the world's time scale and need frames to progress.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameManagerBase.h"
#include "core/GameStateManager.h"
#include "core/Messages.h"
#include "support/WorldTest.h"

namespace {

struct Notice {
  GameState current, last;
  // -1 stands for a notification whose data is not a MessageGSReady.
  int dataTag;  // the MessageGSReady stageIndex carried, or -1
  // The defaulted comparison lets EXPECT_EQ compare whole vectors of notices, order included.
  bool operator==(const Notice&) const = default;
};

class GameStateManagerTest : public WorldTest {
 protected:
  GameStateManagerTest() {
    Make("GameManager").AddComponent<GameStateManager>();
    // The owner and the key "record" together name this subscription; tests that want only their
    // own subscribers remove it with the same pair.
    GameStateManager::Subscribe(this, "record", [this](GameState c, GameState l, const EventParam& d) {
      auto* ready = d.As<MessageGSReady>();
      notices.push_back({c, l, ready ? ready->stageIndex : -1});
    });
  }
  // The stage index serves only as a marker that tells which request a notification's data came
  // from.
  static EventParam Tag(int n) {
    MessageGSReady m;
    m.stageIndex = n;
    return m;
  }
  std::vector<Notice> notices;
};

TEST_F(GameStateManagerTest, SameStateNotifiesNobodyButSetsLastState) {
  GameStateManager::Play();
  GameStateManager::Pause();
  // Drops the notices of the two real changes, so that the list shows only what the repeated Pause
  // causes.
  notices.clear();
  GameStateManager::Pause();
  EXPECT_TRUE(notices.empty());
  // After Play and Pause the last state would be Play; the repeated request moves it on to Pause
  // although nobody is told.
  EXPECT_EQ(GameStateManager::LastState(), GameState::Pause);
}

// Idle is already current for the second and third request. The unforced one only replaces the
// stored data, 1 by 2. The forced one passes through None, which carries the stored 2, and then
// enters Idle with its own 3.
TEST_F(GameStateManagerTest, ForcedIdleNotifiesNoneWithPreviousDataThenIdle) {
  GameStateManager::Idle(Tag(1));
  notices.clear();
  GameStateManager::Idle(Tag(2), false);
  EXPECT_TRUE(notices.empty());
  GameStateManager::Idle(Tag(3), true);
  EXPECT_EQ(notices,
            (std::vector<Notice>{{GameState::None, GameState::Idle, 2}, {GameState::Idle, GameState::None, 3}}));
}

// A request made inside a callback is delivered in full before the outer notification goes on.
// Ready reaches "first", then "requester" asks for Play, which reaches "first" and "third"; only
// then does "third" get Ready, when the current state is already Play. A subscriber must therefore
// not assume that the state it is handed is still the current one.
TEST_F(GameStateManagerTest, NestedRequestIsDeliveredDepthFirst) {
  GameStateManager::Unsubscribe(this, "record");
  std::vector<std::string> order;
  GameStateManager::Subscribe(this, "first", [&](GameState c, GameState, const EventParam&) {
    order.push_back(std::string("first saw ") + GameStateName(c));
  });
  GameStateManager::Subscribe(this, "requester", [&](GameState c, GameState, const EventParam&) {
    // The check for Ready ends the recursion: the nested Play notification passes through here too
    // and must not request again.
    if (c == GameState::Ready) GameStateManager::Play();
  });
  GameStateManager::Subscribe(this, "third", [&](GameState c, GameState, const EventParam&) {
    order.push_back(std::string("third saw ") + GameStateName(c) + " now " +
                    GameStateName(GameStateManager::CurrentState()));
  });
  GameStateManager::Ready();
  EXPECT_EQ(order, (std::vector<std::string>{"first saw Ready", "first saw Play", "third saw Play now Play",
                                             "third saw Ready now Play"}));
}

TEST_F(GameStateManagerTest, WithoutInstanceRequestsOnlyStoreData) {
  engine::World other;  // a world with no manager
  // With the second world in place the request does not reach the fixture's manager: the state
  // reads None, while the data with index 9 is kept and can still be read.
  GameStateManager::Play(Tag(9));
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::None);
  auto* stored = GameStateManager::stateChangedData().As<MessageGSReady>();
  // Stops the test here on null, because the next line dereferences the pointer.
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->stageIndex, 9);
}

TEST_F(GameStateManagerTest, BusyFlagFollowsApplicationPauseAndDoesNotBlockRequests) {
  world->ApplicationPause(true);
  EXPECT_TRUE(GameStateManager::isBusy());
  // Requested while the busy flag is still set, to show that the flag only informs and holds
  // nothing back.
  GameStateManager::Play();
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::Play);
  world->ApplicationPause(false);
  EXPECT_FALSE(GameStateManager::isBusy());
}

// Writes the name of each handler it receives, so that the order and number of dispatches can be
// compared as one list.
class RecordingManager : public GameManagerBase<RecordingManager> {
 public:
  std::vector<std::string> calls;

 protected:
  void IdleGame(const EventParam&) override { calls.push_back("IdleGame"); }
  void LoadGame(const EventParam&) override { calls.push_back("LoadGame"); }
  void InitGame(const EventParam&) override { calls.push_back("InitGame"); }
  void PlayGame(const EventParam&) override { calls.push_back("PlayGame"); }
  void PauseGame(const EventParam&) override { calls.push_back("PauseGame"); }
  void ResumeGame(const EventParam&) override { calls.push_back("ResumeGame"); }
  void RestartGame(const EventParam&) override { calls.push_back("RestartGame"); }
  void NextGame(const EventParam&) override { calls.push_back("NextGame"); }
  void WaitingGameOver(const EventParam&) override { calls.push_back("WaitingGameOver"); }
  void WaitingGameComplete(const EventParam&) override { calls.push_back("WaitingGameComplete"); }
  void RebornContinueGame(const EventParam&) override { calls.push_back("RebornContinueGame"); }
  void RebornCheckPointGame(const EventParam&) override { calls.push_back("RebornCheckPointGame"); }
  void GameOver(const EventParam&) override { calls.push_back("GameOver"); }
  void CompleteGame(const EventParam&) override { calls.push_back("CompleteGame"); }
  void ReadyGame(const EventParam&) override { calls.push_back("ReadyGame"); }
  void GoToVoting(const EventParam&) override { calls.push_back("GoToVoting"); }
};

// Play leads to two different handlers: after Pause it calls ResumeGame, after Ready or Voting it
// calls PlayGame. The request for None adds no entry, so eight requests give seven calls.
TEST_F(GameStateManagerTest, ManagerBaseDispatchesOneHandlerPerStateAndResumeAfterPause) {
  auto& manager = Make("core").AddComponent<RecordingManager>();
  EXPECT_EQ(RecordingManager::instance(), &manager);
  Frames(1);  // subscribes in Start
  GameStateManager::Ready();
  GameStateManager::Play();
  GameStateManager::Pause();
  GameStateManager::Play();
  GameStateManager::Voting();
  GameStateManager::Play();
  GameStateManager::None();
  GameStateManager::WaitComplete();
  EXPECT_EQ(manager.calls, (std::vector<std::string>{"ReadyGame", "PlayGame", "PauseGame", "ResumeGame", "GoToVoting",
                                                     "PlayGame", "WaitingGameComplete"}));
  EXPECT_EQ(world->application().targetFrameRate, 60);
}

// A component following the state the way gameplay components do: subscribed in Start, never unsubscribed.
class StateFollower : public engine::ComponentT<StateFollower> {
 public:
  // Shared ownership keeps the list alive after the component is destroyed, so a test can still
  // read what it saw.
  std::shared_ptr<std::vector<GameState>> seen = std::make_shared<std::vector<GameState>>();
  void Start() override {
    GameStateManager::Subscribe(this, "follow",
                                [this](GameState c, GameState, const EventParam&) { seen->push_back(c); });
  }
};

TEST_F(GameStateManagerTest, DestroyedSubscribersAndManagersAreNeverCalledAgain) {
  auto& kept = Make("kept").AddComponent<StateFollower>();
  auto& doomed = Make("doomed").AddComponent<StateFollower>();
  auto& manager = Make("core").AddComponent<RecordingManager>();
  // Taken before the destruction, since `doomed` must not be used afterwards.
  auto doomedSeen = doomed.seen;
  Frames(1);
  GameStateManager::Ready();
  world->Destroy(doomed.gameObject());
  world->Destroy(manager.gameObject());
  // Lets the requested destructions take effect before the next state change.
  Frames(1);
  GameStateManager::Play();
  GameStateManager::Pause();
  EXPECT_EQ(*kept.seen, (std::vector<GameState>{GameState::Ready, GameState::Play, GameState::Pause}));
  // Ready came before the destruction; Play and Pause must not be added.
  EXPECT_EQ(*doomedSeen, std::vector<GameState>{GameState::Ready});
  EXPECT_EQ(RecordingManager::instance(), nullptr);
}

TEST_F(GameStateManagerTest, ASubscriberDestroyedByAnEarlierOneIsSkippedInThatNotification) {
  GameStateManager::Unsubscribe(this, "record");
  engine::GameObject& victimObject = Make("victim");
  // Subscribed before the frame that runs the victim's Start, so the killer is called first and
  // removes the victim in the middle of the notification.
  GameStateManager::Subscribe(this, "killer",
                              [&](GameState, GameState, const EventParam&) { world->DestroyImmediate(victimObject); });
  auto victimSeen = victimObject.AddComponent<StateFollower>().seen;
  Frames(1);  // the victim subscribes after the killer
  GameStateManager::Play();
  EXPECT_TRUE(victimSeen->empty());
}

}  // namespace

namespace {

TEST_F(GameStateManagerTest, SlowMotionRunsOnRealTimeAndComesBack) {
  bool slowed = false, restored = false;
  GameManagerBaseCommon::DOSlowMotion(0.25f, 0.5f, [&] { slowed = true; });
  // Half a second is 30 frames at 60 per second, and one more lets the completion run. Counted in
  // scaled time the animation would need longer, as it slows its own clock.
  Frames(31);  // the animation counts real time although it lowers the time scale
  EXPECT_TRUE(slowed);
  EXPECT_NEAR(world->time().timeScale(), 0.25f, 1e-4f);
  GameManagerBaseCommon::DOStopSlowMotion(0.5f, 0.25f, [&] { restored = true; });
  // The two times add up to 0.75 seconds, which is 45 frames, plus one for the completion.
  Frames(46);
  EXPECT_TRUE(restored);
  EXPECT_NEAR(world->time().timeScale(), 1.f, 1e-4f);
}

// The two slow-motion sequences share the time scale: starting one kills the other, whose completion never runs.
TEST_F(GameStateManagerTest, SlowMotionAndItsStopKillEachOther) {
  int slowedDone = 0, restoredDone = 0;
  GameManagerBaseCommon::DOSlowMotion(0.25f, 0.5f, [&] { ++slowedDone; });
  // Ten frames are well short of the half second, so the first slow motion is still running when
  // the stop replaces it.
  Frames(10);
  GameManagerBaseCommon::DOStopSlowMotion(0.5f, 0.f, [&] { ++restoredDone; });
  Frames(10);
  GameManagerBaseCommon::DOSlowMotion(0.5f, 0.5f, [&] { ++slowedDone; });
  // Twice the time the last sequence needs, so a completion wrongly left over from a killed one
  // would show in the counters.
  Frames(60);
  EXPECT_EQ(slowedDone, 1);  // only the second slow motion finished
  EXPECT_EQ(restoredDone, 0);
  // The scale ends at the second slow motion's 0.5, neither at the first one's 0.25 nor back at 1.
  EXPECT_NEAR(world->time().timeScale(), 0.5f, 1e-4f);
}

}  // namespace
