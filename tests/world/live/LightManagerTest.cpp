// The lights-off darkness: fades in to 0.75 over half a second around the impostor, fades out and hides on reset, and
// starts again from nothing when the lights go off twice.
#include <gtest/gtest.h>

#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "support/WorldTest.h"
#include "world/live/LightManager.h"

namespace {

// Steps a LightManager through DoActive and DoReset and checks that its alpha, the helper object,
// the canvas overlay and the render system's LightOff record stay in agreement. The fixture adds
// the manager to an inactive object, so its references are set before it first wakes. Each test
// lets twenty frames pass before it acts, because waking already starts a fade-out that would
// otherwise still be running.
class LightManagerTest : public WorldTest {
 protected:
  LightManagerTest() {
    world->system<engine::RenderSystem>();
    impostor = &Make("Player");
    // The manager gets no reference to this object, so it has to find the impostor by itself.
    impostor->SetTag("Player");
    impostor->transform().SetPosition({3.f, 0.f, -2.f});
    engine::GameObject& object = Make("LightManager");
    object.SetActive(false);
    fake = &Make("CameraLightFake");
    overlay = &Make("LightCanvas").AddComponent<engine::CanvasGroup>();
    lights = &object.AddComponent<LightManager>();
    lights->cameraLightFake = fake;
    lights->lightCanvas = overlay;
    object.SetActive(true);
  }

  engine::LightOff& dark() { return world->system<engine::RenderSystem>().lightOff(); }

  engine::GameObject* impostor = nullptr;
  engine::GameObject* fake = nullptr;
  engine::CanvasGroup* overlay = nullptr;
  LightManager* lights = nullptr;
};

TEST_F(LightManagerTest, StartsHiddenAfterItsFirstFadeOut) {
  Frames(20);  // the 0.25 s fade of its creation
  EXPECT_FALSE(lights->shown());
  EXPECT_FALSE(fake->activeSelf());
  EXPECT_FALSE(overlay->gameObject().activeSelf());
  EXPECT_FALSE(dark().enabled);
}

TEST_F(LightManagerTest, LightsOffFadesTheDarknessInAroundTheImpostorAndResetFadesItOut) {
  Frames(20);
  lights->DoActive();
  EXPECT_TRUE(fake->activeSelf());
  EXPECT_TRUE(dark().enabled);
  EXPECT_EQ(dark().darkness, 0.f);
  // A frame is about 1/60 s, so 15 frames are roughly half of the 0.5 s fade; the 20 that follow
  // bring it to 35, past the 30 it needs.
  Frames(15);
  EXPECT_GT(lights->alpha(), 0.f);
  EXPECT_LT(lights->alpha(), LightManager::kDarkAlpha);
  Frames(20);
  EXPECT_FLOAT_EQ(lights->alpha(), LightManager::kDarkAlpha);
  EXPECT_FLOAT_EQ(dark().darkness, LightManager::kDarkAlpha);
  EXPECT_FLOAT_EQ(overlay->alpha, LightManager::kDarkAlpha);

  impostor->transform().SetPosition({-4.f, 0.f, 5.f});
  Frames(1);
  EXPECT_EQ(dark().center, glm::vec3(-4.f, 0.f, 5.f)) << "the lit circle follows the impostor";

  lights->DoReset();
  Frames(5);
  // Five frames are about 0.08 s of the 0.25 s fade-out, so the darkness must still count as
  // shown.
  EXPECT_TRUE(lights->shown()) << "still fading out";
  Frames(15);
  EXPECT_EQ(lights->alpha(), 0.f);
  EXPECT_FALSE(lights->shown());
  EXPECT_FALSE(fake->activeSelf());
  EXPECT_FALSE(dark().enabled);
}

TEST_F(LightManagerTest, LightsOffTwiceRestartsTheFadeInFromNothing) {
  Frames(20);
  lights->DoActive();
  Frames(20);
  const float halfway = lights->alpha();
  // Without some darkness here, the zero expected after the second DoActive would prove nothing.
  ASSERT_GT(halfway, 0.f);
  lights->DoActive();
  EXPECT_EQ(lights->alpha(), 0.f);
  EXPECT_TRUE(lights->shown());
  Frames(40);
  EXPECT_FLOAT_EQ(lights->alpha(), LightManager::kDarkAlpha);
}

TEST_F(LightManagerTest, LightsOffRightAfterAResetStaysDark) {
  Frames(20);
  lights->DoActive();
  Frames(40);
  lights->DoReset();
  // Two frames leave most of the fade-out still to run when the lights go off again.
  Frames(2);
  lights->DoActive();  // the unfinished fade-out completes first and must not hide the new darkness
  Frames(40);
  EXPECT_TRUE(lights->shown());
  EXPECT_TRUE(dark().enabled);
  EXPECT_FLOAT_EQ(lights->alpha(), LightManager::kDarkAlpha);
}

TEST_F(LightManagerTest, AResetWhileTheLightsAreOnIsHarmless) {
  Frames(20);
  // No DoActive came before, so there is no darkness to fade out.
  lights->DoReset();
  Frames(20);
  EXPECT_FALSE(lights->shown());
  EXPECT_EQ(lights->alpha(), 0.f);
}

}  // namespace
