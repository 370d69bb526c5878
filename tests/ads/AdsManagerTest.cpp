// Each branch of a rewarded request through the facade, the adapter and the local network: what the caller is
// answered, which events are reported, and what happens to the game clock and the music meanwhile.
#include "ads/AdsManager.h"

#include <thread>

#include <gmock/gmock.h>

#include "ads/AdsTestSupport.h"

#include <algorithm>
#include "engine/storage/NetworkReachability.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Event names, only those containing `part` when given.
std::vector<std::string> NamesOf(const engine::AnalyticsSink& sink, const std::string& part = "") {
  std::vector<std::string> names;
  for (const engine::AnalyticsEvent& e : sink.sent())
    if (e.name.find(part) != std::string::npos) names.push_back(e.name);
  return names;
}

class AdsManagerTest : public AdsWorldTest {};

// Follows one video through its whole life. Loading takes 0.5 s, so it is ready after the first
// second; the later steps look at the clock, the music and the answers during the countdown, at
// its end and after the close.
TEST_F(AdsManagerTest, AWatchedVideoPaysOnceWhileTheGameAndMusicWaitAndThenGoOn) {
  Start(AdsBehaviour::Fill);
  Run(1.f);
  ASSERT_TRUE(AdsManager::VideoRewaredIsReady());
  Take();

  Show();
  // The loading notice is already there before a frame has run, so the request itself must raise
  // it. The 3 at the end is the number of seconds, as the recorder writes it.
  EXPECT_THAT(presenter->shown, ElementsAre("loading Time to show ads... please wait! 3"));
  Run(0.5f);
  EXPECT_EQ(timeScale(), 0.f);
  EXPECT_TRUE(source->isPaused());
  EXPECT_TRUE(GameStateManager::isBusy());
  ASSERT_NE(network->card(), nullptr);
  EXPECT_TRUE(network->card()->rewarded);
  EXPECT_THAT(answers, IsEmpty());
  // Starts as Load, which is not the expected answer, so the check below fails if the callback is
  // not called before the request returns.
  AdEvent second = AdEvent::Load;
  AdsManager::ShowVideoReward([&](AdEvent e) { second = e; }, "Main", ItemData{std::nullopt, "Coin"});
  EXPECT_EQ(second, AdEvent::NotAvailable) << "one advert at a time";

  Run(kCountdown);  // the countdown ends, the card closes itself headless
  EXPECT_THAT(answers, ElementsAre(AdEvent::Success));
  EXPECT_FALSE(GameStateManager::isBusy());
  EXPECT_EQ(timeScale(), 0.f) << "the game waits for the close";
  Run(1.f);
  EXPECT_THAT(answers, ElementsAre(AdEvent::Success)) << "answered once";
  // The list is exact, so it also shows that the refused second request reported no event of its
  // own.
  EXPECT_THAT(Take(), ElementsAre("VideoReward Show Ingame", "VideoReward Success Ingame", "VideoReward Close Ingame",
                                  "VideoReward Load Ingame"));
  EXPECT_EQ(timeScale(), 1.f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(AdsManager::AdVideoRewardedCount(), 1);
  EXPECT_THAT(NamesOf(AdsManager::attribution()), ElementsAre("ad_videoreward_show", "ad_videoreward_success"));
  // The reload began with the close, so one load time and a little more is enough for the next
  // video.
  Run(kLoad + 0.1f);
  EXPECT_TRUE(AdsManager::VideoRewaredIsReady()) << "the next video loads by itself";
}

// The close arrives without a success before it: the caller gets no answer at all, yet the clock
// and music go on and the next video starts to load.
TEST_F(AdsManagerTest, AVideoClosedBeforeItsEndPaysNothing) {
  Start(AdsBehaviour::EarlyClose);
  Run(1.f);
  Take();
  Show();
  Run(kCountdown + 1.f);
  EXPECT_THAT(answers, IsEmpty());
  EXPECT_THAT(Take(), ElementsAre("VideoReward Show Ingame", "VideoReward Close Ingame", "VideoReward Load Ingame"));
  EXPECT_EQ(AdsManager::AdVideoRewardedCount(), 0);
  EXPECT_EQ(timeScale(), 1.f);
  EXPECT_TRUE(source->isPlaying());
}

// The fallback answers at a different moment from a video: success comes as soon as the
// interstitial is on screen, not at the end of its countdown, and the later close must not answer
// again.
TEST_F(AdsManagerTest, WithoutAVideoAReadyInterstitialIsShownAndItsShowingAnswersSuccess) {
  Start(AdsBehaviour::NoFill);
  Run(1.f);
  ASSERT_FALSE(AdsManager::VideoRewaredIsReady());
  Take();
  Show("PopupReward");
  Run(0.5f);
  EXPECT_THAT(answers, ElementsAre(AdEvent::Success)) << "answered when shown";
  EXPECT_EQ(timeScale(), 0.f);
  // Together with the 0.5 s above this makes 2.1 s, just past the 2 s countdown. The next
  // interstitial has then been loading for about 0.1 s of its 0.5 s, which the second half of the
  // test depends on; a longer run here would make it ready.
  Run(kCountdown - 0.5f + 0.1f);  // the card closes at the end of its countdown; the next one starts loading
  EXPECT_THAT(answers, ElementsAre(AdEvent::Success));
  EXPECT_THAT(Take(), ElementsAre("Interstitial Show PopupReward", "Interstitial Success PopupReward",
                                  "Interstitial Close PopupReward", "Interstitial Load PopupReward"));
  EXPECT_EQ(timeScale(), 1.f);
  EXPECT_EQ(AdsManager::AdVideoRewardedCount(), 0) << "an interstitial is no rewarded video";
  EXPECT_THAT(NamesOf(AdsManager::analytics()), ElementsAre("ad_rewardtointer"));

  // The interstitial is still loading: nothing to show at all.
  answers.clear();
  log.Expect(engine::LogLevel::Error, "[ADS][Mediation] ShowRewarded -> Not Ready");
  Show();
  EXPECT_THAT(answers, ElementsAre(AdEvent::NotAvailable));
  // The refused request also starts a new load, reported under the default placement and not under
  // the one the caller gave.
  EXPECT_THAT(Take(), ElementsAre("VideoReward NotAvailable Ingame", "VideoReward Load DefaultRewardedVideo"));
  EXPECT_EQ(timeScale(), 1.f);
}

// The game was paused by the player (0) or in slow motion (0.25) when the request came, and the music had been
// stopped by the stage's preparation: neither the failed show nor the reloads failing behind it every 3 s may start
// the clock or the music again.
TEST_F(AdsManagerTest, AFailedShowAndTheFailingReloadsBehindItLeaveAPausedGamePaused) {
  for (float scale : {0.f, 0.25f}) {
    SCOPED_TRACE(scale);
    // Each scale gets a new world, and Start then builds new components in it. The recorded
    // answers belong to the fixture and outlive the world, so they are cleared by hand.
    world = std::make_unique<engine::World>();
    answers.clear();
    Start(AdsBehaviour::Fail);
    Run(1.f);
    ASSERT_TRUE(AdsManager::VideoRewaredIsReady()) << "the first video seems to load";
    world->time().SetTimeScale(scale);
    source->Stop();
    Take();

    Show();
    Run(0.1f);
    EXPECT_THAT(answers, ElementsAre(AdEvent::Fail));
    // Taken after the show and its first reload, so the difference read later counts the retries
    // alone.
    const int loadsAfterShow = network->loadsStarted(true);
    // Looks after every second and not just at the end, to catch a retry that starts the clock or
    // the music for a moment.
    for (int second = 0; second < 16; ++second) {
      Run(1.f);
      ASSERT_EQ(timeScale(), scale) << "after " << second << " s";
      ASSERT_FALSE(source->isPlaying());
    }
    EXPECT_THAT(answers, ElementsAre(AdEvent::Fail)) << "no reward, answered once";
    EXPECT_EQ(network->loadsStarted(true) - loadsAfterShow, 3) << "three retries after the first failed reload";
    EXPECT_THAT(NamesOf(AdsManager::analytics(), "videoreward"),
                ElementsAre("ad_videoreward_show_failed", "ad_videoreward_load_failed", "ad_videoreward_load_failed",
                            "ad_videoreward_load_failed"));
    // Take empties the record, so its result is kept for the two checks that need it.
    std::vector<std::string> got = Take();
    // Five is the failed show, the first failed reload and its three failed retries.
    EXPECT_EQ(std::count(got.begin(), got.end(), "VideoReward Fail Ingame"), 5) << ::testing::PrintToString(got);
    EXPECT_EQ(got.front(), "VideoReward Show Ingame");
  }
}

// Both refusals come inside the call, before a frame runs. With adverts off there is no event at
// all; without a connection there is one, and a popup.
TEST_F(AdsManagerTest, RequestsThatReachNoNetworkAreAnsweredAtOnceWithoutAShow) {
  struct Case {
    const char* name;
    AdsBehaviour behaviour;
    bool connected;
    AdEvent answer;
    std::vector<std::string> events;
  } cases[] = {
      {"adverts off", AdsBehaviour::Off, true, AdEvent::NotAvailable, {}},
      {"no internet", AdsBehaviour::Fill, false, AdEvent::NotInternet, {"VideoReward NotInternet Ingame"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world = std::make_unique<engine::World>();
    answers.clear();
    presenter->shown.clear();
    Start(c.behaviour);
    Run(1.f);
    Take();
    // Set after Start and the first second, so that only the request itself meets the missing
    // connection.
    engine::NetworkReachability::Set(c.connected ? engine::Reachability::ViaLocalAreaNetwork
                                                 : engine::Reachability::NotReachable);
    Show();
    EXPECT_THAT(answers, ElementsAre(c.answer));
    EXPECT_EQ(Take(), c.events);
    // Waits longer than a whole countdown, so a late second answer or a show that began after all
    // would be seen.
    Run(kCountdown + 1.f);
    EXPECT_THAT(answers, ElementsAre(c.answer));
    EXPECT_EQ(timeScale(), 1.f);
    EXPECT_FALSE(network->showing());
  }
  // The presenter is cleared at the start of each case, so this holds what the last one, without
  // internet, put on screen.
  EXPECT_THAT(presenter->shown,
              ElementsAre("popup Connection Error | Failed to connect to server. Please check your internet connection "
                          "and try again! | Okie | Cancel"));
}

// No frame runs between the request and the check: the refusal must come from within the call,
// even with a network that would fill.
TEST_F(AdsManagerTest, InterstitialRequestsAreAnsweredNotTimeToShow) {
  Start(AdsBehaviour::Fill);
  AdEvent got = AdEvent::Load;
  AdsManager::ShowInterstitial([&](AdEvent e) { got = e; }, "Result", ItemData{});
  EXPECT_EQ(got, AdEvent::NotTimeToShow);
  EXPECT_FALSE(network->showing());
}

// The adapter's network callbacks may come from any thread, so they queue their change and the
// main thread applies it during a frame.
TEST_F(AdsManagerTest, ANetworkCallbackFromAnotherThreadTakesEffectOnlyInTheMainThreadsDrain) {
  Start(AdsBehaviour::Fill);
  Run(1.f);
  ASSERT_TRUE(MediationAdsHelper::statics().RewardIsReady);
  MediationAdsHelper& adapter = *MediationAdsHelper::instance();
  std::thread other([&] { adapter.NetworkRewardAvailable(false); });
  // Joining first proves the callback has finished, so the flag that is still set below is due to
  // the queue and not to a slow thread.
  other.join();
  EXPECT_TRUE(MediationAdsHelper::statics().RewardIsReady) << "not yet: the main thread has not drained its queue";
  Frames(1);
  EXPECT_FALSE(MediationAdsHelper::statics().RewardIsReady);
}

// One entry is expected for each event, in the order of the loop; Close has no text and only hides
// the toast.
TEST_F(AdsManagerTest, TheNoticesAfterARewardedAttempt) {
  Start(AdsBehaviour::Fill);
  for (AdEvent e : {AdEvent::Success, AdEvent::NotInternet, AdEvent::NotAvailable, AdEvent::Fail, AdEvent::Close})
    AdsManager::ShowNotice(e);
  EXPECT_THAT(presenter->shown,
              ElementsAre("notice Thanks for watching!", "error Please check your internet connection...!",
                          "error Video Reward not ready, please try again...!",
                          "error Something wrong, please try again...!", "hide"));
}

}  // namespace
