// The vents of the first stage: walking into one asks to be sent on, naming its place in the ring and where it stands.
#include <gtest/gtest.h>

#include <vector>

#include "characters/PlayerStageFixture.h"
#include "npc/NpcTestSupport.h"
#include "world/InteractPortal.h"

namespace {

class InteractPortalTest : public PlayerStageFixture {
 protected:
  InteractPortalTest() {
    // Numbered in hierarchy order, as the stage preparation numbers them.
    vents = stage->gameObject().GetComponentsInChildren<InteractPortal>();
    for (size_t i = 0; i < vents.size(); ++i) vents[i]->portIndex = static_cast<int>(i);
  }

  std::vector<InteractPortal*> vents;
  npctest::BusRecorder teleports{{EventID::OnTeleport}};
};

TEST_F(InteractPortalTest, EnteringAVentNamesItsPlaceAndPosition) {
  ASSERT_GE(vents.size(), 2u);
  for (size_t k = vents.size(); k-- > 0;) {
    teleports.posts.clear();
    player->transform().SetPosition(spawn);
    Frames(3);
    player->transform().SetPosition(vents[k]->transform().position() * glm::vec3(1, 0, 1));
    Frames(3);
    ASSERT_EQ(teleports.Count(EventID::OnTeleport), 1) << "vent " << k << ": once on entering, not while inside";
    const auto* m = teleports.posts[0].param.As<MessageTeleport>();
    EXPECT_EQ(m->index, static_cast<int>(k));
    EXPECT_EQ(m->position, vents[k]->transform().position());
  }
}

}  // namespace
