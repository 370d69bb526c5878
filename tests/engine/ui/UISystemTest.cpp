/*
 * Checks which widget a screen point reaches and what a finger does to it over successive frames.
 * Raycasts go from the topmost canvas and sibling downwards and report both the graphic that was
 * hit and the handler that will react. Finger events are queued on the input state and take effect
 * when a frame runs, so each test queues, runs frames, then looks at the finger and the listeners.
 * A finger claimed by a widget is marked overUI; others stay free for gestures.
 */
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "UITestScene.h"
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIDriver.h"

namespace {

using engine::Input;

class UISystemTest : public EngineUITest {
 protected:
  engine::InputState& input() { return world->system<Input>().state(); }
  const engine::Finger* Finger(int id) { return input().GetFinger(id); }
  // Null has two meanings here: nothing was hit, or the hit graphic has no handler. Tests that
  // must tell them apart call Raycast themselves.
  engine::GameObject* HitObject(glm::vec2 p) {
    engine::Component* h = ui().Raycast(p).handler;
    return h ? &h->gameObject() : nullptr;
  }
};

TEST_F(UISystemTest, HitsTheTopmostTargetBySortingOrderThenHierarchy) {
  int clicks = 0;
  engine::Canvas& low = MakeCanvas("Low", 0);
  engine::Canvas& high = MakeCanvas("High", 5);
  engine::Button& under = MakeButton("Under", high.gameObject(), {200, 200}, {0, 0}, clicks);
  engine::Button& over = MakeButton("Over", high.gameObject(), {100, 100}, {0, 0}, clicks);  // later sibling
  engine::Button& other = MakeButton("Other", low.gameObject(), {1000, 500}, {0, 0}, clicks);

  // Over spans x 450..550 and Under 400..600, so 500 lies in both and 420 in Under alone. Other
  // fills the whole screen and is reached where the high canvas has nothing.
  EXPECT_EQ(HitObject({500, 250}), &over.gameObject());
  EXPECT_EQ(HitObject({420, 250}), &under.gameObject());
  EXPECT_EQ(HitObject({50, 50}), &other.gameObject());

  // Order is read at the time of the raycast, with no rebuild asked for. The list runs from lowest
  // to highest, so the front is the canvas drawn first.
  high.sortingOrder = -1;
  EXPECT_EQ(HitObject({500, 250}), &other.gameObject());
  EXPECT_EQ(ui().canvasesInOrder().front(), &high);

  // A picture without a handler still shields what lies under it; one that is no raycast target does not.
  high.sortingOrder = 5;
  engine::GameObject& cover = MakeBox("Cover", high.gameObject(), {1000, 500});
  engine::UISystem::Hit hit = ui().Raycast({500, 250});
  EXPECT_EQ(hit.graphic, cover.GetComponent<engine::Graphic>());
  // The search stops at the cover and does not go on to the buttons below, which is why the
  // handler is null.
  EXPECT_EQ(hit.handler, nullptr);
  cover.GetComponent<engine::Image>()->raycastTarget = false;
  EXPECT_EQ(HitObject({500, 250}), &over.gameObject());
}

TEST_F(UISystemTest, FadeGroupsAndInactiveObjectsChangeWhatIsHit) {
  int clicks = 0;
  engine::Canvas& canvas = MakeCanvas("Canvas");
  MakeButton("Back", canvas.gameObject(), {400, 400}, {0, 0}, clicks);
  engine::GameObject& popup = MakeBox("Popup", canvas.gameObject(), {300, 300}, {0, 0}, false);
  engine::Button& ok = MakeButton("Ok", popup, {100, 100}, {0, 0}, clicks);

  EXPECT_EQ(HitObject({500, 250})->name(), "Ok");
  auto& group = popup.AddComponent<engine::CanvasGroup>();
  // Set on the popup, yet it takes the button inside out of the raycast, so the hit falls through
  // to Back.
  group.blocksRaycasts = false;
  EXPECT_EQ(HitObject({500, 250})->name(), "Back");

  group.blocksRaycasts = true;
  group.interactable = false;  // still hit, but not usable
  // A disabled button keeps blocking what lies behind it; otherwise a press on it would reach
  // Back.
  EXPECT_EQ(HitObject({500, 250}), &ok.gameObject());
  EXPECT_FALSE(ok.IsInteractable());

  group.interactable = true;
  popup.SetActive(false);
  EXPECT_EQ(HitObject({500, 250})->name(), "Back");
  ok.gameObject().SetActive(true);  // active itself, but under an inactive panel
  EXPECT_EQ(HitObject({500, 250})->name(), "Back");
}

TEST_F(UISystemTest, FingerOnAWidgetIsClaimedAndClicksOnRelease) {
  int clicks = 0, otherClicks = 0;
  engine::Canvas& canvas = MakeCanvas("Canvas");
  // Screen x/y ranges: Attack 750..850 x 200..300, Other 150..250 x 200..300, Off 450..550 x 350..450.
  engine::Button& button = MakeButton("Attack", canvas.gameObject(), {100, 100}, {300, 0}, clicks);
  MakeButton("Other", canvas.gameObject(), {100, 100}, {-300, 0}, otherClicks);
  engine::Button& off = MakeButton("Off", canvas.gameObject(), {100, 100}, {0, 150}, clicks);
  off.interactable = false;
  MakeBox("Picture", canvas.gameObject(), {100, 100}, {0, -150});
  Frames(1);

  input().QueueFingerDown(1, {800, 250});
  Frames(1);
  ASSERT_NE(Finger(1), nullptr);
  EXPECT_TRUE(Finger(1)->overUI);
  EXPECT_TRUE(button.isPressed());
  // Going down only arms the button; the click belongs to the release.
  EXPECT_EQ(clicks, 0);
  // A few pixels of drift are fine, as (805, 255) still lies inside the button.
  input().QueueFingerUp(1, {805, 255});
  Frames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button.isPressed());

