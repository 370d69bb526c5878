// The impostor's attacks on the first stage with every weapon of the catalogue: the hit (OnAttackTarget) lands on
// the weapon's timing, the close-range kinds dash toward the victim, and a joystick moved before the hit abandons the
// attack without a hit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "characters/Direction.h"
#include "characters/PlayerStageFixture.h"
#include "characters/states/AttackingFiniteState.h"
#include "data/GameConfig.h"

namespace {

class PlayerAttackScenario : public PlayerStageFixture {
 protected:
  // Starts an attack on a stand-in victim 1.2 units to the right; returns the frame of the click.
  int AttackStandIn(engine::GameObject*& victim) {
    // The 1.2 units also fix the dash expected of close kinds: three quarters of 1.2 is 0.9.
    victim = &MakeTarget(PlayerPosition() + glm::vec3(1.2f, 0.f, 0.f));
    // The attack state is entered within this call, as callers check it before running another
    // frame. The frame count returned below is therefore still the click's own.
    EventDispatcher::Instance()->PostEvent(EventID::OnUIAttackClick, EventParam(victim));
    return world->time().frameCount();
  }
  void SetAutoKill(int mode) { DataManager::GameConfig()->SetAutoKillInRange(mode); }
};

TEST_F(PlayerAttackScenario, EachWeaponHitsOnItsTimingAndTheCloseKindsDash) {
  for (const auto& weapon : DataManager::WeaponsAsset()->list) {
    SCOPED_TRACE(weapon->id.value_or(""));
    SelectWeapon(weapon->id.value_or(""));
    ResetPlayerAtSpawn();
    Frames(40);
    ASSERT_TRUE(player->IsStanding());
    const AttackData ad = weapon->attackData;
    // Speeds under 0.5 count as 0.5 here, which caps the duration at twice attackCircle. The hit
    // time below is a fraction of this duration, not a number of seconds.
    const float duration = ad.attackCircle / std::max(ad.attackSpeed, 0.5f);
    const float hitAt = ad.attackTiming * duration;

    AttackRecorder recorder(*world);
    engine::GameObject* victim = nullptr;
    const glm::vec3 start = PlayerPosition();
    const int clicked = AttackStandIn(victim);
    ASSERT_NE(dynamic_cast<AttackingFiniteState*>(player->CurrentState()), nullptr);
    EXPECT_TRUE(player->anim->GetTrigger("Attack"));
    EXPECT_EQ(player->anim->GetFloat("AttackType"), static_cast<float>(ad.attackType));
    EXPECT_FLOAT_EQ(player->anim->GetFloat("AttackSpeed"), ad.attackSpeed);

    // Runs five frames past the end of the attack, so a second hit would be recorded and the
    // return to standing has already happened.
    Frames(static_cast<int>(std::ceil(duration * 60.f)) + 5);
    ASSERT_EQ(recorder.hits.size(), 1u) << "one hit per attack";
    const auto& hit = recorder.hits.front();
    EXPECT_EQ(hit.message.victim.get(), victim);
    EXPECT_EQ(hit.message.attacker.get(), &player->gameObject());
    EXPECT_EQ(hit.message.attackType, ad.attackType);
    const float hitTime = static_cast<float>(hit.frame - clicked) / 60.f;
    EXPECT_GE(hitTime, hitAt - 1e-4f) << "never before the weapon's timing";
    // Time moves in whole frames, so the hit may come up to one frame after the exact moment; the
    // extra 1e-4 only absorbs float rounding.
    EXPECT_LT(hitTime, hitAt + 1.f / 60.f + 1e-4f) << "in the first frame that reaches it";
    EXPECT_TRUE(player->IsStanding()) << "back to standing when the attack is over";

    // Relies on the order of AttackType: every kind up to and including Katana must be a dashing
    // one, so a new kind has to be placed on the right side of it.
    const bool closeKind = static_cast<int>(ad.attackType) <= static_cast<int>(AttackType::Katana);
    const float dash = Direction::FlatDistance(PlayerPosition(), start);
    if (closeKind)
      EXPECT_NEAR(dash, 0.9f, 0.05f) << "dashes three quarters of the way";
    else
      EXPECT_LT(dash, 1e-3f) << "ranged weapons attack from where the impostor stands";
    EXPECT_GT(player->transform().forward().x, 0.99f) << "faces the victim";
    world->Destroy(*victim);
  }
}

TEST_F(PlayerAttackScenario, MovingTheJoystickBeforeTheHitAbandonsTheAttackWithoutAHit) {
  SetAutoKill(1);
  for (const auto& weapon : DataManager::WeaponsAsset()->list) {
    SCOPED_TRACE(weapon->id.value_or(""));
    SelectWeapon(weapon->id.value_or(""));
    ResetPlayerAtSpawn();
    Frames(40);
    AttackRecorder recorder(*world);
    engine::GameObject* victim = nullptr;
    AttackStandIn(victim);
    Frames(2);  // well before any weapon's hit
    ASSERT_NE(dynamic_cast<AttackingFiniteState*>(player->CurrentState()), nullptr);
    const glm::vec2 to = ScreenCentre() + glm::vec2(0.f, PlanePixels(2.f));
    Drag(ScreenCentre(), to, 2);
    EXPECT_TRUE(player->IsStanding());
    EXPECT_TRUE(player->anim->GetTrigger("InteruptAttack"));
    Lift(to);
    // Two more seconds, so that a hit merely delayed by the interruption would still be caught.
    Frames(120);
    EXPECT_TRUE(recorder.hits.empty()) << "nobody dies";
    world->Destroy(*victim);
  }
}

TEST_F(PlayerAttackScenario, MovingAfterTheHitKeepsTheKillAndWithAttackOnReachMovingNeverInterrupts) {
  // With mode 1, moving at frame 25 comes after the hit at 21, so the kill counts although the
  // attack is cut short. Modes 2 and 0 both move at frame 2: the first attack runs on to its hit,
  // the second ends without one.
  struct Case {
    int autoKill;
    int moveAfterFrames;
    size_t hits;
    bool interrupted;
  };
  // Hands: the hit lands 21 frames after the click.
  const std::vector<Case> cases = {{1, 25, 1, true}, {2, 2, 1, false}, {0, 2, 0, true}};
  SelectWeapon("Hands");
  int finger = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE("autoKillInRange " + std::to_string(c.autoKill) + ", move after " + std::to_string(c.moveAfterFrames));
    SetAutoKill(c.autoKill);
    ResetPlayerAtSpawn();
    Frames(40);
    AttackRecorder recorder(*world);
    engine::GameObject* victim = nullptr;
    AttackStandIn(victim);
    Frames(c.moveAfterFrames);
    const glm::vec2 to = ScreenCentre() + glm::vec2(0.f, PlanePixels(2.f));
    Drag(ScreenCentre(), to, 2, finger);
    // Checked while the finger is still down: standing means the drag ended the attack.
    EXPECT_EQ(player->IsStanding(), c.interrupted);
    Lift(to, finger);
    // Long enough for an uninterrupted Hands attack to reach its hit at frame 21.
    Frames(80);
    EXPECT_EQ(recorder.hits.size(), c.hits);
    world->Destroy(*victim);
    ++finger;
  }
}

