// Every screen and popup of the game, booted headless at a desktop window's size, a small phone's and a tall phone's,
// brought up the way the game brings it up: each shown control and label must lie on the screen, no two shown buttons
// may cover each other, no label may be too small for its font, words of no button lie on none, and a screen drawn on
// a panel keeps its controls and words on that panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Rect.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "support/GameScenario.h"
#include "support/ScreenTour.h"
#include "ui/UIAnimation.h"
#include "ui/UIToast.h"

namespace {

class ScreenLayoutScenario : public GameScenario, public ::testing::WithParamInterface<ScreenTourSize> {
 protected:
  void SetUp() override {
    Boot(1, GetParam().width, GetParam().height);
    ASSERT_TRUE(RunUntilState(GameState::Idle, 600));
    ASSERT_TRUE(RunUntil([] { return UIToast::Status() == UIAnimStatus::IsHide; }, 1200));
  }

  static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    const float slack = 0.5f;  // neighbours that touch do not cover each other
    return a.x + slack < b.xMax() && b.x + slack < a.xMax() && a.y + slack < b.yMax() && b.y + slack < a.yMax();
  }
  static bool Inside(const engine::GameObject& inner, const engine::GameObject& outer) {
    for (const engine::GameObject* go = &inner; go; go = go->parent())
      if (go == &outer) return true;
    return false;
  }
  // Where a label's letters go on the screen: its text's size, placed in its rectangle by its alignment.
  static engine::Rect Ink(const engine::Text& text) {
    const engine::RectTransform& rect = engine::RectTransform::Of(text.gameObject());
    const engine::Rect r = rect.screenRect();
    const engine::Rect local = rect.rect();
    const float scale = local.width > 0.f ? r.width / local.width : 1.f;
    const glm::vec2 wants = text.preferredSize() * scale;
    const float lines = text.wordWrap ? std::ceil(wants.x / std::max(r.width, 1.f)) : 1.f;
    const float w = std::min(wants.x, r.width), h = std::min(wants.y * lines, r.height);
    const glm::vec2 at = engine::AnchorFraction(text.alignment);
    return {r.x + (r.width - w) * at.x, r.y + (r.height - h) * at.y, w, h};
  }
  bool OnScreen(const engine::Rect& r) const {
    const float slack = 0.5f;
    return r.x >= -slack && r.y >= -slack && r.xMax() <= static_cast<float>(GetParam().width) + slack &&
           r.yMax() <= static_cast<float>(GetParam().height) + slack;
  }

  void ExpectLaidOut(const char* root) {
    SCOPED_TRACE(root);
    world->system<engine::UISystem>().LayoutNow();
    engine::GameObject* screen = Find(root);
    ASSERT_NE(screen, nullptr);

    std::vector<engine::Button*> buttons;
    for (engine::Button* button : screen->GetComponentsInChildren<engine::Button>())
      if (button->isActiveAndEnabled()) buttons.push_back(button);
    EXPECT_FALSE(buttons.empty() && std::string(root) != "UILoadGame" && std::string(root) != "UIToast")
        << "nothing to press";
    for (size_t i = 0; i < buttons.size(); ++i) {
      engine::GameObject& a = buttons[i]->gameObject();
      const engine::Rect r = engine::RectTransform::Of(a).screenRect();
      EXPECT_TRUE(OnScreen(r)) << a.name() << " reaches off the screen: " << r.x << "," << r.y << " " << r.width << "x"
                               << r.height;
      EXPECT_GT(r.width * r.height, 0.f) << a.name() << " has no size";
      for (size_t j = i + 1; j < buttons.size(); ++j) {
        engine::GameObject& b = buttons[j]->gameObject();
        if (Inside(a, b) || Inside(b, a)) continue;
        EXPECT_FALSE(Overlap(r, engine::RectTransform::Of(b).screenRect())) << a.name() << " covers " << b.name();
      }
    }
    int texts = 0;
    std::vector<std::pair<engine::Text*, engine::Rect>> inked;
    for (engine::Text* text : screen->GetComponentsInChildren<engine::Text>()) {
      if (!text->isActiveAndEnabled()) continue;
      ++texts;
      engine::GameObject& go = text->gameObject();
      const engine::Rect r = engine::RectTransform::Of(go).screenRect();
      const engine::Rect local = engine::RectTransform::Of(go).rect();
      EXPECT_TRUE(OnScreen(r)) << go.name() << " \"" << text->shownText() << "\" reaches off the screen: " << r.x << ","
                               << r.y << " " << r.width << "x" << r.height;
      EXPECT_GT(local.width, 0.f) << go.name();
      EXPECT_GT(local.height, 0.f) << go.name();
      if (text->shownText().empty()) continue;
      inked.emplace_back(text, Ink(*text));
      // One line of the font, and as many lines as the words need when they wrap at the rectangle's width.
      const glm::vec2 wants = text->preferredSize();
      EXPECT_GE(local.height + 0.5f, 0.8f * text->fontSize)
          << go.name() << " \"" << text->shownText() << "\" is lower than its font";
      if (!text->wordWrap) {
        EXPECT_LE(wants.x, local.width + 0.5f) << go.name() << " \"" << text->shownText() << "\" is cut off";
      } else if (text->shownText().find(' ') == std::string::npos) {
        EXPECT_LE(wants.x, local.width * 1.05f + 0.5f)
            << go.name() << " \"" << text->shownText() << "\" is one word wider than its rectangle";
      } else {
        // Breaking at words takes at least this many lines.
        const float lines = std::ceil(wants.x / std::max(local.width, 1.f));
        EXPECT_LE(lines * wants.y, local.height * 1.1f + 0.5f)
            << go.name() << " \"" << text->shownText() << "\" wraps below its rectangle";
      }
    }
    EXPECT_GT(texts, 0) << "nothing to read";
    ExpectClearOfCoinBalance(*screen, buttons, inked);
    ExpectWordsOffOtherControls(buttons, inked);
    ExpectOnItsPanel(*screen, buttons, inked);
    for (size_t i = 0; i < inked.size(); ++i)
      for (size_t j = i + 1; j < inked.size(); ++j)
        EXPECT_FALSE(Overlap(inked[i].second, inked[j].second))
            << "\"" << inked[i].first->shownText() << "\" is written over \"" << inked[j].first->shownText() << "\"";
  }