  // Down on one button, lifted over another: nobody is clicked.
  input().QueueFingerDown(2, {800, 250});
  // All three events land in one frame and must be handled in order, with the release tested at
  // its own position.
  input().QueueFingerMove(2, {200, 250});
  input().QueueFingerUp(2, {200, 250});
  Frames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(otherClicks, 0);

  // Empty screen, a disabled button and a plain picture leave the finger to the gestures.
  const glm::vec2 spots[] = {{500, 250}, {500, 400}, {500, 100}};
  for (glm::vec2 spot : spots) {
    input().QueueFingerDown(3, spot);
    Frames(1);
    ASSERT_NE(Finger(3), nullptr);
    EXPECT_FALSE(Finger(3)->overUI) << spot.x << "," << spot.y;
    input().QueueFingerUp(3, spot);
    // The same finger id is used again on the next pass, so the release has to be worked off
    // first.
    Frames(2);
  }
  EXPECT_EQ(clicks, 1);

  // A tap queued between two frames (down and up in the same frame) clicks too.
  engine::UIDriver::Tap(*world, {800, 250});
  Frames(1);
  EXPECT_EQ(clicks, 2);
}

TEST_F(UISystemTest, TouchPanelHearsPointerDownsWithTheirPositionWhileActive) {
  engine::Canvas& canvas = MakeCanvas("Canvas");
  engine::GameObject& panel = MakeBox("TouchPanel", canvas.gameObject(), {0, 0});
  // Replaces the zero size given above: the panel now covers the whole canvas, so any point on the
  // screen hits it.
  engine::RectTransform::Of(panel).Stretch();
  panel.GetComponent<engine::Image>()->color = glm::vec4(0.f);  // invisible, still hit
  std::vector<glm::vec2> downs;
  panel.AddComponent<engine::PointerDownHandler>().onPointerDown.AddListener(
      this, [&](const engine::PointerEventData& e) { downs.push_back(e.position); });

  input().QueueFingerDown(1, {300, 200});
  Frames(1);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0], glm::vec2(300, 200));
  EXPECT_TRUE(Finger(1)->overUI);
  input().QueueFingerUp(1, {300, 200});
  Frames(1);
  EXPECT_EQ(downs.size(), 1u);  // lifting is no pointer-down

  // Hidden panels hear nothing, and the finger goes to the gestures.
  panel.SetActive(false);
  input().QueueFingerDown(2, {300, 200});
  Frames(1);
  EXPECT_EQ(downs.size(), 1u);
  EXPECT_FALSE(Finger(2)->overUI);
  // The driver obeys the same rule as real fingers and reports that nobody was there to hear it.
  EXPECT_FALSE(engine::UIDriver::PointerDown(*world, "TouchPanel", {1, 1}));
}

TEST_F(UISystemTest, SliderFollowsTheFingerThatHoldsIt) {
  engine::Canvas& canvas = MakeCanvas("Canvas");
  engine::GameObject& go = MakeBox("Volume", canvas.gameObject(), {200, 20});  // x 400..600
  // With no size of its own, the fill's extent comes from its anchors, which the slider moves.
  engine::GameObject& fill = MakeBox("Fill", go, {0, 0});
  auto& slider = go.AddComponent<engine::Slider>();
  slider.fillRect = fill.handle();
  std::vector<float> heard;
  slider.onValueChanged.AddListener(this, [&](float v) { heard.push_back(v); });

  input().QueueFingerDown(1, {450, 250});
  Frames(1);
  // Touching down already sets the value: (450 - 400) / 200 = 0.25.
  EXPECT_NEAR(slider.value(), 0.25f, 1e-4f);
  // Unclamped this would be (700 - 400) / 200 = 1.5. The finger has left the slider's box, but the
  // slider keeps following it.
  input().QueueFingerMove(1, {700, 250});  // beyond the end: clamped
  Frames(1);
  EXPECT_FLOAT_EQ(slider.value(), 1.f);
  // One notification for the touch and one for the move.
  EXPECT_EQ(heard.size(), 2u);
  EXPECT_EQ(engine::RectTransform::Of(fill).anchorMax().x, 1.f);
}

TEST_F(UISystemTest, WorldCanvasIsHitThroughItsCamera) {
  engine::GameObject& cam = Make("Camera");
  // The canvas is not handed a camera in this test, so it relies on the one with this tag.
  cam.SetTag("MainCamera");
  cam.AddComponent<engine::Camera>();
  engine::Canvas& hud = MakeCanvas("HUD");
  hud.renderMode = engine::Canvas::RenderMode::WorldSpace;
  hud.transform().SetPosition({0.f, 0.f, 10.f});
  // Canvas units become world units here: a 100 unit button times 0.01 is 1 unit wide, 10 units
  // ahead of the camera.
  hud.transform().SetLocalScale(glm::vec3(0.01f));
  int clicks = 0;
  MakeButton("Attack", hud.gameObject(), {100, 100}, {0, 0}, clicks);  // one world unit square in front

  EXPECT_EQ(HitObject({500, 250})->name(), "Attack");
  EXPECT_EQ(HitObject({10, 10}), nullptr);
  // The rectangle is projected through the camera, so a button on the view axis lands at the
  // screen centre, give or take float error.
  engine::Rect r = engine::RectTransform::Of(*world->Find("Attack")).screenRect();
  EXPECT_NEAR(r.center().x, 500.f, 0.5f);
  EXPECT_NEAR(r.center().y, 250.f, 0.5f);
}

}  // namespace
