// A chest shows only its own search and opening, and a chest that comes into a stage again comes in closed. (The
// search itself with the impostor is in the player's tests.)
#include <gtest/gtest.h>

#include "core/EventDispatcher.h"
#include "core/GameStateManager.h"
#include "engine/anim/Animator.h"
#include "support/WorldTest.h"
#include "world/InteractChest.h"

namespace {

// Two chests stand side by side, so a test can tell a chest's reaction to its own events from a
// reaction to its neighbour's. No frames are run here: each effect must be there as soon as
// PostEvent returns.
class InteractChestTest : public WorldTest {
 protected:
  InteractChestTest() {
    Make("GameManager").AddComponent<GameStateManager>();
    first = &MakeChest("Chest_0");
    second = &MakeChest("Chest_1");
  }
  // The object stays inactive while its parts are added, so the chest wakes with anim already set.
  InteractChest& MakeChest(const char* name) {
    engine::GameObject& object = Make(name);
    object.SetActive(false);
    InteractChest& chest = object.AddComponent<InteractChest>();
    chest.anim = &object.AddComponent<engine::Animator>();
    object.SetActive(true);
    return chest;
  }
  // The chest's game object is the payload, and it is all that tells one chest's event from
  // another's.
  static void Post(EventID id, InteractChest& chest) {
    EventDispatcher::Instance()->PostEvent(id, EventParam(chest.gameObject()));
  }

  InteractChest* first = nullptr;
  InteractChest* second = nullptr;
};

TEST_F(InteractChestTest, EachChestFollowsOnlyItsOwnSearch) {
  Post(EventID::OnItemResearching, *first);
  EXPECT_TRUE(first->anim->GetBool("IsProcessing"));
  EXPECT_FALSE(second->anim->GetBool("IsProcessing"));
  Post(EventID::OnItemExit, *second);
  EXPECT_TRUE(first->anim->GetBool("IsProcessing")) << "leaving another chest stops nothing here";
  Post(EventID::OnItemPickup, *first);
  EXPECT_TRUE(first->isPickup);
  EXPECT_FALSE(first->anim->GetBool("IsProcessing"));
  EXPECT_TRUE(first->anim->GetTrigger("Done"));
  EXPECT_FALSE(second->isPickup);
  EXPECT_FALSE(second->anim->GetTrigger("Done"));
}

TEST_F(InteractChestTest, AChestComesBackClosed) {
  Post(EventID::OnItemResearching, *first);
  Post(EventID::OnItemPickup, *first);
  // The pickup has already cleared this flag. Setting it again by hand shows that enabling the
  // chest resets it.
  first->anim->SetBool("IsProcessing", true);
  first->gameObject().SetActive(false);
  first->gameObject().SetActive(true);
  EXPECT_FALSE(first->isPickup);
  EXPECT_FALSE(first->anim->GetBool("IsProcessing"));
  EXPECT_FALSE(first->anim->GetTrigger("Done"));
  first->gameObject().SetActive(false);
  // Enabling cleared isPickup above, so it could only be true now if the disabled chest had heard
  // this event.
  Post(EventID::OnItemPickup, *first);
  EXPECT_FALSE(first->isPickup) << "a disabled chest does not listen";
}

}  // namespace
