/*
 * Checks that the vote settings load from the shipped file and that a faulty document is refused
 * with a ContentError saying where the fault is. The fault cases start from one valid document,
 * apply a single edit to a copy, and look for the file's path and the field's path in the message.
 */
#include "outcome/VoteSettings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/json/ContentError.h"

namespace {

// The baseline for every fault case. The edits address its entries by index, so the player must
// stay at voteDatas[0] and id 1 at voteDatas[1].
nlohmann::json Good() {
  return nlohmann::json::parse(R"({"spinTime": 5, "votingReadyTime": 5, "votingProcessTime": 15,
    "votingResultTime": 5, "voteRateMax": 0.5, "voteRateMin": 1.5, "maxEnemyOnVote": 5,
    "voteDatas": [{"id": 0, "name": "Red", "color": [0.85, 0.15, 0.15]},
                  {"id": 1, "name": "Blue", "color": [0.2, 0.35, 0.9]}]})");
}

TEST(VoteSettings, TheShippedFileReadsWithThePlayerFirst) {
  const VoteSettings s = VoteSettings::ReadFile();
  ASSERT_GE(s.voteDatas.size(), 2u);
  EXPECT_EQ(s.voteDatas.front().id, 0);
  // Id -1 is kept for nobody, so no authored entry may use it.
  for (const VoteData& d : s.voteDatas) EXPECT_NE(d.id, -1);
}

TEST(VoteSettings, EachFaultNamesTheFileAndField) {
  struct Case {
    const char* name;
    std::function<void(nlohmann::json&)> edit;
    const char* field;
  };
  const std::vector<Case> cases = {
      {"player not first", [](nlohmann::json& j) { j["voteDatas"][0]["id"] = 2; }, "voteDatas[0].id"},
      {"nobody authored", [](nlohmann::json& j) { j["voteDatas"][1]["id"] = -1; }, "voteDatas[1].id"},
      {"repeated identity",
       [](nlohmann::json& j) {
         // Id 1 is already taken by voteDatas[1]; the appended entry lands at index 2, and the
         // later of the two is the one reported.
         j["voteDatas"].push_back({{"id", 1}, {"name", "Again"}, {"color", {0, 0, 0}}});
       },
       "voteDatas[2].id"},
      {"colour out of range", [](nlohmann::json& j) { j["voteDatas"][1]["color"][2] = 2.0; }, "voteDatas[1].color"},
      {"colour of two numbers",
       [](nlohmann::json& j) {
         j["voteDatas"][1]["color"] = {0.1, 0.2};
       },
       "voteDatas[1].color"},
      {"voting phase too short for the announcements", [](nlohmann::json& j) { j["votingProcessTime"] = 2; },
       "votingProcessTime"},
      {"no participants", [](nlohmann::json& j) { j["voteDatas"] = nlohmann::json::array(); }, "voteDatas"},
      {"unknown field", [](nlohmann::json& j) { j["spinSpeed"] = 3; }, "spinSpeed"},
  };
  // The untouched baseline has to be accepted first, otherwise a refusal below could not be put
  // down to the edit.
  EXPECT_NO_THROW(VoteSettings::Read(Good(), "data/vote.json"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    nlohmann::json j = Good();
    c.edit(j);
    try {
      (void)VoteSettings::Read(j, "data/vote.json");
      // Reached only when Read returned without throwing; the failure is not fatal, so the
      // remaining cases still run.
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
      const std::string message = e.what();
      // rfind with start position 0 can match only at the beginning, which makes this a prefix
      // test.
      EXPECT_EQ(message.rfind("data/vote.json", 0), 0u) << message;
      EXPECT_NE(message.find(c.field), std::string::npos) << message;
    }
  }
}

}  // namespace
