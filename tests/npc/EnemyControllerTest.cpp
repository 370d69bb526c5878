/*
 * Checks that Init moves an NPC to the given point with its height dropped to zero, and posts a
 * single OnEnemyInit event that carries the NPC's own object.
 */
#include <gtest/gtest.h>

#include "NpcTestSupport.h"

namespace {

class EnemyControllerTest : public npctest::NpcWorldTest {};

TEST_F(EnemyControllerTest, InitPlacesAtHeightZeroAndAnnounces) {
  npctest::BusRecorder bus({EventID::OnEnemyInit});
  CrewmateController& c = MakeNpc<CrewmateController>("Crew", {3.f, 0.f, 3.f});
  c.Init({5.f, 7.f, 4.f});
  EXPECT_FLOAT_EQ(c.transform().position().y, 0.f);
  EXPECT_FLOAT_EQ(c.transform().position().x, 5.f);
  ASSERT_EQ(bus.Count(EventID::OnEnemyInit), 1);
  EXPECT_EQ(bus.Of(EventID::OnEnemyInit)[0].gameObject(), &c.gameObject());
}

}  // namespace
