/*
 * Measures the stage screen and the main menu as laid out, to see that a player can use them on
 * phones of different shapes. Each layout test brings a screen into some state, then resizes it,
 * lets frames run and reads the buttons' rectangles in screen pixels, checking edges, height and
 * overlap. Other tests look up controls by path, and check that a button's picture and caption fit
 * together. Rectangles are valid only after a layout, so every change of size or active state must
 * be followed by frames or a direct layout call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HudTestScene.h"
#include "app/ControlPath.h"
#include "data/GameConfig.h"
#include "engine/render/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "support/ScopedFolderOverride.h"
#include "support/TempDir.h"
#include "ui/UIKit.h"
#include "ui/screens/UIMainScreen.h"

namespace {

struct ScreenSize {
  int width;
  int height;
};
// From 16:9 up to about 20:9, small and large, so both a narrower screen and a low pixel height
// are covered.
const ScreenSize kSizes[] = {{1280, 720}, {800, 360}, {2340, 1080}};

class HudLayoutTest : public HudTestScene {
 protected:
  void Resize(int width, int height) {
    world->system<engine::Input>().state().SetScreenSize(width, height);
    // The new size takes effect on layout, so rectangles read before these frames would still
    // belong to the old one.
    Frames(2);
  }
  // The shown buttons under a screen, with their rectangles on screen.
  std::vector<std::pair<std::string, engine::Rect>> ShownButtons(const char* screen) const {
    std::vector<std::pair<std::string, engine::Rect>> out;
    engine::GameObject* root = ControlPath::Find(*world, screen);
    // A screen that is not found gives an empty list. The minimum count in ExpectUsable turns that
    // into a failure; without it the loop would pass with nothing to check.
    if (!root) return out;
    for (engine::Button* button : root->GetComponentsInChildren<engine::Button>()) {
      engine::GameObject& go = button->gameObject();
      out.emplace_back(go.name(), engine::RectTransform::Of(go).screenRect());
    }
    return out;
  }
  // The comparisons are strict, so buttons that only touch do not overlap: one from 0 to 100 and
  // one starting at 100 give 100 < 100, which is false.
  static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  }
  // Every shown button lies on the screen, is big enough for a thumb and covers no other.
  void ExpectUsable(const char* screen, int width, int height, size_t atLeast) {
    const auto buttons = ShownButtons(screen);
    EXPECT_GE(buttons.size(), atLeast);
    for (size_t i = 0; i < buttons.size(); ++i) {
      const auto& [name, r] = buttons[i];
      SCOPED_TRACE(name);
      EXPECT_GE(r.x, 0.f);
      EXPECT_GE(r.y, 0.f);
      // Half a pixel is allowed for rounding on the far edges.
      EXPECT_LE(r.x + r.width, static_cast<float>(width) + 0.5f);
      EXPECT_LE(r.y + r.height, static_cast<float>(height) + 0.5f);
      // Counted in screen pixels, so the same 40 applies at a height of 360 as at 1080.
      EXPECT_GE(r.height, 40.f) << "too small to hit on a phone";
      // Starting at i + 1 checks each pair once and keeps a button from being compared with
      // itself.
      for (size_t j = i + 1; j < buttons.size(); ++j)
        EXPECT_FALSE(Overlap(r, buttons[j].second)) << "covers " << buttons[j].first;
    }
  }
  // The same at every phone size; `also` checks more at each.
  void ExpectUsableAtEverySize(const char* screen, size_t atLeast,
                               const std::function<void(const ScreenSize&)>& also = {}) {
    for (const ScreenSize& size : kSizes) {
      SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
      Resize(size.width, size.height);
      ExpectUsable(screen, size.width, size.height, atLeast);
      if (also) also(size);
    }
  }
};

TEST_F(HudLayoutTest, EveryControlIsNamedAfterItsField) {
  ASSERT_EQ(built, "");
  // Tests and other code reach controls by these paths, so renaming an object breaks the lookup
  // even when the screen looks the same.
  for (const char* path : {"UIMainScreen/playButton",    "UIMainScreen/giftAdsButton", "UIMainScreen/skinButton",
                           "UIMainScreen/weaponButton",  "UIInGame/playButton",        "UIInGame/pauseButton",
                           "UIInGame/resumeButton",      "UIInGame/backButton",        "UIInGame/atkButton",
                           "UIInGame/cleanButton",       "UIInGame/ventButton",        "UIInGame/lightButton",
                           "UIInGame/mapButton",         "UIInGame/hideButton",        "UIInGame/addTimeButton",
                           "UIInGame/moneyX3Button",     "UIInGame/touchPanel",        "UIInGame/UIInfo/timeTxt",
                           "UIInGame/UIInfo/enemiesTxt", "UIInGame/UIInfo/missionTxt", "UIInGame/UIInfo/stageTxt",
                           "UIInGame/UIAlert",           "PopupRating/laterButton",    "PopupRating/lowButton",
                           "PopupRating/highButton"})
    EXPECT_NE(ControlPath::Find(*world, path), nullptr) << path;
}

TEST_F(HudLayoutTest, TheStageScreenFitsPhonesHeldInLandscape) {
  DataManager::GameConfig()->SetAutoKillInRange(0);  // the attack button shows only without automatic attacks
  SetStage(8);
  StartStage(GameMode::Normal, 3);
  ExpectUsableAtEverySize("UIInGame", 7, [this](const ScreenSize& size) {
    // The right thumb works the attack and the items; the left half stays free for the joystick.
    for (const auto& [name, r] : ShownButtons("UIInGame")) {
      if (name != "pauseButton") {
        // The left edge is compared, so the whole button lies in the right half: on an 800 pixel
        // screen it must start beyond 400.
        EXPECT_GT(r.x, 0.5f * static_cast<float>(size.width)) << name;
      }
    }
  });
  // Pausing changes which buttons are shown, so the same screen is measured again with a lower
  // minimum.
  GameStateManager::Pause();
  ExpectUsableAtEverySize("UIInGame", 2);
}

TEST_F(HudLayoutTest, TimedStagesShowTheirRewardsBesideTheItems) {
  SetStage(9);
  StartStage(GameMode::Crazy, 7);
  ExpectUsableAtEverySize("UIInGame", 5);
}

// The stage screen's buttons and the pictures rendered for them.
struct PicturedButton {
  const char* button;
  const char* picture;
  bool captioned;
};
const PicturedButton kPicturedButtons[] = {
    {"atkButton", "Kill", true},        {"cleanButton", "Clean", true},     {"lightButton", "LightOff", true},
    {"hideButton", "Hide", true},       {"ventButton", "Vent", true},       {"mapButton", "Map", true},
    {"addTimeButton", "AddTime", true}, {"moneyX3Button", "MoneyX3", true}, {"pauseButton", "Pause", false},
};

TEST_F(HudLayoutTest, EveryStageButtonShowsItsPictureWithItsCaptionClearOfIt) {
  DataManager::GameConfig()->SetAutoKillInRange(0);  // the attack button shows only without automatic attacks
  StartStage(GameMode::Normal, 3);
  // Every button up at once, whatever this stage offers, so each is laid out where it would show.
  for (const PicturedButton& expected : kPicturedButtons)
    if (engine::GameObject* button = ControlPath::Find(*world, std::string("UIInGame/") + expected.button))
      button->SetActive(true);
  // Lays out at once without running a frame, in which the screen could change the buttons just
  // switched on. All are switched on first, so one call places them all.
  world->system<engine::UISystem>().LayoutNow();
  for (const PicturedButton& expected : kPicturedButtons) {
    SCOPED_TRACE(expected.button);
    engine::GameObject* button = ControlPath::Find(*world, std::string("UIInGame/") + expected.button);
    ASSERT_NE(button, nullptr);
    // Guards the checks below: with empty rectangles at zero, every "inside the face" comparison
    // would hold.
    ASSERT_GT(engine::RectTransform::Of(*button).screenRect().width, 0.f) << "not laid out";
    engine::GameObject* icon = ControlPath::Find(*world, std::string("UIInGame/") + expected.button + "/icon");
    ASSERT_NE(icon, nullptr);
    const engine::Image* picture = icon->GetComponent<engine::Image>();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->sprite.name, expected.picture);
    EXPECT_TRUE(picture->sprite.texture != nullptr);
    EXPECT_FALSE(picture->raycastTarget);  // the finger belongs to the button
    const engine::Rect face = engine::RectTransform::Of(*button).screenRect();
    const engine::Rect drawn = engine::RectTransform::Of(*icon).screenRect();
    EXPECT_GE(drawn.x, face.x);
    EXPECT_LE(drawn.xMax(), face.xMax());
    EXPECT_GE(drawn.y, face.y);
    EXPECT_LE(drawn.yMax(), face.yMax());
    const engine::Text& caption = UIKit::CaptionOf(*button->GetComponent<engine::Button>());
    EXPECT_EQ(caption.gameObject().activeSelf(), expected.captioned);
    if (expected.captioned) {
      const engine::Rect words = engine::RectTransform::Of(caption.gameObject()).screenRect();
      // The caption has to end, in y, before the picture begins. The pause button is left out
      // because its caption is hidden.
      EXPECT_LE(words.yMax(), drawn.y + 0.5f) << "the caption runs into the picture";
      EXPECT_GE(caption.fontSize, UITypeScale::kSmall);
    }
  }
}

TEST_F(HudLayoutTest, WithoutItsPictureFileAButtonKeepsItsCaptionAlone) {
  TempDir emptyAssets;
  // Declared after the folder, so it is undone first and the override does not outlive the
  // directory it points to.
  ScopedFolderOverride assets(ScopedFolderOverride::Folder::Assets, emptyAssets.path());
  for (const PicturedButton& expected : kPicturedButtons)
    log.ExpectContaining(engine::LogLevel::Warning,
                         std::string("[ItemIcons] no picture icons/items/") + expected.picture + ".png");
  // The screens have to be built again while the override stands, since those built before already
  // have their pictures.
  Relaunch(0.0);
  for (const PicturedButton& expected : kPicturedButtons) {
    SCOPED_TRACE(expected.button);
    engine::GameObject* button = ControlPath::Find(*world, std::string("UIInGame/") + expected.button);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(ControlPath::Find(*world, std::string("UIInGame/") + expected.button + "/icon"), nullptr);
    const engine::Text& caption = UIKit::CaptionOf(*button->GetComponent<engine::Button>());
    // This holds for the pause button too, whose caption is hidden while it has a picture: without
    // one, the words are all that tells the buttons apart.
    EXPECT_TRUE(caption.gameObject().activeSelf());
    EXPECT_FALSE(caption.shownText().empty());
  }
}

TEST_F(HudLayoutTest, TheMainMenuFitsToo) {
  UIMainScreen::instance()->Show();
  // Half a second at 60 frames a second, so the menu is measured after it has had time to appear.
  Frames(30);
  ExpectUsableAtEverySize("UIMainScreen", 4);
}

}  // namespace
