// The stage camera's framing per game state as the authored rig plays it: closer under the main menu, higher and
// steeper over a vote or the end of a stage, the rig's own offset in play; each framing still centred on the rig
// (the player it follows), reached by a glide rather than a cut.
#include <gtest/gtest.h>

#include <functional>

#include "app/GameContent.h"
#include "characters/CameraController.h"
#include "core/GameStateManager.h"
#include "engine/input/Input.h"
#include "engine/templates/TemplateLibrary.h"
#include "support/WorldTest.h"

namespace {

class CameraFramingTest : public WorldTest {
 protected:
  CameraFramingTest() {
    world->system<engine::Input>();
    Make("GameManager").AddComponent<GameStateManager>();
    LoadAuthoredContent(*world);
    engine::GameObject* rigTemplate = engine::TemplateLibrary::Of(*world).Find("CameraRig");
    EXPECT_NE(rigTemplate, nullptr);
    if (rigTemplate)
      camera = &world->Instantiate(*rigTemplate).GetComponent<CameraController>()->gameCamera->transform();
    Frames(1);
  }
  // Where the camera's line of sight meets the floor, in the rig's space.
  glm::vec3 AimedAt() const {
    const glm::vec3 eye = camera->localPosition();
    const glm::vec3 look = camera->localRotation() * glm::vec3(0, 0, 1);
    return eye + look * (-eye.y / look.y);
  }

  engine::Transform* camera = nullptr;
};

TEST_F(CameraFramingTest, EachStatesFramingStaysOnTheRigAndIsReachedByAGlide) {
  ASSERT_NE(camera, nullptr);
  const glm::vec3 rest = camera->localPosition();
  struct Case {
    const char* state;
    std::function<void()> request;
    float distanceVersusRest;  // > 1 farther, < 1 closer
  };
  const Case cases[] = {{"Idle", [] { GameStateManager::Idle(); }, 0.6f},
                        {"Voting", [] { GameStateManager::Voting(); }, 1.05f},
                        {"Play", [] { GameStateManager::Play(); }, 1.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    const glm::vec3 before = camera->localPosition();
    c.request();
    Frames(6);
    const glm::vec3 during = camera->localPosition();
    Frames(90);
    const glm::vec3 after = camera->localPosition();
    if (glm::length(after - before) > 0.5f) {
      EXPECT_GT(glm::length(during - before), 0.01f) << "on its way";
      EXPECT_GT(glm::length(after - during), 0.5f) << "not there at once";
    }
    const float ratio = glm::length(after) / glm::length(rest);
    if (c.distanceVersusRest < 1.f) {
      EXPECT_LT(ratio, c.distanceVersusRest);
    } else if (c.distanceVersusRest > 1.f) {
      EXPECT_GT(ratio, c.distanceVersusRest);
    } else {
      EXPECT_NEAR(ratio, 1.f, 1e-3f);
    }
    const glm::vec3 aim = AimedAt();
    EXPECT_LT(glm::length(glm::vec2(aim.x, aim.z)), 0.8f) << "still centred on the player";
  }
}

}  // namespace
