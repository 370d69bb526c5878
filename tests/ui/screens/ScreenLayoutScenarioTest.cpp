// Every screen and popup of the game, booted headless at a desktop window's size, a small phone's and a tall phone's,
// brought up the way the game brings it up: each shown control and label must lie on the screen, no two shown buttons
// may cover each other, and no label may be too small for its font.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/Messages.h"
#include "engine/render/Rect.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "outcome/PopupReward.h"
#include "support/GameScenario.h"
#include "ui/PopupMes.h"
#include "ui/UIAnimation.h"
#include "ui/UIToast.h"
#include "ui/screens/PopupRating.h"

namespace {

struct ScreenSize {
  int width;
  int height;
};

// A screen as the test brings it up: `show` does what the game does, `root` names the object whose controls count.
struct ScreenCase {
  const char* root;
  std::function<void()> show;
};

class ScreenLayoutScenario : public GameScenario, public ::testing::WithParamInterface<ScreenSize> {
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
  bool OnScreen(const engine::Rect& r) const {
    const float slack = 0.5f;
    return r.x >= -slack && r.y >= -slack && r.xMax() <= static_cast<float>(GetParam().width) + slack &&
           r.yMax() <= static_cast<float>(GetParam().height) + slack;
  }
  // The panel under `root` that shows and hides it has come in and stays.
  bool Settled(const char* root) const {
    engine::GameObject* go = Find(root);
    if (!go || !go->activeInHierarchy()) return false;
    const UIAnimation* anim = go->GetComponent<UIAnimation>();
    return !anim || anim->Status() == UIAnimStatus::IsShow;
  }

  void ExpectLaidOut(const char* root) {
    SCOPED_TRACE(root);
    ASSERT_TRUE(RunUntil([&] { return Settled(root); }, 900)) << root << " did not come up";
    Frames(30);  // counters, lists and lead-on buttons come in a moment after their panel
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
  }
};

TEST_P(ScreenLayoutScenario, EveryScreenFitsWithNothingCoveredOrCutOff) {
  const auto back = [this] {
    GameStateManager::Idle();
    ASSERT_TRUE(RunUntilState(GameState::Idle, 300));
    Frames(60);
  };
  const std::vector<ScreenCase> cases = {
      {"UIMainScreen", [] {}},
      {"PopupSkin", [this] { Press("UIMainScreen/skinButton"); }},
      {"UIMainScreen", back},
      {"PopupWeapon", [this] { Press("UIMainScreen/weaponButton"); }},
      {"UIMainScreen", back},
      {"PopupReward", [] { PopupReward::Show({}, {}, "FREE GIFT", "Watch a video for 200 coins", false); }},
      {"UIMainScreen", [] { PopupReward::Claim(); }},
      {"PopupMes", [] { PopupMes::Show("Quit?", "Leave the game now? Your coins are kept.", "YES", {}, "NO"); }},
      {"UIMainScreen",
       [this] {
         PopupMes::Hide();
         Frames(60);
       }},
      {"UIToast", [] { UIToast::ShowNotice("Not enough coins to buy this skin"); }},
      {"UILoadGame",
       [this] {
         Frames(300);
         Press("UIMainScreen/playButton");
       }},
      {"UIInGame", [this] { ASSERT_TRUE(RunUntilState(GameState::Play, 900)); }},
      {"UIInGame", [] { GameStateManager::Pause(); }},
      {"PopupMap",
       [this] {
         GameStateManager::Play();
         Frames(2);
         if (engine::GameObject* map = Find("PopupMap")) map->GetComponent<UIAnimation>()->Show();
       }},
      {"PopupVote",
       [this] {
         if (engine::GameObject* map = Find("PopupMap")) map->GetComponent<UIAnimation>()->Hide();
         Frames(60);
         ASSERT_EQ(GameStateManager::CurrentState(), GameState::Play);
         MessageGSVote vote;
         vote.voteMode = VoteMode::Voting;
         GameStateManager::Voting(vote);
       }},
      {"UIGameOver",
       [this] {
         RunUntil([] { return GameStateManager::CurrentState() != GameState::Voting; }, 3600);
         if (GameStateManager::CurrentState() == GameState::Play) {
           MessageGSOver over;
           over.eventID = EventID::OnEnemyScanDie;
           GameStateManager::WaitComplete(over);
         }
         ASSERT_TRUE(RunUntil(
             [] {
               const GameState s = GameStateManager::CurrentState();
               return s == GameState::Complete || s == GameState::GameOver;
             },
             1200));
         Frames(240);
       }},
      {"PopupRating", [] { PopupRating::instance()->Ins_Show(); }},
  };
  for (const ScreenCase& c : cases) {
    c.show();
    if (HasFatalFailure()) return;
    ExpectLaidOut(c.root);
  }
}

// The loss: the crew found the impostor, the revival offer comes first and then the loss.
TEST_P(ScreenLayoutScenario, TheLostStageAndItsRevivalFitToo) {
  Press("UIMainScreen/playButton");
  ASSERT_TRUE(RunUntilState(GameState::Play, 900));
  Frames(30);
  MessageGSOver over;
  over.eventID = EventID::OnEnemyScanDie;
  GameStateManager::WaitGameOver(over);
  ExpectLaidOut("UIGameOver");
  Frames(900);  // the revival's countdown runs out into the loss
  ExpectLaidOut("UIGameOver");
}

INSTANTIATE_TEST_SUITE_P(DesktopSmallAndTallPhones, ScreenLayoutScenario,
                         ::testing::Values(ScreenSize{1280, 720}, ScreenSize{800, 360}, ScreenSize{2400, 1080}),
                         [](const ::testing::TestParamInfo<ScreenSize>& size) {
                           return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
                         });

}  // namespace
