/*
 * Checks that animation files are read into clips and states, and that mistakes in them are
 * reported precisely enough to be corrected by hand. Most tests build a small JSON text from Set,
 * kWalk and kState, parse it and compare the list of problems, each of which names the file, the
 * path to the field and what was expected. Parsing looks at the animation file alone; a separate
 * step, CheckParts, compares it with a model.
 */
#include "engine/anim/AnimationReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimatorParameters.h"
#include "engine/render/ModelReader.h"

namespace {

using engine::AnimationReader;
using engine::AssetProblems;
using ::testing::HasSubstr;

// Parses the text and returns its problems as plain lines. It also checks on every call that a set
// comes back exactly when there are no problems, so a caller never gets a half-read set.
std::vector<std::string> Problems(const std::string& text) {
  AssetProblems problems;
  auto set = AnimationReader::Parse(text, "Probe", "animations/Probe.json", problems);
  EXPECT_EQ(set.has_value(), problems.empty());
  std::vector<std::string> out;
  for (const auto& p : problems) out.push_back(p.Text());
  return out;
}

// A good set to break one field at a time.
std::string Set(const std::string& clips, const std::string& states) {
  // Both arguments are pasted in as raw JSON, so a test can hand over broken content. The result
  // starts with the opening brace, and the unknown-field case below relies on that when it inserts
  // text at position 1.
  return R"({"model": "Probe", "clips": )" + clips + R"(, "states": )" + states + "}";
}
// Valid without a "length", because its last key at 0.5 s gives one.
const std::string kWalk =
    R"({"Walk": {"loop": true, "tracks": [{"part": "Leg", "rotate": [[0, [0, 0, 0]], [0.5, [30, 0, 0]]]}]}})";
// Refers to the clip "Walk", so it goes together with clips that define that name.
const std::string kState = R"([{"name": "Move", "clip": "Walk"}])";

TEST(AnimationReaderTest, AGoodSetReadsItsClipsStatesAndConditions) {
  AssetProblems problems;
  // Covers the main forms in one file: waves and keys, a state started by a trigger, one held by
  // conditions, and one that blends two clips by a parameter.
  auto set = AnimationReader::Parse(R"({
    "description": "probe", "model": "Probe",
    "clips": {
      "Idle": {"length": 2, "loop": true, "tracks": [{"part": "Body", "scale": {"wave": [0, 0.1, 0], "period": 2}}]},
      "Walk": {"loop": true, "tracks": [{"part": "Leg", "rotate": [[0, [0, 0, 0]], [0.5, [30, 0, 0], "Linear"]]}]},
      "Hit": {"tracks": [{"part": "Body", "move": [[0, [0, 0, 0]], [0.4, [0, 0, 1]]]}]}
    },
    "states": [
      {"name": "Strike", "clip": "Hit", "on": "Attack", "when": {"AttackType": 2}, "rate": "AttackSpeed",
       "exitOn": "Stop", "then": "Moving"},
      {"name": "Busy", "clip": "Idle", "when": {"IsWorking": true, "Speed": {"below": 0.5}}},
      {"name": "Moving", "blend": {"param": "Speed", "clips": [["Idle", 0], ["Walk", 2]]}}
    ]})",
                                    "Probe", "animations/Probe.json", problems);
  // Without a set there is at least one problem, so front() is valid in the message.
  ASSERT_TRUE(set) << problems.front().Text();
  EXPECT_EQ(set->model, "Probe");
  ASSERT_EQ(set->clips.size(), 3u);
  const engine::AnimationClip& walk = set->clips[static_cast<size_t>(set->FindClip("Walk"))];
  EXPECT_FLOAT_EQ(walk.length, 0.5f) << "a keyed clip without a length lasts to its last key";
  // The optional third entry of a key is its ease, here on the second key.
  EXPECT_EQ(walk.tracks[0].keys[1].ease, engine::Ease::Linear);
  // Three tracks name two parts: "Body" is used by both Idle and Hit but listed once.
  EXPECT_EQ(set->parts, (std::vector<std::string>{"Body", "Leg"}));
  const engine::AnimationState& strike = set->states[0];
  // The state keeps the trigger as a hash, made by the same function that the animator's
  // parameters use, so the two can be matched.
  EXPECT_EQ(strike.triggerId, engine::AnimatorParameters::StringToHash("Attack"));
  // "Moving" is the third state, index 2, and stands after "Strike" in the file. Such names can
  // therefore be resolved only once all states are known.
  EXPECT_EQ(strike.thenState, 2) << "then may name a later state";
  ASSERT_EQ(set->states[1].when.size(), 2u);
  EXPECT_EQ(set->states[2].blend.size(), 2u);
}

