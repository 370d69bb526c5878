#pragma once
// The arithmetic of a vote, apart from the popup so it can be checked on its own: the chance factor from the number
// of participants, the wheel's weights, the weighted pick, whether the crewmates turn on the impostor, and the tally.
#include <map>
#include <vector>

#include "outcome/VoteData.h"

namespace engine {
class Random;
}

namespace VoteChances {

struct Factor {
  float rateMin = 1.5f;  // at few participants
  float rateMax = 0.5f;  // at maxEnemyOnVote or more
  int maxEnemyOnVote = 5;
};

// The factor read from the difficulty curve at (participants - 2) / maxEnemyOnVote.
float FactorFor(int participants, const Factor& factor);

struct SpinRates {
  float player = 0.f;
  float nobody = 0.f;
  float crewmate = 0.f;  // each
};
// Percent chances of a wheel of `participants` entries (crewmates, the impostor and nobody); each earlier spin of the
// same vote (voteCount grows by 10 per spin) divides the impostor's chance by 2^voteCount.
SpinRates RatesFor(int participants, float factor, int voteCount);
// Writes each entry's rate by its id.
void AssignRates(std::vector<VoteData>& entries, const SpinRates& rates);

// The first entry whose running sum of rates exceeds `f` (strictly), else the first; -1 for an empty list.
int PickIndex(const std::vector<VoteData>& entries, int f);

// The crewmates' votes go to the impostor when (100 / participants) × factor > r, r uniform in 0..99.
bool TurnOnImpostor(int participants, float factor, int r);
// How many crewmates vote for the impostor when they turn on it.
int Quota(int participants);

// The one participant with the most votes, else nobody (a tie, or no votes at all).
int Tally(const std::map<int, std::vector<VoteData>>& allVotes);

}  // namespace VoteChances
