/*
 * Plays UI panels frame by frame and checks their status, position and transparency, and the
 * registry UIManager keeps of them. A panel from MakePanel is configured first, then one frame
 * runs, which leaves it hidden; after that Show and Hide start an animation and further frames
 * finish it. The popup and screen tests also depend on timing between panels, since popups shown
 * in the same frame compete. The last test needs no panel and checks the number counter on a plain
 * text.
 */
#include "ui/UIAnimation.h"

#include "UIShellTestScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace {

using Nav = UIAnimation::NavigationType;
using Type = UIAnimation::Type;
using Move = UIAnimation::MovePosition;

class UIAnimationTest : public UIShellTestScene {};

TEST_F(UIAnimationTest, ShowAndHidePassThroughTheFourStatusesOnTheRealClockWhileTheGameIsPaused) {
  struct Case {
    const char* name;
    Type in, out;
    Move from;
  };
  const Case cases[] = {{"Fade", Type::FadeIn, Type::FadeOut, Move::ParentPosition},
                        {"Slide", Type::SlideIn, Type::SlideOut, Move::RightScreenEdge}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The trace is shared by both cases, so the fade's entries must go before the slide is
    // compared.
    trace.clear();
    UIAnimation& panel = MakePanel(c.name, Nav::Screen);
    panel.animationIn = c.in;
    panel.animationOut = c.out;
    panel.startPos = panel.endPos = c.from;
    std::vector<UIAnimStatus> seen;
    (void)panel.OnStatusChanged.AddListener(shell.manager, [&](UIAnimStatus s) { seen.push_back(s); });
    // Scale 0 stops the game clock, so an animation that used it would not end.
    world->time().SetTimeScale(0.f);
    Frames(1);
    EXPECT_FALSE(panel.gameObject().activeSelf()) << "hidden at start";

    panel.Show();
    EXPECT_EQ(panel.Status(), UIAnimStatus::IsAnimationShow);
    EXPECT_TRUE(panel.gameObject().activeSelf());
    const int showFrames = FramesUntil([&] { return panel.Status() == UIAnimStatus::IsShow; });
    // 0.25 s is 15 frames; the tolerance of 2.5 frames accepts 13 to 17. The hide below takes
    // 0.175 s, which is 10.5 frames and so cannot be hit exactly.
    EXPECT_NEAR(showFrames / 60.f, 0.25f, 2.5f / 60.f);  // timeAnimationIn of real time
    panel.Hide();
    const int hideFrames = FramesUntil([&] { return panel.Status() == UIAnimStatus::IsHide; });
    EXPECT_NEAR(hideFrames / 60.f, 0.175f, 2.5f / 60.f);
    EXPECT_FALSE(panel.gameObject().activeSelf()) << "hideAtEnd";
    EXPECT_FLOAT_EQ(world->time().time(), 0.f) << "the game clock never moved";

    // The panel's own event and the shared trace must both report each status once and in this
    // order.
    const std::vector<UIAnimStatus> order{UIAnimStatus::IsAnimationShow, UIAnimStatus::IsShow,
                                          UIAnimStatus::IsAnimationHide, UIAnimStatus::IsHide};
    EXPECT_EQ(seen, order);
    const std::string n = c.name;
    EXPECT_EQ(trace,
              (std::vector<std::string>{n + ":IsAnimationShow", n + ":IsShow", n + ":IsAnimationHide", n + ":IsHide"}));
  }
}

TEST_F(UIAnimationTest, AFadeShowsFromTransparentAndASlideStartsAtItsScreenEdge) {
  UIAnimation& fade = MakePanel("Fade", Nav::Menu);
  UIAnimation& slide = MakePanel("Slide", Nav::Menu);
  slide.animationIn = Type::SlideIn;
  slide.startPos = Move::LeftScreenEdge;
  Frames(1);
  // Two menus shown in one frame both play; the rule that drops the second one is checked for
  // popups further down.
  fade.Show();
  slide.Show();
  // Read before a frame has run: Show itself must set the start state, or the panel would flash
  // fully visible.
  EXPECT_FLOAT_EQ(fade.gameObject().GetComponent<engine::CanvasGroup>()->alpha, 0.f);
  // 1280 x 720 canvas, 400 wide panel pivoted at its centre: just off the left edge.
  EXPECT_FLOAT_EQ(slide.rectTransform->anchoredPosition().x, -(640.f + 200.f));
  Frames(20);
  EXPECT_FLOAT_EQ(fade.gameObject().GetComponent<engine::CanvasGroup>()->alpha, 1.f);
  EXPECT_EQ(slide.rectTransform->anchoredPosition(), glm::vec2(0.f));
}

