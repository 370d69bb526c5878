/*
 * Presses the HUD's controls by name in the small test scene and checks what they show, post and
 * change. Most tests run StartStage, which takes the state machine from Init to Play, then press a
 * control and read the state, a count of posted events or the toast. The offered items follow the
 * stage index and mode, so a test picks a stage that offers the item it needs. Messages share one
 * toast, so tests run frames between presses to let an older one go.
 */
#include <gtest/gtest.h>

#include "HudTestScene.h"
#include "characters/InputManager.h"
#include "engine/storage/NetworkReachability.h"
#include "engine/ui/UISystem.h"
#include "ui/PopupMes.h"
#include "ui/screens/HudItems.h"
#include "ui/screens/UIJoystick.h"

namespace {

class UIInGameTest : public HudTestScene {
 protected:
  bool Press(const char* control) { return engine::UIDriver::Press(*world, control); }
};

struct ItemCase {
  int index;
  GameMode mode;
  // The table fills these flags by position, so its rows must keep this order.
  HudItems offered;  // clean, light, vent, map, hide, add time, triple money
};

TEST_F(UIInGameTest, ItemsAreOfferedByStageIndexAndMode) {
  // In normal mode the items add up with the index: clean from 0, light from 2, vent from 4, map
  // by 6, hide from 8. Rows 1, 3 and 7 hold the last index before light, vent and hide. The gold
  // and crazy rows drop clean, light and hide and add the two advert items, but vent still waits
  // for its index, as gold at 0 and at 4 shows.
  const std::vector<ItemCase> cases = {
      {0, GameMode::Normal, {true, false, false, false, false, false, false}},
      {1, GameMode::Normal, {true, false, false, false, false, false, false}},
      {2, GameMode::Normal, {true, true, false, false, false, false, false}},
      {3, GameMode::Normal, {true, true, false, false, false, false, false}},
      {4, GameMode::Normal, {true, true, true, false, false, false, false}},
      {6, GameMode::Normal, {true, true, true, true, false, false, false}},
      {7, GameMode::Normal, {true, true, true, true, false, false, false}},
      {8, GameMode::Normal, {true, true, true, true, true, false, false}},
      {0, GameMode::Gold, {false, false, false, false, false, true, true}},
      {9, GameMode::Crazy, {false, false, true, true, false, true, true}},
      {4, GameMode::Gold, {false, false, true, false, false, true, true}},
  };
  // Same order as expected below, since the loop pairs the two arrays by index.
  const char* buttons[] = {"cleanButton", "lightButton",   "ventButton",   "mapButton",
                           "hideButton",  "addTimeButton", "moneyX3Button"};
  int stage = 0;
  for (const ItemCase& c : cases) {
    SCOPED_TRACE("index " + std::to_string(c.index) + " mode " + std::to_string(static_cast<int>(c.mode)));
    EXPECT_EQ(HudItems::OfferedAt(c.index, c.mode), c.offered);
    SetStage(c.index);
    ++stage;  // counts of their own, so no opening toast repeats the one still showing
    StartStage(c.mode, stage + 1, stage);
    const bool expected[] = {c.offered.clean, c.offered.light,   c.offered.vent,   c.offered.map,
                             c.offered.hide,  c.offered.addTime, c.offered.moneyX3};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(Shown(buttons[i]), expected[i]) << buttons[i];
  }
}

TEST_F(UIInGameTest, PauseHidesTheItemsAndPlayingAgainOffersThemAgain) {
  // Normal mode offers the hide item at index 8 but not at 7, so a lower stage could not show it
  // going and coming back.
  SetStage(8);
  StartStage(GameMode::Normal, 3);
  EXPECT_FALSE(Shown("playButton")) << "the play button of Init goes at Play";
  EXPECT_FALSE(Shown("touchPanel"));
  ASSERT_TRUE(Press("pauseButton"));
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::Pause);
  EXPECT_FALSE(Shown("hideButton"));
  EXPECT_TRUE(Shown("resumeButton"));
  EXPECT_TRUE(Shown("backButton"));
  EXPECT_TRUE(Shown("touchPanel")) << "a touch anywhere resumes";
  GameStateManager::Play();
  EXPECT_TRUE(Shown("hideButton"));
  EXPECT_TRUE(Shown("cleanButton"));
  EXPECT_FALSE(Shown("backButton"));
}

