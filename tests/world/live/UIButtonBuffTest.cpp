// The buff display on an item button: blocked with a draining fill while its own buff runs, free again at its start,
// its end and at the menu; other items' buffs leave it alone.
#include <gtest/gtest.h>

#include <memory>

#include "core/EventDispatcher.h"
#include "core/GameStateManager.h"
#include "core/Messages.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "support/WorldTest.h"
#include "world/live/BuffManager.h"
#include "world/live/UIButtonBuff.h"

namespace {

// Posts item events to a real BuffManager and watches what its progress reports do to one button's
// interactable flag and fill. The manager and the button are each assembled on an inactive object,
// so the buff list and the display's references are in place before either wakes. The manager
// holds two one-second buffs, of which the display listens to the hide item's only; the other
// shows that reports are told apart.
class UIButtonBuffTest : public WorldTest {
 protected:
  UIButtonBuffTest() {
    Make("GameManager").AddComponent<GameStateManager>();
    engine::GameObject& manager = Make("BuffManager");
    manager.SetActive(false);
    buffs = &manager.AddComponent<BuffManager>();
    buffs->buffes = {BuffData{false, 1.f, EventID::OnUIHideClick, 0.f},
                     BuffData{false, 1.f, EventID::OnUIMapClick, 0.f}};
    manager.SetActive(true);

    engine::GameObject& button = Make("hideButton");
    button.SetActive(false);
    btn = &button.AddComponent<engine::Button>();
    icon = &button.AddComponent<engine::Image>();
    process = &Make("Process", &button).AddComponent<engine::Image>();
    ads = &Make("AdsIcon", &button).AddComponent<engine::Image>();
    display = &button.AddComponent<UIButtonBuff>();
    display->activeByEventId = EventID::OnUIHideClick;
    display->btn = btn;
    display->imgIcon = icon;
    display->imgProcess = process;
    display->imgAdsIcon = ads;
    button.SetActive(true);
    Frames(1);
  }

  // The item is both the event that is posted and its parameter.
  static void Click(EventID item) { EventDispatcher::Instance()->PostEvent(item, EventParam(item)); }

  BuffManager* buffs = nullptr;
  engine::Button* btn = nullptr;
  engine::Image* icon = nullptr;
  engine::Image* process = nullptr;
  engine::Image* ads = nullptr;
  UIButtonBuff* display = nullptr;
};

TEST_F(UIButtonBuffTest, TheButtonIsBlockedWithADrainingFillWhileItsBuffRuns) {
  EXPECT_FALSE(ads->gameObject().activeSelf()) << "the advert marker is hidden when the display is enabled";
  Click(EventID::OnUIHideClick);
  // The event is handled inside Click. The block comes only with the first progress report, one
  // frame later.
  EXPECT_TRUE(btn->interactable) << "the start itself frees the button";
  Frames(1);
  EXPECT_FALSE(btn->interactable);
  EXPECT_FLOAT_EQ(process->fillAmount(), 1.f) << "full at the first report";
  Frames(30);
  // About 30 of the buff's 60 frames are gone; the tolerance of 0.03 leaves room for one frame of
  // 1/60, about 0.017.
  EXPECT_NEAR(process->fillAmount(), 0.5f, 0.03f);
  Frames(40);  // past the end of the 1 s buff
  EXPECT_FALSE(buffs->IsActive(EventID::OnUIHideClick));
  EXPECT_TRUE(btn->interactable);
  EXPECT_EQ(process->fillAmount(), 0.f);
}

TEST_F(UIButtonBuffTest, AnotherItemsBuffLeavesTheButtonAlone) {
  Click(EventID::OnUIMapClick);
  Frames(10);
  EXPECT_TRUE(btn->interactable);
  // Had the map buff's reports reached this display, ten frames would have drained the fill to
  // about 0.85.
  EXPECT_EQ(process->fillAmount(), 1.f) << "untouched since it was made";
}

TEST_F(UIButtonBuffTest, TheMenuFreesTheButton) {
  Click(EventID::OnUIHideClick);
  Frames(10);
  ASSERT_FALSE(btn->interactable);
  // Only about a sixth of the buff has run, so it is the change to the menu that frees the button,
  // and it does so within the call, with no frame in between.
  GameStateManager::Idle();
  EXPECT_TRUE(btn->interactable);
  EXPECT_EQ(process->fillAmount(), 0.f);
}

TEST_F(UIButtonBuffTest, ChangeSpriteShowsANewIconButIgnoresAnEmptyOne) {
  auto texture = std::make_shared<engine::Texture>(1, 1, engine::TextureFormat::Rgba8);
  display->ChangeSprite(engine::Sprite::FromTexture(texture, "hide_2"));
  EXPECT_EQ(icon->spriteName(), "hide_2");
  display->ChangeSprite(engine::Sprite{});
  EXPECT_EQ(icon->spriteName(), "hide_2");
}

}  // namespace
