/*
 * Computes a vote's odds and outcome from plain numbers and keeps no state. For the wheel,
 * FactorFor supplies the factor that RatesFor takes, AssignRates copies the weights into the
 * entries and PickIndex chooses one; the random numbers come from the caller.
 */
#include "outcome/VoteChances.h"

#include <algorithm>
#include <cmath>

#include "npc/NpcDifficulty.h"

namespace VoteChances {

float FactorFor(int participants, const Factor& factor) {
  // With the default limit of 5, two participants give 0 and seven give 1; a limit of zero or less
  // skips the division.
  const float process = factor.maxEnemyOnVote > 0
                            ? static_cast<float>(participants - 2) / static_cast<float>(factor.maxEnemyOnVote)
                            : 1.f;
  // The level manager lives above this layer; it hands its curve to the NPCs' seam, which everyone below reads.
  return NpcDifficulty::GetDiff(factor.rateMin, factor.rateMax, process);
}

SpinRates RatesFor(int participants, float factor, int voteCount) {
  SpinRates rates;
  if (participants <= 0) return rates;
  const float n = static_cast<float>(participants);
  rates.player = (100.f / n) * factor / std::exp2(static_cast<float>(std::max(voteCount, 0)));
  // A wheel of the impostor alone (or with nobody) gives the rest to whoever is there.
  if (participants >= 2) rates.nobody = 2.f * (100.f - rates.player) / (n - 1.f);
  // Five participants at factor 1 on the first spin give 20 for the player, 40 for nobody and 13.3
  // for each of three crewmates, 100 in total.
  if (participants >= 3) rates.crewmate = (100.f - rates.player - rates.nobody) / (n - 2.f);
  return rates;
}

void AssignRates(std::vector<VoteData>& entries, const SpinRates& rates) {
  for (VoteData& d : entries) {
    if (d.id == VoteData::kPlayerId)
      d.rate = rates.player;
    else if (d.id == VoteData::kNobodyId)
      d.rate = rates.nobody;
    else
      d.rate = rates.crewmate;
  }
}

int PickIndex(const std::vector<VoteData>& entries, int f) {
  if (entries.empty()) return -1;
  float sum = 0.f;
  for (size_t i = 0; i < entries.size(); ++i) {
    sum += entries[i].rate;
    // With weights 20 and 40, f from 0 to 19 picks the first entry and f from 20 to 59 the second.
    if (sum > static_cast<float>(f)) return static_cast<int>(i);
  }
  return 0;
}

bool TurnOnImpostor(int participants, float factor, int r) {
  if (participants <= 0) return false;
  return (100.f / static_cast<float>(participants)) * factor > static_cast<float>(r);
}

// Seven participants give 5 / 2 + 1 = 3 in whole numbers; the result is at least 1.
int Quota(int participants) { return std::max(participants - 2, 0) / 2 + 1; }

int Tally(const std::map<int, std::vector<VoteData>>& allVotes) {
  size_t most = 0;
  int winner = VoteData::kNobodyId;
  bool tie = false;
  for (const auto& [id, voters] : allVotes) {
    if (voters.size() > most) {
      most = voters.size();
      winner = id;
      // A new lead cancels a tie below it: counts of 2, 2 and 3 elect the third.
      tie = false;
    } else if (voters.size() == most) {
      tie = true;
    }
  }
  return most == 0 || tie ? VoteData::kNobodyId : winner;
}

}  // namespace VoteChances
