/*
 * Covers the difficulty curve from its JSON text to the value a caller gets. The first tests use
 * DifficultyCurve alone: evaluation, the messages for malformed input and the shipped file. The
 * fixture then puts a GameLevelManager into a world and checks that its static GetDiff and the one
 * of NpcDifficulty follow that manager's curve, and that the identity curve applies when there is
 * no manager or its file cannot be read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/DataTestSupport.h"
#include "data/json/ContentError.h"
#include "engine/storage/AssetsFolder.h"
#include "flow/DifficultyCurve.h"
#include "flow/GameLevelManager.h"
#include "npc/NpcDifficulty.h"
#include "support/ScopedFolderOverride.h"
#include "support/WorldTest.h"

namespace {

using Interpolation = DifficultyCurve::Interpolation;

// The path is only a label here: no file is opened, and the error messages begin with it.
DifficultyCurve Parse(const std::string& text) {
  return DifficultyCurve::Read(nlohmann::json::parse(text), "data/difficulty.json");
}

TEST(DifficultyCurve, EvaluatesBetweenAndBeyondItsKeys) {
  const DifficultyCurve linear({{0.f, 1.f}, {0.5f, 2.f}, {1.f, 0.f}}, Interpolation::Linear);
  const DifficultyCurve smooth({{0.f, 1.f}, {0.5f, 2.f}, {1.f, 0.f}}, Interpolation::Smooth);
  struct Case {
    float time;
    float linear;
    float smooth;
  };
  // Times outside the keys take the nearest end value. At 0.125 a quarter of the first segment has
  // passed: linear gives 1 + 0.25 = 1.25, while smooth eases the quarter to 3 * 0.25^2 - 2 *
  // 0.25^3 = 0.15625 and gives 1.15625.
  const std::vector<Case> cases = {
      {-1.f, 1.f, 1.f}, {0.f, 1.f, 1.f},   {0.125f, 1.25f, 1.15625f}, {0.25f, 1.5f, 1.5f},
      {0.5f, 2.f, 2.f}, {0.75f, 1.f, 1.f}, {1.f, 0.f, 0.f},           {2.f, 0.f, 0.f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(linear.Evaluate(c.time), c.linear, 1e-5f) << "linear at " << c.time;
    EXPECT_NEAR(smooth.Evaluate(c.time), c.smooth, 1e-5f) << "smooth at " << c.time;
  }
  // A single key makes the curve constant, with no segment to interpolate in.
  EXPECT_FLOAT_EQ(DifficultyCurve({{0.3f, 0.7f}}, Interpolation::Smooth).Evaluate(0.9f), 0.7f);
}

TEST(DifficultyCurve, ReadsKeysAndNamesTheFieldAtFault) {
  const DifficultyCurve curve =
      Parse(R"({"interpolation": "smooth", "keys": [{"time": 0, "value": 0.5}, {"time": 1, "value": 2}]})");
  EXPECT_EQ(curve.interpolation(), Interpolation::Smooth);
  ASSERT_EQ(curve.keys().size(), 2u);
  EXPECT_FLOAT_EQ(curve.keys()[1].value, 2.f);

  struct Case {
    const char* json;
    const char* message;
  };
  // Each text has one fault, except the last: its keys are empty too, yet the unknown field is the
  // one reported, which fixes the order of the two checks.
  const std::vector<Case> cases = {
      {R"([1, 2])", "data/difficulty.json: the file: expected an object"},
      {R"({"keys": [{"time": 0, "value": 0}]})", "data/difficulty.json: field 'interpolation' is missing"},
      {R"({"interpolation": "cubic", "keys": [{"time": 0, "value": 0}]})",
       "data/difficulty.json: field 'interpolation': expected one of linear, smooth, found \"cubic\""},
      {R"({"interpolation": "linear", "keys": []})", "data/difficulty.json: field 'keys' needs at least one key"},
      {R"({"interpolation": "linear", "keys": [{"time": 0, "value": 0}, 3]})",
       "data/difficulty.json: field 'keys[1]': expected an object"},
      {R"({"interpolation": "linear", "keys": [{"time": 0}]})",
       "data/difficulty.json: field 'keys[0].value' is missing"},
      {R"({"interpolation": "linear", "keys": [{"time": 1.5, "value": 0}]})", "field 'keys[0].time'"},
      {R"({"interpolation": "linear", "keys": [{"time": 0.5, "value": 0}, {"time": 0.5, "value": 1}]})",
       "data/difficulty.json: field 'keys[1].time' must be later than the key before it (0.5)"},
      {R"({"interpolation": "linear", "keys": [{"time": 0, "value": 0, "tangent": 1}]})",
       "field 'keys[0].tangent' is not a field of a curve key"},
      {R"({"interpolation": "linear", "keys": [], "extra": 1})", "field 'extra' is not a field"},
  };
  for (const Case& c : cases) {
    try {
      Parse(c.json);
      // Reached only when Parse did not throw. An exception of another type is not caught here and
      // fails the test through gtest.
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(DifficultyCurve, ShippedCurveIsValidAndRises) {
  const DifficultyCurve curve =
      DifficultyCurve::ReadFile(engine::AssetsFolder::File(GameLevelManager::kCurveFile), GameLevelManager::kCurveFile);
  float last = curve.Evaluate(0.f);
  // Samples the curve in steps of 0.05 over its whole time range. Equal neighbours pass, so flat
  // stretches are allowed but a drop is not.
  for (int i = 1; i <= 20; ++i) {
    const float value = curve.Evaluate(static_cast<float>(i) / 20.f);
    EXPECT_GE(value, last) << "at " << i / 20.f;
    last = value;
  }
}

class GameLevelManagerTest : public WorldTest {
 protected:
  // Builds the manager on an inactive object, so that both fields are set before activation, when
  // the manager reads its curve file. With an empty file name the curve passed in stays in use.
  GameLevelManager& MakeManager(const std::string& curveFile, const DifficultyCurve& curve = {}) {
    engine::GameObject& go = Make("GameLevelManager");
    go.SetActive(false);
    GameLevelManager& manager = go.AddComponent<GameLevelManager>();
    manager.curveFile = curveFile;
    manager.difficult = curve;
    go.SetActive(true);
    return manager;
  }
};

TEST_F(GameLevelManagerTest, GetDiffClampsTheProcessAndServesTheNpcsTheSameCurve) {
  EXPECT_FLOAT_EQ(GameLevelManager::GetDiff(2.f, 4.f, 0.25f), 2.5f) << "identity curve without a manager";
  GameLevelManager& manager =
      MakeManager("", DifficultyCurve({{0.f, 0.f}, {0.5f, 0.2f}, {1.f, 0.5f}}, Interpolation::Linear));
  struct Case {
    float process;
    float diff;
  };
  // The result is 2 + (4 - 2) * curve(process). A process of 0.5 gives 2 + 2 * 0.2 = 2.4, and 1.5
  // counts as 1 and gives 2 + 2 * 0.5 = 3.
  const std::vector<Case> cases = {{1.5f, 3.f}, {1.f, 3.f}, {0.5f, 2.4f}, {0.f, 2.f}, {-2.f, 2.f}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(GameLevelManager::GetDiff(2.f, 4.f, c.process), c.diff) << c.process;
    EXPECT_FLOAT_EQ(NpcDifficulty::GetDiff(2.f, 4.f, c.process), c.diff) << c.process;
  }
  world->Destroy(manager.gameObject());
  Frames(1);
  EXPECT_FLOAT_EQ(NpcDifficulty::GetDiff(2.f, 4.f, 0.25f), 2.5f) << "back to the identity once the manager is gone";
}

TEST_F(GameLevelManagerTest, ABadCurveFileLogsOneErrorAndKeepsTheIdentity) {
  TempFolder folder;
  const std::filesystem::path root(folder.path());
  std::filesystem::create_directories(root / "data");
  std::ofstream(root / "data/difficulty.json") << R"({"interpolation": "linear", "keys": [{"time": "x"}]})";
  // Must be in place before MakeManager, which triggers the load. Being declared after the folder,
  // it is also destroyed first, so the override ends before the folder object does.
  ScopedFolderOverride assets{ScopedFolderOverride::Folder::Assets, folder.path()};
  log.ExpectContaining(engine::LogLevel::Error, "[GameLevelManager] data/difficulty.json: field 'keys[0].time'");
  MakeManager(GameLevelManager::kCurveFile);
  // The curve from MakeManager's default argument survives the failed load, so 0.3 maps to itself.
  EXPECT_FLOAT_EQ(GameLevelManager::GetDiff(0.f, 1.f, 0.3f), 0.3f);
}

}  // namespace
