/*
 * Checks the way from model JSON to game objects: ModelReader parses the text, ModelLibrary keeps
 * the definition for a world, and ModelBuilder creates the object tree from it by name or from the
 * definition itself. A model therefore has to be in the library before it can be built by name.
 * Most tests use one small arm model whose positions are easy to work out by hand. The last test
 * loads the real asset folder and applies rules to each model in it.
 */
#include "engine/render/ModelBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/ModelReader.h"
#include "support/WorldTest.h"

namespace {

using engine::GameObject;
using engine::MeshRenderer;
using engine::ModelBuilder;

class ModelBuilderTest : public WorldTest {
 protected:
  // Parses the text and registers it in this world's library under the name Probe, which the tests
  // then pass to Build.
  const engine::ModelDefinition& Add(const char* text) {
    engine::AssetProblems problems;
    auto model = engine::ModelReader::Parse(text, "Probe", "models/Probe.json", problems);
    // front() is evaluated only when the expectation fails, and then the list has at least one
    // entry.
    EXPECT_TRUE(problems.empty()) << problems.front().Text();
    return engine::ModelLibrary::Of(*world).Add(*model);
  }
  // The fourth column of the draw matrix is where the mesh's own origin lands in the world, which
  // is the middle of the drawn shape. The part must have a renderer, so anchors cannot be passed.
  static glm::vec3 WorldCenter(GameObject& part) {
    return glm::vec3(part.GetComponent<MeshRenderer>()->drawMatrix()[3]);
  }
};

// Pivots are relative to the parent. The body's pivot at height 1 with size 2 spans y 0..2. The
// arm's pivot is at (0.5, 1.5, 0) in the world, its shape is centred 0.5 below that, and the hand
// is 1 below it.
constexpr const char* kArmModel = R"({
  "colors": {"primary": "#FF0000", "accent": "#0000FF"},
  "parts": [
    {"name": "Body", "pivot": [0, 1, 0], "shape": "box", "size": [1, 2, 1], "color": "primary"},
    {"name": "Arm", "parent": "Body", "pivot": [0.5, 0.5, 0], "shape": "box", "center": [0, -0.5, 0],
     "size": [0.2, 1, 0.2], "color": "accent"}
  ],
  "anchors": [{"name": "Hand", "parent": "Arm", "pivot": [0, -1, 0]}]
})";

TEST_F(ModelBuilderTest, PartsNestUnderTheirParentsAtTheirPivotsWithUnscaledObjects) {
  Add(kArmModel);
  GameObject* model = ModelBuilder::Build(*world, "Probe", nullptr, {}, "Robot");
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->name(), "Robot");
  GameObject* body = ModelBuilder::FindPart(*model, "Body");
  GameObject* arm = ModelBuilder::FindPart(*model, "Arm");
  GameObject* hand = ModelBuilder::FindPart(*model, "Hand");
  ASSERT_TRUE(body && arm && hand);
  // Parts hang from each other as the parent names say, not side by side under the root.
  EXPECT_EQ(arm->transform().parent(), &body->transform());
  EXPECT_EQ(hand->transform().parent(), &arm->transform());
  EXPECT_EQ(hand->GetComponent<MeshRenderer>(), nullptr);  // an anchor draws nothing
  // The body's size stays on its renderer: the arm under it is not stretched.
  EXPECT_EQ(body->transform().lossyScale(), glm::vec3(1.f));
  // The shape's middle is 1.5 - 0.5 = 1 high and the hand 1.5 - 1 = 0.5. Had the body's height of
  // 2 scaled its children, both would be off.
  EXPECT_NEAR(glm::distance(WorldCenter(*arm), glm::vec3(0.5f, 1.f, 0.f)), 0.f, 1e-5f);
  EXPECT_NEAR(glm::distance(hand->transform().position(), glm::vec3(0.5f, 0.5f, 0.f)), 0.f, 1e-5f);
}

TEST_F(ModelBuilderTest, TurningAPartSwingsItsShapeAndChildrenAboutItsPivot) {
  Add(kArmModel);
  GameObject& model = *ModelBuilder::Build(*world, "Probe");
  GameObject& arm = *ModelBuilder::FindPart(model, "Arm");
  arm.transform().SetLocalEulerAngles({-90, 0, 0});  // raise the arm forward (pitching up)
  // The shoulder stays; the arm's middle and the hand swing from hanging down to pointing along +z.
  EXPECT_NEAR(glm::distance(arm.transform().position(), glm::vec3(0.5f, 1.5f, 0.f)), 0.f, 1e-5f);
  // Turning -90 degrees about x takes (0, -0.5, 0) to (0, 0, 0.5), so the middle moves from below
  // the shoulder to in front of it. The hand, at twice the distance, ends at z = 1.
  EXPECT_NEAR(glm::distance(WorldCenter(arm), glm::vec3(0.5f, 1.5f, 0.5f)), 0.f, 1e-5f);
  EXPECT_NEAR(glm::distance(ModelBuilder::FindPart(model, "Hand")->transform().position(), glm::vec3(0.5f, 1.5f, 1.f)),
              0.f, 1e-5f);
}

