#pragma once
// The vote popup's authored content, "data/vote.json": its timings, its chance factors and the participants (the
// player's entry, id 0, first; then one per crewmate identity, as the NPC templates number them). Read strictly: a
// fault names the file and the field.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "outcome/VoteData.h"

struct VoteSettings {
  static constexpr const char* kFile = "data/vote.json";

  float spinTime = 5.f;
  int votingReadyTime = 5;
  int votingProcessTime = 15;
  int votingResultTime = 5;
  float voteRateMax = 0.5f;
  float voteRateMin = 1.5f;
  int maxEnemyOnVote = 5;
  std::vector<VoteData> voteDatas;

  // Throws ContentError naming `file` and the field at fault.
  static VoteSettings Read(const nlohmann::json& json, const std::string& file);
  // Reads the file under the assets folder; throws ContentError when it cannot be read, parsed or is invalid.
  static VoteSettings ReadFile(const std::string& relativePath = kFile);
};
