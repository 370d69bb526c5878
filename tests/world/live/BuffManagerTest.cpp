// Timed item buffs: started by their item's click, stepped on the game clock, restarted by a second click, ended by
// time, by ResetAll and by the stage's DoInit, which also gives the add-time buff the timed mode's duration.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "core/EventDispatcher.h"
#include "core/GameStateManager.h"
#include "core/Messages.h"
#include "data/GameConfig.h"
#include "npc/NpcConfig.h"
#include "npc/NpcTestSupport.h"
#include "support/WorldTest.h"
#include "world/live/BuffManager.h"

namespace {

class BuffManagerTest : public WorldTest {
 protected:
  BuffManagerTest() {
    Make("GameManager").AddComponent<GameStateManager>();
    engine::GameObject& object = Make("BuffManager");
    object.SetActive(false);  // authored fields are in place before it wakes, as from its template
    buffs = &object.AddComponent<BuffManager>();
    for (EventID id :
         {EventID::OnUICleanClick, EventID::OnUIHideClick, EventID::OnUIMoneyX3Click, EventID::OnUIAddTimeClick})
      buffs->buffes.push_back(BuffData{false, 10.f, id, 0.f});
    object.SetActive(true);
    Frames(1);  // started: the dictionary is filled
    recorder.posts.clear();
  }

  static void Click(EventID item) { EventDispatcher::Instance()->PostEvent(item, EventParam(item)); }

  std::vector<MessageBuff> Messages(EventID kind) const {
    std::vector<MessageBuff> out;
    for (const EventParam& p : recorder.Of(kind)) out.push_back(*p.As<MessageBuff>());
    return out;
  }
  // Frames until the buff of `item` ends, at most `limit`; -1 when it did not end.
  int FramesUntilEnd(EventID item, int limit) {
    for (int f = 1; f <= limit; ++f) {
      Frames(1);
      if (!buffs->IsActive(item)) return f;
    }
    return -1;
  }

