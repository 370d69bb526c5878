// Gold, chests, vents and buffs in the whole game: a gold stage won by collecting what its container drops and what
// its chest bursts into, the impostor sent round the vent ring, and the light item's time standing still while the
// game is paused.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/ControlPath.h"
#include "characters/PlayerController.h"
#include "core/ObjectPool.h"
#include "engine/scene/World.h"
#include "flow/StageFlowScenario.h"
#include "npc/NpcTestSupport.h"
#include "world/InteractChest.h"
#include "world/InteractPortal.h"
#include "world/StageConfig.h"
#include "world/live/BuffManager.h"
#include "world/live/InteractGold.h"
#include "world/live/LightManager.h"

namespace {

class ItemsScenario : public StageFlowScenario {
 protected:
  PlayerController& Impostor() const { return *core->player; }
  StageConfig& Stage() const { return *core->currentStageConfig; }
  void StepOnto(const engine::Transform& spot) {
    Impostor().transform().SetPosition(spot.position() * glm::vec3(1, 0, 1));
  }
  std::vector<InteractGold*> PiecesOut() const {
    std::vector<InteractGold*> out;
    for (InteractGold* piece : world->FindComponents<InteractGold>())
      if (!piece->collected()) out.push_back(piece);
    return out;
  }
  float Flat(glm::vec3 a, glm::vec3 b) const { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }
};

TEST_F(ItemsScenario, AGoldStageIsWonByCollectingTheDropsAndTheChestsBurst) {
  BootToMenu();
  Config().SetTimeCoinMode(120);  // time enough for the walk below
  BuildStage(12);
  ASSERT_EQ(core->gameMode, GameMode::Gold);
  const std::vector<InteractChest*> chests = Stage().gameObject().GetComponentsInChildren<InteractChest>();
  ASSERT_FALSE(chests.empty());
  InteractChest& chest = *chests.front();
  npctest::BusRecorder bus{{EventID::OnGoldSpawn, EventID::OnGoldPickup, EventID::OnItemPickup}};
  Play();

  // Searching a chest: stepping out half-way opens nothing; the whole search does, and gold bursts out of it.
  const float search = Impostor().researchTime;
  StepOnto(chest.transform());
  Frames(static_cast<int>(search * 30.f));
  Impostor().transform().SetPosition(Stage().SpawnPoints().front()->position() * glm::vec3(1, 0, 1));
  Frames(5);
  EXPECT_FALSE(chest.isPickup) << "half a search opens nothing";
  for (InteractChest* each : chests) {
    const int dropsBefore = bus.Count(EventID::OnGoldSpawn);
    StepOnto(each->transform());
    ASSERT_TRUE(RunUntil([&] { return each->isPickup; }, static_cast<int>(search * 60.f) + 30));
    Frames(1);
    // The container may have dropped one more piece while the search went on.
    EXPECT_GE(bus.Count(EventID::OnGoldSpawn) - dropsBefore, Config().chestGoldAmout()) << "the chest's gold came out";
  }
  EXPECT_EQ(bus.Count(EventID::OnItemPickup), static_cast<int>(chests.size())) << "each chest opened once";

  // Then the impostor goes from piece to piece, each lying on the floor past its first half second, until the stage
  // is won. A piece thrown out of the stage comes back where it was dropped and is found again.
  size_t next = 0;
  const bool won = RunUntil(
      [&] {
        if (GameStateManager::CurrentState() != GameState::Play) return true;
        std::vector<InteractGold*> lying;
        for (InteractGold* piece : PiecesOut())
          if (world->time().time() - piece->spawnTime > 1.5f && std::abs(piece->rigid->velocity().y) < 0.1f &&
              piece->transform().position().y > -0.5f)
            lying.push_back(piece);
        if (!lying.empty() && world->time().frameCount() % 5 == 0) StepOnto(lying[next++ % lying.size()]->transform());
        return false;
      },
      60 * 90);
  ASSERT_TRUE(won);
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::WaitComplete);
  EXPECT_EQ(bus.Count(EventID::OnGoldPickup), core->GoldTarget()) << "every piece counted once";
  EXPECT_EQ(bus.Count(EventID::OnGoldSpawn), core->GoldTarget()) << "the container dropped each of its pieces";
  EXPECT_EQ(core->goldCount, core->GoldTarget());
  EXPECT_EQ(ObjectPool::CountSpawned(InteractGold::FindTemplate(*world)), 0) << "every piece went back to the pool";
}

TEST_F(ItemsScenario, EachVentSendsTheImpostorToTheNextRoundTheRing) {
  BootToMenu();
  BuildStage(0);
  Play();
  const std::vector<engine::Handle<InteractPortal>> vents = Stage().portals;
  ASSERT_EQ(vents.size(), 3u) << "the first stage has three vents";
  for (size_t k = 0; k < vents.size(); ++k) {
    const glm::vec3 next = vents[(k + 1) % vents.size()]->transform().position();
    ASSERT_TRUE(RunUntil([&] { return Impostor().IsStanding(); }, 120));
    StepOnto(*Stage().SpawnPoints().front());  // out of the vent it arrived at
    Frames(3);
    StepOnto(vents[k]->transform());
    ASSERT_TRUE(RunUntil([&] { return Flat(Impostor().transform().position(), next) < 0.3f; }, 180))
        << "vent " << k << " leads to vent " << (k + 1) % vents.size();
    Frames(90);
    EXPECT_LT(Flat(Impostor().transform().position(), next), 0.3f) << "arriving on a vent sends it nowhere else";
  }
}

TEST_F(ItemsScenario, TheLightItemsTimeStandsStillWhileThePlayerPauses) {
  BootToMenu();
  BuildStage(3);  // a normal stage late enough for the light item
  Play();
  BuffManager& buffs = *BuffManager::instance();
  LightManager& lights = *LightManager::instance();
  Press("UIInGame/lightButton");
  ASSERT_TRUE(buffs.IsActive(EventID::OnUILightOffClick));
  EXPECT_TRUE(lights.shown());
  Frames(2);
  EXPECT_NE(ControlPath::WhyNotPressable(*Find("UIInGame/lightButton")), "")
      << "a running buff blocks its button: a second use has to wait";

  Frames(120);
  Press("UIInGame/pauseButton");
  ASSERT_EQ(GameStateManager::CurrentState(), GameState::Pause);
  Frames(2);  // the stopped clock applies from the next frame
  const float elapsed = buffs.Find(EventID::OnUILightOffClick)->elapsed;
  Frames(60 * 20);
  EXPECT_TRUE(buffs.IsActive(EventID::OnUILightOffClick)) << "twenty seconds of pause are no time for the buff";
  EXPECT_EQ(buffs.Find(EventID::OnUILightOffClick)->elapsed, elapsed);
  EXPECT_TRUE(lights.shown());

  GameStateManager::Play();
  const float total = buffs.Find(EventID::OnUILightOffClick)->totalTime;
  const float left = total - elapsed;
  int frames = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        ++frames;
        return !buffs.IsActive(EventID::OnUILightOffClick);
      },
      static_cast<int>(total * 60.f) + 60));
  EXPECT_NEAR(static_cast<float>(frames) * kFrame, left, 0.1f) << "the rest of its time after the pause";
  Frames(30);
  EXPECT_FALSE(lights.shown()) << "the lights come back when the buff ends";
  EXPECT_EQ(ControlPath::WhyNotPressable(*Find("UIInGame/lightButton")), "");
}

}  // namespace