// Each bad file gives one problem naming the field; the message says what is expected.
TEST(AnimationReaderTest, EachMistakeIsReportedWithItsFieldAndWhatIsExpected) {
  // `problem` is a part of the expected line, so long lists of allowed names can be cut short.
  struct Case {
    std::string text;
    std::string problem;
  };
  // The paths count from 0. In "rotate[1][0]" the 1 is the second key and the 0 its time; [1] is
  // the value and [2] the ease. With keys at 0.5 and 0.2 the second one is at fault, because times
  // must rise. A clip with a mistake must still count as defined: kState names "Walk", and a
  // further "no clip" problem would break the check for exactly one.
  const std::vector<Case> cases = {
      {"{", "animations/Probe.json: not valid JSON"},
      {Set(kWalk, kState).replace(1, 0, R"("speed": 2, )"), "speed: unknown field (expected description, model"},
      {Set(R"({"Walk": {"length": -1, "tracks": [{"part": "Leg", "rotate": {"wave": [1, 0, 0], "period": 1}}]}})",
           kState),
       "clips.Walk.length: must be above 0 seconds"},
      {Set(R"({"Walk": {"tracks": [{"part": "Leg", "rotate": {"wave": [1, 0, 0], "period": 1}}]}})", kState),
       "clips.Walk.length: missing: its keys end at 0 s or it has waves only, so it needs a length"},
      {Set(R"({"Walk": {"tracks": []}})", kState), "clips.Walk.tracks: expected a list of tracks, at least one"},
      {Set(R"({"Walk": {"tracks": [{"rotate": [[0, [0, 0, 0]], [1, [1, 0, 0]]]}]}})", kState),
       "clips.Walk.tracks[0].part: missing"},
      {Set(R"({"Walk": {"tracks": [{"part": "Leg"}]}})", kState),
       "clips.Walk.tracks[0]: needs one of rotate, move or scale"},
      {Set(R"({"Walk": {"tracks": [{"part": "Leg", "rotate": [[0, [0, 0, 0]]], "move": [[1, [0, 0, 0]]]}]}})", kState),
       "clips.Walk.tracks[0]: only one of rotate, move or scale"},
      {Set(R"({"Walk": {"tracks": [{"part": "Leg", "rotate": [[1, [0, 0, 0]]], "turn": 1}]}})", kState),
       "clips.Walk.tracks[0].turn: unknown field"},
      {Set(R"({"Walk": {"tracks": [{"part": "Leg", "rotate": [[0, [0, 0]]]}]}})", kState),
       "clips.Walk.tracks[0].rotate[0][1]: expected three numbers [x, y, z]"},
      {Set(R"({"Walk": {"tracks": [{"part": "Leg", "rotate": [[0.5, [0, 0, 0]], [0.2, [1, 0, 0]]]}]}})", kState),
       "clips.Walk.tracks[0].rotate[1][0]: times must rise from key to key"},
      {Set(R"({"Walk": {"tracks": [{"part": "Leg", "rotate": [[0, [0, 0, 0]], [1, [1, 0, 0], "Bouncy"]]}]}})", kState),
       "clips.Walk.tracks[0].rotate[1][2]: unknown ease 'Bouncy' (expected Linear, InSine"},
      {Set(R"({"Walk": {"length": 1, "tracks": [{"part": "Leg", "rotate": {"wave": [1, 0, 0], "period": 0}}]}})",
           kState),
       "clips.Walk.tracks[0].rotate.period: must be above 0 seconds"},
      {Set(kWalk, "[]"), "states: expected a list of states, at least one"},
      {Set(kWalk, R"([{"clip": "Walk"}])"), "states[0].name: missing"},
      {Set(kWalk, R"([{"name": "A", "clip": "Walk"}, {"name": "A", "clip": "Walk"}])"),
       "states[1].name: a state named 'A' comes earlier"},
      {Set(kWalk, R"([{"name": "A", "clip": "Run"}])"), "states[0].clip: no clip 'Run' in clips"},
      {Set(kWalk, R"([{"name": "A"}])"), "states[0]: needs either a clip or a blend"},
      {Set(kWalk, R"([{"name": "A", "blend": {"param": "Speed", "clips": [["Walk", 0]]}}])"),
       "states[0].blend.clips: expected at least two [\"Clip\", value] pairs"},
      {Set(kWalk, R"([{"name": "A", "blend": {"param": "Speed", "clips": [["Walk", 1], ["Walk", 1]]}}])"),
       "states[0].blend.clips[1][1]: values must rise from clip to clip"},
      {Set(kWalk, R"([{"name": "A", "clip": "Walk", "when": {"Speed": "fast"}}])"),
       "states[0].when.Speed: expected true, false, a number, {\"above\": n} or {\"below\": n}"},
      {Set(kWalk, R"([{"name": "A", "clip": "Walk", "hold": true}])"),
       "states[0].hold: only a state entered by a trigger (\"on\") ends"},
      {Set(kWalk, R"([{"name": "A", "clip": "Walk", "on": "Go", "then": "B"}])"), "states[0].then: no state 'B'"},
      {Set(kWalk, R"([{"name": "A", "clip": "Walk", "on": "Go", "fade": -1}])"),
       "states[0].fade: must be 0 or more seconds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::vector<std::string> problems = Problems(c.text);
    // One mistake must not set off others. On failure the first and last problem are printed, and
    // the empty list is handled first because it has neither.
    ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "no problem" : problems[0] + " / " + problems.back());
    EXPECT_THAT(problems[0], HasSubstr(c.problem));
    // rfind with position 0 looks at the start only, so this tests for a prefix.
    EXPECT_EQ(problems[0].rfind("animations/Probe.json: ", 0), 0u) << "names the file first";
  }
}

