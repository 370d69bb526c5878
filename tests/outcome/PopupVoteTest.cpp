/*
 * Drives the vote popup's spin mode frame by frame and checks the odds, the drawn wheel and the
 * answers handed back. A spin ends in one of two ways: picking the impostor, id 0, holds the popup
 * in SpinDecided until the player accepts or spins again, while another pick closes it unaided, so
 * the waits accept either end. Tests that need a given outcome seed the world's random source
 * before starting the vote, because the draw comes from it. Answers collect in the scene's results
 * list, whose length shows that a vote answered once and not twice.
 */
#include "outcome/PopupVote.h"

#include <cmath>
#include <map>

#include "PopupVoteTestScene.h"
#include "engine/ui/UIDriver.h"
#include "engine/util/Random.h"
#include "ui/PopupMes.h"
#include "ui/UIToast.h"

namespace {

using Phase = PopupVote::Phase;

class PopupVoteSpinTest : public PopupVoteTestScene {
 protected:
  PopupVoteSpinTest() {
    // The arrow's wait and turn are not what these tests look at.
    popup->spinDelay = 0.05f;
    popup->spinTime = 0.05f;
  }
};

// Added up in wheel order the weights end at 27.5, 39.6, 51.7 and 100, so the whole draws 0..27,
// 28..39, 40..51 and 52..99 give the 28, 12, 12 and 48 expected below.
TEST_F(PopupVoteSpinTest, SharesFollowTheWeightsOverManySeeds) {
  // Two crewmates, nobody and the impostor: n = 4 and a factor of 1.5 - (2 / 5) = 1.1 on the linear curve, so the
  // impostor weighs 27.5, nobody 48.3 and each crewmate 12.1. The wheel lists [impostor, 1, 2, nobody] and the draw
  // is a whole number 0..99, so the shares are 28, 12, 12 and 48 in 100.
  const std::map<int, double> expected = {{0, 0.28}, {1, 0.12}, {2, 0.12}, {-1, 0.48}};
  constexpr int kVotes = 400;
  std::map<int, int> seen;
  for (int seed = 1; seed <= kVotes; ++seed) {
    world->random().Seed(static_cast<std::uint64_t>(seed));
    Vote(VoteMode::Spin, {1, 2, -1, 0});
    // Both ends must be waited for: only an impostor pick stops in SpinDecided, and the other
    // picks would time out here without the IsOpen test.
    ASSERT_TRUE(RunUntil([&] { return popup->phase() == Phase::SpinDecided || !popup->IsOpen(); }));
    // Where the arrow stopped names the one chosen: slice k stands at k x 90 degrees.
    const float angle = std::fmod(std::fmod(popup->arrowAngle(), 360.f) + 360.f, 360.f);
    // Rounding to the nearest quarter turn gives the slice, so 270 degrees is 3, and the modulo
    // folds a rounded 4 back to slice 0. The check on the next line then proves the arrow rests on
    // a slice's centre and not merely near it.
    const int slice = static_cast<int>(std::lround(angle / 90.f)) % 4;
    EXPECT_NEAR(angle, static_cast<float>(slice) * 90.f, 0.01f) << "seed " << seed;
    EXPECT_EQ(popup->currentVoteDatas[static_cast<size_t>(slice)].id, popup->voteResultId) << "seed " << seed;
    ASSERT_TRUE(FinishSpin());
    ++seen[results.back()];
    ClearToast();
  }
  // An id that was never drawn is inserted by the lookup with a count of 0 and so fails against
  // its share. The margin of 0.06 is 24 votes in 400.
  for (const auto& [id, share] : expected)
    EXPECT_NEAR(static_cast<double>(seen[id]) / kVotes, share, 0.06) << "id " << id;
  EXPECT_EQ(results.size(), static_cast<size_t>(kVotes));
}

TEST_F(PopupVoteSpinTest, TheImpostorMaySpinAgainAtAThousandthOfTheChance) {
  int seed = 1;
  for (;; ++seed) {
    // The seed that lands on the impostor is searched for, not fixed, so a changed draw order
    // moves the seed instead of breaking the test. The limit keeps the search from running
    // forever.
    ASSERT_LT(seed, 200) << "no seed picks the impostor";
    world->random().Seed(static_cast<std::uint64_t>(seed));
    Vote(VoteMode::Spin, {1, 2, 3, -1, 0});
    ASSERT_TRUE(RunUntil([&] { return popup->phase() == Phase::SpinDecided || !popup->IsOpen(); }));
    if (popup->phase() == Phase::SpinDecided) break;
    ASSERT_TRUE(RunUntilDecided());
    ClearToast();
  }
  // Seeds that missed the impostor have already left their answers in the list, so this vote's
  // single answer is counted from here.
  const size_t before = results.size();
  answersWanted = before + 1;
  EXPECT_EQ(popup->voteResultId, 0);
  // Taken before the tap, since spinning again rewrites the rate. The impostor is the first entry
  // of the wheel.
  const float firstChance = popup->currentVoteDatas.front().rate;
  Tap("PopupVote/spinAgainButton");
  EXPECT_NEAR(popup->currentVoteDatas.front().rate, firstChance / 1024.f, 1e-4f);
  EXPECT_FALSE(engine::UIDriver::IsShown(*world, "spinAgainButton")) << "hidden while the arrow turns";
  ASSERT_TRUE(RunUntilDecided());
  ASSERT_EQ(results.size(), before + 1);
  EXPECT_NE(results.back(), 0);
  EXPECT_EQ(results.back(), popup->voteResultId);
}

TEST_F(PopupVoteSpinTest, AcceptingTheImpostorHandsBackZeroOnce) {
  for (int seed = 1; seed < 200; ++seed) {
    world->random().Seed(static_cast<std::uint64_t>(seed));
    Vote(VoteMode::Spin, {1, -1, 0});
    ASSERT_TRUE(RunUntil([&] { return popup->phase() == Phase::SpinDecided || !popup->IsOpen(); }));
    if (popup->phase() != Phase::SpinDecided) {
      ASSERT_TRUE(RunUntilDecided());
      ClearToast();
      continue;
    }
    // Drops the answers of the seeds tried before, so the list compared below holds this vote's
    // alone.
    results.clear();
    Tap("PopupVote/closeButton");
    // The accept is followed by every other way of closing, during the hide animation and again
    // after it. Only the first may answer.
    popup->Hide();
    popup->Ins_Close();
    Frames(60);
    popup->Hide();
    Frames(60);
    EXPECT_EQ(results, std::vector<int>{0});
    EXPECT_EQ(popup->anim->Status(), UIAnimStatus::IsHide);
    return;
  }
  FAIL() << "no seed picks the impostor";
}

// What the wheel shows: one slice per participant in its colour, as big as its share, centred on its angle.
TEST_F(PopupVoteSpinTest, TheWheelHasOneColouredSlicePerParticipant) {
  Vote(VoteMode::Spin, {1, 2, 3, 0, -1});
  std::vector<VoteCell*> cells;
  for (engine::Transform* child : popup->spinMain->transform().children())
    if (auto* cell = child->gameObject().GetComponent<VoteCell>()) cells.push_back(cell);
  ASSERT_EQ(cells.size(), 5u);
  for (size_t k = 0; k < cells.size(); ++k) {
    SCOPED_TRACE(k);
    // Five slices share the circle, so slice k is turned by 72 x k degrees and fills a fifth of
    // it. The order of the children has to match currentVoteDatas for the colour check to compare
    // like with like.
    EXPECT_NEAR(cells[k]->gameObject().transform().localEulerAngles().z, 72.f * static_cast<float>(k), 0.01f);
    ASSERT_TRUE(cells[k]->segment);
    EXPECT_NEAR(cells[k]->segment->fillAmount(), 0.2f, 1e-6f);
    EXPECT_EQ(cells[k]->segment->color, popup->currentVoteDatas[k].color);
  }
  // The ids passed in already contain -1, yet there are five cells and not six, so nobody is
  // listed once and stands last.
  EXPECT_EQ(cells.back()->data.id, -1) << "the wheel adds its own nobody";
  EXPECT_EQ(cells.front()->txtName->text, "You (Red)");
  EXPECT_TRUE(ObjectPool::IsSpawned(&cells.front()->gameObject())) << "cells come from the pool";
  ASSERT_TRUE(FinishSpin());
}

TEST_F(PopupVoteSpinTest, AShowMeetingAnotherPopupsAnimationWaitsForIt) {
  PopupMes::Show("Note", "Something else is on screen.", "OK");
  ASSERT_EQ(PopupMes::Status(), UIAnimStatus::IsAnimationShow);
  Vote(VoteMode::Spin, {1, -1, 0});
  // Two frames are too few for the message to finish showing, so the vote must still be waiting
  // with its own panel hidden.
  Frames(2);
  EXPECT_EQ(popup->phase(), Phase::Waiting);
  EXPECT_EQ(popup->anim->Status(), UIAnimStatus::IsHide);
  ASSERT_TRUE(RunUntil([&] { return popup->anim->Status() == UIAnimStatus::IsShow; }, 120));
  EXPECT_EQ(PopupMes::Status(), UIAnimStatus::IsShow) << "the vote came after the message had shown";
  ASSERT_TRUE(FinishSpin());
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(PopupVoteSpinTest, AVoteHiddenBeforeItShowsStillAnswersOnce) {
  PopupMes::Show("Note", "Something else is on screen.", "OK");
  Vote(VoteMode::Spin, {1, -1, 0});
  popup->Hide();
  popup->Hide();
  // Long enough for the message to finish its animation, which is when a vote still waiting would
  // appear.
  Frames(60);
  EXPECT_EQ(results, std::vector<int>{-1});
  EXPECT_EQ(popup->anim->Status(), UIAnimStatus::IsHide) << "the popup never showed";
}

TEST_F(PopupVoteSpinTest, ASecondShowWhileAVoteIsOpenIsRefused) {
  Vote(VoteMode::Spin, {1, -1, 0});
  // The warning has to be announced to the log before the call that causes it.
  log.Expect(engine::LogLevel::Warning, "[PopupVote] a vote is already open; this one is refused");
  Vote(VoteMode::Voting, {1, 0});
  EXPECT_EQ(popup->mode(), VoteMode::Spin);
  ASSERT_TRUE(FinishSpin());
  Frames(60);
  // The refused vote's callback writes to the same list, so a second entry would mean that it had
  // been answered too.
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(PopupVoteSpinTest, AVoteStartedFromTheLastOnesAnswerShows) {
  // The stage controller may start the next vote from inside onHide: the panel must come back, not be put away.
  int answered = 0;
  MessageGSVote msg;
  msg.voteMode = VoteMode::Spin;
  // The callback hands itself to the next vote and captures locals by reference, so both votes
  // must have answered before the test returns.
  std::function<void(int)> again = [&](int) {
    if (++answered == 1) PopupVote::Show(msg, {1, -1, 0}, {}, again);
    UIToast::Hide();
  };
  PopupVote::Show(msg, {1, -1, 0}, {}, again);
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(RunUntil([&] { return popup->phase() == Phase::SpinDecided || answered > i; }, 2000));
    if (popup->phase() == Phase::SpinDecided) popup->Ins_Close();
    ASSERT_TRUE(RunUntil([&] { return answered > i; }, 2000));
    if (i == 0) {
      // The first vote's hide and the second one's show overlap here, and the panel has to end up
      // shown and active.
      ASSERT_TRUE(RunUntil([&] { return popup->anim->Status() == UIAnimStatus::IsShow; }, 120));
      EXPECT_TRUE(popup->gameObject().activeSelf());
    }
  }
  EXPECT_EQ(answered, 2);
}

}  // namespace
