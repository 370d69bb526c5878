// The gold container of a gold stage: one drop per spawn position, in order, one interval apart, counted only in Play.
#include <gtest/gtest.h>

#include <vector>

#include "core/GameStateManager.h"
#include "core/Messages.h"
#include "npc/NpcTestSupport.h"
#include "support/WorldTest.h"
#include "world/GoldContainer.h"
#include "world/SpawnPoint.h"

namespace {

class GoldContainerTest : public WorldTest {
 protected:
  GoldContainerTest() { Make("GameManager").AddComponent<GameStateManager>(); }

  // A container with `drops` markers below it at x = 1, 2, 3 ..., armed and in Play.
  GoldContainer& MakeContainer(int drops) {
    engine::GameObject& root = Make("Gold");
    root.SetActive(false);
    for (int i = 0; i < drops; ++i) {
      engine::GameObject& point = Make("GoldSpawn", &root);
      point.AddComponent<SpawnPoint>();
      point.transform().SetPosition({static_cast<float>(i + 1), 2.f, 0.f});
    }
    GoldContainer& container = root.AddComponent<GoldContainer>();
    container.Config();
    root.SetActive(true);
    return container;
  }

  // Game seconds at which each drop was posted, and where.
  struct Drop {
    float time;
    glm::vec3 position;
  };
  std::vector<Drop> DropsDuring(float seconds) {
    std::vector<Drop> drops;
    size_t seen = 0;
    for (int f = 0; f < static_cast<int>(seconds / kFrame); ++f) {
      Frames(1);
      for (; seen < spawns.posts.size(); ++seen)
        drops.push_back({world->time().time(), spawns.posts[seen].param.As<MessageGoldSpawn>()->position});
    }
    return drops;
  }

  npctest::BusRecorder spawns{{EventID::OnGoldSpawn}};
};

TEST_F(GoldContainerTest, DropsOncePerSpawnPositionInOrderOneIntervalApart) {
  GoldContainer& container = MakeContainer(4);
  GameStateManager::Play();
  container.DoActive();

  const std::vector<Drop> drops = DropsDuring(20.f);
  ASSERT_EQ(drops.size(), 4u) << "every position drops exactly one piece";
  for (size_t i = 0; i < drops.size(); ++i) {
    EXPECT_EQ(drops[i].position, glm::vec3(static_cast<float>(i + 1), 2.f, 0.f)) << "drop " << i;
    // One interval after the one before (the first: after arming), plus the frame of the drop and at most one more
    // of float rounding.
    const float gap = drops[i].time - (i == 0 ? 0.f : drops[i - 1].time);
    EXPECT_GE(gap, 2.f + 0.5f * kFrame) << "drop " << i;
    EXPECT_LE(gap, 2.f + 2.5f * kFrame) << "drop " << i;
    EXPECT_EQ(spawns.posts[i].param.As<MessageGoldSpawn>()->velocity, glm::vec3(0.f));
  }
  EXPECT_EQ(container.spawnCount, 4);
}

TEST_F(GoldContainerTest, TheDropTimerStandsStillOutsidePlay) {
  GoldContainer& container = MakeContainer(2);
  GameStateManager::Play();
  container.DoActive();
  Frames(60);  // one second of the interval
  GameStateManager::Pause();
  EXPECT_TRUE(DropsDuring(5.f).empty()) << "nothing drops while paused";
  GameStateManager::Play();
  const std::vector<Drop> drops = DropsDuring(1.5f);
  ASSERT_EQ(drops.size(), 1u) << "the second half of the interval is counted after the pause";
  EXPECT_NEAR(drops[0].time, 6.f + 1.f + kFrame, 3.f * kFrame);
}

TEST_F(GoldContainerTest, EnablingLeavesItIdleUntilArmed) {
  GoldContainer& container = MakeContainer(3);
  GameStateManager::Play();
  EXPECT_TRUE(DropsDuring(5.f).empty()) << "a container is not armed by being enabled";
  container.DoActive();
  container.gameObject().SetActive(false);
  container.gameObject().SetActive(true);
  EXPECT_FALSE(container.isActive) << "enabling again disarms it";
  EXPECT_TRUE(DropsDuring(3.f).empty());
}

TEST_F(GoldContainerTest, AContainerWithoutSpawnPositionsSaysSoWhenEnabled) {
  log.Expect(engine::LogLevel::Error, "[OnEnable] Gold: Gold -> spawnPoints is null or empty!!");
  GoldContainer& container = MakeContainer(0);
  GameStateManager::Play();
  container.DoActive();
  EXPECT_TRUE(DropsDuring(3.f).empty());
}

}  // namespace
