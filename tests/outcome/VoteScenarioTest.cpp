// The vote inside the whole game: a report during play turns into the popup 2.5 s later, and the popup's one answer
// takes the stage back to play (a crewmate or nobody out) or to the loss (the impostor out).
#include "support/GameScenario.h"

#include "core/Messages.h"
#include "outcome/PopupVote.h"

namespace {

class VoteScenario : public GameScenario {};

TEST_F(VoteScenario, AReportedBodyLeadsToOneVoteWhoseAnswerTheStageFollows) {
  int back[3] = {0, 0, 0};  // play, loss, other
  for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(seed);
    Boot(seed);
    ASSERT_TRUE(RunUntilState(GameState::Idle, 600));
    Frames(120);  // the menu takes presses once it has come in
    Press("UIMainScreen/playButton");
    ASSERT_TRUE(RunUntilState(GameState::Play, 30 * 60));
    Frames(30);

    PopupVote* popup = PopupVote::instance();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(Find("UIManager/PopupVote"), nullptr) << "the popup stands under the interface canvas";
    MessageGSVote report;
    report.voteMode = VoteMode::Spin;
    GameStateManager::Voting(report);
    ASSERT_TRUE(RunUntil([&] { return popup->anim->Status() == UIAnimStatus::IsShow; }, 240));
    EXPECT_TRUE(popup->currentVoteDatas.size() >= 3u) << "crewmates, nobody and the impostor";
    ASSERT_TRUE(RunUntil([&] { return popup->phase() == PopupVote::Phase::SpinDecided || !popup->IsOpen(); }, 900));
    if (popup->phase() == PopupVote::Phase::SpinDecided) Press("PopupVote/closeButton");
    ASSERT_TRUE(RunUntil([] { return GameStateManager::CurrentState() != GameState::Voting; }, 120));
    const GameState after = GameStateManager::CurrentState();
    ++back[after == GameState::Play ? 0 : after == GameState::WaitGameOver ? 1 : 2];
    EXPECT_EQ(after == GameState::WaitGameOver, popup->voteResultId == 0) << "only the impostor's ejection loses";
    Shutdown();
  }
  EXPECT_EQ(back[2], 0) << "a vote only ever leads back to play or to the loss";
}

}  // namespace
