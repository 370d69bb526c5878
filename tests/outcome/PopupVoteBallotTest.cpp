/*
 * Runs ballots of the vote popup from opening to decision and checks the phases, status lines,
 * buttons, vote counts and the final answer. A vote is opened with participant ids, where 0 is the
 * player, and then passes through Discuss, Process and Result. Tests step to a phase with
 * RunToPhase, act by tapping buttons, and let RunUntilDecided carry the vote to the point where
 * its answer is in results; -1 there means nobody. A vote is brought to its decision before
 * another one is opened in the same test.
 */
#include <algorithm>

#include "PopupVoteTestScene.h"
#include "data/RemoteServices.h"
#include "engine/ui/UIDriver.h"
#include "engine/util/Random.h"

namespace {

using Phase = PopupVote::Phase;

class PopupVoteBallotTest : public PopupVoteTestScene {
 protected:
  // A failed ASSERT leaves only this helper, not the calling test, which carries on with the
  // failure recorded. The limit of 3000 frames is 50 s at 60 frames a second.
  void RunToPhase(Phase phase) {
    ASSERT_TRUE(RunUntil([&] { return popup->phase() == phase; }, 3000)) << "phase " << static_cast<int>(phase);
  }
  std::string Status() const { return popup->votingStatus->text; }
};

TEST_F(PopupVoteBallotTest, PhasesCountDownInWholeSecondsAndTheCrewmatesAnnounceOnTheirSecond) {
  // The last argument names crewmate 2 as the one who reported, which its status line shows during
  // the discussion.
  Vote(VoteMode::Voting, {1, 2, 0}, {}, 2);
  RunToPhase(Phase::Discuss);
  EXPECT_EQ(Status(), "Voting in... 5s");
  EXPECT_EQ(BallotCell(2)->status(), "Reporter");
  EXPECT_EQ(BallotCell(1)->status(), "Discuss...");
  EXPECT_TRUE(engine::UIDriver::IsShown(*world, "blockVoteButton"));
  // One frame more than a second, so that the countdown has surely passed from 5 to 4.
  Frames(61);
  EXPECT_EQ(Status(), "Voting in... 4s");
  RunToPhase(Phase::Process);
  EXPECT_EQ(Status(), "Process in... 15s");
  EXPECT_EQ(BallotCell(1)->status(), "Voting...");
  ASSERT_NE(BallotCell(1)->btnVote, nullptr);
  EXPECT_TRUE(BallotCell(1)->btnVote->gameObject().activeSelf()) << "the player may vote for a crewmate";
  EXPECT_FALSE(BallotCell(0)->btnVote->gameObject().activeSelf()) << "but not for itself";
  // A vote time from 2 up to, but not including, the length of the phase lets every announcement
  // fall inside Process.
  for (const auto& cell : popup->currentVoteCells) {
    EXPECT_GE(cell->data.voteTime, 2);
    EXPECT_LT(cell->data.voteTime, popup->votingProcessTime);
  }
  const int announce = BallotCell(1)->data.voteTime;
  // Stops two frames short of the announcing second and then crosses it with four more, so the
  // change must fall within two frames of 60 * announce.
  Frames(60 * announce - 2);
  EXPECT_EQ(BallotCell(1)->status(), "Voting...");
  Frames(4);
  EXPECT_EQ(BallotCell(1)->status(), "Done");
  RunToPhase(Phase::Result);
  EXPECT_EQ(BallotCell(0)->status(), "") << "results clear the status lines";
  EXPECT_FALSE(engine::UIDriver::IsShown(*world, "blockVoteButton"));
  ASSERT_TRUE(RunUntilDecided());
  EXPECT_EQ(results.size(), 1u);
}

// With the crewmates' votes against the impostor blocked, each crewmate votes for another crewmate: two of them tie.
TEST_F(PopupVoteBallotTest, TwoCrewmatesVotingForEachOtherTieToNobody) {
  // The choices of the crewmates draw on the world's random numbers; the result must be the same
  // for each of the five seeds.
  for (int seed = 1; seed <= 5; ++seed) {
    SCOPED_TRACE(seed);
    world->random().Seed(static_cast<std::uint64_t>(seed));
    Vote(VoteMode::Voting, {1, 2, 0});
    RunToPhase(Phase::Discuss);
    Tap("PopupVote/blockVoteButton");
    EXPECT_TRUE(popup->ignoreVote);
    ASSERT_TRUE(RunUntilDecided());
    EXPECT_EQ(results.back(), -1);
    // allVotes is keyed by the one voted for. Crewmate 1 can pick only 2, and 2 can pick only 1,
    // so each gets one vote, and the tie gives -1. The player does not vote here.
    EXPECT_EQ(popup->allVotes[1].size(), 1u);
    EXPECT_EQ(popup->allVotes[2].size(), 1u);
    EXPECT_TRUE(popup->allVotes[0].empty());
    ClearToast();
  }
}

TEST_F(PopupVoteBallotTest, ABallotWithNobodyToVoteForDecidesNobody) {
  struct Case {
    const char* name;
    std::vector<int> ids;
  };
  // A crewmate alone with the impostor has no one but the impostor to pick from; without a turn against it, it
  // abstains rather than pick from nothing.
  const std::vector<Case> cases = {
      {"no participant at all", {}}, {"identities nobody authored", {77, 78}}, {"one crewmate, votes blocked", {3, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vote(VoteMode::Voting, c.ids);
    RunToPhase(Phase::Discuss);
    // This holds for both lists of two ids, so the block is tapped for the unknown identities too,
    // not just for the lone crewmate.
    if (c.ids.size() == 2) Tap("PopupVote/blockVoteButton");
    ASSERT_TRUE(RunUntilDecided());
    EXPECT_EQ(results.back(), -1);
    ClearToast();
  }
}

TEST_F(PopupVoteBallotTest, ThePlayersVoteDecidesBetweenTwoBlockedCrewmates) {
  Vote(VoteMode::Voting, {1, 2, 0});
  RunToPhase(Phase::Discuss);
  Tap("PopupVote/blockVoteButton");
  RunToPhase(Phase::Process);
  Frames(2);
  Tap(BallotCell(2)->btnVote->gameObject());
  EXPECT_TRUE(popup->isVoted);
  EXPECT_EQ(BallotCell(0)->status(), "Done");
  for (int id : {1, 2}) EXPECT_FALSE(BallotCell(id)->btnVote->gameObject().activeSelf()) << "one vote only";
  // Two more seconds of countdown pass, so that a later refresh of the cells would show up if it
  // brought the buttons back.
  Frames(120);
  EXPECT_FALSE(BallotCell(1)->btnVote->gameObject().activeSelf()) << "buttons stay hidden after the vote";
  RunToPhase(Phase::Result);
  // Crewmate 1 and the player both voted for 2, while 2 voted for 1: two votes against one, so the
  // tie of the blocked ballot is broken.
  EXPECT_EQ(popup->allVotes[2].size(), 2u);
  Frames(61 + 2);
  EXPECT_TRUE(BallotCell(2)->voteWin->activeSelf()) << "the winner is marked a second into the result";
  EXPECT_FALSE(BallotCell(1)->voteWin->activeSelf());
  ASSERT_TRUE(RunUntilDecided());
  EXPECT_EQ(results, std::vector<int>{2});
}

TEST_F(PopupVoteBallotTest, TheBlockLastsOneVote) {
  Vote(VoteMode::Voting, {1, 2, 0});
  RunToPhase(Phase::Discuss);
  Tap("PopupVote/blockVoteButton");
  EXPECT_FALSE(engine::UIDriver::IsShown(*world, "blockVoteButton")) << "the button hides itself";
  const auto& sent = RemoteServices::analytics().sent();
  EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), [](const auto& e) { return e.name == "ignore_vote_ads"; }));
  ASSERT_TRUE(RunUntilDecided());
  ClearToast();
  // The same popup is opened again; both flags must be cleared on opening, or the block of the
  // first vote would carry over.
  Vote(VoteMode::Voting, {1, 2, 0});
  EXPECT_FALSE(popup->ignoreVote);
  EXPECT_FALSE(popup->isVoted);
  popup->Hide();
  ASSERT_TRUE(RunUntilDecided());
}

