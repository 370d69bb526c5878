// With a card on screen the player closes the advert: at the end of the countdown the reward is earned and the card
// waits for the close button, the game still paused; closed earlier, nothing is earned.
#include "ui/UIAdCard.h"

#include <gmock/gmock.h>

#include "ads/AdsTestSupport.h"
#include "engine/ui/UIDriver.h"
#include "engine/ui/UISystem.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AdCardTest : public AdsWorldTest {
 protected:
  void StartWithCard() {
    world->system<engine::UISystem>();
    Start(AdsBehaviour::Fill);
    UIAdCard::Build(*world, *network);
    Run(1.f);
    Take();
  }
  std::string Countdown() { return engine::UIDriver::TextOf(*world, "Countdown"); }
};

TEST_F(AdCardTest, AfterTheCountdownTheCardWaitsForThePlayersClose) {
  StartWithCard();
  EXPECT_FALSE(engine::UIDriver::IsShown(*world, "AdCard"));
  Show();
  Run(0.5f);
  EXPECT_TRUE(engine::UIDriver::IsShown(*world, "AdCard"));
  EXPECT_EQ(Countdown(), "Reward in 2 s");
  Run(kCountdown + 1.f);
  EXPECT_THAT(answers, ElementsAre(AdEvent::Success)) << "earned at the end of the countdown";
  EXPECT_EQ(Countdown(), "Reward earned: close to go on");
  EXPECT_EQ(timeScale(), 0.f) << "the game waits for the close";
  ASSERT_TRUE(engine::UIDriver::Press(*world, "CloseButton"));
  Run(1.f);
  EXPECT_THAT(answers, ElementsAre(AdEvent::Success)) << "answered once";
  EXPECT_FALSE(engine::UIDriver::IsShown(*world, "AdCard"));
  EXPECT_EQ(timeScale(), 1.f);
}

TEST_F(AdCardTest, ClosingBeforeTheEndEarnsNothing) {
  StartWithCard();
  Show();
  Run(1.f);
  ASSERT_TRUE(engine::UIDriver::Press(*world, "CloseButton"));
  Run(kCountdown + 1.f);
  EXPECT_THAT(answers, IsEmpty());
  EXPECT_THAT(Take(), ElementsAre("VideoReward Show Ingame", "VideoReward Close Ingame", "VideoReward Load Ingame"));
  EXPECT_EQ(AdsManager::AdVideoRewardedCount(), 0);
  EXPECT_EQ(timeScale(), 1.f);
}

}  // namespace
