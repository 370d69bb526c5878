/*
 * Turns the vote's JSON file into settings, or throws a ContentError that says what is wrong.
 * ReadFile loads and parses the text, Read takes each field with its permitted range, and
 * ReadColor handles one participant's colour. Settings are returned only after the whole list has
 * passed, so a caller does not get a partly read set.
 */
#include "outcome/VoteSettings.h"

#include <set>

#include "data/json/JsonFieldReader.h"
#include "engine/storage/AssetsFolder.h"
#include "engine/storage/FileIO.h"

namespace {
glm::vec4 ReadColor(JsonFieldReader& entry, const std::string& file) {
  const nlohmann::json& list = entry.Array("color");
  const std::string where = file + ": field '" + entry.FieldPath("color") + "'";
  if (list.size() != 3) throw ContentError(where + " needs three numbers (red, green, blue from 0 to 1)");
  // Alpha is not authored; it stays 1.
  glm::vec4 color{1.f};
  for (int i = 0; i < 3; ++i) {
    const nlohmann::json& v = list[static_cast<size_t>(i)];
    // The type test comes first, because converting a string, for example, would throw the JSON
    // library's own exception instead of a ContentError.
    if (!v.is_number() || v.get<double>() < 0.0 || v.get<double>() > 1.0)
      throw ContentError(where + " needs numbers from 0 to 1, found " + JsonFieldReader::Describe(v));
    color[i] = v.get<float>();
  }
  return color;
}
}  // namespace

VoteSettings VoteSettings::Read(const nlohmann::json& json, const std::string& file) {
  VoteSettings s;
  JsonFieldReader root(file, "", json, "the vote settings");
  s.spinTime = root.Float("spinTime", 0.0, 60.0);
  s.votingReadyTime = root.Int("votingReadyTime", 0, 120);
  // Crewmates announce their votes from second 2 on, so the phase needs at least three seconds.
  s.votingProcessTime = root.Int("votingProcessTime", 3, 120);
  s.votingResultTime = root.Int("votingResultTime", 0, 120);
  // Max and min name the two ends of the curve, not the larger and smaller value: the defaults are
  // 0.5 for many participants and 1.5 for few, so their order is not checked.
  s.voteRateMax = root.Float("voteRateMax", 0.0, 100.0);
  s.voteRateMin = root.Float("voteRateMin", 0.0, 100.0);
  s.maxEnemyOnVote = root.Int("maxEnemyOnVote", 1, 1000);
  const nlohmann::json& list = root.Array("voteDatas");
  root.Finish();
  if (list.empty()) throw ContentError(file + ": field 'voteDatas' needs the player's entry");

  std::set<int> seen;
  for (size_t i = 0; i < list.size(); ++i) {
    JsonFieldReader entry(file, "voteDatas[" + std::to_string(i) + "]", list[i], "a vote participant");
    VoteData d;
    // The first entry is the player's; -1 is the wheel's own "nobody" and never authored.
    d.id = i == 0 ? entry.Int("id", 0, 0) : entry.Int("id", 1, 1000000);
    d.name = entry.Text("name");
    d.color = ReadColor(entry, file);
    entry.Finish();
    // insert reports false when the id is already in the set, as when two crewmates both carry 3.
    if (!seen.insert(d.id).second)
      throw ContentError(file + ": field '" + entry.FieldPath("id") + "' repeats the id " + std::to_string(d.id));
    s.voteDatas.push_back(d);
  }
  return s;
}

VoteSettings VoteSettings::ReadFile(const std::string& relativePath) {
  std::string text, error;
  if (!engine::FileIO::ReadText(engine::AssetsFolder::File(relativePath), text, &error))
    throw ContentError(relativePath + ": cannot be read: " + error);
  // With exceptions turned off, bad text yields a discarded value, which the next line turns into
  // the ContentError that callers catch.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) throw ContentError(relativePath + ": not valid JSON");
  return Read(json, relativePath);
}