TEST_F(UIInGameTest, AFingerOnTheInvitationsReachesTheTouchPanel) {
  StartStage(GameMode::Normal, 3);
  GameStateManager::Pause();
  Frames(2);
  engine::GameObject* panel = world->Find("touchPanel");
  ASSERT_NE(panel, nullptr);
  for (const char* where : {"resumeButton", "touchPanel"}) {
    SCOPED_TRACE(where);
    const engine::Rect rect = engine::RectTransform::Of(*world->Find(where)).screenRect();
    // Asks what a finger at that point would reach, where Press goes by name. The resume button
    // must give way to the panel, so both points end at the same handler.
    const engine::UISystem::Hit hit = world->system<engine::UISystem>().Raycast(rect.center());
    ASSERT_NE(hit.handler, nullptr);
    EXPECT_EQ(&hit.handler->gameObject(), panel);
  }
}

TEST_F(UIInGameTest, CleanWithNobodyDeadOnlySaysSo) {
  int& cleans = Count(EventID::OnUICleanClick);
  StartStage(GameMode::Normal, 3);
  Frames(100);  // past the opening toasts
  ASSERT_TRUE(Press("cleanButton"));
  EXPECT_EQ(cleans, 0);
  EXPECT_EQ(ShownToast(), "Nobody died here!!!");

  Kill();
  ASSERT_TRUE(Press("cleanButton"));
  EXPECT_EQ(cleans, 1);
  EXPECT_EQ(ShownToast(), "Clean up dead bodies!!!");
  Frames(200);
  ASSERT_TRUE(Press("cleanButton"));
  // A clean uses up the deaths so far, so the button refuses again as it did before the kill.
  EXPECT_EQ(cleans, 1) << "the bodies were cleaned already";
  EXPECT_EQ(ShownToast(), "Nobody died here!!!");
}

TEST_F(UIInGameTest, ItemButtonsPostTheirOwnIdAndCheer) {
  struct Case {
    const char* button;
    EventID id;
    const char* toast;
  };
  SetStage(8);
  StartStage(GameMode::Normal, 3);
  Frames(100);
  for (const Case& c : {Case{"lightButton", EventID::OnUILightOffClick, "Shhhhhhhhhhh!!!"},
                        Case{"ventButton", EventID::OnUIVentClick, "Let's hunt!!!"},
                        Case{"mapButton", EventID::OnUIMapClick, "Kill 'em all!!!"},
                        Case{"hideButton", EventID::OnUIHideClick, "Sneaky!!!"}}) {
    SCOPED_TRACE(c.button);
    // Reset for each case: a button that posts another id, or a payload of another type, leaves
    // None here and fails the check.
    EventID payload = EventID::None;
    EventDispatcher::Instance()->RegisterListener(
        c.id, EventCallback(static_cast<engine::ListenerScope*>(this), c.button, [&payload](const EventParam& p) {
          if (const EventID* id = p.As<EventID>()) payload = *id;
        }));
    ASSERT_TRUE(Press(c.button));
    EXPECT_EQ(payload, c.id);
    EXPECT_EQ(ShownToast(), c.toast);
    Frames(200);
  }
}

TEST_F(UIInGameTest, BackAsksFirstAndOnlyWhilePaused) {
  StartStage(GameMode::Normal, 3);
  // Called directly, as the back button is not shown during play.
  inGame->Ins_Back();
  EXPECT_EQ(PopupMes::Status(), UIAnimStatus::IsHide) << "no question during play";
  GameStateManager::Pause();
  ASSERT_TRUE(Press("backButton"));
  Frames(30);
  EXPECT_EQ(TextOf("title"), "BACK!?");
  EXPECT_EQ(TextOf("confirmButtonContent"), "No");
  // The confirm button reads "No", so it is the cancel button that leaves the stage for Idle.
  ASSERT_TRUE(Press("cancelButton"));
  Frames(30);
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::Idle);
}

