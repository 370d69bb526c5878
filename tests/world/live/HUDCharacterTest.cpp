// The overhead HUD on authored crewmates: the attack button while the impostor is in reach (not for a frightened
// crewmate until it is reached again), a tap on it naming its crewmate, the scared bubble on the living after an
// ejection but not after a kill, and the progress ring following the crewmate's own state.
#include <gtest/gtest.h>

#include <vector>

#include "app/GameContent.h"
#include "characters/ScareFiniteState.h"
#include "core/EventDispatcher.h"
#include "core/GameStateManager.h"
#include "core/Messages.h"
#include "engine/templates/TemplateLibrary.h"
#include "npc/EnemyController.h"
#include "support/WorldTest.h"
#include "world/live/HUDCharacter.h"

namespace {

// Puts three authored crewmates into a bare world and drives their HUDs mostly through events on
// the bus, without a player or a stage. Reach stands in for the impostor entering or leaving a
// crewmate's area, and other tests post deaths or state progress directly. Each HUD has to react
// only to what concerns its own crewmate, so the tests also look at the neighbours. crew and huds
// share one index, and the constructor ends in Play, which the attack button needs.
class HUDCharacterTest : public WorldTest {
 protected:
  HUDCharacterTest() {
    Make("GameManager").AddComponent<GameStateManager>();
    LoadAuthoredContent(*world);
    engine::TemplateLibrary& library = engine::TemplateLibrary::Of(*world);
    for (const char* name : {"Crewmate_Blue", "Crewmate_Green", "Crewmate_Purple"}) {
      EnemyController* npc = world->Instantiate(*library.Find(name)).GetComponent<EnemyController>();
      crew.push_back(npc);
      huds.push_back(npc->gameObject().GetComponentInChildren<HUDCharacter>());
    }
    // One frame passes before Play and another after it, so the HUDs have run in both states
    // before a test begins.
    Frames(1);
    GameStateManager::Play();
    Frames(1);
  }
  static void Post(EventID id, const EventParam& param) { EventDispatcher::Instance()->PostEvent(id, param); }
  // The event carries the crewmate's game object, by which a HUD can tell whether it is meant.
  // Nothing is moved, so reach lasts until the opposite event is posted.
  static void Reach(EnemyController& npc, bool inside) {
    Post(inside ? EventID::OnPlayerInSide : EventID::OnPlayerOutSide, EventParam(npc.gameObject()));
  }
  // Adding 0.5 rounds to the nearest frame. A plain cast could lose a frame when a product such as
  // 1.9 * 60 falls just below 114.
  void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }

  std::vector<EnemyController*> crew;
  std::vector<HUDCharacter*> huds;
};

TEST_F(HUDCharacterTest, EveryCrewmateCarriesAHiddenHudFacingTheGameCamera) {
  for (size_t i = 0; i < huds.size(); ++i) {
    HUDCharacter* hud = huds[i];
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->character.get(), static_cast<Character*>(crew[i]));
    ASSERT_TRUE(hud->canvas);
    EXPECT_EQ(hud->canvas->renderMode, engine::Canvas::RenderMode::WorldSpace);
    EXPECT_FALSE(hud->attackShown());
    EXPECT_FALSE(hud->emojiShown());
    EXPECT_FALSE(hud->progressShown());
  }
}

TEST_F(HUDCharacterTest, TheAttackButtonShowsForTheCrewmateInReachAndHidesWhenOut) {
  Reach(*crew[0], true);
  EXPECT_TRUE(huds[0]->attackShown());
  EXPECT_FALSE(huds[1]->attackShown()) << "only the crewmate reached";
  Reach(*crew[0], false);
  EXPECT_FALSE(huds[0]->attackShown());

  // A different crewmate is used here, so its button has not been shown before and the pause alone
  // accounts for its absence.
  GameStateManager::Pause();
  Reach(*crew[1], true);
  EXPECT_FALSE(huds[1]->attackShown()) << "not while paused";
}

