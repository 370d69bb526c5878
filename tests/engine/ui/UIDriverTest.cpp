/*
 * Drives widgets by object name, without pointer positions, and checks what their listeners hear.
 * A press looks the object up in the world, is refused if the widget is missing, hidden or
 * disabled, and otherwise runs the listeners in the order they were added. The tests also pin down
 * how long a listener lives: until it is removed, its owner is destroyed or its scope ends.
 */
#include "engine/ui/UIDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "UITestScene.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {

using engine::UIDriver;

class UIDriverTest : public EngineUITest {
 protected:
  // Initialised after the base constructor, so the screen size is already set when the canvas is
  // made.
  engine::Canvas& canvas = MakeCanvas("Canvas");
};

TEST_F(UIDriverTest, PressingAButtonByNameRunsItsListenersInOrder) {
  std::vector<std::string> calls;
  engine::GameObject& go = MakeBox("PlayButton", canvas.gameObject(), {100, 40});
  engine::Button& play = go.AddComponent<engine::Button>();
  play.onClick.AddListener(this, [&] { calls.push_back("first"); });
  // The returned handle is what allows this one listener to be removed later.
  auto second = play.onClick.AddListener(this, [&] { calls.push_back("second"); });

  EXPECT_TRUE(UIDriver::Press(*world, "PlayButton"));
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

  play.onClick.RemoveListener(second);
  UIDriver::Press(*world, "PlayButton");
  // Two calls from the first press plus one from the listener that is left.
  EXPECT_EQ(calls.size(), 3u);
  play.onClick.RemoveAllListeners();
  UIDriver::Press(*world, "PlayButton");
  EXPECT_EQ(calls.size(), 3u);
  EXPECT_FALSE(UIDriver::Press(*world, "NoSuchButton"));
}

TEST_F(UIDriverTest, ButtonsThatCannotBeUsedIgnoreThePress) {
  int clicks = 0;
  engine::Button& b = MakeButton("Pause", canvas.gameObject(), {100, 40}, {0, 0}, clicks);
  b.interactable = false;
  EXPECT_FALSE(UIDriver::Press(*world, "Pause"));
  b.interactable = true;
  b.gameObject().SetActive(false);
  EXPECT_FALSE(UIDriver::Press(*world, "Pause"));
  EXPECT_FALSE(UIDriver::IsShown(*world, "Pause"));
  b.gameObject().SetActive(true);
  EXPECT_TRUE(UIDriver::Press(*world, "Pause"));
  // The two refused presses ran no listener; the one after reactivation did.
  EXPECT_EQ(clicks, 1);
}

TEST_F(UIDriverTest, AFailingListenerIsLoggedAndTheOthersStillRun) {
  log.ExpectContaining(engine::LogLevel::Error, "button Clean");
  int clicks = 0;
  engine::Button& b = MakeButton("Clean", canvas.gameObject(), {100, 40}, {0, 0}, clicks);
  // Sits between the counter added by MakeButton and the one below, so a count of 2 proves that
  // the loop goes on past the exception.
  b.onClick.AddListener(this, [] { throw std::runtime_error("no bodies"); });
  b.onClick.AddListener(this, [&] { ++clicks; });
  EXPECT_TRUE(UIDriver::Press(*world, "Clean"));
  EXPECT_EQ(clicks, 2);
}

// A screen listening to a widget that outlives it.
class CountingScreen : public engine::ComponentT<CountingScreen> {
 public:
  // Shared so that a test can still read the count after the component is gone.
  std::shared_ptr<int> clicks = std::make_shared<int>(0);
  void Listen(engine::Button& button) {
    // The lambda holds a bare this, so the event must not call it once its owner is destroyed.
    button.onClick.AddListener(this, [this] { ++*clicks; });
  }
};

TEST_F(UIDriverTest, ListenersOfADestroyedScreenAreNotCalledAndOwnerlessOnesLiveWithTheirScope) {
  engine::GameObject& go = MakeBox("Shared", canvas.gameObject(), {100, 40});
  engine::Button& shared = go.AddComponent<engine::Button>();
  auto& screen = Make("Screen").AddComponent<CountingScreen>();
  screen.Listen(shared);
  // Copied before the screen is destroyed; reading it through the screen afterwards would touch a
  // dead object.
  auto clicks = screen.clicks;
  int free = 0;
  {
    engine::ListenerScope scope = shared.onClick.AddListener([&free] { ++free; });
    EXPECT_TRUE(UIDriver::Press(*world, "Shared"));
    world->DestroyImmediate(screen.gameObject());
    EXPECT_TRUE(UIDriver::Press(*world, "Shared"));
  }
  EXPECT_TRUE(UIDriver::Press(*world, "Shared"));
  // The screen heard the first press alone. The scoped listener heard the two inside the block and
  // missed the third, after its scope had ended.
  EXPECT_EQ(*clicks, 1);
  EXPECT_EQ(free, 2);
  EXPECT_EQ(shared.onClick.listenerCount(), 0);
}

TEST_F(UIDriverTest, CopiesOfAWidgetStartWithoutListeners) {
  int clicks = 0;
  engine::Button& templ = MakeButton("Row", canvas.gameObject(), {100, 40}, {0, 0}, clicks);
  engine::GameObject& copy = world->Instantiate(templ.gameObject(), &canvas.gameObject());
  EXPECT_EQ(copy.GetComponent<engine::Button>()->onClick.listenerCount(), 0);
  // The press is accepted, but the template's counter is not reached through the copy.
  EXPECT_TRUE(copy.GetComponent<engine::Button>()->Press());
  EXPECT_EQ(clicks, 0);
}

TEST_F(UIDriverTest, TogglePressFlipsItAndShowsItsMark) {
  engine::GameObject& go = MakeBox("Music", canvas.gameObject(), {40, 40});
  engine::GameObject& mark = MakeBox("Check", go, {30, 30});
  auto& toggle = go.AddComponent<engine::Toggle>();
  toggle.graphic = mark.handle();
  std::vector<bool> heard;
  toggle.onValueChanged.AddListener(this, [&](bool on) { heard.push_back(on); });

  EXPECT_TRUE(UIDriver::Press(*world, "Music"));
  // One press gives off, so a new toggle starts switched on.
  EXPECT_FALSE(toggle.isOn());
  EXPECT_FALSE(mark.activeSelf());
  toggle.SetIsOn(true, false);  // restoring a setting: no notification
  EXPECT_TRUE(mark.activeSelf());
  // One entry for the press; the silent SetIsOn moved the mark without adding a second.
  EXPECT_EQ(heard, std::vector<bool>{false});
}

TEST_F(UIDriverTest, LabelsAreReadableByName) {
  engine::GameObject& go = MakeBox("StageTxt", canvas.gameObject(), {200, 40}, {0, 0}, false);
  auto& label = go.AddComponent<engine::Text>();
  label.text = "Wow... <size=32><color=#FFFFFF>NEW RECORD</color></size> has been set ...!";
  // TextOf gives the raw string with its tags, while shownText strips them.
  EXPECT_EQ(UIDriver::TextOf(*world, "StageTxt"), label.text);
  EXPECT_EQ(label.shownText(), "Wow... NEW RECORD has been set ...!");
  EXPECT_EQ(UIDriver::TextOf(*world, "Missing"), "");
}

}  // namespace