TEST_F(PlayerAttackScenario, WeaponTimingEdgeCases) {
  struct Case {
    const char* what;
    AttackData ad;
    float hitAt;  // seconds after the click; < 0: never
    float length;
  };
  // Lengths are attackCircle over the floored speed. In the second case 1 / 0.5 gives 2 s, and
  // timing 0.5 puts the hit at 1 s; in the first, timing 1.2 would need 1.2 s of a 1 s attack.
  const std::vector<Case> cases = {
      {"timing above 1 never hits: the attack times out first", {AttackType::Knife, 1.f, 1.2f, 1.f}, -1.f, 1.f},
      {"speed below 0.5 lasts as at 0.5", {AttackType::Normal, 1.f, 0.5f, 0.25f}, 1.f, 2.f},
      {"timing 0 hits in the first frame", {AttackType::Pistol, 1.f, 0.f, 1.f}, 1.f / 60.f, 1.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetPlayerAtSpawn();
    Frames(40);
    player->attackingState = std::make_shared<AttackingFiniteState>(*player, player->fsm, c.ad);
    // The replacement state needs its own callbacks: OnDone brings the player back to standing,
    // and OnAttack passes the hit on to the player.
    player->attackingState->OnDone = [this] { player->fsm.ChangeState(player->standingState); };
    player->attackingState->OnAttack = [this](AttackType kind) { player->OnAttack(kind); };
    EXPECT_FLOAT_EQ(player->attackingState->totalTime, c.length);
    AttackRecorder recorder(*world);
    engine::GameObject* victim = nullptr;
    const int clicked = AttackStandIn(victim);
    // The 0.5 floor applies to the duration only; the animator still receives 0.25 in the second
    // case.
    EXPECT_EQ(player->anim->GetFloat("AttackSpeed"), c.ad.attackSpeed) << "written unchanged";
    Frames(static_cast<int>(c.length * 60.f) + 5);
    if (c.hitAt < 0.f) {
      EXPECT_TRUE(recorder.hits.empty());
    } else {
      ASSERT_EQ(recorder.hits.size(), 1u);
      EXPECT_NEAR(static_cast<float>(recorder.hits[0].frame - clicked) / 60.f, c.hitAt, 1.f / 60.f + 1e-4f);
    }
    // Holds for the case without a hit too, since finishing does not depend on having hit.
    EXPECT_TRUE(player->IsStanding());
    world->Destroy(*victim);
  }
}

}  // namespace
