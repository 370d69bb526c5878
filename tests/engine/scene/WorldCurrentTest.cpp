/*
 * Creates and destroys several worlds and checks which one World::CurrentOrNull reports. The
 * newest world still alive should be current, except that a world being torn down is current for
 * its own destruction hooks. A witness component in each world records what it saw from OnDestroy.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/World.h"

namespace {

// Notes which world is current while its destruction hook runs.
class CurrentWitness : public engine::ComponentT<CurrentWitness> {
 public:
  // Must be set before the world goes, as the hook writes through it; the target has to outlive
  // the world.
  engine::World** seen = nullptr;
  void OnDestroy() override { *seen = engine::World::CurrentOrNull(); }
};

struct DestructionOrderCase {
  const char* name;
  bool firstDestroyedFirst;
};

class WorldCurrentTest : public ::testing::TestWithParam<DestructionOrderCase> {};

TEST_P(WorldCurrentTest, CurrentIsTheNewestLiveWorldWhateverTheDestructionOrder) {
  // The result depends on state shared across worlds, so one left over from elsewhere would spoil
  // the checks.
  ASSERT_EQ(engine::World::CurrentOrNull(), nullptr);
  auto a = std::make_unique<engine::World>();
  auto b = std::make_unique<engine::World>();
  // Raw addresses are kept for comparison, because the owning pointers become null on reset.
  engine::World* const rawA = a.get();
  engine::World* const rawB = b.get();
  engine::World* seenByA = nullptr;
  engine::World* seenByB = nullptr;
  a->CreateGameObject("a").AddComponent<CurrentWitness>().seen = &seenByA;
  b->CreateGameObject("b").AddComponent<CurrentWitness>().seen = &seenByB;
  EXPECT_EQ(engine::World::CurrentOrNull(), rawB);

  if (GetParam().firstDestroyedFirst) {
    a.reset();
    EXPECT_EQ(seenByA, rawA);  // torn down as the current world, not reaching into b
    // Once a is gone, current returns to b, although b was not created again.
    EXPECT_EQ(engine::World::CurrentOrNull(), rawB);
    b.reset();
  } else {
    b.reset();
    EXPECT_EQ(engine::World::CurrentOrNull(), rawA);
    a.reset();
  }
  EXPECT_EQ(seenByA, rawA);
  EXPECT_EQ(seenByB, rawB);
  EXPECT_EQ(engine::World::CurrentOrNull(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Orders, WorldCurrentTest,
                         ::testing::Values(DestructionOrderCase{"OutOfCreationOrder", true},
                                           DestructionOrderCase{"NewestFirst", false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(WorldCurrentOrderTest, AWorldMadeAfterTheOldestDiedIsCurrentUntilItGoes) {
  auto a = std::make_unique<engine::World>();
  auto b = std::make_unique<engine::World>();
  a.reset();
  // Here b is the sole survivor when c is made, so c takes over and current goes back to b
  // afterwards.
  auto c = std::make_unique<engine::World>();
  EXPECT_EQ(engine::World::CurrentOrNull(), c.get());
  engine::World* const rawB = b.get();
  c.reset();
  EXPECT_EQ(engine::World::CurrentOrNull(), rawB);
}

}  // namespace