  BuffManager* buffs = nullptr;
  npctest::BusRecorder recorder{{EventID::OnBuffActive, EventID::OnBuffUpdate, EventID::OnBuffDeActive}};
};

TEST_F(BuffManagerTest, ABuffReportsItsProgressFromZeroAndEndsOnceItsTimeIsUp) {
  Click(EventID::OnUIHideClick);
  ASSERT_EQ(Messages(EventID::OnBuffActive).size(), 1u);
  EXPECT_EQ(Messages(EventID::OnBuffActive)[0].eventID, EventID::OnUIHideClick);
  EXPECT_TRUE(buffs->IsActive(EventID::OnUIHideClick));
  EXPECT_FALSE(buffs->IsActive(EventID::OnUICleanClick)) << "only the clicked item's buff runs";

  const int frames = FramesUntilEnd(EventID::OnUIHideClick, 700);
  // 600 frames of progress reports, then the end on the frame after the time was reached (give or take a frame of
  // float rounding).
  EXPECT_NEAR(frames, 601, 1);
  const std::vector<MessageBuff> updates = Messages(EventID::OnBuffUpdate);
  ASSERT_EQ(static_cast<int>(updates.size()), frames - 1);
  EXPECT_EQ(updates.front().process, 0.f) << "the first report is taken before any time is added";
  for (size_t i = 1; i < updates.size(); ++i) EXPECT_GT(updates[i].process, updates[i - 1].process);
  EXPECT_LT(updates.back().process, 1.f);
  EXPECT_NEAR(updates.back().process, 1.f, 2.f / 600.f);
  EXPECT_EQ(updates.back().totalTime, 10.f);
  EXPECT_NEAR(updates.back().elapsed, 10.f, 2.f * kFrame);
  ASSERT_EQ(Messages(EventID::OnBuffDeActive).size(), 1u);
  EXPECT_EQ(Messages(EventID::OnBuffDeActive)[0].eventID, EventID::OnUIHideClick);
  EXPECT_EQ(Messages(EventID::OnBuffDeActive)[0].process, 0.f) << "start and end carry only the id";
  Frames(60);
  EXPECT_EQ(Messages(EventID::OnBuffDeActive).size(), 1u) << "an ended buff stays quiet";
}

TEST_F(BuffManagerTest, BuffTimesStandStillWhileTheGameClockIsStopped) {
  Click(EventID::OnUICleanClick);
  Frames(120);  // 2 s of the 10
  const float before = buffs->Find(EventID::OnUICleanClick)->elapsed;
  world->time().SetTimeScale(0.f);  // a pause, the open map or an advert
  Frames(60 * 30);
  EXPECT_TRUE(buffs->IsActive(EventID::OnUICleanClick)) << "half a minute of pause is no time for a buff";
  EXPECT_NEAR(buffs->Find(EventID::OnUICleanClick)->elapsed, before, kFrame) << "at most the frame before the stop";
  world->time().SetTimeScale(1.f);
  const int frames = FramesUntilEnd(EventID::OnUICleanClick, 700);
  EXPECT_NEAR(frames, 481, 2) << "the remaining 8 s run after the pause";
}

TEST_F(BuffManagerTest, ASecondClickWhileItRunsStartsItAgain) {
  Click(EventID::OnUIMoneyX3Click);
  Frames(240);  // 4 s
  Click(EventID::OnUIMoneyX3Click);
  EXPECT_EQ(Messages(EventID::OnBuffActive).size(), 2u) << "the restart is announced";
  EXPECT_EQ(buffs->Find(EventID::OnUIMoneyX3Click)->elapsed, 0.f);
  EXPECT_NEAR(FramesUntilEnd(EventID::OnUIMoneyX3Click, 900), 601, 1) << "10 s after the second click, not the first";
  EXPECT_EQ(Messages(EventID::OnBuffDeActive).size(), 1u);
}

TEST_F(BuffManagerTest, ResetAllEndsEveryBuffAndEachAnnouncesIt) {
  Click(EventID::OnUIHideClick);
  Frames(10);
  recorder.posts.clear();
  buffs->ResetAll();
  EXPECT_FALSE(buffs->IsActive(EventID::OnUIHideClick));
  std::vector<EventID> ended;
  for (const MessageBuff& m : Messages(EventID::OnBuffDeActive)) ended.push_back(m.eventID);
  EXPECT_EQ(ended, (std::vector<EventID>{EventID::OnUICleanClick, EventID::OnUIHideClick, EventID::OnUIMoneyX3Click,
                                         EventID::OnUIAddTimeClick}))
      << "running or not, in authored order";
  Frames(10);
  EXPECT_TRUE(Messages(EventID::OnBuffUpdate).empty());
}

TEST_F(BuffManagerTest, TheAddTimeBuffLastsWhatOneUseAddsInTimedModes) {
  GameConfig& config = NpcConfig::Get();
  config.SetTimeCrazyMode(20);
  config.SetTimeCrazyModeScale(2);
  config.SetTimeCoinMode(15);
  config.SetTimeCoinModeScale(3);
  struct Case {
    GameMode mode;
    float addTime;
  };
  // A normal stage after timed ones gets the authored duration back.
  for (Case c : {Case{GameMode::Crazy, 40.f}, Case{GameMode::Gold, 45.f}, Case{GameMode::Normal, 10.f}}) {
    Click(EventID::OnUIAddTimeClick);
    recorder.posts.clear();
    buffs->DoInit(c.mode);
    EXPECT_EQ(buffs->Find(EventID::OnUIAddTimeClick)->totalTime, c.addTime) << static_cast<int>(c.mode);
    EXPECT_EQ(buffs->Find(EventID::OnUIHideClick)->totalTime, 10.f) << "other buffs keep theirs";
    EXPECT_FALSE(buffs->IsActive(EventID::OnUIAddTimeClick));
    EXPECT_EQ(Messages(EventID::OnBuffDeActive).size(), buffs->buffes.size()) << "one end per buff";
  }
}

TEST_F(BuffManagerTest, AnItemWithoutABuffIsNeverActiveAndCannotBeStarted) {
  EXPECT_FALSE(buffs->IsActive(EventID::OnUIVentClick));
  EXPECT_FALSE(buffs->IsActive(EventID::OnUILightOffClick));
  try {
    buffs->DoActive(EventID::OnUIVentClick);
    ADD_FAILURE() << "expected an error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Cannot found buff 'OnUIVentClick'");
  }
  // A click whose payload names an item without a buff changes nothing (a debug build's bus flags the odd payload).
#ifndef NDEBUG
  log.Expect(engine::LogLevel::Error,
             "[EventDispatcher] OnUIHideClick carries its own EventID, posted with an EventID");
#endif
  EXPECT_THROW(EventDispatcher::Instance()->PostEvent(EventID::OnUIHideClick, EventParam(EventID::OnUIVentClick)),
               std::runtime_error);
  for (const BuffData& buff : buffs->buffes) EXPECT_FALSE(buff.active);
  EXPECT_TRUE(recorder.posts.empty());
}

}  // namespace
