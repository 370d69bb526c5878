/*
 * Checks when a win brings up the rating prompt and what each answer stores for the next time. A
 * case moves the state machine to its end state and sets the win count, then usually calls Show
 * and reads the popup, the stored date and the automatic flag. Three gates meet here: the win
 * count, the stored date and one offer a session. The date and the flag outlive Relaunch while the
 * session's mark does not, so tests use it to let days pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudTestScene.h"
#include "data/DateText.h"
#include "data/GameConfig.h"
#include "data/UserData.h"
#include "engine/storage/SettingsStore.h"
#include "ui/DesktopLauncher.h"
#include "ui/UIManager.h"
#include "ui/screens/PopupRating.h"

namespace {

constexpr std::int64_t kDay = PopupRating::kDay;

class PopupRatingTest : public HudTestScene {
 protected:
  // A win (the statistics book it as the state changes; the count is then set to the case's), then the result
  // screen's call.
  void WinAndOffer(int totalWin) {
    GameStateManager::Complete(MessageGSOver{});
    DataManager::UserData()->totalWin = totalWin;
    // Show applies the conditions itself, so a win that is not due simply leaves the popup hidden.
    PopupRating::Show();
    Frames(40);
  }
  bool PopupShown() const { return PopupRating::Status() == UIAnimStatus::IsShow; }
  bool Press(const char* control) { return engine::UIDriver::Press(*world, control); }
  void RecordLaunches() {
    DesktopLauncher::Set([this](const std::vector<std::string>& argv) {
      launched.push_back(argv.back());
      return true;
    });
  }

  std::vector<std::string> launched;
};

TEST_F(PopupRatingTest, DueOnlyAfterAWinOnEveryNthWin) {
  struct Case {
    int every;
    int wins;
    bool complete;
    bool due;
  };
  // A win is due when wins + 1 is a multiple of every: 4 + 1 = 5 is due at 5, while 5 + 1 = 6 is
  // not. At 1 each win is due, and at 0 or below none is.
  const std::vector<Case> cases = {
      {5, 4, true, true},   {5, 9, true, true}, {5, 14, true, true}, {5, 5, true, false}, {5, 0, true, false},
      {5, 4, false, false}, {1, 0, true, true}, {1, 7, true, true},  {0, 4, true, false}, {-1, 4, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("every " + std::to_string(c.every) + " wins " + std::to_string(c.wins));
    DataManager::GameConfig()->promtRateAtWin = c.every;
    if (c.complete)
      GameStateManager::Complete(MessageGSOver{});
    else
      GameStateManager::GameOver(MessageGSOver{});
    DataManager::UserData()->totalWin = c.wins;
    EXPECT_EQ(PopupRating::IsTimeToPromtRate(), c.due);
  }
}

TEST_F(PopupRatingTest, NeverTwiceInOneSessionEvenWhenDueAgain) {
  WinAndOffer(4);
  ASSERT_TRUE(PopupShown());
  EXPECT_FALSE(Shown("laterButton")) << "the later button waits a moment";
  Frames(100);
  EXPECT_TRUE(Shown("laterButton"));
  ASSERT_TRUE(Press("laterButton"));
  Frames(30);
  EXPECT_FALSE(PopupShown());
  EXPECT_TRUE(PopupRating::IsAutoPromtRate());
  // The stored date lies ahead: the prompt rests until then, one day from now after this answer.
  // The 5 seconds of slack cover the frames run since the press.
  EXPECT_NEAR(static_cast<double>(PopupRating::LastTimePromtRate() - DateText::Now()), kDay, 5.0);

  PopupRating::SetLastTimePromtRate(DateText::kFallback);  // as if the date had long passed
  WinAndOffer(9);
  EXPECT_FALSE(PopupShown());
  EXPECT_TRUE(PopupRating::OfferedThisSession());
}

TEST_F(PopupRatingTest, AfterLaterTheNextDayGoesStraightToTheAutomaticPathWhichOffersNothingHere) {
  WinAndOffer(4);
  Frames(100);
  ASSERT_TRUE(Press("laterButton"));
  Frames(30);

  Relaunch(0.5);
  WinAndOffer(9);
  EXPECT_FALSE(PopupRating::OfferedThisSession()) << "not due within the day";

  // Relaunch adds to the earlier start, so this is day 1.5, past the date that the later button
  // set at about day 1. The launch before it stood at day 0.5.
  Relaunch(1.0);
  WinAndOffer(14);
  EXPECT_TRUE(PopupRating::OfferedThisSession());
  EXPECT_FALSE(PopupShown()) << "the automatic path skips the popup";
  EXPECT_TRUE(launched.empty());
}

TEST_F(PopupRatingTest, AHighRatingOpensTheStorePageOnlyWhenOneIsConfigured) {
  for (const std::string& address : {std::string("https://example.com/crewfall"), std::string()}) {
    SCOPED_TRACE(address);
    // Ten days outlast the 7 day wait that the first pass stores, and the new launch opens a new
    // session. The second pass needs both to see the popup.
    Relaunch(10.0);
    launched.clear();
    RecordLaunches();
    UIManager::instance()->storePageUrl = address;
    WinAndOffer(4);
    ASSERT_TRUE(PopupShown());
    ASSERT_TRUE(Press("highButton"));
    Frames(15);  // hidden by now
    EXPECT_EQ(launched, address.empty() ? std::vector<std::string>{} : std::vector<std::string>{address});
    EXPECT_NEAR(static_cast<double>(PopupRating::LastTimePromtRate() - DateText::Now()), 7 * kDay, 5.0);
    EXPECT_FALSE(PopupRating::IsAutoPromtRate()) << "a high rating keeps asking through the popup";
    Frames(40);
    EXPECT_EQ(ShownToast(), "Thanks for your rating!");
  }
}

TEST_F(PopupRatingTest, ALowRatingThanksAndWaitsThreeDays) {
  WinAndOffer(4);
  ASSERT_TRUE(Press("lowButton"));
  Frames(30);
  EXPECT_FALSE(PopupShown());
  EXPECT_EQ(ShownToast(), "Thanks for your rating!");
  EXPECT_TRUE(PopupRating::IsAutoPromtRate());
  EXPECT_NEAR(static_cast<double>(PopupRating::LastTimePromtRate() - DateText::Now()), 3 * kDay, 5.0);
}

TEST_F(PopupRatingTest, AStoredDateThatDoesNotParseCountsAsLongAgo) {
  engine::SettingsStore::Shared().SetString(PopupRating::kLastTimeKey, "not a date");
  EXPECT_EQ(PopupRating::LastTimePromtRate(), DateText::kFallback);
  WinAndOffer(4);
  EXPECT_TRUE(PopupShown());
}

TEST_F(PopupRatingTest, AGameOverNeverPrompts) {
  GameStateManager::GameOver(MessageGSOver{});
  // The same count brings up the popup after a win, so the end state alone holds it back here.
  DataManager::UserData()->totalWin = 4;
  PopupRating::Show();
  Frames(40);
  EXPECT_FALSE(PopupShown());
  EXPECT_FALSE(PopupRating::OfferedThisSession());
}

}  // namespace