TEST_F(PopupVoteBallotTest, TheDeadAreShownButNeitherVoteNorCanBeVotedFor) {
  Vote(VoteMode::Voting, {1, 0}, {3, 4});
  RunToPhase(Phase::Process);
  std::vector<VoteCell*> dead;
  // The dead are picked out of the panel's children by isKilled, because currentVoteCells holds
  // just the two living participants.
  for (engine::Transform* child : popup->votingPanel->transform().children())
    if (auto* cell = child->gameObject().GetComponent<VoteCell>(); cell && cell->isKilled) dead.push_back(cell);
  ASSERT_EQ(dead.size(), 2u);
  for (VoteCell* cell : dead) {
    EXPECT_EQ(cell->status(), "Dead");
    EXPECT_TRUE(cell->markKill->activeSelf());
    EXPECT_FALSE(cell->btnVote->gameObject().activeSelf());
    // count() only looks, whereas operator[] would add an empty entry for the id it is asked
    // about.
    EXPECT_EQ(popup->allVotes.count(cell->data.id), 0u);
  }
  EXPECT_EQ(popup->currentVoteCells.size(), 2u);
  popup->Hide();
  ASSERT_TRUE(RunUntilDecided());
  EXPECT_EQ(results, std::vector<int>{-1}) << "a vote ended before its result decides nobody";
}

