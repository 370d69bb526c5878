// Controls are named by paths of object names; scripts and the bot press them the way a person would.
#include "app/ControlPath.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "support/WorldTest.h"

namespace {

class ControlPathTest : public WorldTest {};

TEST_F(ControlPathTest, EachNameIsADescendantOfTheOneBeforeAtAnyDepth) {
  engine::GameObject& screen = Make("UIInGame");
  engine::GameObject& group = Make("Items", &screen);
  engine::GameObject& light = Make("lightButton", &group);
  Make("lightButton");  // another screen's control of the same name, outside the path

  EXPECT_EQ(ControlPath::Find(*world, "UIInGame/lightButton"), &light);
  EXPECT_EQ(ControlPath::Find(*world, "UIInGame/Items/lightButton"), &light);
  EXPECT_EQ(ControlPath::Find(*world, "Items/UIInGame"), nullptr);
  EXPECT_EQ(ControlPath::Find(*world, "UIInGame/missing"), nullptr);
  EXPECT_EQ(ControlPath::Find(*world, ""), nullptr);
}

TEST_F(ControlPathTest, SaysWhyAControlCannotBePressed) {
  engine::GameObject& go = Make("playButton");
  engine::RectTransform::Of(go).SetSizeDelta({100.f, 40.f});
  engine::Button& button = go.AddComponent<engine::Button>();
  EXPECT_EQ(ControlPath::WhyNotPressable(go), "not laid out");
  button.interactable = false;
  EXPECT_EQ(ControlPath::WhyNotPressable(go), "disabled");
  go.SetActive(false);
  EXPECT_EQ(ControlPath::WhyNotPressable(go), "hidden");
}

}  // namespace
