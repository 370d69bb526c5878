/*
 * Checks the vote's arithmetic without booting the game: the wheel's slice rates, the slice a draw
 * lands on, whether crewmates turn on the impostor, and whom a ballot ejects. Each test passes
 * literal inputs to VoteChances and compares the answer, so the tests share no state and need no
 * order. Ids carry meaning: 0 is the player, who is the impostor, and -1 is nobody.
 */
#include "outcome/VoteChances.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

VoteData Entry(int id, float rate) {
  VoteData d;
  d.id = id;
  d.rate = rate;
  return d;
}

TEST(VoteChances, WheelRatesFollowTheParticipantsAndTheSpinsSoFar) {
  struct Case {
    int participants;
    float factor;
    int voteCount;
    float player, nobody, crewmate;
  };
  // The player's rate is 100 / participants * factor, halved once per earlier spin: 100 / 4 = 25,
  // and 25 / 1024 after ten spins. With four participants nobody takes two thirds of the remaining
  // 75, so 50, and two crewmates share 25; with seven, nobody takes one third.
  const std::vector<Case> cases = {
      {4, 1.f, 0, 25.f, 50.f, 12.5f},
      {7, 0.5f, 0, 7.142857f, 30.952381f, 12.380952f},  // the curve at its end: the factor is voteRateMax
      {4, 1.f, 10, 25.f / 1024.f, 2.f * (100.f - 25.f / 1024.f) / 3.f, (100.f - 25.f / 1024.f) / 3.f / 2.f},
      {4, 1.5f, -3, 37.5f, 41.666667f, 10.416667f},  // a negative spin count counts as none
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.participants) + " participants, spin count " + std::to_string(c.voteCount));
    const VoteChances::SpinRates r = VoteChances::RatesFor(c.participants, c.factor, c.voteCount);
    EXPECT_NEAR(r.player, c.player, 1e-3f);
    EXPECT_NEAR(r.nobody, c.nobody, 1e-3f);
    EXPECT_NEAR(r.crewmate, c.crewmate, 1e-3f);
    // The crewmate rate is for one slice, so it counts participants - 2 times: 25 + 50 + 2 * 12.5
    // = 100.
    EXPECT_NEAR(r.player + r.nobody + r.crewmate * static_cast<float>(c.participants - 2), 100.f, 1e-3f);
  }
}

TEST(VoteChances, ThePickIsTheFirstRunningSumAboveTheDraw) {
  // [crewmate, crewmate, player, nobody] at 12.5, 12.5, 25, 50: sums 12.5, 25, 50, 100.
  const std::vector<VoteData> wheel = {Entry(1, 12.5f), Entry(2, 12.5f), Entry(0, 25.f), Entry(-1, 50.f)};
  struct Case {
    int f;
    int index;
  };
  // The comparison is strict: a draw of 25 passes over the slice whose sum is exactly 25 and lands
  // on the next.
  for (const Case& c : std::vector<Case>{{0, 0}, {12, 0}, {13, 1}, {25, 2}, {30, 2}, {49, 2}, {50, 3}, {99, 3}})
    EXPECT_EQ(VoteChances::PickIndex(wheel, c.f), c.index) << "f = " << c.f;
  // Rates that never pass the draw fall back to the first entry; an empty wheel picks nothing.
  EXPECT_EQ(VoteChances::PickIndex({Entry(1, 0.f), Entry(2, 0.f)}, 50), 0);
  EXPECT_EQ(VoteChances::PickIndex({}, 50), -1);
}

TEST(VoteChances, CrewmatesTurnOnTheImpostorBelowItsShare) {
  // Six participants at factor 1: 100 / 6 = 16.7, so r from 0 to 16 (17 chances in 100).
  EXPECT_TRUE(VoteChances::TurnOnImpostor(6, 1.f, 16));
  EXPECT_FALSE(VoteChances::TurnOnImpostor(6, 1.f, 17));
  // With no participants there is no share to compute, so even the lowest draw must answer false.
  EXPECT_FALSE(VoteChances::TurnOnImpostor(0, 1.f, 0));
  EXPECT_EQ(VoteChances::Quota(6), 3);
  EXPECT_EQ(VoteChances::Quota(3), 1);
  EXPECT_EQ(VoteChances::Quota(2), 1);
}

TEST(VoteChances, OnlyAClearWinnerIsEjected) {
  // One voter can fill several places because the length of each list decides the result here, not
  // who is in it.
  const VoteData voter = Entry(9, 0.f);
  struct Case {
    const char* name;
    std::map<int, std::vector<VoteData>> votes;
    int result;
  };
  const std::vector<Case> cases = {
      {"one most voted", {{0, {voter}}, {1, {voter, voter}}, {2, {}}}, 1},
      {"the impostor most voted", {{0, {voter, voter, voter}}, {1, {voter, voter}}}, 0},
      {"two share the most", {{0, {voter, voter}}, {1, {voter, voter}}, {2, {voter}}}, -1},
      {"no votes at all", {{0, {}}, {1, {}}}, -1},
      {"a lone participant without votes", {{1, {}}}, -1},
      {"nobody to vote for", {}, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(VoteChances::Tally(c.votes), c.result) << c.name;
}

}  // namespace
