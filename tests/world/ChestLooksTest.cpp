// What a player sees of a chest on a stage: the authored chest model, shut; its lid rattling while the impostor
// searches it; thrown open when the search is done, and staying open.
#include <gtest/gtest.h>

#include "app/GameContent.h"
#include "core/EventDispatcher.h"
#include "core/GameStateManager.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelBuilder.h"
#include "engine/templates/TemplateLibrary.h"
#include "support/WorldTest.h"
#include "world/InteractChest.h"

namespace {

class ChestLooksTest : public WorldTest {
 protected:
  ChestLooksTest() {
    Make("GameManager").AddComponent<GameStateManager>();
    LoadAuthoredContent(*world);
    engine::GameObject* stage = engine::TemplateLibrary::Of(*world).Find("Stage_00");  // a gold stage, with a chest
    EXPECT_NE(stage, nullptr);
    if (!stage) return;
    chest = world->Instantiate(*stage).GetComponentInChildren<InteractChest>();
    Frames(1);
  }
  const engine::ClipPlayer& Player() const { return *chest->gameObject().GetComponent<engine::ClipPlayer>(); }
  float LidLift() const {  // how far the lid's front edge points up: 0 shut, near 1 open
    return (engine::ModelBuilder::FindPart(chest->gameObject(), "Lid")->transform().rotation() * glm::vec3(0, 0, 1)).y;
  }

  InteractChest* chest = nullptr;
};

TEST_F(ChestLooksTest, AStageChestIsShutRattlesWhileSearchedAndOpensWhenDone) {
  ASSERT_NE(chest, nullptr);
  ASSERT_NE(engine::ModelBuilder::FindPart(chest->gameObject(), "Lid"), nullptr) << "the chest model is built";
  EXPECT_FALSE(chest->gameObject().GetComponentsInChildren<engine::MeshRenderer>().empty());
  EXPECT_EQ(Player().currentState(), "Shut");
  EXPECT_NEAR(LidLift(), 0.f, 0.01f);

  EventDispatcher::Instance()->PostEvent(EventID::OnItemResearching, EventParam(chest->gameObject()));
  Frames(5);
  EXPECT_EQ(Player().currentState(), "Search");

  EventDispatcher::Instance()->PostEvent(EventID::OnItemPickup, EventParam(chest->gameObject()));
  Frames(60);
  EXPECT_EQ(Player().currentState(), "Open");
  EXPECT_GT(LidLift(), 0.9f);
  Frames(120);
  EXPECT_EQ(Player().currentState(), "Open") << "a chest once opened stays open";
}

}  // namespace
