// The widget kit every screen is built from: rounded faces that keep their corners at every screen size, buttons that
// show being pressed and being disabled, captions that follow the language, and pictures that fall back cleanly.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UISystem.h"
#include "support/WorldTest.h"
#include "ui/UIKit.h"
#include "ui/UILocalizedText.h"
#include "ui/UIShellLayout.h"

namespace {

class UIKitTest : public WorldTest {
 protected:
  UIKitTest() { Resize(1280, 720); }

  void Resize(int width, int height) { world->system<engine::Input>().state().SetScreenSize(width, height); }
  engine::GameObject& Canvas() {
    if (!canvas_) canvas_ = &UIShellLayout::MakeCanvas(*world, "KitCanvas", 0);
    return *canvas_;
  }
  engine::DrawList Draw() {
    world->system<engine::UISystem>().LayoutNow();
    engine::Canvas2D canvas;
    world->system<engine::UISystem>().DrawTo(canvas);
    engine::DrawList out;
    canvas.TakeInto(out);
    return out;
  }
  static float Width(const engine::Quad2D& q) { return q.corners[1].x - q.corners[0].x; }
  static float Height(const engine::Quad2D& q) { return q.corners[3].y - q.corners[0].y; }

 private:
  engine::GameObject* canvas_ = nullptr;
};

TEST_F(UIKitTest, RoundedPanelsKeepRoundCornersOfTheirRadiusAtEveryScreenSize) {
  engine::GameObject& panel = UIKit::Node(Canvas(), "Panel", {600.f, 200.f});
  UIKit::Panel(panel, UIPalette::kPanel, 30.f);
  struct Case {
    int width, height;
    float scale;  // drawing pixels per canvas unit: the canvas follows the screen's height
  };
  for (const Case& c : {Case{1280, 720, 1.f}, Case{800, 360, 0.5f}, Case{2400, 1080, 1.5f}}) {
    SCOPED_TRACE(c.width);
    Resize(c.width, c.height);
    const engine::DrawList list = Draw();
    ASSERT_EQ(list.quads.size(), 9u);  // four corners, four edges, the middle
    const engine::Quad2D& corner = list.quads[0];
    EXPECT_NEAR(Width(corner), 30.f * c.scale, 1e-2f);
    EXPECT_NEAR(Height(corner), 30.f * c.scale, 1e-2f);  // a quarter disc, not squashed by the panel's shape
    float across = 0.f;
    for (int i = 0; i < 3; ++i) across += Width(list.quads[static_cast<size_t>(i)]);
    EXPECT_NEAR(across, 600.f * c.scale, 1e-2f);
    for (const engine::Quad2D& q : list.quads) EXPECT_EQ(q.color, UIPalette::kPanel);
  }
}

TEST_F(UIKitTest, ButtonsDarkenWhilePressedAndGreyOutWhenTheyMayNotBeUsed) {
  UIKit::ButtonSpec spec{{300.f, 90.f}};
  spec.colour = UIPalette::kConfirm;
  engine::Button& button = UIKit::Button(Canvas(), "okButton", spec, "OK");
  auto face = [this] { return Draw().quads.front().color; };

  const glm::vec4 normal = face();
  EXPECT_EQ(normal, UIPalette::kConfirm);
  button.AddPress();
  const glm::vec4 pressed = face();
  button.RemovePress();
  button.interactable = false;
  const glm::vec4 disabled = face();

  for (int channel = 0; channel < 3; ++channel) EXPECT_LT(pressed[channel], normal[channel]) << channel;
  EXPECT_FLOAT_EQ(pressed.a, normal.a);  // pressed is still solid
  EXPECT_LT(disabled.a, 0.75f * normal.a);
  // Grey: the face's colour loses most of its difference between channels.
  const auto spread = [](glm::vec4 c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); };
  EXPECT_LT(spread(disabled), spread(normal));
}

TEST_F(UIKitTest, KeyedCaptionsShowTheirTextAndFollowTheLanguage) {
  const HudText play{"kit_Play", "PLAY"};
  engine::Button& button = UIKit::Button(Canvas(), "playButton", UIKit::ButtonSpec{{200.f, 80.f}}, play);
  const engine::Text& caption = UIKit::CaptionOf(button);
  EXPECT_EQ(caption.shownText(), "PLAY");
  const UILocalizedText* localized = caption.gameObject().GetComponent<UILocalizedText>();
  ASSERT_NE(localized, nullptr);
  EXPECT_EQ(localized->Key(), "kit_Play");

  const engine::Text& label = UIKit::Caption(Canvas(), "Title", play, UITypeScale::kTitle);
  EXPECT_EQ(label.shownText(), "PLAY");
  EXPECT_FLOAT_EQ(label.fontSize, UITypeScale::kTitle);
  EXPECT_NE(label.gameObject().GetComponent<UILocalizedText>(), nullptr);
}

TEST_F(UIKitTest, APictureWithoutASpriteShowsItsFallbackColourAndLetsFingersThrough) {
  engine::GameObject& slot = UIKit::Node(Canvas(), "Picture", {100.f, 100.f});
  const engine::Image& icon = UIKit::Icon(slot, engine::Sprite{}, UIPalette::kItem);
  EXPECT_EQ(icon.color, UIPalette::kItem);
  EXPECT_FALSE(icon.raycastTarget);
  EXPECT_TRUE(icon.sliceBorder == glm::vec4(0.f));  // a picture is never cut into a panel's slices

  engine::GameObject& disc = UIKit::Node(Canvas(), "Disc", {100.f, 100.f});
  const engine::Image& round = UIKit::Paint(disc, UIPalette::kGold, UIKit::Shape::Disc);
  EXPECT_TRUE(round.sprite.texture != nullptr);
  EXPECT_TRUE(round.sliceBorder == glm::vec4(0.f));  // a disc is drawn whole, round in any square
}

}  // namespace