TEST_F(UIAnimationTest, ScreenEdgesFollowTheCanvasAndThePanelsPivot) {
  UIAnimation& panel = MakePanel("Panel", Nav::None);
  // The expected offsets are half the canvas plus the pivot's share of the panel's size. Pivot x 0
  // adds none of the width, which leaves 640; pivot y 1 adds the whole height, 360 + 300 = 660.
  // Opposite edges differ in sign alone.
  panel.rectTransform->SetPivot({0.f, 1.f});
  Frames(1);
  struct Case {
    Move where;
    glm::vec2 expected;
  };
  const Case cases[] = {{Move::TopScreenEdge, {0.f, 360.f + 300.f}},
                        {Move::BottomScreenEdge, {0.f, -(360.f + 300.f)}},
                        {Move::RightScreenEdge, {640.f, 0.f}},
                        {Move::LeftScreenEdge, {-640.f, 0.f}},
                        {Move::LocalPosition, {0.f, 0.f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::EnumToString(c.where));
    EXPECT_EQ(panel.GetPosition(c.where), c.expected);
  }
}

TEST_F(UIAnimationTest, TheRegistryKeepsEachPanelOnceAndTheLastPlayedOnTop) {
  UIAnimation& shop = MakePanel("PopupShop", Nav::Popup);
  UIAnimation& reward = MakePanel("PopupReward", Nav::Popup);
  UIAnimation& main = MakePanel("UIMainScreen", Nav::Screen);
  Frames(1);
  main.Show();
  shop.Show();
  Frames(30);
  reward.Show();
  Frames(30);
  shop.Hide();
  Frames(30);
  // Showing the shop again moves its entry above the reward's instead of adding another, so the
  // list stays at two.
  shop.Show();
  Frames(30);
  EXPECT_EQ(UIManager::CurScreen(), &main);
  EXPECT_EQ(UIManager::CurPopup(), &shop) << "the back key sees the popup played last";
  ASSERT_EQ(UIManager::listPopup().size(), 2u);
  EXPECT_EQ(UIManager::listScreen().size(), 1u);

  // Hiding leaves the registry as it is; closing everything hides popups and screens.
  bool done = false;
  // The callback has run when the call returns, although the panels are still animating; their
  // status is checked 30 frames later.
  UIManager::ResetAllUIAnimaion([&] { done = true; });
  EXPECT_TRUE(done);
  Frames(30);
  for (UIAnimation* p : {&shop, &reward, &main}) EXPECT_EQ(p->Status(), UIAnimStatus::IsHide) << p->name();
  EXPECT_EQ(UIManager::listPopup().size(), 2u);
}

TEST_F(UIAnimationTest, TheSecondPopupShownInTheSameFrameIsDropped) {
  UIAnimation& first = MakePanel("PopupFirst", Nav::Popup);
  UIAnimation& second = MakePanel("PopupSecond", Nav::Popup);
  UIAnimation& screen = MakePanel("Screen", Nav::Screen);
  Frames(1);
  first.Show();
  second.Show();
  screen.Show();  // another kind is not held back
  Frames(30);
  EXPECT_EQ(first.Status(), UIAnimStatus::IsShow);
  // Dropped, not queued: 30 frames later the second popup is still hidden.
  EXPECT_EQ(second.Status(), UIAnimStatus::IsHide);
  EXPECT_EQ(screen.Status(), UIAnimStatus::IsShow);
}

TEST_F(UIAnimationTest, AShowWhileHidingWaitsAndTheHideActionOfAShowRunsOnce) {
  UIAnimation& panel = MakePanel("Panel", Nav::Menu);
  Frames(1);
  int hides = 0;
  // The third callable is the hide action. It is used up by the first hide, so the later ones
  // leave the count at 1.
  panel.Show(
      {}, {}, [&] { ++hides; }, false);
  Frames(30);
  panel.Hide();
  Frames(30);
  EXPECT_EQ(hides, 1);
  panel.Show();
  Frames(30);
  panel.Hide();
  panel.Show();  // waits for the hide to end, then shows again
  EXPECT_EQ(panel.Status(), UIAnimStatus::IsAnimationHide);
  // Long enough for the rest of the hide (about 11 frames) and the whole show that follows (15
  // frames).
  Frames(60);
  EXPECT_EQ(panel.Status(), UIAnimStatus::IsShow);
  EXPECT_EQ(hides, 1) << "the hide action belongs to one hide only";
  panel.Hide();
  Frames(30);
  panel.Hide();  // hiding a hidden panel does nothing
  EXPECT_EQ(panel.Status(), UIAnimStatus::IsHide);
}

TEST_F(UIAnimationTest, APanelKeptActiveAtHideEndStaysTransparent) {
  UIAnimation& panel = MakePanel("Panel", Nav::Menu);
  // With the object left active, an alpha of 0 is what keeps the hidden panel out of sight.
  panel.hideAtEnd = false;
  Frames(1);
  panel.Show();
  Frames(30);
  panel.Hide();
  Frames(30);
  EXPECT_EQ(panel.Status(), UIAnimStatus::IsHide);
  EXPECT_TRUE(panel.gameObject().activeSelf());
  EXPECT_FLOAT_EQ(panel.gameObject().GetComponent<engine::CanvasGroup>()->alpha, 0.f);
}

TEST_F(UIAnimationTest, ChildPanelsPlayAlongAndTheParentIsShownAfterThem) {
  UIAnimation& parent = MakePanel("Parent", Nav::Screen);
  parent.timeAnimationIn = 0.1f;
  UIAnimation& child = MakePanel("Child", Nav::None, &parent.gameObject());
  child.timeAnimationIn = 0.4f;
  UIAnimation& own = MakePanel("OnItsOwn", Nav::None, &parent.gameObject());
  // This child is left out when the parent shows, so it stays inactive to the end.
  own.dontPlayWithParent = true;
  Frames(1);
  parent.Show();
  // After 12 frames the parent's own 0.1 s (6 frames) is over, but the child's 0.4 s (24 frames)
  // is not. The next 30 frames cover the remainder.
  Frames(12);
  EXPECT_EQ(parent.Status(), UIAnimStatus::IsAnimationShow) << "waits for its child";
  EXPECT_TRUE(child.gameObject().activeSelf());
  Frames(30);
  EXPECT_EQ(parent.Status(), UIAnimStatus::IsShow);
  EXPECT_FALSE(own.gameObject().activeSelf());
  parent.Hide();
  Frames(30);
  EXPECT_FALSE(child.gameObject().activeSelf());
}

TEST_F(UIAnimationTest, CountingTakesItsClampedTimeAndShowsTheEndValue) {
  engine::Text& text = Make("Coins").AddComponent<engine::Text>();
  struct Case {
    float to;
    int frames;
  };
  // Counting to 1000 takes 90 frames (1.5 s) and to 10 takes 15 (0.25 s), so the time does not
  // grow in proportion to the value.
  for (const Case& c : {Case{1000.f, 90}, Case{10.f, 15}}) {
    SCOPED_TRACE(c.to);
    bool done = false;
    UIAnimation::DoNumber(&text, 0.f, c.to, "+{0}", [&] { done = true; });
    // The start value is written by the call itself, before a frame runs, with the number in place
    // of {0}.
    EXPECT_EQ(text.text, "+0");
    // Stops one frame short of the end, then runs one past it, so ending too early or too late
    // both fail.
    Frames(c.frames - 1);
    EXPECT_FALSE(done);
    Frames(2);
    EXPECT_TRUE(done);
    EXPECT_EQ(text.text, "+" + std::to_string(static_cast<int>(c.to)));
  }
}

}  // namespace