  // Words that belong to no button (titles, counters) lie on no button either.
  static void ExpectWordsOffOtherControls(const std::vector<engine::Button*>& buttons,
                                          const std::vector<std::pair<engine::Text*, engine::Rect>>& inked) {
    for (const auto& [text, ink] : inked)
      for (engine::Button* button : buttons) {
        if (Inside(text->gameObject(), button->gameObject())) continue;
        EXPECT_FALSE(Overlap(ink, engine::RectTransform::Of(button->gameObject()).screenRect()))
            << "\"" << text->shownText() << "\" is written over " << button->gameObject().name();
      }
  }

  // A screen drawn on a panel of its own keeps every shown control and word on it, off the stage behind.
  static void ExpectOnItsPanel(engine::GameObject& screen, const std::vector<engine::Button*>& buttons,
                               const std::vector<std::pair<engine::Text*, engine::Rect>>& inked) {
    for (engine::Transform* child : screen.transform().children()) {
      engine::GameObject& panel = child->gameObject();
      if ((panel.name() != "box" && panel.name() != "Box") || !panel.activeInHierarchy()) continue;
      const engine::Rect face = engine::RectTransform::Of(panel).screenRect();
      const auto within = [&face](const engine::Rect& r) {
        const float slack = 0.5f;
        return r.x >= face.x - slack && r.y >= face.y - slack && r.xMax() <= face.xMax() + slack &&
               r.yMax() <= face.yMax() + slack;
      };
      for (engine::Button* button : buttons)
        EXPECT_TRUE(within(engine::RectTransform::Of(button->gameObject()).screenRect()))
            << button->gameObject().name() << " lies off the panel " << panel.name();
      for (const auto& [text, ink] : inked)
        EXPECT_TRUE(within(ink)) << "\"" << text->shownText() << "\" lies off the panel " << panel.name();
    }
  }

  // The coin balance stays up over the menus in the top-right corner: it may cover none of the screen's panel, its
  // controls or its words.
  void ExpectClearOfCoinBalance(engine::GameObject& screen, const std::vector<engine::Button*>& buttons,
                                const std::vector<std::pair<engine::Text*, engine::Rect>>& inked) {
    engine::GameObject* balance = Find("CoinManager/display");
    if (!balance || !balance->activeInHierarchy() || Inside(*balance, screen)) return;
    const engine::Rect coins = engine::RectTransform::Of(*balance).screenRect();
    for (engine::Transform* child : screen.transform().children()) {
      engine::GameObject& panel = child->gameObject();
      if ((panel.name() == "box" || panel.name() == "Box") && panel.activeInHierarchy()) {
        EXPECT_FALSE(Overlap(coins, engine::RectTransform::Of(panel).screenRect()))
            << "the coin balance covers the panel " << panel.name();
      }
    }
    for (engine::Button* button : buttons)
      EXPECT_FALSE(Overlap(coins, engine::RectTransform::Of(button->gameObject()).screenRect()))
          << "the coin balance covers " << button->gameObject().name();
    for (const auto& [text, ink] : inked)
      EXPECT_FALSE(Overlap(coins, ink)) << "the coin balance covers \"" << text->shownText() << "\"";
  }

  ScreenTour Tour() {
    return ScreenTour(
        *world, [this](const std::string& path) { Press(path); }, [this](int n) { Frames(n); },
        [this](const std::function<bool()>& done, int maxFrames) { return RunUntil(done, maxFrames); });
  }
  void Walk(std::vector<ScreenTourStep> (ScreenTour::*attempt)()) {
    ScreenTour tour = Tour();
    tour.Walk((tour.*attempt)(), [this](const ScreenTourStep& step) { ExpectLaidOut(step.root); });
  }
};

TEST_P(ScreenLayoutScenario, EveryScreenOfAWonAttemptFitsWithNothingCoveredOrCutOff) { Walk(&ScreenTour::WonAttempt); }

TEST_P(ScreenLayoutScenario, TheLostStageAndItsRevivalFitToo) { Walk(&ScreenTour::LostAttempt); }

INSTANTIATE_TEST_SUITE_P(DesktopSmallAndTallPhones, ScreenLayoutScenario, ::testing::ValuesIn(ScreenTourSizes()),
                         ScreenTourSizeName);

}  // namespace
