// Gold pieces on the first stage with the impostor: taken from the pool, they fall and land, are collected only by the
// impostor's touch after their first half second and only in Play, then chase the impostor wherever it runs and are
// counted exactly once before going back to the pool.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "characters/PlayerStageFixture.h"
#include "core/ObjectPool.h"
#include "npc/NpcTestSupport.h"
#include "world/live/InteractGold.h"

namespace {

class InteractGoldTest : public PlayerStageFixture {
 protected:
  InteractGoldTest() {
    engine::AssetProblems problems;
    goldTemplate = engine::TemplateLibrary::Of(*world).LoadJsonFile(
        CREWFALL_SOURCE_DIR "/assets/templates/GoldPiece.json", "templates/GoldPiece.json", problems);
    for (const auto& p : problems) ADD_FAILURE() << p.Text();
    if (goldTemplate) ObjectPool::CreatePool(goldTemplate, InteractGold::kPoolSize);
  }

  // What the stage controller does with an OnGoldSpawn.
  InteractGold* Drop(glm::vec3 at, glm::vec3 velocity = glm::vec3(0.f)) {
    InteractGold* piece = ObjectPool::Spawn(goldTemplate->GetComponent<InteractGold>(), at);
    if (piece) piece->DoInit(velocity);
    return piece;
  }
  // A spot on the floor of the mess, clear of walls, a few steps from the spawn.
  glm::vec3 Beside(float dx) const { return spawn + glm::vec3(dx, 0.f, 0.f); }
  static float Flat(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

  engine::GameObject* goldTemplate = nullptr;
  npctest::BusRecorder pickups{{EventID::OnGoldPickup}};
};

TEST_F(InteractGoldTest, TheImpostorsTouchCollectsItOnce) {
  ASSERT_TRUE(goldTemplate);
  EXPECT_EQ(ObjectPool::CountPooled(goldTemplate), InteractGold::kPoolSize);
  InteractGold* piece = Drop(Beside(2.f) + glm::vec3(0.f, 1.5f, 0.f));
  ASSERT_TRUE(piece);
  Frames(60);
  EXPECT_LT(piece->transform().position().y, 0.6f) << "it fell to the floor";
  EXPECT_GT(piece->transform().position().y, -0.1f) << "and stays on it";
  EXPECT_EQ(pickups.Count(EventID::OnGoldPickup), 0);

  player->transform().SetPosition(piece->transform().position() * glm::vec3(1, 0, 1));
  Frames(3);
  EXPECT_EQ(pickups.Count(EventID::OnGoldPickup), 1) << "touched at the impostor's feet, it arrives at once";
  EXPECT_FALSE(ObjectPool::IsSpawned(&piece->gameObject())) << "back in the pool";
  Frames(60);
  EXPECT_EQ(pickups.Count(EventID::OnGoldPickup), 1) << "counted once";
}

TEST_F(InteractGoldTest, ATouchWithinItsFirstHalfSecondDoesNotCollectIt) {
  ASSERT_TRUE(goldTemplate);
  // Dropped right onto the impostor.
  InteractGold* piece = Drop(PlayerPosition() + glm::vec3(0.f, 0.3f, 0.f));
  Frames(45);
  EXPECT_FALSE(piece->collected()) << "staying on it after the guard is no new touch";
  EXPECT_EQ(pickups.Count(EventID::OnGoldPickup), 0);

  const glm::vec3 at = piece->transform().position();
  player->transform().SetPosition(Beside(3.f));
  Frames(5);
  player->transform().SetPosition(at * glm::vec3(1, 0, 1));
  Frames(3);
  EXPECT_EQ(pickups.Count(EventID::OnGoldPickup), 1) << "touched again after the guard";
}

TEST_F(InteractGoldTest, OnlyPlayCollects) {
  ASSERT_TRUE(goldTemplate);
  InteractGold* piece = Drop(Beside(2.f) + glm::vec3(0.f, 0.5f, 0.f));
  Frames(60);
  GameStateManager::Pause();
  player->transform().SetPosition(piece->transform().position() * glm::vec3(1, 0, 1));
  Frames(10);
  EXPECT_FALSE(piece->collected());
  GameStateManager::Play();
  Frames(10);
  EXPECT_FALSE(piece->collected()) << "a touch that began outside Play is not a new one";
  EXPECT_EQ(pickups.Count(EventID::OnGoldPickup), 0);
}

TEST_F(InteractGoldTest, APieceChasesTheImpostorWhoRunsOff) {
  ASSERT_TRUE(goldTemplate);
  InteractGold* piece = Drop(Beside(2.f) + glm::vec3(0.f, 0.5f, 0.f));
  Frames(60);
  // A touch at the edge of its area, and right after it the impostor is three steps on (a vent trip), then runs on
  // at 6 units a second.
  glm::vec3 run = piece->transform().position() * glm::vec3(1, 0, 1) + glm::vec3(0.65f, 0.f, 0.f);
  player->transform().SetPosition(run);
  int frames = 0;
  while (!piece->collected() && frames < 10) {
    Frames(1);
    ++frames;
  }
  ASSERT_TRUE(piece->collected());
  run += glm::vec3(3.f, 0.f, 0.f);
  player->transform().SetPosition(run);
  Frames(1);
  EXPECT_LT(piece->transform().localScale().x, 1.f) << "it shrinks as it flies";
  frames = 0;
  while (pickups.Count(EventID::OnGoldPickup) == 0 && frames < 300) {
    run.x += (frames / 20 % 2 == 0 ? -1.f : 1.f) * 6.f * kFrame;
    player->transform().SetPosition(run);
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(pickups.Count(EventID::OnGoldPickup), 1);
  EXPECT_LT(frames, 60) << "it caught up";
  Frames(30);
  EXPECT_EQ(pickups.Count(EventID::OnGoldPickup), 1);
}

TEST_F(InteractGoldTest, AChestsBurstFlysOutAndLandsWithinReach) {
  ASSERT_TRUE(goldTemplate);
  // The way a chest releases its gold: up and out from above it.
  const glm::vec3 from = Beside(7.5f) + glm::vec3(0.f, 1.5f, 0.f);  // out of the impostor's way
  std::vector<InteractGold*> pieces;
  for (int x = -2; x <= 2; x += 2) pieces.push_back(Drop(from, glm::vec3(static_cast<float>(x), 7.f, 0.f)));
  Frames(5);
  for (InteractGold* p : pieces) EXPECT_GT(p->transform().position().y, from.y) << "launched upwards";
  Frames(120);
  for (InteractGold* p : pieces) {
    EXPECT_LT(p->transform().position().y, 0.6f) << "landed";
    EXPECT_LT(Flat(p->transform().position(), from), 5.f);
  }
  EXPECT_EQ(ObjectPool::CountSpawned(goldTemplate), 3);
}

TEST_F(InteractGoldTest, APieceThrownOutOfTheStageDropsAgainFromWhereItCame) {
  ASSERT_TRUE(goldTemplate);
  const glm::vec3 drop = Beside(3.f) + glm::vec3(0.f, 1.5f, 0.f);
  InteractGold* piece = Drop(drop, glm::vec3(1.f, 7.f, 0.f));
  Frames(10);
  // Over the outer wall, where no floor is.
  piece->transform().SetPosition(glm::vec3(0.f, 3.f, -500.f));
  Frames(240);
  EXPECT_LT(Flat(piece->transform().position(), drop), 0.5f) << "back where it was dropped";
  EXPECT_LT(piece->transform().position().y, 0.6f);
  EXPECT_GT(piece->transform().position().y, -0.1f) << "lying on the floor again";
  player->transform().SetPosition(piece->transform().position() * glm::vec3(1, 0, 1));
  Frames(3);
  EXPECT_EQ(pickups.Count(EventID::OnGoldPickup), 1) << "and still collected";
}

}  // namespace
