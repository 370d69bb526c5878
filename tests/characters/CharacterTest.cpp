/*
 * Checks how a character's frame and physics steps reach the current state of its machine under
 * different game states, and what scaring, leaving a walking state, the animator helpers, creation
 * and copying do to the character. The tests share the character, rigidbody and animator built by
 * CharacterWorldTest and drive them through the static GameStateManager calls and Frames. Probe
 * states write their hook calls to the journal. Entering a state writes there too, so tests that
 * look for update calls clear the journal after ChangeState.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CharacterTestSupport.h"
#include "characters/GroundFiniteState.h"
#include "characters/ScareFiniteState.h"
#include "characters/WaitingFiniteState.h"

namespace {

using Journal = std::vector<std::string>;

class CharacterTest : public CharacterWorldTest {
 protected:
  Journal journal;
};

TEST_F(CharacterTest, GameStateGatesWhichStatesAdvance) {
  // Unscoped, so that a kind converts to int for std::to_string in the trace text.
  enum Kind { Timer, Jump, Scare };
  struct Case {
    GameState game;
    Kind kind;
    bool advances;
  };
  const std::vector<Case> cases = {
      {GameState::Play, Timer, true},          {GameState::Pause, Timer, false},    {GameState::InShop, Timer, false},
      {GameState::WaitGameOver, Timer, false}, {GameState::Chatting, Timer, false}, {GameState::Idle, Timer, false},
      {GameState::Idle, Jump, true},           {GameState::Init, Jump, true},       {GameState::Pause, Jump, false},
      {GameState::Voting, Timer, false},       {GameState::Voting, Scare, true},    {GameState::Voting, Jump, false},
      {GameState::Idle, Scare, false},         {GameState::Play, Scare, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(GameStateName(c.game)) + " kind " + std::to_string(c.kind));
    // Each case starts from None with an empty machine and the forward on +z, so a state or a turn
    // left over from the previous case cannot pass for progress.
    GameStateManager::None();
    character->fsm.Clear();
    character->transform().SetForward({0, 0, 1});
    std::shared_ptr<FiniteState> state;
    std::shared_ptr<WaitingFiniteState> timer;
    std::shared_ptr<ProbeState> probe;
    // Ten frames are about 0.17 s, so a five-second wait cannot run out within the case.
    if (c.kind == Timer) state = timer = std::make_shared<WaitingFiniteState>(*character, character->fsm, 5.f);
    if (c.kind == Jump) {
      state = probe = std::make_shared<ProbeState>(*character, "J", journal);
      // Makes RunsWhileStageResets return true. The table expects such a state to be updated in
      // Idle and Init, but not in Pause or Voting.
      probe->runsWhileResetting = true;
    }
    // The destination lies on +x while the forward starts on +z, so the forward's x leaves zero
    // only if the state has turned the character.
    if (c.kind == Scare) state = std::make_shared<ScareFiniteState>(*character, character->fsm, glm::vec3(10, 0, 0));
    character->fsm.ChangeState(state);
    // ChangeState has just written "J.Enter"; left in place, it would make every Jump case look as
    // if it had advanced.
    journal.clear();
    GameStateManager::Play();  // request the case's state from a real transition
    // Every case but Play goes through Pause first. The Pause case ends here, which is why it has
    // no branch in the switch.
    if (c.game != GameState::Play) GameStateManager::Pause();
    switch (c.game) {
      case GameState::Idle:
        GameStateManager::Idle();
        break;
      case GameState::Init:
        GameStateManager::Init();
        break;
      case GameState::InShop:
        GameStateManager::Shop();
        break;
      case GameState::WaitGameOver:
        GameStateManager::WaitGameOver();
        break;
      case GameState::Chatting:
        GameStateManager::Chatting();
        break;
      case GameState::Voting:
        GameStateManager::Voting();
        break;
      default:
        break;
    }
    // The result below only means something if the requested transition was accepted. A failure
    // here ends the whole test, not just this case.
    ASSERT_EQ(GameStateManager::CurrentState(), c.game);
    Frames(10);
    // Each kind shows progress in its own way: the timer by its elapsed time, the probe by a
    // journal entry, the scare by the forward swinging past 0.1 on x.
    bool advanced = false;
    if (timer) advanced = timer->elapsedTime > 0.f;
    if (probe) advanced = !journal.empty();
    if (c.kind == Scare) advanced = character->transform().forward().x > 0.1f;
    EXPECT_EQ(advanced, c.advances);
    if (probe && c.advances && c.game != GameState::Play) {
      EXPECT_EQ(journal.front(), "J.DoUpdate") << "outside Play only the update runs, not the input step";
    }
  }
}

// A state change made during the input step takes effect at once, so the new state gets its first
// update in that same frame.
TEST_F(CharacterTest, PlayRunsInputThenTheUpdateOfWhateverIsCurrentAfterIt) {
  GameStateManager::Play();
  auto first = std::make_shared<ProbeState>(*character, "A", journal);
  auto second = std::make_shared<ProbeState>(*character, "B", journal);
  first->onInput = [&] { character->fsm.ChangeState(second); };
  character->fsm.ChangeState(first);
  journal.clear();
  Frames(1);
  // Comparing the whole list also proves what is absent: A gets no update after it has been left,
  // and B gets no input step in the frame it is entered.
  EXPECT_EQ(journal, (Journal{"A.HandleInput", "A.Exit", "B.Enter", "B.DoUpdate"}));
}

TEST_F(CharacterTest, PhysicsStepReachesTheStateOnlyInPlay) {
  auto state = std::make_shared<ProbeState>(*character, "A", journal);
  character->fsm.ChangeState(state);
  GameStateManager::Pause();
  journal.clear();
  Frames(5);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "A.DoFixedUpdate"), 0);
  GameStateManager::Play();
  Frames(5);
  // Only a lower bound is checked, so the test does not depend on how many physics steps fall into
  // five frames.
  EXPECT_GT(std::count(journal.begin(), journal.end(), "A.DoFixedUpdate"), 0);
}

// A destination of (0, -1, 0) leaves the forward on +z for all 30 frames, whereas the next test
// sees an almost complete turn within 60.
TEST_F(CharacterTest, ScareWithDestinationAtMinusOneNeverTurns) {
  GameStateManager::Play();
  character->transform().SetForward({0, 0, 1});
  character->fsm.ChangeState(std::make_shared<ScareFiniteState>(*character, character->fsm, glm::vec3(0, -1, 0)));
  Frames(30);
  EXPECT_NEAR(character->transform().forward().z, 1.f, 1e-5f);
}

TEST_F(CharacterTest, ScareStopsTheCharacterAndTurnsItTowardTheDestination) {
  GameStateManager::Play();
  character->transform().SetForward({0, 0, 1});
  // Movement on all three axes shows which parts the state removes: x and z must become zero,
  // while the fall of -2 on y stays.
  rigidbody->SetVelocity({3, -2, 1});
  animator->SetFloat("Speed", 1.f);
  auto scare = std::make_shared<ScareFiniteState>(*character, character->fsm, glm::vec3(-4, 7, 0));
  // The direction is worked out in the constructor, before the state is entered. The offset (-4,
  // 7, 0) loses its height and is normalised, which gives (-1, 0, 0).
  EXPECT_NEAR(scare->director.x, -1.f, 1e-5f);
  EXPECT_EQ(scare->director.y, 0.f);
  character->fsm.ChangeState(scare);
  EXPECT_TRUE(animator->GetTrigger("Scare"));
  EXPECT_EQ(rigidbody->velocity(), glm::vec3(0, -2, 0));
  EXPECT_EQ(animator->GetFloat("Speed"), 0.f);
  Frames(60);
  EXPECT_LT(character->transform().forward().x, -0.99f);
  // Any other state would do here; the change is made so that the scare's Exit runs and clears its
  // trigger.
  character->fsm.ChangeState(std::make_shared<ProbeState>(*character, "P", journal));
  EXPECT_FALSE(animator->GetTrigger("Scare"));
}

// The destination differs from the position only in height, so the flat offset is zero.
// Normalising a zero vector would give NaN components, so the direction has to be exactly zero
// instead.
TEST_F(CharacterTest, ScareAtTheCharactersOwnPlaceHasNoDirection) {
  character->transform().SetPosition({2, 0, 2});
  ScareFiniteState scare(*character, character->fsm, glm::vec3(2, 5, 2));
  EXPECT_EQ(scare.director, glm::vec3(0.f));
}

TEST_F(CharacterTest, LeavingAWalkingStateStopsTheCharacter) {
  auto walk = std::make_shared<GroundFiniteState>(*character, character->fsm);
  character->fsm.ChangeState(walk);
  // Speed and velocity are set after the state was entered, so only its Exit can have cleared
  // them. The vertical velocity of 1 has to survive.
  rigidbody->SetVelocity({4, 1, 4});
  animator->SetFloat("Speed", 1.f);
  character->fsm.ChangeState(std::make_shared<ProbeState>(*character, "P", journal));
  EXPECT_EQ(rigidbody->velocity(), glm::vec3(0, 1, 0));
  EXPECT_EQ(animator->GetFloat("Speed"), 0.f);
}

TEST_F(CharacterTest, AnimatorHelpersSetDampedOrImmediateValues) {
  GameStateManager::Play();
  Frames(1);  // a frame's delta time for the damping
  // Without the third argument the value moves only part of the way from 0 to 1 in one call;
  // passing true below sets it at once.
  character->SetAnimationFloat(Character::speedParam, 1.f);
  const float damped = animator->GetFloat("Speed");
  EXPECT_GT(damped, 0.f);
  EXPECT_LT(damped, 1.f);
  character->SetAnimationFloat(Character::speedParam, 1.f, true);
  EXPECT_EQ(animator->GetFloat("Speed"), 1.f);
  // An integer value arrives in full even without the third argument, and is read back as the
  // float 3.
  character->SetAnimationFloat(engine::Animator::StringToHash("AttackType"), 3);
  EXPECT_EQ(animator->GetFloat("AttackType"), 3.f);
  character->TriggerAnimation(engine::Animator::StringToHash("Attack"));
  character->TriggerAnimation(engine::Animator::StringToHash("Victory"));
  character->ResetTriggerAnimation(
      {engine::Animator::StringToHash("Attack"), engine::Animator::StringToHash("Victory")});
  EXPECT_FALSE(animator->GetTrigger("Attack"));
  EXPECT_FALSE(animator->GetTrigger("Victory"));
}

TEST_F(CharacterTest, TurnMeshPostsTheFlag) {
  std::vector<bool> seen;
  EventDispatcher::Instance()->RegisterListener(
      EventID::OnMeshTurn,
      EventCallback(&ListenerHost::Make("Mesh"), "mesh", [&](const EventParam& p) { seen.push_back(*p.As<bool>()); }));
  character->TurnMesh(false);
  character->TurnMesh(true);
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

// The animator sits on a child object and the rigidbody on the character's own object, so the two
// are looked up in different places. No state is current until somebody sets one.
TEST_F(CharacterTest, CreationFindsTheAnimatorInChildrenAndTheBodyOnItsObject) {
  EXPECT_EQ(character->anim.get(), animator);
  EXPECT_EQ(character->rigid.get(), rigidbody);
  EXPECT_EQ(character->tf, &character->transform());
  EXPECT_EQ(character->CurrentState(), nullptr);
}

TEST_F(CharacterTest, CreationWithoutAnAnimatorFailsNamingTheObject) {
  // Registered before the component is added, because adding it is what logs the error.
  log.ExpectContaining(engine::LogLevel::Error, "Lonely => Animator is not exist!!!");
  Make("Lonely").AddComponent<BareCharacter>();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Lonely => Animator is not exist!!!"));
}

TEST_F(CharacterTest, AnInstantiatedCopyCachesItsOwnTransform) {
  // Gives the original a current state, so that the empty machine in the copy proves the state was
  // not carried over.
  character->fsm.ChangeState(std::make_shared<ProbeState>(*character, "P", journal));
  engine::GameObject& copy = world->Instantiate(character->gameObject());
  auto* copied = copy.GetComponent<BareCharacter>();
  ASSERT_NE(copied, nullptr);
  // The cached pointer has to be found anew for the copy; one copied member by member would still
  // point at the original's transform.
  EXPECT_EQ(copied->tf, &copy.transform());
  EXPECT_NE(copied->anim.get(), animator) << "the copy drives its own model";
  EXPECT_EQ(copied->CurrentState(), nullptr);
}

}  // namespace