TEST_F(HUDCharacterTest, AFrightenedCrewmateGetsItsButtonOnlyWhenReachedAgain) {
  EnemyController& npc = *crew[0];
  npc.fsm.ChangeState(std::make_shared<ScareFiniteState>(npc, npc.fsm, glm::vec3(0.f, -1.f, 0.f)));
  EXPECT_TRUE(huds[0]->progressShown()) << "the scared ring";
  Reach(npc, true);
  EXPECT_FALSE(huds[0]->attackShown());
  // Leaves the scared state for the crewmate's first regular state, or for finish when it has
  // none.
  npc.fsm.ChangeState(npc.allStates.empty() ? npc.finish : npc.allStates.front());
  EXPECT_FALSE(huds[0]->attackShown()) << "calming down alone shows nothing";
  // Leaving and entering again gives the HUD a fresh reach event, which is what brings the button
  // back after the fright.
  Reach(npc, false);
  Reach(npc, true);
  EXPECT_TRUE(huds[0]->attackShown());
}

TEST_F(HUDCharacterTest, TappingTheButtonAttacksItsCrewmate) {
  std::vector<const engine::GameObject*> attacked;
  EventDispatcher::Instance()->RegisterListener(
      EventID::OnUIAttackClick,
      EventCallback(this, "attack", [&attacked](const EventParam& p) { attacked.push_back(p.gameObject()); }));
  Reach(*crew[1], true);
  ASSERT_TRUE(huds[1]->btnAttack);
  huds[1]->btnAttack->Press();
  // Comparing the whole vector checks the count as well as the target: one press has to give
  // exactly one event, naming crew[1].
  EXPECT_EQ(attacked, (std::vector<const engine::GameObject*>{&crew[1]->gameObject()}));
}

TEST_F(HUDCharacterTest, AnEjectionScaresTheLivingForTwoSecondsAndAKillDoesNot) {
  // The flag is set by hand because only the event is posted here and no real hit takes place. The
  // HUDs need it to tell the living from the dead.
  crew[0]->isDead = true;
  Post(EventID::OnEnemyDie, EventParam(MessageEnemyDie{crew[0]->gameObject().handle(), AttackType::Normal}));
  for (HUDCharacter* hud : huds) EXPECT_FALSE(hud->emojiShown()) << "a kill";

  // Brings up the button first, so that its absence after the ejection shows it was taken away.
  Reach(*crew[1], true);
  crew[1]->isDead = true;
  // The attack type is the only difference in kind from the kill above: None stands for an
  // ejection, Normal for a kill.
  Post(EventID::OnEnemyDie, EventParam(MessageEnemyDie{crew[1]->gameObject().handle(), AttackType::None}));
  EXPECT_FALSE(huds[1]->emojiShown()) << "the ejected one";
  EXPECT_FALSE(huds[1]->attackShown());
  EXPECT_FALSE(huds[0]->emojiShown()) << "the dead";
  ASSERT_TRUE(huds[2]->emojiShown());
  EXPECT_EQ(huds[2]->imgEmoji->sprite.name, huds[2]->scareIcon.name);

  // Real time: the bubble goes even while the vote holds the game clock.
  world->time().SetTimeScale(0.f);
  // 1.9 seconds are 114 frames and the next 0.2 add 12, so the two checks fall just before and
  // just after the two-second end.
  Seconds(1.9f);
  EXPECT_TRUE(huds[2]->emojiShown());
  Seconds(0.2f);
  EXPECT_FALSE(huds[2]->emojiShown());
}

TEST_F(HUDCharacterTest, TheRingFollowsTheCrewmatesOwnStateProgress) {
  EnemyController& npc = *crew[2];
  // The shared pointer is kept because the events below identify the state by its address, which
  // must be the one the crewmate is running.
  auto scare = std::make_shared<ScareFiniteState>(npc, npc.fsm, glm::vec3(0.f, -1.f, 0.f));
  npc.fsm.ChangeState(scare);
  ASSERT_TRUE(huds[2]->progressShown());
  // The ring shows the third value over the fourth: 3 of 4 seconds fill it to 0.75.
  Post(EventID::OnFSMStateUpdate, EventParam(MessageFSMUpdate(scare.get(), 0.f, 3.f, 4.f)));
  EXPECT_FLOAT_EQ(huds[2]->imgProcess->fillAmount(), 0.75f);
  EXPECT_FALSE(huds[1]->progressShown()) << "another crewmate's state";
  // The exit event carries a pointer to the base class, so the cast makes the payload the type
  // that listeners read.
  Post(EventID::OnFSMStateExit, EventParam(static_cast<const FiniteState*>(scare.get())));
  EXPECT_FALSE(huds[2]->progressShown());
}

}  // namespace