TEST_F(ModelBuilderTest, ColourSlotsTakeTheCallersColoursAndKeepTheirDefaultsOtherwise) {
  Add(kArmModel);
  GameObject& plain = *ModelBuilder::Build(*world, "Probe");
  // Both models come from one definition, so the plain one also shows that the caller's colours
  // stay with a single build.
  GameObject& green = *ModelBuilder::Build(*world, "Probe", nullptr, {{"primary", {0, 1, 0, 1}}});
  auto color = [](GameObject& m, const char* part) {
    return ModelBuilder::FindPart(m, part)->GetComponent<MeshRenderer>()->color;
  };
  EXPECT_EQ(color(plain, "Body"), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(color(green, "Body"), glm::vec4(0, 1, 0, 1));
  // Only primary was given, so the arm keeps the accent default of blue.
  EXPECT_EQ(color(green, "Arm"), glm::vec4(0, 0, 1, 1));
  EXPECT_TRUE(ModelBuilder::SetPartColor(green, "Arm", {1, 1, 1, 1}));
  EXPECT_EQ(color(green, "Arm"), glm::vec4(1, 1, 1, 1));
  EXPECT_FALSE(ModelBuilder::SetPartColor(green, "Hand", {1, 1, 1, 1}));  // no shape to colour
  // A name that matches no part gives false as well, not an error.
  EXPECT_FALSE(ModelBuilder::SetPartColor(green, "Tail", {1, 1, 1, 1}));
}

TEST_F(ModelBuilderTest, AnUnknownModelIsAnErrorLineAndNoObject) {
  // The expected line is announced before Build, because the error is logged during that call.
  log.Expect(engine::LogLevel::Error, "[Model] no model 'Dragon' (models/Dragon.json)");
  EXPECT_EQ(ModelBuilder::Build(*world, "Dragon"), nullptr);
}

// The models the game ships: each loads without a problem and draws at least one part standing on the floor.
TEST_F(ModelBuilderTest, TheShippedModelsLoadAndStandOnTheFloor) {
  // The macro has to expand to a string literal, as it is joined with the path at compile time.
  const std::string folder = CREWFALL_SOURCE_DIR "/assets/models";
  engine::AssetProblems problems;
  engine::ModelLibrary& library = engine::ModelLibrary::Of(*world);
  const int loaded = library.LoadFolder(folder, "models/", problems);
  // Each problem becomes its own failure and the test goes on, so one run lists them all.
  for (const engine::AssetProblem& p : problems) ADD_FAILURE() << p.Text();
  int files = 0;
  // Adds 1 for each .json file directly in the folder; subfolders are not searched. Comparing with
  // the loaded count reveals a file that was skipped.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) files += entry.path().extension() == ".json";
  EXPECT_EQ(loaded, files);
  for (const char* name : {"Crewmate", "Crate", "Table", "Barrel", "Console", "Vent", "Chest", "GoldCoin", "Knife",
                           "Katana", "Pistol", "Bazooka"})
    EXPECT_NE(library.Find(name), nullptr) << name;
  for (const std::string& name : library.names()) {
    GameObject& model = ModelBuilder::Build(*world, *library.Find(name));
    auto parts = model.GetComponentsInChildren<MeshRenderer>();
    ASSERT_FALSE(parts.empty()) << name;
    // Starts far above any real model so that the first part replaces it; the check above ensures
    // there is at least one part.
    float lowest = 1e9f;
    for (MeshRenderer* r : parts) lowest = std::min(lowest, r->worldBounds().min.y);
    // Props stand on the floor; weapons are held at their grip, the coin floats, outfits and hats sit on anchors.
    const bool worn = name.rfind("OF_", 0) == 0 || name.rfind("HAT_", 0) == 0 || name.rfind("Keeper", 0) == 0;
    // A new model that is held, worn or floating must be exempted here or by a prefix above,
    // otherwise it is expected to touch the floor.
    const bool standing = !worn && name != "GoldCoin" && name != "Knife" && name != "Katana" && name != "Pistol" &&
                          name != "Bazooka" && name != "Hands";
    if (standing) {
      // The lowest point may miss y = 0 by 0.02 in either direction, so sinking into the floor
      // fails just like hovering.
      EXPECT_NEAR(lowest, 0.f, 0.02f) << name;
    }
  }
  // What characters carry attaches to named anchors.
  GameObject& crew = *ModelBuilder::Build(*world, "Crewmate");
  // Renaming one of these in the asset would leave FindPart with nothing to return, and this is
  // where it shows.
  for (const char* anchor : {"Head", "Torso", "HandRight", "HandLeft"})
    EXPECT_NE(ModelBuilder::FindPart(crew, anchor), nullptr) << anchor;
}

}  // namespace
