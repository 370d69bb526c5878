/*
 * Builds small UI trees under a canvas, lets layout groups place the children and compares the
 * resulting screen rectangles. Containers are centred on a 1000 x 500 screen whose y grows
 * upwards, so expected positions are worked out from the container's edges, the padding and the
 * spacing. Tests set up the group and its children first, call LayoutNow, and read the rectangles
 * after that; a later change needs another LayoutNow.
 */
#include "engine/ui/LayoutGroup.h"

#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using engine::RectTransform;

class LayoutGroupTest : public EngineUITest {
 protected:
  // A container of the given size centred on the screen (centre 500, 250).
  engine::GameObject& MakeContainer(glm::vec2 size) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    return MakeBox("Container", canvas.gameObject(), size, glm::vec2(0.f), false);
  }
  engine::Rect ScreenRectOf(engine::GameObject& go) { return RectTransform::Of(go).screenRect(); }
};

TEST_F(LayoutGroupTest, RowSharesItsWidthAmongControlledChildren) {
  engine::GameObject& row = MakeContainer({400, 100});  // screen (300, 200)..(700, 300)
  auto& group = row.AddComponent<engine::HorizontalLayoutGroup>();
  group.padding = {10, 10, 5, 5};
  group.spacing = 20;
  group.controlChildWidth = true;
  group.controlChildHeight = true;
  engine::GameObject* kids[3] = {&MakeBox("A", row, {10, 10}), &MakeBox("B", row, {10, 10}),
                                 &MakeBox("C", row, {10, 10})};
  ui().LayoutNow();
  // 20 is the left and right padding and 40 the two gaps, leaving about 113.3 for each child.
  // Their own 10 x 10 is overridden, and the height is 100 less 5 at top and bottom.
  float w = (400.f - 20.f - 40.f) / 3.f;
  for (int i = 0; i < 3; ++i)
    ExpectRect(ScreenRectOf(*kids[i]), 310.f + static_cast<float>(i) * (w + 20.f), 205, w, 90);
}

TEST_F(LayoutGroupTest, RowOfFixedChildrenIsAlignedAsAWhole) {
  engine::GameObject& row = MakeContainer({400, 100});
  auto& group = row.AddComponent<engine::HorizontalLayoutGroup>();
  group.spacing = 10;
  // With expansion off the spare width stays around the children as a block and is not dealt out
  // between them, which gives the alignment something to act on.
  group.childForceExpandWidth = false;
  group.childForceExpandHeight = false;
  group.childAlignment = engine::TextAnchor::MiddleCenter;
  engine::GameObject& a = MakeBox("A", row, {50, 30});
  engine::GameObject& b = MakeBox("B", row, {60, 30});
  engine::GameObject& c = MakeBox("C", row, {70, 30});
  ui().LayoutNow();
  // 200 units of content in 400: starts 100 in.
  ExpectRect(ScreenRectOf(a), 400, 235, 50, 30);
  ExpectRect(ScreenRectOf(b), 460, 235, 60, 30);
  ExpectRect(ScreenRectOf(c), 530, 235, 70, 30);
}

TEST_F(LayoutGroupTest, ColumnStacksFromTheTopUsingPreferredSizesAndSkipsInactiveChildren) {
  engine::GameObject& column = MakeContainer({200, 300});  // screen (400, 100)..(600, 400)
  auto& group = column.AddComponent<engine::VerticalLayoutGroup>();
  // The third value is the top padding: the first child begins 10 below the container's upper edge
  // at 400.
  group.padding = {0, 0, 10, 0};
  group.spacing = 5;
  group.controlChildWidth = true;
  group.controlChildHeight = true;
  group.childForceExpandHeight = false;
  engine::GameObject& first = MakeBox("First", column, {10, 10});
  // The group controls the height, so this preferred 40 replaces the box's own 10.
  first.AddComponent<engine::LayoutElement>().preferredHeight = 40;
  engine::GameObject& hidden = MakeBox("Hidden", column, {10, 10});
  // Large enough that counting the hidden child would push the second one far out of place.
  hidden.AddComponent<engine::LayoutElement>().preferredHeight = 500;
  hidden.SetActive(false);
  engine::GameObject& second = MakeBox("Second", column, {10, 10});
  second.AddComponent<engine::LayoutElement>().preferredHeight = 60;
  ui().LayoutNow();
  ExpectRect(ScreenRectOf(first), 400, 400 - 10 - 40, 200, 40);
  ExpectRect(ScreenRectOf(second), 400, 400 - 10 - 40 - 5 - 60, 200, 60);

  // Reversed, the last child comes first.
  group.reverseArrangement = true;
  ui().LayoutNow();
  ExpectRect(ScreenRectOf(second), 400, 400 - 10 - 60, 200, 60);
}

TEST_F(LayoutGroupTest, DisabledGroupLeavesChildrenWhereTheyAre) {
  engine::GameObject& row = MakeContainer({400, 100});
  auto& group = row.AddComponent<engine::HorizontalLayoutGroup>();
  group.childForceExpandWidth = false;
  engine::GameObject& a = MakeBox("A", row, {50, 30});
  engine::GameObject& b = MakeBox("B", row, {50, 30});
  ui().LayoutNow();
  engine::Rect before = ScreenRectOf(b);
  // No spacing is set yet, so B follows straight after A: 300 + 50.
  EXPECT_NEAR(before.x, 350.f, 1e-3f);

  group.SetEnabled(false);
  // Both changes would move B if the group still ran, so an unchanged rectangle shows that it did
  // not.
  group.spacing = 100;
  RectTransform::Of(a).SetSizeDelta({80, 30});
  ui().LayoutNow();
  EXPECT_EQ(ScreenRectOf(b), before);

  // Enabling picks up what changed meanwhile: A's new width of 80, which the group does not
  // control, and the spacing of 100.
  group.SetEnabled(true);
  ui().LayoutNow();
  EXPECT_NEAR(ScreenRectOf(b).x, 300.f + 80.f + 100.f, 1e-3f);
}

}  // namespace