TEST_F(PopupVoteBallotTest, AVoteClosedByAnotherHandStillAnswersOnce) {
  Vote(VoteMode::Voting, {1, 2, 0});
  RunToPhase(Phase::Process);
  // The popup is closed from outside, through the UI manager and not its own Hide, and still has
  // to deliver an answer.
  UIManager::ResetAllUIAnimaion({});
  ASSERT_TRUE(RunUntilDecided(60));
  // Thirty seconds are longer than the 5 s of discussion and 15 s of voting together, so a timer
  // still running would add a second answer to the list.
  Frames(60 * 30);
  EXPECT_EQ(results, std::vector<int>{-1});
  EXPECT_FALSE(popup->IsOpen());
}

TEST_F(PopupVoteBallotTest, TheLayoutFitsTheSmallPhone) {
  // Set before the vote opens, so that the cells are laid out for this size from the start.
  world->system<engine::Input>().state().SetScreenSize(800, 360);
  Vote(VoteMode::Voting, {1, 2, 3, 4, 0}, {1, 2, 3, 4});
  RunToPhase(Phase::Discuss);
  Frames(1);
  // Every cell lies inside the screen, none overlapping another.
  std::vector<engine::Rect> rects;
  for (engine::Transform* child : popup->votingPanel->transform().children())
    if (child->gameObject().activeSelf()) rects.push_back(engine::RectTransform::Of(child->gameObject()).screenRect());
  // Five participants and four dead make nine cells; the dead reuse ids of the living and still
  // get cells of their own.
  ASSERT_EQ(rects.size(), 9u);
  for (size_t i = 0; i < rects.size(); ++i) {
    EXPECT_GE(rects[i].x, 0.f);
    EXPECT_GE(rects[i].y, 0.f);
    EXPECT_LE(rects[i].x + rects[i].width, 800.f);
    EXPECT_LE(rects[i].y + rects[i].height, 360.f);
    for (size_t j = 0; j < i; ++j) {
      // Two rectangles are apart when one ends before the other begins on either axis. Touching
      // edges count as apart because of the >=. With j below i each pair is tested once, 36 pairs
      // for nine cells.
      const bool apart = rects[i].x >= rects[j].x + rects[j].width || rects[j].x >= rects[i].x + rects[i].width ||
                         rects[i].y >= rects[j].y + rects[j].height || rects[j].y >= rects[i].y + rects[i].height;
      EXPECT_TRUE(apart) << i << " and " << j;
    }
  }
  popup->Hide();
  ASSERT_TRUE(RunUntilDecided());
}

}  // namespace
