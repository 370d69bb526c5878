/*
 * Runs JSON text through ModelReader::Parse, and one absent path through ModelReader::Load, then
 * checks the model returned or the problems collected. The caller hands in an empty AssetProblems:
 * a good file gives a model, while a bad one gives a false result and entries holding a file
 * label, the path of the field and a message. The good case pins down defaults and how anchors
 * join the part list. The bad cases pin down where each problem points and how many there are, so
 * one mistake must not set off follow-on problems.
 */
#include "engine/render/ModelReader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::AssetProblems;
using engine::ModelReader;
using engine::PrimitiveMesh;

// Parse gets its text directly, so this path is just a label that must come back unchanged in a
// problem's file field.
constexpr const char* kFile = "models/Probe.json";

TEST(ModelReader, ReadsPartsAnchorsAndColourSlots) {
  AssetProblems problems;
  auto model = ModelReader::Parse(R"({
    "description": "a probe",
    "colors": {"primary": "#FF0000", "trim": [0, 0.5, 1]},
    "parts": [
      {"name": "Body", "pivot": [0, 0.3, 0], "shape": "capsule", "center": [0, 0.4, 0], "size": [0.7, 0.4, 0.6],
       "color": "primary", "shadowBlob": 0.45, "material": "BodyMat"},
      {"name": "Arm", "parent": "Body", "pivot": [0.4, 0.2, 0], "rotation": [0, 0, -20], "shape": "cylinder",
       "shapeRotation": [90, 0, 0], "color": "#00FF0080", "detail": "low", "unlit": true},
      {"name": "Group", "parent": "Body"}
    ],
    "anchors": [{"name": "Hand", "parent": "Arm", "pivot": [0, -0.3, 0]}]
  })",
                                  "Probe", kFile, problems);
  // The checks below dereference the model, so a failed parse has to end the test here; the first
  // problem's text then says why.
  ASSERT_TRUE(model) << (problems.empty() ? "" : problems.front().Text());
  EXPECT_EQ(model->name, "Probe");
  // Parts and anchors share one list with the anchors last: three parts and one anchor give 4, and
  // the anchor sits at index 3.
  ASSERT_EQ(model->parts.size(), 4u);
  const engine::ModelPart& body = model->parts[0];
  EXPECT_EQ(body.shape, PrimitiveMesh::Capsule);
  EXPECT_EQ(body.center, glm::vec3(0, 0.4f, 0));
  // The slot name is kept beside the colour it resolves to: "primary" is #FF0000, which becomes
  // (1, 0, 0, 1) with full alpha.
  EXPECT_EQ(body.colorSlot, "primary");
  EXPECT_EQ(body.color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(body.shadowBlob, 0.45f);
  EXPECT_EQ(body.material, "BodyMat");
  const engine::ModelPart& arm = model->parts[1];
  EXPECT_EQ(arm.parent, "Body");
  EXPECT_EQ(arm.rotation, glm::vec3(0, 0, -20));
  EXPECT_EQ(arm.shapeRotation, glm::vec3(90, 0, 0));
  EXPECT_EQ(arm.size, glm::vec3(1.f));  // the primitive's own size unless given
  // A colour written out in the part itself belongs to no slot.
  EXPECT_TRUE(arm.colorSlot.empty());
  // The alpha byte 80 is hexadecimal for 128, and 128 / 255 is about 0.502, hence the tolerance
  // around 0.5.
  EXPECT_NEAR(arm.color.w, 0.5f, 0.01f);
  EXPECT_TRUE(arm.lowDetail);
  EXPECT_TRUE(arm.unlit);
  EXPECT_FALSE(model->parts[2].shape);  // a bare node
  EXPECT_TRUE(model->parts[3].anchor);
  EXPECT_EQ(model->parts[3].parent, "Arm");
  // The slot lists three numbers, so alpha is filled in as 1.
  EXPECT_EQ(*model->FindColor("trim"), glm::vec4(0, 0.5f, 1, 1));
}