TEST_F(UIInGameTest, AdvertItemsWithoutAConnectionExplainAndPostNothing) {
  int& added = Count(EventID::OnUIAddTimeClick);
  engine::NetworkReachability::Set(engine::Reachability::NotReachable);
  // A gold stage offers the add-time item even at index 0, so the press gets as far as the
  // connection check.
  StartStage(GameMode::Gold, 0);
  ASSERT_TRUE(Press("addTimeButton"));
  Frames(30);
  EXPECT_EQ(TextOf("title"), "Connection Error");
  EXPECT_EQ(added, 0);
}

TEST_F(UIInGameTest, ThePlayButtonOfInitStaysAwayWhenTheSameStageGoesOn) {
  struct Case {
    GameState before;
    bool shown;
  };
  // Init follows each of these states at once, so the state before it decides on the play button.
  // The touch panel is up and the pause button away in all four.
  for (const Case& c : {Case{GameState::LoadGame, true}, Case{GameState::Restart, false},
                        Case{GameState::RebornContinue, false}, Case{GameState::RebornCheckPoint, true}}) {
    SCOPED_TRACE(GameStateName(c.before));
    inGame->Show();
    Frames(20);
    if (c.before == GameState::LoadGame) GameStateManager::LoadGame();
    if (c.before == GameState::Restart) GameStateManager::Restart();
    if (c.before == GameState::RebornContinue) GameStateManager::RebornContinue();
    if (c.before == GameState::RebornCheckPoint) GameStateManager::RebornCheckPoint();
    GameStateManager::Init();
    EXPECT_EQ(Shown("playButton"), c.shown);
    EXPECT_TRUE(Shown("touchPanel"));
    EXPECT_FALSE(Shown("pauseButton"));
  }
}

TEST_F(UIInGameTest, TheJoystickImagesStandWhereTheInputPutsThem) {
  InputManager& input = Make("InputManager").AddComponent<InputManager>();
  StartStage(GameMode::Normal, 3);
  input.dragAnchor = {{-3.f, 2.f}, 0.6f};
  input.dragPoint = {{-2.f, 2.5f}, 0.9f};
  // Keep the input's own update from moving them again: no finger is down, so it rests them each frame.
  input.SetEnabled(false);
  Frames(1);
  engine::Image* base = engine::UIDriver::FindImage(*world, "dragAnchorImg");
  engine::Image* knob = engine::UIDriver::FindImage(*world, "dragPointImg");
  ASSERT_TRUE(base && knob);
  // 720 canvas units tall: 72 units per plane unit, from the bottom centre.
  EXPECT_EQ(engine::RectTransform::Of(base->gameObject()).anchoredPosition(), glm::vec2(-216.f, 144.f));
  // The knob gives -2 x 72 = -144 and 2.5 x 72 = 180; the base gives -3 x 72 = -216 and 2 x 72 =
  // 144.
  EXPECT_EQ(engine::RectTransform::Of(knob->gameObject()).anchoredPosition(), glm::vec2(-144.f, 180.f));
  const UIJoystick& joystick = *world->FindFirstComponent<UIJoystick>();
  // The input's opacity is multiplied by the joystick's own, so neither replaces the other.
  EXPECT_FLOAT_EQ(base->alpha(), 0.6f * joystick.dragAnchorOpacity);
  EXPECT_FLOAT_EQ(knob->alpha(), 0.9f * joystick.dragPointOpacity);
  // On screen the base is where the finger went down: plane (-3, 2) is 3 units left of the centre, 2 up.
  const engine::Rect rect = engine::RectTransform::Of(base->gameObject()).screenRect();
  // The screen is 1280 by 720, so its middle is 640 and the base stands at 640 - 216 = 424. Canvas
  // and screen are equally tall, so one unit is one pixel.
  EXPECT_NEAR(rect.center().x, 640.f - 3.f * 72.f, 1.f);
  EXPECT_NEAR(rect.center().y, 2.f * 72.f, 1.f);
}

}  // namespace
