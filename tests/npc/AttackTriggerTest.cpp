/*
 * Checks when a kill gives the impostor away to an NPC that can see it. The fixture puts the
 * impostor about 1.4 units from the watcher and the victim far off, so a report has to come from
 * seeing the impostor and not the body. Tests set the NpcConfig rules before play, then kill
 * through the attack state or by a direct hit. AttackTrigger switches the exposure, and the
 * watcher's sight turns it into an OnEnemyScanDie event that the recorder counts.
 */
#include <gtest/gtest.h>

#include <memory>

#include "NpcTestSupport.h"
#include "characters/states/AttackingFiniteState.h"
#include "characters/states/PlayerStandingFiniteState.h"
#include "data/GameConfig.h"
#include "npc/AttackTrigger.h"
#include "npc/NpcConfig.h"

namespace {

using npctest::BusRecorder;

// The impostor's side of a kill without the whole player: a character with the player's attacking and standing
// states, its body tagged "Player" and the exposure capsule driven by AttackTrigger.
class StandInImpostor : public CharacterT<StandInImpostor> {
 public:
  // Movement does nothing, so the impostor stays where the fixture put it, inside the watcher's
  // view.
  void Move(float, glm::vec3) override {}
};

// A watcher at (4, 0, 8) seeing 2 units around (the defaults at no wins); the impostor stands in its view.
class AttackTriggerTest : public npctest::NpcWorldTest {
 protected:
  AttackTriggerTest() : bus({EventID::OnEnemyScanDie}) {
    watcher = &MakeNpc<CrewmateController>("Watcher", {4.f, 0.f, 8.f});
    watcher->Init({4.f, 0.f, 8.f});
    victim = &MakeNpc<CrewmateController>("Victim", {20.f, 0.f, 9.f});  // out of the watcher's sight
    victim->Init({20.f, 0.f, 9.f});
    engine::GameObject& body = MakeImpostor({5.f, 0.f, 9.f});
    Make("Model", &body).AddComponent<engine::Animator>();
    impostor = &body.AddComponent<StandInImpostor>();
    trigger = &body.AddComponent<AttackTrigger>();
    standing = std::make_shared<PlayerStandingFiniteState>(*impostor, impostor->fsm);
    impostor->fsm.Initialize(standing);
  }
  // The hit goes straight to the far-off victim, with no test of reach here. The end of the attack
  // returns to the standing state, the one in which a known killer is exposed.
  void Attack() {
    auto attack = std::make_shared<AttackingFiniteState>(*impostor, impostor->fsm,
                                                         AttackData{AttackType::Knife, 0.5f, 0.5f, 1.f});
    attack->OnAttack = [this](AttackType type) { victim->DoHit(type); };
    attack->OnDone = [this] { impostor->fsm.ChangeState(standing); };
    impostor->fsm.ChangeState(attack);
  }
  int Recognised() const {
    int n = 0;
    for (const EventParam& p : bus.Of(EventID::OnEnemyScanDie)) n += p.As<MessageEnemyScanDie>()->playerScanned;
    return n;
  }

  BusRecorder bus;
  CrewmateController* watcher = nullptr;
  CrewmateController* victim = nullptr;
  StandInImpostor* impostor = nullptr;
  AttackTrigger* trigger = nullptr;
  std::shared_ptr<PlayerStandingFiniteState> standing;
};

TEST_F(AttackTriggerTest, KillFromBehindIsNotSeenButAfterItStandingInViewIsEnough) {
  NpcConfig::Get().becomeKiller = 1;
  NpcConfig::Get().SetCanKillFront(1);
  Play();
  Frames(3);
  EXPECT_FALSE(trigger->exposed());
  Attack();
  EXPECT_FALSE(trigger->exposed()) << "the first kill of a stage is not seen";
  // Stepping one frame at a time stops at the death itself, before the attack ends and standing
  // exposes the impostor.
  for (int i = 0; i < 40 && !victim->isDead; ++i) Frames(1);
  ASSERT_TRUE(victim->isDead);
  EXPECT_EQ(Recognised(), 0);
  EXPECT_TRUE(trigger->killed);
  Frames(40);  // the attack ends, the impostor stands in view
  EXPECT_TRUE(trigger->exposed());
  EXPECT_EQ(Recognised(), 1);
}

TEST_F(AttackTriggerTest, KillInViewFacingIsReportedOnce) {
  NpcConfig::Get().becomeKiller = 0;
  NpcConfig::Get().SetCanKillFront(0);
  Play();
  Frames(3);
  Attack();
  EXPECT_TRUE(trigger->exposed());
  Frames(60);
  EXPECT_TRUE(victim->isDead);
  EXPECT_EQ(Recognised(), 1);
  EXPECT_FALSE(trigger->exposed()) << "standing is never exposed without the killer rule";
  // The victim is already dead and the watcher's mark is still set from the first attack, so the
  // count must stay at one.
  Attack();
  Frames(60);
  EXPECT_EQ(Recognised(), 1) << "no second report until the mark is cleared";
}

TEST_F(AttackTriggerTest, NeverRecognisedWithoutKillerRuleWhenKillsAreBehind) {
  NpcConfig::Get().becomeKiller = 0;
  NpcConfig::Get().SetCanKillFront(1);
  Play();
  Attack();
  Frames(90);
  EXPECT_TRUE(victim->isDead);
  EXPECT_EQ(Recognised(), 0);
  EXPECT_FALSE(trigger->killed);
}

TEST_F(AttackTriggerTest, LeavingPlayHidesAndForgetsTheKiller) {
  Play();
  victim->DoHit(AttackType::Normal);
  Frames(2);
  ASSERT_TRUE(trigger->exposed());
  GameStateManager::Pause();
  EXPECT_TRUE(trigger->killed) << "a pause keeps it";
  GameStateManager::Play();
  // Both checks follow with no frame between, so the exposure and the killer mark are dropped
  // during the state change itself.
  GameStateManager::WaitGameOver();
  EXPECT_FALSE(trigger->exposed());
  EXPECT_FALSE(trigger->killed);
}

}  // namespace
