// What the UI hands to the renderer's 2D canvas: order, fills, fades, press feedback and texts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "UITestScene.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace {

// Fixture whose tests build a UI tree, call Draw() and check the resulting list of quads and
// texts. Nothing here needs a window or a GPU, since the checks stop at the draw list.
class UIDrawTest : public EngineUITest {
 protected:
  // Takes one snapshot of the UI. Layout runs first because the tests change sizes, scales and
  // colours without running a frame, so the rectangles could otherwise be stale. Each call uses a
  // new canvas and list, so a second Draw() in a test holds nothing from the first.
  engine::DrawList Draw() {
    ui().LayoutNow();
    engine::Canvas2D canvas;
    ui().DrawTo(canvas);
    engine::DrawList out;
    canvas.TakeInto(out);
    return out;
  }
};

TEST_F(UIDrawTest, CanvasesDrawBySortingOrderAndChildrenOverParents) {
  // The canvas with the higher order is created first, so creation order alone would give the
  // wrong result.
  engine::Canvas& top = MakeCanvas("Top", 1);
  engine::Canvas& bottom = MakeCanvas("Bottom", 0);
  MakeBox("Red", top.gameObject(), {10, 10}).GetComponent<engine::Image>()->color = {1, 0, 0, 1};
  engine::GameObject& blue = MakeBox("Blue", bottom.gameObject(), {10, 10});
  blue.GetComponent<engine::Image>()->color = {0, 0, 1, 1};
  MakeBox("Green", blue, {5, 5}).GetComponent<engine::Image>()->color = {0, 1, 0, 1};

  // List order is paint order, later quads lying over earlier ones: Blue, then its child Green,
  // then Red from the canvas with order 1.
  engine::DrawList list = Draw();
  ASSERT_EQ(list.quads.size(), 3u);
  EXPECT_EQ(list.quads[0].color, glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(list.quads[1].color, glm::vec4(0, 1, 0, 1));
  EXPECT_EQ(list.quads[2].color, glm::vec4(1, 0, 0, 1));
  // Corner 0 is the lower left one: the screen centre (500, 250) less half of the 10 x 10 box.
  EXPECT_EQ(list.quads[0].corners[0], glm::vec2(495, 245));
}

TEST_F(UIDrawTest, RadialFillIsDrawnWithItsAmountAndOrigin) {
  engine::Canvas& canvas = MakeCanvas("Canvas");
  auto* countdown = MakeBox("Countdown", canvas.gameObject(), {100, 100}).GetComponent<engine::Image>();
  countdown->fillMethod = engine::FillMethod::Radial360;
  countdown->fillOrigin = 2;  // top
  // Amounts are clamped when set, so 1.5 reads back as 1.
  countdown->SetFillAmount(1.5f);
  EXPECT_FLOAT_EQ(countdown->fillAmount(), 1.f);
  countdown->SetFillAmount(0.25f);

  engine::DrawList list = Draw();
  ASSERT_EQ(list.quads.size(), 1u);
  EXPECT_TRUE(list.quads[0].radial);
  EXPECT_FLOAT_EQ(list.quads[0].radialAmount, 0.25f);
  // Angles count from the positive x axis, so the top origin is a quarter turn, pi / 2.
  EXPECT_FLOAT_EQ(list.quads[0].radialStart, glm::half_pi<float>());
  EXPECT_FLOAT_EQ(list.quads[0].radialDirection, -1.f);  // clockwise

  // An empty fill emits no quad at all rather than one with amount 0.
  countdown->SetFillAmount(0.f);
  EXPECT_TRUE(Draw().quads.empty());
}

TEST_F(UIDrawTest, FadeGroupsMultiplyAndRotationsCarryThrough) {
  engine::Canvas& canvas = MakeCanvas("Canvas");
  // Panel and Inner carry no image, so the dot is the single quad and any fading in its colour
  // comes from the groups above it.
  engine::GameObject& panel = MakeBox("Panel", canvas.gameObject(), {200, 200}, {0, 0}, false);
  engine::CanvasGroup::Of(panel).alpha = 0.5f;
  engine::GameObject& inner = MakeBox("Inner", panel, {100, 100}, {0, 0}, false);
  engine::CanvasGroup::Of(inner).alpha = 0.5f;
  engine::GameObject& dot = MakeBox("Dot", inner, {10, 20});
  dot.transform().SetLocalEulerAngles({0.f, 0.f, 90.f});

  engine::DrawList list = Draw();
  ASSERT_EQ(list.quads.size(), 1u);
  // 0.5 from the panel times 0.5 from the inner group; the nearest group does not replace the
  // outer one.
  EXPECT_FLOAT_EQ(list.quads[0].color.a, 0.25f);
  // Turned a quarter about its centre: the 10 x 20 box lies as 20 x 10.
  glm::vec2 lo = list.quads[0].corners[0], hi = lo;
  // After the turn a given corner index no longer sits at the lower left, so the extent is
  // measured over the corners instead of between two fixed ones.
  for (const glm::vec2& c : list.quads[0].corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  EXPECT_NEAR(hi.x - lo.x, 20.f, 1e-3f);
  EXPECT_NEAR(hi.y - lo.y, 10.f, 1e-3f);

  // One group at zero makes the whole product zero, and the quad is dropped instead of being sent
  // fully transparent.
  engine::CanvasGroup::Of(panel).alpha = 0.f;
  EXPECT_TRUE(Draw().quads.empty());
}

TEST_F(UIDrawTest, PressedButtonsShowTheirFeedbackOnlyInTheDrawing) {
  engine::Canvas& canvas = MakeCanvas("Canvas");
  int clicks = 0;
  engine::Button& tint = MakeButton("Tint", canvas.gameObject(), {100, 100}, {-200, 0}, clicks);
  engine::Button& scale = MakeButton("Scale", canvas.gameObject(), {100, 100}, {200, 0}, clicks);
  scale.transition = engine::Selectable::Transition::Scale;
  scale.pressedScale = 0.5f;
  // Presses are added directly, without a finger, so the pressed look can be drawn without running
  // input.
  tint.AddPress();
  scale.AddPress();

  engine::DrawList list = Draw();
  ASSERT_EQ(list.quads.size(), 2u);
  EXPECT_EQ(list.quads[0].color, tint.pressedColor);
  // Corners 0 and 1 span the lower edge: 100 units wide times the pressed scale 0.5 gives 50. The
  // other button, left on its default transition, changes colour instead.
  EXPECT_NEAR(list.quads[1].corners[1].x - list.quads[1].corners[0].x, 50.f, 1e-3f);
  ExpectRect(engine::RectTransform::Of(scale.gameObject()).screenRect(), 650, 200, 100, 100);  // hits are unscaled

  // The press was not taken back, so this also shows that the disabled colour wins over the
  // pressed one.
  tint.interactable = false;
  EXPECT_EQ(Draw().quads[0].color, tint.disabledColor);
}

TEST_F(UIDrawTest, SlicedPicturesKeepTheirCornersAndStretchOnlyTheMiddle) {
  engine::Canvas& canvas = MakeCanvas("Canvas");
  auto* panel = MakeBox("Panel", canvas.gameObject(), {300, 100}).GetComponent<engine::Image>();
  // A 40 x 40 picture at four bytes per pixel; its size matters here because the border's share of
  // the uv range is derived from it.
  panel->sprite =
      engine::Sprite::FromTexture(engine::Texture::FromRgba(40, 40, std::vector<std::uint8_t>(40 * 40 * 4, 255)));
  panel->sliceBorder = {10, 10, 10, 10};
  panel->sliceUnitsPerPixel = 2.f;  // 20 canvas units of corner

  engine::DrawList list = Draw();
  // Three columns by three rows. The first quad is the bottom-left corner and index 4 the centre
  // piece.
  ASSERT_EQ(list.quads.size(), 9u);
  // Bottom-left corner first: 20 x 20, reading the picture's bottom-left quarter-border.
  const engine::Quad2D& corner = list.quads[0];
  EXPECT_NEAR(corner.corners[1].x - corner.corners[0].x, 20.f, 1e-3f);
  EXPECT_NEAR(corner.corners[3].y - corner.corners[0].y, 20.f, 1e-3f);
  // The v axis runs downwards, so the bottom of the picture is v = 1. A 10 pixel border of 40
  // covers a quarter, which takes u from 0 to 0.25 and v from 1 to 0.75.
  EXPECT_NEAR(corner.uvs[0].x, 0.f, 1e-5f);
  EXPECT_NEAR(corner.uvs[0].y, 1.f, 1e-5f);
  EXPECT_NEAR(corner.uvs[2].x, 0.25f, 1e-5f);
  EXPECT_NEAR(corner.uvs[2].y, 0.75f, 1e-5f);
  // The middle takes what is left and the middle of the picture.
  const engine::Quad2D& middle = list.quads[4];
  // 300 less two 20 unit corners leaves 260, and 100 less the same leaves 60. In the picture the
  // middle spans 1 - 2 * 0.25 = 0.5.
  EXPECT_NEAR(middle.corners[1].x - middle.corners[0].x, 260.f, 1e-3f);
  EXPECT_NEAR(middle.corners[3].y - middle.corners[0].y, 60.f, 1e-3f);
  EXPECT_NEAR(middle.uvs[2].x - middle.uvs[0].x, 0.5f, 1e-5f);

  // Borders taller than the rectangle shrink together; nothing is drawn inside out.
  engine::RectTransform::Of(panel->gameObject()).SetSizeDelta({300, 30});
  // The two borders want 20 + 20 = 40 units but the box is now 30 high, so they must give way.
  list = Draw();
  float drawnHeight = 0.f;
  for (const engine::Quad2D& q : list.quads) {
    EXPECT_GE(q.corners[2].y - q.corners[0].y, 0.f);
    // Adds up the pieces of the left column, found by their shared left edge. This avoids relying
    // on how many quads are emitted when no height is left for the middle row.
    if (q.corners[0].x == list.quads[0].corners[0].x) drawnHeight += q.corners[3].y - q.corners[0].y;
  }
  EXPECT_NEAR(drawnHeight, 30.f, 1e-3f);

  // A fill shows the plain picture.
  panel->fillMethod = engine::FillMethod::Horizontal;
  // The slice border is still set, yet the fill method takes precedence: one quad instead of nine.
  EXPECT_EQ(Draw().quads.size(), 1u);
}

TEST_F(UIDrawTest, TextsAreHandedOverAsSetAndWorldTextsAsBillboards) {
  engine::Canvas& canvas = MakeCanvas("Canvas");
  engine::GameObject& go = MakeBox("Title", canvas.gameObject(), {300, 60}, {0, 0}, false);
  auto& title = go.AddComponent<engine::Text>();
  title.text = "TASK\nCOMPLETED!!!";
  title.fontSize = 40;
  go.transform().SetLocalScale(glm::vec3(1.5f));
  engine::GameObject& money = Make("EfxMoney");
  money.transform().SetPosition({1.f, 3.f, 2.f});
  // This object has no canvas above it, which is what turns its text into a billboard.
  money.AddComponent<engine::Text>().text = "+50";

  engine::DrawList list = Draw();
  ASSERT_EQ(list.texts.size(), 2u);
  // The world text comes first although it was created last, so canvas texts are painted over it.
  EXPECT_EQ(list.texts[0].text, "+50");
  // Must be an ASSERT: the value is used as an index on the next line, and -1 means that the text
  // has no billboard.
  ASSERT_GE(list.texts[0].billboard, 0);
  EXPECT_EQ(list.billboards[static_cast<size_t>(list.texts[0].billboard)].anchor, glm::vec3(1.f, 3.f, 2.f));
  EXPECT_EQ(list.texts[1].text, "TASK\nCOMPLETED!!!");
  // The transform's scale goes into the font size: 40 * 1.5 = 60.
  EXPECT_FLOAT_EQ(list.texts[1].size, 60.f);
  EXPECT_EQ(list.texts[1].billboard, -1);
}

TEST_F(UIDrawTest, EveryFrameDrawsThroughTheRenderSystemWhenThereIsOne) {
  // The result is dropped; asking for the system is enough to have it in the world before the
  // frame runs.
  world->system<engine::RenderSystem>();
  engine::Canvas& canvas = MakeCanvas("Canvas");
  MakeBox("Box", canvas.gameObject(), {10, 10});
  // Draw() is deliberately not called here: the frame itself has to lay out the canvas and hand
  // the quads over.
  Frames(1);
  EXPECT_EQ(world->system<engine::RenderSystem>().lastFrame().quads.size(), 1u);
}

}  // namespace