// The five are the length of 0, the empty part name, the track without any motion, the unknown
// clip "Run", and a "then" on a state that no trigger starts. Reading goes on after each, so an
// author sees them together.
TEST(AnimationReaderTest, AllMistakesOfAFileComeInOnePass) {
  EXPECT_EQ(Problems(Set(R"({"Walk": {"length": 0, "tracks": [{"part": ""}]}})",
                         R"([{"name": "A", "clip": "Run"}, {"name": "B", "clip": "Walk", "then": "A"}])"))
                .size(),
            5u);
}

TEST(AnimationReaderTest, TracksMustMoveTheModelsOwnParts) {
  AssetProblems problems;
  // The model and the animation report into the same list, so the count of one at the end also
  // shows that both files were read without a problem.
  auto model = engine::ModelReader::Parse(R"({"parts": [{"name": "Leg", "shape": "box"}]})", "Probe",
                                          "models/Probe.json", problems);
  // "Leg" is a part of the model, "." is accepted although no part has that name, and "Arm" does
  // not exist.
  auto set = AnimationReader::Parse(
      Set(R"({"Walk": {"tracks": [{"part": "Leg", "rotate": [[1, [0, 0, 0]]]}, {"part": ".", "scale": [[1, [1, 1, 1]]]},
                                  {"part": "Arm", "rotate": [[1, [0, 0, 0]]]}]}})",
          kState),
      "Probe", "animations/Probe.json", problems);
  // Parse accepts "Arm" because it does not know the model. Both results are dereferenced next, so
  // the test stops here if one is absent.
  ASSERT_TRUE(model && set);
  AnimationReader::CheckParts(*set, *model, problems);
  ASSERT_EQ(problems.size(), 1u);
  // The problem points into the animation file, not the model, and tracks[2] is the third track.
  EXPECT_EQ(problems[0].Text(),
            "animations/Probe.json: clips.Walk.tracks[2].part: model 'Probe' has no part or anchor 'Arm'");
}

}  // namespace
