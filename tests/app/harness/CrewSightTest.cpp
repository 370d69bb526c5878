// The bot's caution must agree with what the crewmates really see: a body the bot judges unseen must not be reported,
// and a wall between a crewmate and the spot hides it from the bot's judgement as it hides it from the crewmate.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "app/harness/CrewSight.h"
#include "npc/NpcTestSupport.h"

namespace {

// A watcher at (10.5, 0, 3.5), just left of the wall that runs along x = 12..13 from z = 1 to 6; its view reaches
// 4 units.
constexpr glm::vec3 kCrewSightWatcherAt{10.5f, 0.f, 3.5f};
constexpr float kCrewSightViewScale = 8.f;

class CrewSightTest : public npctest::NpcWorldTest {
 protected:
  CrewSightTest() : bus({EventID::OnEnemyScanDie}) {
    watcher = &MakeNpc<CrewmateController>("Watcher", kCrewSightWatcherAt, &watcherParts, kCrewSightViewScale);
    watcher->Init(kCrewSightWatcherAt);
  }

  npctest::BusRecorder bus;
  npctest::NpcParts watcherParts;
  CrewmateController* watcher = nullptr;
};

struct SpotCase {
  std::string what;
  glm::vec3 spot;
  bool seen;
};

class CrewSightSpots : public CrewSightTest, public ::testing::WithParamInterface<SpotCase> {};

TEST_P(CrewSightSpots, JudgesABodyThereAsTheWatcherDoes) {
  const SpotCase c = GetParam();
  Play();
  Frames(5);  // the walls take part in ray casts from the first physics step
  const CrewSight sight(*world);
  ASSERT_EQ(sight.watchers().size(), 1u);
  ASSERT_FLOAT_EQ(sight.watchers().front().reach, 4.f) << "the distances below assume this reach";
  EXPECT_EQ(sight.Watched(c.spot), c.seen) << c.what;
  EXPECT_FALSE(sight.Watched(c.spot, watcher)) << "a crewmate left out sees nothing";

  // The watcher's own verdict on a body lying there.
  CrewmateController& body = MakeNpc<CrewmateController>("Body", c.spot);
  body.Init(c.spot);
  body.DoHit(AttackType::Normal);
  Frames(10);
  EXPECT_EQ(bus.Count(EventID::OnEnemyScanDie) > 0, c.seen) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Spots, CrewSightSpots,
                         ::testing::Values(SpotCase{"open floor in reach", {8.f, 0.f, 4.5f}, true},
                                           SpotCase{"behind the wall, in reach", {13.8f, 0.f, 3.5f}, false},
                                           SpotCase{"round the wall's end, in reach", {13.5f, 0.f, 5.5f}, false},
                                           SpotCase{"open floor out of reach", {4.f, 0.f, 3.5f}, false}),
                         [](const ::testing::TestParamInfo<SpotCase>& param) {
                           std::string name;
                           for (char ch : param.param.what)
                             if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                           return name;
                         });

TEST_F(CrewSightTest, BlindOrDeadCrewmatesWatchNothing) {
  Play();
  Frames(5);  // the walls take part in ray casts from the first physics step
  const glm::vec3 nearby{8.f, 0.f, 3.5f};
  ASSERT_TRUE(CrewSight(*world).Watched(nearby));
  watcherParts.sight->lightOff = true;
  EXPECT_FALSE(CrewSight(*world).Watched(nearby)) << "lights off";
  watcherParts.sight->lightOff = false;
  watcher->DoHit(AttackType::Normal);
  const CrewSight afterDeath(*world);
  EXPECT_TRUE(afterDeath.watchers().empty());
  EXPECT_FALSE(afterDeath.Watched(nearby));
}

}  // namespace
