// Scripted input reaches the game through the device's finger and key queue, frame by frame.
#include "app/harness/InputScriptPlayer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "support/WorldTest.h"

namespace {

// Puts one button on one canvas so that a script can reach it by path. The player pointer is
// borrowed from the world and must not outlive it.
class InputScriptPlayerTest : public WorldTest {
 protected:
  InputScriptPlayerTest() {
    player = &world->system<InputScriptPlayer>();
    world->system<engine::Input>().state().SetScreenSize(1000, 500);
    world->system<engine::UISystem>();
    engine::GameObject& screen = Make("UIMainScreen");
    screen.AddComponent<engine::Canvas>();
    // 100 x 50 at the screen's upper right quarter: centre (750, 125) from the top-left.
    engine::GameObject& go = Make("playButton", &screen);
    go.AddComponent<engine::Image>();
    engine::RectTransform& rect = engine::RectTransform::Of(go);
    rect.SetSizeDelta({100, 50});
    // The offset counts from the canvas centre (500, 250) with y up, giving (750, 375) from the
    // bottom; 500 - 375 = 125 from the top.
    rect.SetAnchoredPosition({250, 125});
    button = &go.AddComponent<engine::Button>();
    button->onClick.AddListener(this, [this] { ++clicks; });
  }

  // The fatal assertion returns from this helper alone, so after a parse error the test body
  // carries on with no script playing.
  void Play(const char* text) {
    std::string error;
    auto script = InputScript::Parse(text, error);
    ASSERT_TRUE(script) << error;
    player->Play(std::move(*script));
  }

  InputScriptPlayer* player = nullptr;
  engine::Button* button = nullptr;
  int clicks = 0;
};

TEST_F(InputScriptPlayerTest, PressTapsTheControlsCentreThroughTheFingerPath) {
  Play("2 press UIMainScreen/playButton\n");
  // Runs frames 0 and 1. The command is due on frame 2, so no finger may exist yet.
  Frames(2);
  EXPECT_EQ(engine::Input::fingers().size(), 0u);
  Frames(1);  // frame 2: the finger is down over the button, the UI claimed it
  ASSERT_EQ(engine::Input::fingers().size(), 1u);
  EXPECT_TRUE(engine::Input::fingers()[0].overUI);
  EXPECT_EQ(engine::Input::fingers()[0].screenPosition, glm::vec2(750, 375));  // the input counts from the bottom
  EXPECT_EQ(clicks, 0);
  // The tap ends one frame after it began, and the click counts on that release, which is why it
  // was still 0 while the finger was down.
  Frames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(player->finished());
}

TEST_F(InputScriptPlayerTest, PressOnAHiddenOrDisabledControlWarnsAndDoesNothing) {
  log.Expect(engine::LogLevel::Warning, "[InputScript] line 1: press UIMainScreen/playButton does nothing: hidden");
  log.Expect(engine::LogLevel::Warning, "[InputScript] line 2: press UIMainScreen/playButton does nothing: disabled");
  log.Expect(engine::LogLevel::Warning,
             "[InputScript] line 3: press UIMainScreen/missing does nothing: there is no such control");
  Play("2 press UIMainScreen/playButton\n6 press UIMainScreen/playButton\n8 press UIMainScreen/missing\n");
  // Runs frame 0 only; the button is hidden before the next three frames (1 to 3) reach the press
  // on frame 2.
  Frames(1);
  button->gameObject().SetActive(false);
  Frames(3);
  EXPECT_TRUE(engine::Input::fingers().empty());
  button->gameObject().SetActive(true);
  button->interactable = false;
  // Runs frames 4 to 9, covering the press on the disabled button at 6 and the unknown path at 8.
  Frames(6);
  EXPECT_TRUE(engine::Input::fingers().empty());
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 3u);
}

TEST_F(InputScriptPlayerTest, DragMovesEvenlyAndKeysGoUpTheFrameAfter) {
  // Finger 3 goes down on frame 0 and takes four equal steps of (25, 50) script pixels, so five
  // positions are seen. The script counts y from the top: 100 reads back as 500 - 100 = 400.
  Play("0 drag 100 100 200 300 4 3\n1 key jump\n");
  std::vector<glm::vec2> seen;
  for (int i = 0; i < 5; ++i) {
    Frames(1);
    const engine::Finger* f = engine::Input::GetFinger(3);
    ASSERT_NE(f, nullptr) << "frame " << i;
    seen.push_back(f->screenPosition);
    EXPECT_EQ(engine::Input::GetKeyDown(engine::Key::Space), i == 1) << "frame " << i;
    EXPECT_EQ(engine::Input::GetKeyUp(engine::Key::Space), i == 2) << "frame " << i;
    // The last move and the release share frame 4, where the finger can still be read with its up
    // flag set.
    EXPECT_EQ(f->up, i == 4);
  }
  const std::vector<glm::vec2> expected = {{100, 400}, {125, 350}, {150, 300}, {175, 250}, {200, 200}};
  EXPECT_EQ(seen, expected);
}

}  // namespace
