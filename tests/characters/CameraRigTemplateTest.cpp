// The authored camera rig: it loads with every reference in place, and its fields of view are checked on reading.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/GameContent.h"
#include "characters/CameraController.h"
#include "engine/input/Input.h"
#include "engine/templates/TemplateLibrary.h"
#include "support/TempDir.h"
#include "support/WorldTest.h"

namespace {

// Loads rig templates from JSON and collects what the reader complains about in "problems", so
// that a test can demand either none or a particular one.
class CameraRigTemplateTest : public WorldTest {
 protected:
  CameraRigTemplateTest() {
    world->system<engine::Input>();
    // Must come before a load: the JSON names its components by type, such as "CameraController",
    // and the reader has to know them.
    RegisterGameComponents();
  }
  // Both the authored file and the temporary ones are read under the same asset name. Problems are
  // added to the member list, and the result can be null.
  engine::GameObject* Load(const std::string& path) {
    return engine::TemplateLibrary::Of(*world).LoadJsonFile(path, "templates/CameraRig.json", problems);
  }
  std::string ProblemTexts() const {
    std::string out;
    for (const auto& p : problems) out += p.Text() + "\n";
    return out;
  }
  engine::AssetProblems problems;
};

TEST_F(CameraRigTemplateTest, TheAuthoredRigWiresEveryPartAndTakesTheLandscapeFieldOfView) {
  engine::GameObject* rigTemplate = Load(CREWFALL_SOURCE_DIR "/assets/templates/CameraRig.json");
  ASSERT_NE(rigTemplate, nullptr) << ProblemTexts();
  EXPECT_TRUE(problems.empty()) << ProblemTexts();
  engine::GameObject& rig = world->Instantiate(*rigTemplate);
  auto* controller = rig.GetComponent<CameraController>();
  ASSERT_NE(controller, nullptr);
  ASSERT_TRUE(controller->gameCamera);
  EXPECT_TRUE(controller->gameCameraAnimator);
  EXPECT_TRUE(controller->positionConstraint);
  EXPECT_TRUE(controller->gameoverCameraAnim);
  EXPECT_TRUE(controller->gameoverCameraAnim2);
  EXPECT_TRUE(controller->shopCamera);
  EXPECT_TRUE(controller->minimapCamera);
  EXPECT_TRUE(controller->gameCamera->gameObject().CompareTag("MainCamera"));
  // Checking for a non-null reference would also accept a shop camera wired to the main camera's
  // object, so the two are compared.
  EXPECT_NE(controller->shopCamera.get(), &controller->gameCamera->gameObject());

  engine::Input::SetDeviceOrientation(engine::DeviceOrientation::LandscapeLeft);
  Frames();
  // Compared with the component's own field rather than a number, so the authored angle can be
  // tuned without touching this test.
  EXPECT_EQ(controller->gameCamera->fieldOfView, controller->landscapeFieldOfView);
  EXPECT_LT(controller->landscapeFieldOfView, controller->portraitFieldOfView) << "a wide screen needs less angle";
}

TEST_F(CameraRigTemplateTest, AFieldOfViewOutsideZeroToHalfATurnIsNamedAsTheProblem) {
  // 0 and 180 are the excluded ends of the range, -10 lies below it, and the quoted word is a JSON
  // string where a number belongs.
  for (const char* value : {"0", "-10", "180", "\"wide\""}) {
    SCOPED_TRACE(value);
    // The list belongs to the fixture and would otherwise still hold the previous value's problem,
    // letting this one pass unnoticed.
    problems.clear();
    TempDir temp("camera-rig");
    const std::string path = (temp / "CameraRig.json").string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream(path) << R"({"name": "CameraRig", "components": [{"type": "CameraController", "fields": {)"
                        << R"("landscapeFieldOfView": )" << value << "}}]}";
    Load(path);
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(ProblemTexts().find("landscapeFieldOfView"), std::string::npos) << ProblemTexts();
    EXPECT_NE(ProblemTexts().find("degrees"), std::string::npos) << ProblemTexts();
  }
}

}  // namespace