// Each mistake is one problem naming the file and the field, and the model is not kept.
TEST(ModelReader, EveryMistakeNamesItsField) {
  struct Case {
    const char* parts;  // the "parts" value, or a whole file when it starts with '!'
    const char* where;
    const char* message;  // a part of the message
  } cases[] = {
      {R"([{"name": "A", "shape": "cube"}])", "parts[0].shape", "unknown shape 'cube'"},
      {R"([{"shape": "box"}])", "parts[0].name", "missing"},
      {R"([{"name": "", "shape": "box"}])", "parts[0].name", "must not be empty"},
      {R"([{"name": "A/B", "shape": "box"}])", "parts[0].name", "must not contain '/'"},
      {R"([{"name": "A", "shape": "box"}, {"name": "A", "shape": "box"}])", "parts[1].name", "comes earlier"},
      {R"([{"name": "A", "parent": "B", "shape": "box"}, {"name": "B"}])", "parts[0].parent", "no part 'B' before"},
      {R"([{"name": "A", "parent": "A"}])", "parts[0].parent", "its own parent"},
      {R"([{"name": "A", "shape": "box", "size": [1, 0, 1]}])", "parts[0].size", "above 0"},
      {R"([{"name": "A", "shape": "box", "pivot": [1, 2]}])", "parts[0].pivot", "three numbers"},
      {R"([{"name": "A", "shape": "box", "rotation": "up"}])", "parts[0].rotation", "three numbers"},
      {R"([{"name": "A", "shape": "box", "color": "teal-ish"}])", "parts[0].color", "no colour slot 'teal-ish'"},
      {R"([{"name": "A", "shape": "box", "color": [1, 2, 0]}])", "parts[0].color", "from 0 to 1"},
      {R"([{"name": "A", "shape": "box", "detail": "high"}])", "parts[0].detail", "\"low\""},
      {R"([{"name": "A", "shape": "box", "shadowBlob": -1}])", "parts[0].shadowBlob", "radius above 0"},
      {R"([{"name": "A", "shape": "box", "unlit": 1}])", "parts[0].unlit", "true or false"},
      {R"([{"name": "A", "size": [1, 1, 1]}])", "parts[0].size", "only a part with a shape"},
      {R"([{"name": "A", "shape": "box", "colour": "red"}])", "parts[0].colour", "unknown field"},
      {R"([])", "parts", "at least one part"},
      {R"({"name": "A"})", "parts", "list of parts"},
      {R"(!{"colors": {}})", "parts", "missing"},
      {R"(!{"parts": [{"name": "A"}], "colors": {"main": "#GG0000"}})", "colors.main", "no colour"},
      {R"(!{"parts": [{"name": "A"}], "anchors": [{"name": "H", "shape": "box"}]})", "anchors[0].shape",
       "unknown field"},
      {R"(!{"parts": [{"name": "A"}], "scale": 2})", "scale", "unknown field"},
      {R"(!{"parts": [{"name": "A"}],})", "", "not valid JSON"},
      {R"(![1, 2])", "", "expected an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parts);
    // A leading '!' is skipped and the rest is used as the whole file. Other values are wrapped,
    // so [] is parsed as {"parts": []}.
    const std::string text =
        c.parts[0] == '!' ? std::string(c.parts + 1) : std::string(R"({"parts": )") + c.parts + "}";
    AssetProblems problems;
    EXPECT_FALSE(ModelReader::Parse(text, "Probe", kFile, problems));
    // A wrong count returns from the test function, so the cases after it are not tried.
    ASSERT_EQ(problems.size(), 1u) << problems.back().Text();
    EXPECT_EQ(problems[0].file, kFile);
    EXPECT_EQ(problems[0].where, c.where);
    EXPECT_NE(problems[0].message.find(c.message), std::string::npos) << problems[0].Text();
  }
}

// Reading goes on after a mistake, and problems come in file order, parts before anchors. Part A
// is faulted for its shape, yet its name still counts as taken, which is why the anchor named A
// gives the third problem.
TEST(ModelReader, AllMistakesOfAFileComeInOnePass) {
  AssetProblems problems;
  EXPECT_FALSE(ModelReader::Parse(R"({"parts": [{"name": "A", "shape": "cube"}, {"name": "B", "shape": "box",
                                  "size": [0, 1, 1]}], "anchors": [{"name": "A"}]})",
                                  "Probe", kFile, problems));
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_EQ(problems[0].where, "parts[0].shape");
  EXPECT_EQ(problems[1].where, "parts[1].size");
  EXPECT_EQ(problems[2].where, "anchors[0].name");
  EXPECT_EQ(problems[2].Text(), "models/Probe.json: anchors[0].name: a part or anchor named 'A' comes earlier");
}

// Load takes the path to open and the label to report separately; the problem carries the label,
// not the path on disk.
TEST(ModelReader, AMissingFileIsOneProblem) {
  AssetProblems problems;
  EXPECT_FALSE(ModelReader::Load("/nonexistent/crewfall/Probe.json", kFile, problems));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].file, kFile);
  EXPECT_NE(problems[0].message.find("cannot be read"), std::string::npos);
}

}  // namespace
